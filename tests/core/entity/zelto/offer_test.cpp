// Store offers: the time windows of every kind, the rule tests and the texts.

#include "core/entity/zelto/store_offer_activity_entity.h"
#include "fixture.h"

using namespace tallora;
using test::at;
using test::json;
using test::u;

namespace {

// Builds offers and checks them against points in time. Start and end times are minutes since
// midnight: 600 is 10:00, 1439 is 23:59, and values from 1440 on lie in the next day.
class Offer : public test::RecordTest {
 protected:
  static StoreOfferActivityEntity offer(PeriodLoopEnum loop, const char* start, const char* end,
                                        qint64 from, qint64 to, const char* weekDays = nullptr) {
    StoreOfferActivityEntity o;
    // Switched on by default, since an offer that is off never applies and would make every
    // negative check pass for the wrong reason.
    o.enable = true;
    o.periodLoop = loop;
    // A null argument leaves the field unset, which is not the same as an empty text; the tests
    // use this to check missing dates and days.
    if (start) o.startDate = QString::fromUtf8(start);
    if (end) o.endDate = QString::fromUtf8(end);
    if (weekDays) o.weekDays = QString::fromUtf8(weekDays);
    o.startTime = from;
    o.endTime = to;
    return o;
  }
  struct When {
    qint64 time;
    bool applies;
  };
  static void expectWindow(const StoreOfferActivityEntity& o, std::initializer_list<When> cases) {
    // The loop reports the failing moment as a local date and time, as the raw milliseconds would
    // be hard to place.
    for (const auto& c : cases)
      EXPECT_EQ(o.checkInTime(c.time), c.applies)
          << QDateTime::fromMSecsSinceEpoch(c.time).toString(Qt::ISODate).toStdString();
  }
};

}  // namespace

TEST_F(Offer, WeekWindowIncludesBothEndMinutes) {
  // 2024-03-11 is a Monday.
  const auto o = offer(PeriodLoopEnum::WEEK, nullptr, nullptr, 600, 1320, "[1, 2, 3, 4, 5]");
  // The window runs from 10:00 to 22:00 and is compared in whole minutes. 22:00:59 therefore still
  // belongs to the last minute, 22:01 does not, and the 16th is a Saturday, which is not listed.
  expectWindow(o, {{at(2024, 3, 11, 10, 0), true},
                   {at(2024, 3, 11, 22, 0), true},
                   {at(2024, 3, 11, 22, 0, 59), true},
                   {at(2024, 3, 11, 22, 1), false},
                   {at(2024, 3, 11, 9, 59), false},
                   {at(2024, 3, 16, 12, 0), false}});
  // An end past midnight only keeps the listed day open to its end.
  const auto late = offer(PeriodLoopEnum::WEEK, nullptr, nullptr, 1320, 1560, "[1]");
  // 1560 minutes would be 02:00 on Tuesday, but only Monday is listed, so 01:00 on Tuesday is
  // outside.
  expectWindow(late, {{at(2024, 3, 11, 23, 59), true}, {at(2024, 3, 12, 1, 0), false}});
  // An empty list, a day that does not exist, missing brackets and a letter all mean that no day
  // matches; a broken list never counts as every day.
  for (const char* days : {"[]", "[9]", "1,2", "[a]"})
    EXPECT_FALSE(offer(PeriodLoopEnum::WEEK, nullptr, nullptr, 0, 1439, days).checkInTime(at(2024, 3, 11, 12)))
        << days;
  EXPECT_FALSE(offer(PeriodLoopEnum::WEEK, nullptr, nullptr, 0, 1439).checkInTime(at(2024, 3, 11, 12)));
}

TEST_F(Offer, MonthWindowsPlainAndCountedBack) {
  const auto plain = offer(PeriodLoopEnum::MONTH, "1", "10", 540, 1260);
  // 540 and 1260 are 09:00 and 21:00. Unlike the weekly kind, both ends are excluded to the
  // millisecond: 09:00 sharp is outside and one millisecond later is inside.
  expectWindow(plain, {{at(2024, 3, 5, 12), true},
                       {at(2024, 3, 1, 9, 0), false},
                       {at(2024, 3, 1, 9, 0, 0, 1), true},
                       {at(2024, 3, 10, 21, 0), false},
                       {at(2024, 3, 10, 20, 59), true},
                       {at(2024, 3, 11, 12), false}});
  // From the fifth last to the last day: 26th to 30th in April, 24th to 28th in February 2023.
  const auto back = offer(PeriodLoopEnum::MONTH, "-1", "-5", 0, 1439);
  // Counting back needs a minus in both dates. The start date then holds the later day, so the
  // first day of the window comes from -5: 30 - 5 + 1 = 26 in April and 28 - 5 + 1 = 24 in
  // February 2023.
  EXPECT_TRUE(back.isReverse());
  expectWindow(back, {{at(2024, 4, 26, 0, 1), true},
                      {at(2024, 4, 25, 23, 0), false},
                      {at(2024, 4, 30, 23, 58), true},
                      {at(2023, 2, 24, 12), true},
                      {at(2023, 2, 23, 12), false},
                      {at(2023, 2, 28, 12), true}});
  // The same day, closing after midnight.
  const auto night = offer(PeriodLoopEnum::MONTH, "15", "15", 1320, 120);
  // The end at 120 minutes lies before the start at 1320 on the same date, so it is moved to 02:00
  // on the 16th.
  expectWindow(night, {{at(2024, 3, 15, 23), true}, {at(2024, 3, 16, 1, 59), true},
                       {at(2024, 3, 16, 2, 1), false}, {at(2024, 3, 15, 21), false}});
  // A "-" in one date only reads as plain days: day -1 carries back to 28 February.
  EXPECT_FALSE(offer(PeriodLoopEnum::MONTH, "-1", "5", 0, 1439).isReverse());
  // Day 0 of March 2024 is 29 February and day -1 the 28th, so the window runs from there to 5
  // March. It takes in the 3rd and has ended by the 27th.
  EXPECT_TRUE(offer(PeriodLoopEnum::MONTH, "-1", "5", 0, 1439).checkInTime(at(2024, 3, 3, 12)));
  EXPECT_FALSE(offer(PeriodLoopEnum::MONTH, "-1", "5", 0, 1439).checkInTime(at(2024, 3, 27, 12)));
  EXPECT_FALSE(offer(PeriodLoopEnum::MONTH, "x", "5", 0, 1439).checkInTime(at(2024, 3, 3, 12)));
}

TEST_F(Offer, YearWindowOverTheNewYearAppliesOnBothSidesAndKeepsItsLastDay) {
  // Dates are month and day in four digits. The start 1201 is greater than the end 0131, so the
  // window crosses the year: in December its end lies in the next year, in January its start lies
  // in the one before.
  const auto winter = offer(PeriodLoopEnum::YEAR, "1201", "0131", 0, 1439);
  expectWindow(winter, {{at(2024, 12, 15, 12), true},
                        {at(2025, 1, 15, 12), true},
                        {at(2025, 1, 31, 12), true},
                        {at(2025, 1, 31, 23, 58), true},
                        {at(2025, 2, 1, 0, 0), false},
                        {at(2024, 11, 30, 12), false},
                        {at(2024, 6, 1, 12), false}});
  const auto spring = offer(PeriodLoopEnum::YEAR, "0105", "0110", 480, 1080);
  // Within one year the ends are excluded as in the monthly kind: 08:00 and 18:00 sharp do not
  // apply.
  expectWindow(spring, {{at(2024, 1, 5, 8, 0, 1), true},
                        {at(2024, 1, 5, 8, 0), false},
                        {at(2024, 1, 10, 17, 59), true},
                        {at(2024, 1, 10, 18, 0), false},
                        {at(2023, 12, 31, 12), false}});
  // A New Year's Eve night runs into the first morning of the next year.
  const auto eve = offer(PeriodLoopEnum::YEAR, "1231", "1231", 1320, 120);
  // Start and end share a date, so the end at 02:00 moves on by a day and lands in the new year.
  // 01:00 on 1 January must be matched with a window that began the year before.
  expectWindow(eve, {{at(2024, 12, 31, 23), true}, {at(2025, 1, 1, 1), true}, {at(2025, 1, 1, 3), false}});
  // A date with three digits or with letters gives no window; it is not padded or read in part.
  for (const char* bad : {"105", "ab05"})
    EXPECT_FALSE(offer(PeriodLoopEnum::YEAR, bad, "0110", 0, 1439).checkInTime(at(2024, 1, 6, 12))) << bad;
}

TEST_F(Offer, SwitchedOffOrKindlessOffersNeverApply) {
  auto o = offer(PeriodLoopEnum::MONTH, "1", "31", 0, 1439);
  EXPECT_TRUE(o.checkInTime());  // now: 15 March noon
  o.enable = false;
  EXPECT_FALSE(o.checkInTime());
  o.enable = true;
  o.periodLoop.reset();
  EXPECT_FALSE(o.checkInTime());
  o = offer(PeriodLoopEnum::MONTH, "1", "31", 0, 1439);
  o.endTime.reset();
  // A missing end time switches the offer off and is not taken as the end of the day.
  EXPECT_FALSE(o.checkInTime());
  // A time below 1 means now.
  setNow(at(2024, 3, 15, 12));
  // The window is 10:00 to 13:00 on the 15th, which contains the set time of noon. Read literally,
  // a time of 0 would be in January 1970 on another day of the month and fail.
  EXPECT_TRUE(offer(PeriodLoopEnum::MONTH, "15", "15", 600, 780).checkInTime(0));
}

TEST_F(Offer, RulesMatchGradesAndServices) {
  CustomerGradeEntity builtIn;
  builtIn.id = 1;
  builtIn.readonly = 1;
  CustomerGradeEntity gold;
  gold.id = 7;
  ctx.gradeList = {gold, builtIn};
  // The built-in grade is recognised by its readonly mark and not by its place in the list, where
  // it comes second.
  EXPECT_EQ(StoreOfferRuleItemEntity::nonMemberGradeId(), 1);
  auto rule = [](qint64 grade, qint64 service = 0) {
    StoreOfferRuleItemEntity r;
    r.gradeId = grade;
    r.serviceId = service;
    return r;
  };
  // A customer grade of 0 stands for a non-member and is treated as grade 1 here. A rule grade of
  // -1 takes everyone, and 0 takes every member but not non-members, so {0, 0} fails while {0, 7}
  // matches.
  struct Case {
    qint64 ruleGrade, customerGrade;
    bool matches;
  } cases[] = {{-1, 0, true}, {1, 0, true}, {0, 0, false}, {7, 0, false}, {-1, 1, true},
               {7, 7, true},  {0, 7, true}, {-1, 7, true}, {8, 7, false}, {1, 7, false}};
  for (const auto& c : cases)
    EXPECT_EQ(rule(c.ruleGrade).checkValid(c.customerGrade, 3), c.matches) << c.ruleGrade << "/" << c.customerGrade;
  // A rule without a service covers every service in checkValid(). checkValidWithServiceId() wants
  // a rule made for exactly that service, so a rule with service 0 fails there, even when 0 is
  // asked for.
  EXPECT_TRUE(rule(-1, 0).checkValid(7, 42));
  EXPECT_FALSE(rule(-1, 0).checkValidWithServiceId(7, 42));
  EXPECT_FALSE(rule(-1, 0).checkValidWithServiceId(7, 0));
  EXPECT_TRUE(rule(-1, 42).checkValidWithServiceId(7, 42));
  EXPECT_FALSE(rule(-1, 42).checkValid(7, 43));
  // Without a built-in grade the non-member grade id is 0.
  ctx.gradeList = {gold};
  EXPECT_EQ(StoreOfferRuleItemEntity::nonMemberGradeId(), 0);
  // With no built-in grade the non-member id is 0, the same as the rule's grade. The pair 0 and 0,
  // refused above, now matches.
  EXPECT_TRUE(rule(0).checkValid(0, 3));
}

TEST_F(Offer, RulesTextAndList) {
  ctx.serviceNames = {{3, u("足疗")}};
  ctx.gradeNames = {{7, u("金卡")}};
  StoreOfferRuleItemEntity r;
  // The defaults are the widest rule, all services and all customers, but with no discount until a
  // value is set.
  EXPECT_EQ(r.getItem(), u("所有服务项目"));
  EXPECT_EQ(r.findCardTypeDesc(), u("所有顾客"));
  EXPECT_EQ(r.findOfferInfo(), u("不享受折扣"));
  r.serviceId = 3;
  r.gradeId = 7;
  // A percentage to pay is shown in tenths, so 85 reads 8.5折 and 80 reads 8折 without a trailing
  // zero. With type 1 the value is an amount in cents: 1250 reads 12.5元.
  r.value = 85;
  EXPECT_EQ(r.getDescription(), u("金卡会员，享受8.5折优惠"));
  r.value = 80;
  EXPECT_EQ(r.findOfferInfo(), u("享受8折优惠"));
  r.type = 1;
  r.value = 1250;
  EXPECT_EQ(r.findOfferInfo(), u("12.5元"));
  r.gradeId = 0;
  EXPECT_EQ(r.findCardTypeDesc(), u("不包含非会员在内的其他会员"));

  StoreOfferActivityEntity o;
  o.rules = QStringLiteral(R"([{"serviceId":3,"gradeId":7,"type":1,"value":3000},{"value":90}])");
  auto rules = o.getRuleItems();
  ASSERT_EQ(rules.size(), 2);
  // A rule without a gradeId gets -1 and so applies to all customers. A default of 0 would shut
  // out non-members.
  EXPECT_EQ(rules[1].gradeId, -1);
  EXPECT_EQ(rules[1].value, 90);
  rules[0].value = 1;
  EXPECT_EQ(o.getRuleItems()[0].value, 3000);  // a new list each time
  // An unreadable text or one that is not a list gives no rules, so the offer loses its discounts
  // but can still be displayed.
  for (const char* bad : {"", "\"\"", "{", "{}"}) {
    o.rules = QString::fromUtf8(bad);
    EXPECT_TRUE(o.getRuleItems().isEmpty()) << bad;
  }
  o.name = u("午间特惠");
  EXPECT_EQ(o.getItem(), u("午间特惠"));
  o.enable = true;
  EXPECT_EQ(o.getItem(), u("午间特惠，已启用"));
}

TEST_F(Offer, TimeDateAndWeekDayTexts) {
  StoreOfferActivityEntity o;
  // An unset time gives an empty text, which must be kept apart from 0, a real time that reads
  // 00:00.
  EXPECT_EQ(o.findStartTimeDesc(), QString());
  o.startTime = 0;
  o.endTime = 1440;
  EXPECT_EQ(o.findStartTimeDesc(), u("00:00"));
  // From 1440 minutes on, a day is taken off and 凌晨 put in front: 1440 reads 00:00 and 1530 - 1440
  // = 90 reads 01:30.
  EXPECT_EQ(o.findEndTimeDesc(), u("凌晨00:00"));
  o.startTime = 570;
  o.endTime = 1530;
  EXPECT_EQ(o.findStartTimeDesc(), u("09:30"));
  EXPECT_EQ(o.findEndTimeDesc(), u("凌晨01:30"));

  using E = PeriodLoopEnumEx;
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::YEAR, u("0105")), u("01月05日"));
  // A date that does not fit its kind is returned as it stands, so the user sees the stored value
  // and not a wrong date.
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::YEAR, u("105")), u("105"));
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::MONTH, u("15")), u("每月15号"));
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::MONTH_REVERSE, u("-3")), u("每月倒数3天"));
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::WEEK, u("x")), u("x"));
  EXPECT_EQ(StoreOfferActivityEntity::findStartDateDesc(E::MONTH, std::nullopt), QString());

  // The days come out in week order whatever their order in the text. All seven together become
  // 每天, and a number outside the week is dropped.
  EXPECT_EQ(StoreOfferActivityEntity::findWeekDaysDesc(u("[7, 1]")), u("周一、周日"));
  EXPECT_EQ(StoreOfferActivityEntity::findWeekDaysDesc(u("[1, 2, 3, 4, 5, 6, 7]")), u("每天"));
  EXPECT_EQ(StoreOfferActivityEntity::findWeekDaysDesc(u("[]")), QString());
  EXPECT_EQ(StoreOfferActivityEntity::findWeekDaysDesc(u("[9]")), QString());
  EXPECT_EQ(StoreOfferActivityEntity::findWeekDaysDesc(std::nullopt), QString());
}
