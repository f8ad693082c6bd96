/*
 * Checks how DateTimeExUtils turns the current time into business days, settlement months and the
 * criteria or millisecond stamps that bound them. Results depend on two replaceable inputs, the
 * clock and the settlement day source, so the fixture fixes both. A test picks a settlement day
 * with settleOn(), sets the time with now(), and then compares labels or ranges. Days and months
 * both turn over at 03:00, which is why many cases sit just before or after that hour.
 */
#include "core/utils/date_time_ex_utils.h"

#include <gtest/gtest.h>

#include "core/utils/clock.h"
#include "support/fake_time.h"
#include "support/test_util.h"

using namespace tallora;
using test::localTime;

namespace {

// Builds the expected text with the start excluded and the end included, so adjoining ranges share
// no moment. %1 appears twice and takes the field name both times.
QString range(const char* field, const char* s, const char* e) {
  return QStringLiteral("({alias}.%1 > '%2' and  ({alias}.%1) <= '%3')")
      .arg(QLatin1String(field), QLatin1String(s), QLatin1String(e));
}

// Each test gets a new fixture, so it starts with no settlement day source and a clock of its own.
class DateTimeExUtilsTest : public ::testing::Test {
 protected:
  // The session's source is put back: the setting tests in this binary read it.
  void TearDown() override { DateTimeExUtils::setSettlementDaySource(sessionSource_); }
  // The lambda holds its own copy of day, since it is called after settleOn() has returned.
  void settleOn(std::optional<qint64> day) {
    DateTimeExUtils::setSettlementDaySource([day] { return day; });
  }
  // This initializer does work: it removes the current source and keeps the returned previous one
  // for TearDown. Dropping the member would leave the session's source active during these tests.
  DateTimeExUtils::SettlementDaySource sessionSource_ = DateTimeExUtils::setSettlementDaySource(nullptr);
  test::ScopedFixedClock clock_{0};
  // Can be called repeatedly within a test, as the table loops do; it moves the same clock again.
  void now(const QDateTime& t) {
    clock_.set(t);
    clock_.install();
  }
};

}  // namespace

TEST_F(DateTimeExUtilsTest, BusinessDayRunsFromThreeToThree) {
  // A moment before 03:00 still belongs to the previous date: 02:59:59 on 15 March falls in the
  // day that began on the 14th, and one second later the next day starts. The 01:00 cases on 1
  // March reach back to 29 February in 2024 but 28 February in 2023. n moves the range by whole
  // days.
  struct Case {
    QDateTime now;
    int n;
    const char* start;
    const char* end;
  } cases[] = {
      {localTime(2024, 3, 15, 2, 59, 59), 0, "2024-03-14 03:00:00", "2024-03-15 03:00:00"},
      {localTime(2024, 3, 15, 3, 0, 0), 0, "2024-03-15 03:00:00", "2024-03-16 03:00:00"},
      {localTime(2024, 5, 2, 2, 59), 0, "2024-05-01 03:00:00", "2024-05-02 03:00:00"},
      {localTime(2024, 3, 1, 1, 0), 0, "2024-02-29 03:00:00", "2024-03-01 03:00:00"},
      {localTime(2023, 3, 1, 1, 0), 0, "2023-02-28 03:00:00", "2023-03-01 03:00:00"},
      {localTime(2024, 3, 15, 10, 0), -1, "2024-03-14 03:00:00", "2024-03-15 03:00:00"},
      {localTime(2024, 3, 15, 10, 0), 1, "2024-03-16 03:00:00", "2024-03-17 03:00:00"},
      {localTime(2024, 1, 1, 0, 30), 0, "2023-12-31 03:00:00", "2024-01-01 03:00:00"},
  };
  for (const auto& c : cases) {
    now(c.now);
    EXPECT_EQ(DateTimeExUtils::dayCriteria(c.n), range("cdate", c.start, c.end))
        << c.now.toString(Qt::ISODate).toStdString();
    const auto s = DateTimeExUtils::dayCriteriaWithStamp(c.n);
    // Both elements are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(s[0]).toString("yyyy-MM-dd HH:mm:ss"), c.start);
    // 24 hours in milliseconds, which assumes that local time has no clock change within the day.
    EXPECT_EQ(s[1] - s[0], 86'400'000);
  }
  now(localTime(2024, 3, 15, 10, 0));
  EXPECT_EQ(DateTimeExUtils::dayCriteria(0, "paytime"),
            range("paytime", "2024-03-15 03:00:00", "2024-03-16 03:00:00"));
}

TEST_F(DateTimeExUtilsTest, MonthLabelsBySettlementDay) {
  settleOn(10);
  // With settlement day 10, a month opens on the 10th at 03:00, so 10 March 02:00 is still 202402
  // and 03:00 is 202403. Without withSday the calendar month counts, making 9 March 202403.
  // Offsets cross years: 13 months back from January 2024 is December 2022.
  struct Case {
    QDateTime now;
    int n;
    bool withSday;
    qint64 month;
  } cases[] = {
      {localTime(2024, 3, 9, 12, 0), 0, true, 202402},   {localTime(2024, 3, 10, 2, 0), 0, true, 202402},
      {localTime(2024, 3, 10, 3, 0), 0, true, 202403},   {localTime(2024, 3, 9, 12, 0), 0, false, 202403},
      {localTime(2024, 1, 15, 12, 0), -1, true, 202312}, {localTime(2024, 1, 5, 12, 0), 0, true, 202312},
      {localTime(2024, 12, 20, 12, 0), 1, true, 202501}, {localTime(2024, 1, 20, 12, 0), -13, false, 202212},
  };
  for (const auto& c : cases) {
    now(c.now);
    EXPECT_EQ(DateTimeExUtils::toMonth(c.n, c.withSday), c.month)
        << c.now.toString(Qt::ISODate).toStdString() << " n=" << c.n;
  }
}

TEST_F(DateTimeExUtilsTest, MonthRanges) {
  settleOn(10);
  now(localTime(2024, 3, 20, 12, 0));
  EXPECT_EQ(DateTimeExUtils::monthCriteria(0, "cdate", true),
            range("cdate", "2024-03-10 03:00:00", "2024-04-10 03:00:00"));
  // Leaving out the last argument gives calendar bounds even though the settlement day is 10; the
  // 03:00 start applies to both kinds.
  EXPECT_EQ(DateTimeExUtils::monthCriteria(0),
            range("cdate", "2024-03-01 03:00:00", "2024-04-01 03:00:00"));
  const auto s = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  EXPECT_EQ(s, (QList<qint64>{localTime(2024, 3, 10, 3).toMSecsSinceEpoch(),
                              localTime(2024, 4, 10, 3).toMSecsSinceEpoch()}));

  // In January two months back is November of the year before.
  now(localTime(2024, 1, 15, 12, 0));
  EXPECT_EQ(DateTimeExUtils::monthCriteria(-2),
            range("cdate", "2023-11-01 03:00:00", "2023-12-01 03:00:00"));
  // At 01:00 on the 1st the calendar month is already the new one.
  now(localTime(2024, 3, 1, 1, 0));
  EXPECT_EQ(DateTimeExUtils::monthCriteria(0),
            range("cdate", "2024-03-01 03:00:00", "2024-04-01 03:00:00"));
  // Before the settlement day the current settlement month began the month before.
  now(localTime(2024, 12, 5, 12, 0));
  // On 5 December the current settlement month is the one that opened on 10 November, so one ahead
  // runs from 10 December into January.
  EXPECT_EQ(DateTimeExUtils::monthCriteria(1, "cdate", true),
            range("cdate", "2024-12-10 03:00:00", "2025-01-10 03:00:00"));

  // A given date picks its label directly.
  const QDateTime march = DateTimeExUtils::dateTimeWithMonth(202403);
  // march is the 1st, before the settlement day, yet the range starts on 10 March; no step back to
  // February is made for a given date.
  EXPECT_EQ(DateTimeExUtils::monthCriteriaWithDateTime(march, "vdate", true),
            range("vdate", "2024-03-10 03:00:00", "2024-04-10 03:00:00"));
  EXPECT_EQ(DateTimeExUtils::monthCriteriaWithDateTimeStamp(localTime(2024, 12, 1), false),
            (QList<qint64>{localTime(2024, 12, 1, 3).toMSecsSinceEpoch(),
                           localTime(2025, 1, 1, 3).toMSecsSinceEpoch()}));
}

TEST_F(DateTimeExUtilsTest, SettlementDayDefaultsToTheFirst) {
  // The fixture has removed the source, so this is the value without one.
  EXPECT_EQ(DateTimeExUtils::settlementDay(), 1);
  // A missing day and days outside 1 to 28 count as 1. 28 is the last day that exists in each
  // month, so a month can begin on it in February too.
  for (std::optional<qint64> d : {std::optional<qint64>(), std::optional<qint64>(0),
                                  std::optional<qint64>(29), std::optional<qint64>(-3)}) {
    settleOn(d);
    EXPECT_EQ(DateTimeExUtils::settlementDay(), 1);
  }
  settleOn(28);
  EXPECT_EQ(DateTimeExUtils::settlementDay(), 28);
  settleOn(std::nullopt);
  now(localTime(2024, 3, 1, 2, 0));
  EXPECT_EQ(DateTimeExUtils::toMonth(0), 202402);  // the 1st before 03:00 is still February
}

TEST_F(DateTimeExUtilsTest, DateConversions) {
  EXPECT_EQ(DateTimeExUtils::dateTimeWithMonth(202412), localTime(2024, 12, 1));
  // Month 0 rolls back to December of the year before.
  EXPECT_EQ(DateTimeExUtils::dateTimeWithMonth(202400), localTime(2023, 12, 1));
  EXPECT_EQ(DateTimeExUtils::toDayWithDateTime(localTime(2024, 3, 5, 23, 0)), 20240305);
  EXPECT_EQ(DateTimeExUtils::toMonthWithDateTime(localTime(2024, 3, 5)), 202403);

  // Fixes the year as well: smartTime leaves the year out for dates in 2024 and writes it for
  // 2020. On the full hour it writes 整 in place of the minutes.
  now(localTime(2024, 6, 1, 8, 30));
  EXPECT_EQ(DateTimeExUtils::parseDate(std::nullopt), localTime(2024, 6, 1, 8, 30));
  EXPECT_EQ(DateTimeExUtils::parseDate(localTime(2020, 1, 2).toMSecsSinceEpoch()), localTime(2020, 1, 2));
  EXPECT_EQ(DateTimeExUtils::smartTime(localTime(2024, 3, 3, 9, 0)), QStringLiteral("03月03日 09时整"));
  EXPECT_EQ(DateTimeExUtils::smartTime(localTime(2024, 3, 3, 9, 5)), QStringLiteral("03月03日 09时05分"));
  EXPECT_EQ(DateTimeExUtils::smartTime(localTime(2020, 3, 3, 9, 5)),
            QStringLiteral("2020年03月03日 09时05分"));
  EXPECT_EQ(DateTimeExUtils::smartTime(localTime(2020, 3, 3, 21, 0)),
            QStringLiteral("2020年03月03日 21时整"));
}
