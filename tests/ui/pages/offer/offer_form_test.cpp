// The offer editor's form rules, without a page: day lists, windows past midnight, rule
// values as typed, and the record a save sends.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "ui/pages/offer/offer_activity_data.h"

using namespace tallora;
using namespace tallora::offer_form;

namespace {

// The value's unit depends on the type: with type 0 it is taken as it stands, with type 1 it
// counts hundredths, so 1250 reads as 12.5.
StoreOfferRuleItemEntity rule(qint64 service, qint64 grade, qint64 type, qint64 value) {
  StoreOfferRuleItemEntity r;
  r.serviceId = service;
  r.gradeId = grade;
  r.type = type;
  r.value = value;
  return r;
}

// A weekly offer that passes every check, from 10:00 (600) to 14:00 (840). The tests change one
// part of it, so a failure can come only from that part.
OfferInput lunch() {
  OfferInput in;
  in.name = QStringLiteral("午市");
  in.description = QStringLiteral("d");
  in.weekDay = weekDaysText({1, 3});
  in.startTime = 600;
  in.endTime = endMinutes(600, 14, 0);
  in.rules = {rule(0, -1, 0, 85)};
  return in;
}

}  // namespace

TEST(OfferForm, AWeeklyOfferIsSentWithItsKeysInOrderAndCompactRules) {
  const OfferRecord r = buildOfferRecord(lunch());
  ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  // The week days and the rules are strings holding JSON, not nested arrays. The rules are
  // compact, with their quotes escaped, while the day list keeps a space after each comma.
  EXPECT_EQ(dumpJson(r.record),
            R"({"name":"午市","description":"d","periodLoop":"WEEK","showInWechat":false,"startDate":"","endDate":"","startTime":600,"endTime":840,"weekDays":"[1, 3]","rules":"[{\"serviceId\":0,\"gradeId\":-1,\"type\":0,\"value\":85}]"})");
}

TEST(OfferForm, TheChecksStopAtTheFirstFailure) {
  struct Case {
    const char* what;
    std::function<void(OfferInput&)> change;
    const char* error;
  };
  // Builds a change that sets the month kind and both days. The captured pointers refer to string
  // literals, so they stay valid when the change runs later.
  const auto month = [](PeriodLoopEnumEx p, const char* a, const char* b) {
    return [p, a, b](OfferInput& in) {
      in.period = p;
      in.monthDayStart = QString::fromUtf8(a);
      in.monthDayEnd = QString::fromUtf8(b);
    };
  };
  // The month order is judged on the days as typed: 5 to 3 is refused for the reversed kind too,
  // although it would be sent as -5 and -3, which do ascend.
  const Case cases[] = {
      {"no name", [](OfferInput& in) { in.name.clear(); }, "请填写活动名称！"},
      {"no description", [](OfferInput& in) { in.description.clear(); }, "请填写活动描述！"},
      {"no week days", [](OfferInput& in) { in.weekDay.clear(); }, "每周的周期填写错误！"},
      {"an empty day list", [](OfferInput& in) { in.weekDay = QStringLiteral("[]"); }, "每周的周期填写错误！"},
      {"year without start", [](OfferInput& in) { in.period = PeriodLoopEnumEx::YEAR; in.endDate = QStringLiteral("0503"); }, "请选择开始日期！"},
      {"year without end", [](OfferInput& in) { in.period = PeriodLoopEnumEx::YEAR; in.startDate = QStringLiteral("0501"); }, "请选择结束日期！"},
      {"month start empty", month(PeriodLoopEnumEx::MONTH, "", "3"), "请选择开始日期！"},
      {"month start 0", month(PeriodLoopEnumEx::MONTH, "0", "3"), "开始日期格式不正确"},
      {"month end empty", month(PeriodLoopEnumEx::MONTH, "1", ""), "请选择结束日期！"},
      {"month end 32", month(PeriodLoopEnumEx::MONTH, "1", "32"), "结束日期格式不正确"},
      {"month 5 to 3", month(PeriodLoopEnumEx::MONTH_REVERSE, "5", "3"), "开始日期不能大于结束日期！"},
      {"start 00:00", [](OfferInput& in) { in.startTime = 0; }, "请选择开始时间！"},
      {"no end", [](OfferInput& in) { in.endTime.reset(); }, "请选择结束时间！"},
      {"no rules", [](OfferInput& in) { in.rules.clear(); }, "请提供活动规则！"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one change cannot leak into the next.
    OfferInput in = lunch();
    c.change(in);
    EXPECT_EQ(buildOfferRecord(in).error, QString::fromUtf8(c.error)) << c.what;
  }
}

TEST(OfferForm, MonthDaysAreSentPlainOrCountedBackAndWeekDaysOnlyForWeeks) {
  OfferInput in = lunch();
  in.period = PeriodLoopEnumEx::MONTH_REVERSE;
  in.monthDayStart = QStringLiteral("1");
  in.monthDayEnd = QStringLiteral("5");
  OfferRecord r = buildOfferRecord(in);
  ASSERT_TRUE(r.error.isEmpty());
  // The reversed kind has no name of its own in the record: it is sent as MONTH, and the minus
  // signs alone mark days counted back from the month's end.
  EXPECT_EQ(r.record["periodLoop"], "MONTH");
  EXPECT_EQ(r.record["startDate"], "-1");
  EXPECT_EQ(r.record["endDate"], "-5");
  // The input still holds the week days from lunch(), so this shows they are dropped because of
  // the period, not because they are empty.
  EXPECT_FALSE(r.record.contains("weekDays"));
  in.period = PeriodLoopEnumEx::MONTH;
  // Takes in two limits at once: 31 is the last day allowed, and a start equal to the end is
  // accepted.
  in.monthDayStart = in.monthDayEnd = QStringLiteral("31");
  r = buildOfferRecord(in);
  EXPECT_EQ(r.record["startDate"], "31");
  EXPECT_EQ(r.record["endDate"], "31");
}

TEST(OfferForm, EndsAtOrBeforeTheStartRunIntoTheNextDay) {
  // Times are minutes from midnight of the first day. 07:00 is 420, which is before 20:00 (1200),
  // so a day of 1440 is added: 420 + 1440 = 1860.
  EXPECT_EQ(endMinutes(1200, 7, 0), 1860);
  EXPECT_EQ(pickedTimeText(1860, true), "07:00");  // "凌晨" only before 06:00 while picking
  EXPECT_EQ(endMinutes(600, 10, 0), 2040);         // equal: a whole day
  // A missing start counts as 00:00, so an end at 00:00 is equal to it and moves to the next
  // midnight.
  EXPECT_EQ(endMinutes(std::nullopt, 0, 0), 1440);
  EXPECT_EQ(pickedTimeText(1440, true), "凌晨00:00");
  EXPECT_EQ(pickedTimeText(600, false), "10:00");
  StoreOfferActivityEntity reopened;
  reopened.endTime = 1860;
  // The stored record's own text puts "凌晨" before any such next-day end, even 07:00, where the
  // picker's text leaves it out.
  EXPECT_EQ(reopened.findEndTimeDesc(), "凌晨07:00");
}

TEST(OfferForm, RouteIdsKeepWholeNumbersAboveZero) {
  // "x" is not a number and 0 is not above zero, so both are skipped without an error and the
  // others keep their order.
  EXPECT_EQ(parseEnabledIds(QStringLiteral("3,x,0,5")), (QList<qint64>{3, 5}));
  EXPECT_TRUE(parseEnabledIds(QString()).isEmpty());
  // Ids are written without spaces, week days with a space after each comma; the two forms are not
  // interchangeable.
  EXPECT_EQ(idsJson({3, 5, 9}), "[3,5,9]");
  EXPECT_EQ(idsJson({}), "[]");
  EXPECT_EQ(weekDaysText({1, 3, 5}), "[1, 3, 5]");
}

TEST(OfferForm, RuleValuesAreTheCeilingOfTheDecimalTyped) {
  struct Case {
    const char* text;
    qint64 type;
    std::optional<qint64> value;
  };
  // Type 1 is multiplied by 100 and rounded up: 12.501 gives 1250.1, then 1251. Type 0 is only
  // rounded up, 85.2 to 86. The arithmetic has to be decimal: in binary floating point 1.10 times
  // 100 comes out just above 110 and would round up to 111. Empty text is 0, but unreadable text
  // gives no value.
  const Case cases[] = {
      {"1.10", 1, 110},  {"12.5", 1, 1250}, {"12.501", 1, 1251}, {"1000", 1, 100000}, {"150", 1, 15000},
      {"85.2", 0, 86},   {"89.1", 0, 90},   {"85.5", 0, 86},     {"100", 0, 100},     {"", 0, 0},
      {"0.29", 1, 29},   {".5", 0, 1},      {"abc", 0, std::nullopt}, {"1.2.3", 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ruleValue(QString::fromUtf8(c.text), c.type), c.value) << c.text;
  EXPECT_FALSE(decimalAbove100(QStringLiteral("100")));
  // Judged by value, not by length or digits, and exactly 100 is not above.
  EXPECT_FALSE(decimalAbove100(QStringLiteral("100.00")));
  EXPECT_TRUE(decimalAbove100(QStringLiteral("100.5")));
  EXPECT_TRUE(decimalAbove100(QStringLiteral("101")));
  // The way back for display: hundredths become a decimal with no trailing zeros, and type 0 is
  // shown unchanged.
  EXPECT_EQ(ruleValueText(rule(0, -1, 1, 1250)), "12.5");
  EXPECT_EQ(ruleValueText(rule(0, -1, 1, 1200)), "12");
  EXPECT_EQ(ruleValueText(rule(0, -1, 0, 85)), "85");
}

TEST(OfferForm, AStoredOfferReadsBackItsKindAndDays) {
  StoreOfferActivityEntity o;
  o.periodLoop = PeriodLoopEnum::MONTH;
  o.startDate = QStringLiteral("-3");
  o.endDate = QStringLiteral("5");
  // Both dates must be negative for the reversed kind. The day text drops the sign, so the form
  // shows 3 for a stored -3.
  EXPECT_EQ(periodOf(o), PeriodLoopEnumEx::MONTH);  // only one date counted back
  EXPECT_EQ(monthDayText(o, true), "3");
  EXPECT_EQ(monthDayText(o, false), "5");
  o.endDate = QStringLiteral("-5");
  EXPECT_EQ(periodOf(o), PeriodLoopEnumEx::MONTH_REVERSE);
  StoreOfferActivityEntity fresh;
  // A record with nothing stored opens as a weekly offer, with 1 as its first month day.
  EXPECT_EQ(periodOf(fresh), PeriodLoopEnumEx::WEEK);
  EXPECT_EQ(monthDayText(fresh, true), "1");
}
