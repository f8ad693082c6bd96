/*
 * Tests the conversion between solar and Chinese lunar dates in both directions. A list of known
 * dates anchors the results, a walk over the whole supported range shows that no day is skipped or
 * repeated within a month, and the remaining tests cover year facts and input outside the table.
 * Failure is reported by value: an empty optional, an invalid QDate or an empty list.
 */
#include <gtest/gtest.h>

#include "core/utils/yl_calendar_to_lunar_utils.h"

using namespace tallora;

namespace {

// Both members name the same day. The leap flag matters: in 2020 the ordinary 4th month ends with
// day 30 on 22 May, and the leap 4th month begins on 23 May with day 1.
struct Known {
  QDate solar;
  LunarDate lunar;
};

// Well-known dates: Spring Festivals, Mid-Autumn festivals, leap months and year ends.
const Known kKnown[] = {
    {{1900, 1, 31}, {1900, 1, 1, false}},
    {{1949, 1, 29}, {1949, 1, 1, false}},
    {{1976, 1, 31}, {1976, 1, 1, false}},
    {{1978, 9, 17}, {1978, 8, 15, false}},
    {{1985, 2, 20}, {1985, 1, 1, false}},
    {{1988, 6, 18}, {1988, 5, 5, false}},  // Dragon Boat, in a summer-time year
    {{1990, 1, 27}, {1990, 1, 1, false}},
    {{1996, 9, 27}, {1996, 8, 15, false}},
    {{2000, 2, 5}, {2000, 1, 1, false}},
    {{2008, 2, 7}, {2008, 1, 1, false}},
    {{2020, 5, 22}, {2020, 4, 30, false}},
    {{2020, 5, 23}, {2020, 4, 1, true}},
    {{2020, 6, 20}, {2020, 4, 29, true}},
    {{2020, 6, 21}, {2020, 5, 1, false}},
    {{2023, 3, 21}, {2023, 2, 30, false}},
    {{2023, 3, 22}, {2023, 2, 1, true}},
    {{2023, 4, 19}, {2023, 2, 29, true}},
    {{2023, 4, 20}, {2023, 3, 1, false}},
    {{2024, 1, 1}, {2023, 11, 20, false}},
    {{2024, 2, 9}, {2023, 12, 30, false}},
    {{2024, 2, 10}, {2024, 1, 1, false}},
    {{2024, 9, 17}, {2024, 8, 15, false}},
    {{2025, 1, 29}, {2025, 1, 1, false}},
    {{2026, 2, 17}, {2026, 1, 1, false}},
    {{2033, 9, 8}, {2033, 8, 15, false}},
    {{2033, 12, 22}, {2033, 11, 1, true}},
    {{2050, 1, 23}, {2050, 1, 1, false}},
    {{2051, 2, 11}, {2051, 1, 1, false}},
    {{2100, 2, 9}, {2100, 1, 1, false}},
    {{2101, 1, 28}, {2100, 12, 29, false}},
};

}  // namespace

TEST(Yl2LunarCalendar, KnownDatesBothWays) {
  for (const auto& k : kKnown) {
    const auto got = Yl2LunarCalendar::toLunar(k.solar);
    // Has to stop on failure, since got is dereferenced below.
    ASSERT_TRUE(got.has_value()) << k.solar.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(*got, k.lunar) << k.solar.toString(Qt::ISODate).toStdString() << " gave "
                             << got->year << "-" << got->month << "-" << got->day
                             << (got->isLeap ? " leap" : "");
    // The flag must be handed back, or a leap month could not be told from the ordinary month with
    // the same number.
    EXPECT_EQ(Yl2LunarCalendar::toSolar(k.lunar.year, k.lunar.month, k.lunar.day, k.lunar.isLeap),
              k.solar);
    // This list has no leap flag: 23 May 2020 gives 2020, 4, 1, just as the first day of the
    // ordinary 4th month does.
    EXPECT_EQ(Yl2LunarCalendar::yl2LunarStr(QDateTime(k.solar, QTime(0, 0))),
              (QList<int>{k.lunar.year, k.lunar.month, k.lunar.day}));
  }
}

TEST(Yl2LunarCalendar, TimeOfDayDoesNotMatter) {
  // One second before midnight still counts as the date that began that day.
  EXPECT_EQ(Yl2LunarCalendar::yl2LunarStr(QDateTime(QDate(2024, 2, 10), QTime(23, 59, 59))),
            (QList<int>{2024, 1, 1}));
  EXPECT_EQ(Yl2LunarCalendar::yl2LunarStr(QDateTime(QDate(1988, 6, 18), QTime(0, 0))),
            (QList<int>{1988, 5, 5}));
}

TEST(Yl2LunarCalendar, EveryDayOfTheTableRoundTripsAndFollowsTheDayBefore) {
  // Empty on the first day, which has no predecessor to compare with.
  std::optional<LunarDate> prev;
  int days = 0;
  // Both ends are included, so days ends up as the full length of the table.
  for (QDate d = Yl2LunarCalendar::firstDay(); d <= Yl2LunarCalendar::lastDay(); d = d.addDays(1)) {
    const auto l = Yl2LunarCalendar::toLunar(d);
    ASSERT_TRUE(l.has_value()) << d.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(Yl2LunarCalendar::toSolar(l->year, l->month, l->day, l->isLeap), d);
    if (prev) {
      const bool nextDay = l->year == prev->year && l->month == prev->month &&
                           l->isLeap == prev->isLeap && l->day == prev->day + 1;
      // Either the day number goes up by one in the same month, or a new month starts with day 1
      // after a month of at least 29 days. The month number itself is not compared at such a
      // change.
      ASSERT_TRUE(nextDay || (l->day == 1 && prev->day >= 29))
          << d.toString(Qt::ISODate).toStdString();
    }
    prev = l;
    ++days;
  }
  int total = 0;
  for (int y = Yl2LunarCalendar::kFirstYear; y <= Yl2LunarCalendar::kLastYear; ++y) {
    total += Yl2LunarCalendar::yearDays(y);
  }
  // The days walked must equal the sum of the year lengths, which ties firstDay() and lastDay() to
  // the year table.
  EXPECT_EQ(days, total);
}

TEST(Yl2LunarCalendar, YearFacts) {
  // 0 stands for a year without a leap month, and its leap length is then 0 as well.
  EXPECT_EQ(Yl2LunarCalendar::leapMonthM(2023), 2);
  EXPECT_EQ(Yl2LunarCalendar::leapDays(2023), 29);
  EXPECT_EQ(Yl2LunarCalendar::leapMonthM(2024), 0);
  EXPECT_EQ(Yl2LunarCalendar::leapDays(2024), 0);
  EXPECT_EQ(Yl2LunarCalendar::leapMonthM(2020), 4);
  EXPECT_EQ(Yl2LunarCalendar::leapMonthM(2033), 11);
  // The leap month is included: 384 days less its 29 leave 355 for the twelve ordinary months.
  EXPECT_EQ(Yl2LunarCalendar::yearDays(2023), 384);
  EXPECT_EQ(Yl2LunarCalendar::yearDays(2024), 354);
  // The ordinary 2nd month has 30 days while the leap one has 29, so the two lengths must be
  // looked up separately.
  EXPECT_EQ(Yl2LunarCalendar::monthDays(2023, 2), 30);
  EXPECT_EQ(Yl2LunarCalendar::yearDays(1899), 0);
}

TEST(Yl2LunarCalendar, OutsideTheTableOrNoSuchDay) {
  // The day just before the table; the next line takes the day just after it, as 28 January 2101
  // is the last one known.
  EXPECT_FALSE(Yl2LunarCalendar::toLunar(QDate(1900, 1, 30)).has_value());
  EXPECT_FALSE(Yl2LunarCalendar::toLunar(QDate(2101, 1, 29)).has_value());
  EXPECT_FALSE(Yl2LunarCalendar::toLunar(QDate()).has_value());
  EXPECT_TRUE(Yl2LunarCalendar::yl2LunarStr(QDateTime(QDate(1899, 12, 31), QTime(0, 0))).isEmpty());
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2024, 2, 1, true).isValid());   // 2024 has no leap month
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2023, 3, 1, true).isValid());   // its leap month is the 2nd
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2023, 2, 30, true).isValid());  // the leap 2nd has 29 days
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2024, 13, 1).isValid());
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2024, 1, 0).isValid());
  // Lunar 2101 would begin on 29 January 2101, one day past the end.
  EXPECT_FALSE(Yl2LunarCalendar::toSolar(2101, 1, 1).isValid());
}
