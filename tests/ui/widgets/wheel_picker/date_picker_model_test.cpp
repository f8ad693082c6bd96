/*
 * Checks the model behind the date wheels without any widgets. It holds six columns, from year
 * down to second, and a code chooses which are shown and how `finalTime` cuts the current value.
 * `setIndex` moves one column by row; the model then keeps the result a valid date within the
 * bounds and rebuilds the rows. A row number counts from the first row allowed at that moment, so
 * the tests often look rows up by text.
 */
#include <gtest/gtest.h>

#include "ui/widgets/wheel_picker/date_picker_model.h"
#include "ui/widgets/wheel_picker/i18n_model.h"

using namespace tallora;

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The index of the row that reads `text` in the column; -1 when there is none.
int rowOf(const DatePickerModel& m, int column, const QString& text) {
  return static_cast<int>(m.list.value(column).indexOf(text));
}

}  // namespace

TEST(DatePickerModelRange, DefaultYearsAndRowTexts) {
  DatePickerModel m(0, at(2024, 1, 31, 10, 20, 30));
  const QStringList years = m.list.value(0);
  // Both ends count: 2049 - 1970 + 1 = 80 rows, so 79 is the last valid index.
  ASSERT_EQ(years.size(), 80);
  EXPECT_EQ(years.first(), "1970年");
  EXPECT_EQ(years.last(), "2049年");
  EXPECT_EQ(m.currentIndex(0), 2024 - 1970);
  EXPECT_EQ(m.stringAtIndex(1, 4), "5月");
  EXPECT_EQ(m.stringAtIndex(2, 8), "9日");
  EXPECT_EQ(m.stringAtIndex(3, 8), "08时");
  EXPECT_EQ(m.stringAtIndex(4, 5), "05分");
  EXPECT_EQ(m.stringAtIndex(5, 0), "00秒");
  EXPECT_EQ(m.stringAtIndex(0, 80), std::nullopt);
  EXPECT_EQ(m.stringAtIndex(0, -1), std::nullopt);
  // A column that does not exist reads as row 0 rather than failing.
  EXPECT_EQ(m.currentIndex(9), 0);
  EXPECT_EQ(m.getColumnShowState(), (QList<int>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(m.layoutProportions(), (QList<int>{1, 1, 1, 1, 1, 1}));
}

TEST(DatePickerModelMoves, MonthAndYearKeepTheDayValid) {
  DatePickerModel m(0, at(2024, 1, 31, 10, 20, 30));
  m.setIndex(1, rowOf(m, 1, "2月"));
  // 31 January moved to February 2024 becomes the 29th, the last day of that leap month. The time
  // of day survives in `currentTime`, while `finalTime` of code 0 drops it.
  EXPECT_EQ(m.currentTime, at(2024, 2, 29, 10, 20, 30));
  EXPECT_EQ(m.finalTime(), at(2024, 2, 29));
  EXPECT_EQ(m.list.value(2).size(), 29);
  EXPECT_EQ(m.currentIndex(2), 28);

  m.setIndex(0, rowOf(m, 0, "2023年"));
  EXPECT_EQ(m.currentTime.date(), QDate(2023, 2, 28));
  DatePickerModel leap(0, at(2024, 2, 29));
  leap.setIndex(0, rowOf(leap, 0, "2028年"));
  EXPECT_EQ(leap.currentTime.date(), QDate(2028, 2, 29));
}

TEST(DatePickerModelMoves, BoundsNarrowTheLowerColumns) {
  // Code 4 on the day of `minTime`: hours from 14, minutes from 35 at 14, seconds dropped.
  DatePickerModel m(4, at(2024, 5, 10, 18, 0), at(2024, 12, 31), at(2024, 5, 10, 14, 35, 12));
  EXPECT_EQ(m.list.value(3).first(), "14时");
  EXPECT_EQ(m.list.value(3).last(), "23时");
  // Row 0 is 14 o'clock here, not midnight, because the earlier hours are not in the list.
  m.setIndex(3, 0);
  EXPECT_EQ(m.list.value(4).first(), "35分");
  m.setIndex(4, 0);
  EXPECT_EQ(m.finalTime(), at(2024, 5, 10, 14, 35));

  // The last allowed day of the default range holds a single time.
  DatePickerModel last(3, at(2049, 12, 31, 12));
  // The default range ends at midnight on this day, so noon is pulled back to 00:00 and each time
  // column is left with one row.
  EXPECT_EQ(last.currentTime, at(2049, 12, 31));
  EXPECT_EQ(last.list.value(3), QStringList{"00时"});
  EXPECT_EQ(last.list.value(4), QStringList{"00分"});
  EXPECT_EQ(last.list.value(5), QStringList{"00秒"});

  // A move past the bound is pulled back to it.
  DatePickerModel clamp(0, at(2024, 5, 20), at(2024, 6, 15), at(2024, 1, 1));
  clamp.setIndex(1, rowOf(clamp, 1, "6月"));
  // The move alone would give 20 June; the maximum makes it the 15th, and the day column ends
  // there too.
  EXPECT_EQ(clamp.currentTime.date(), QDate(2024, 6, 15));
  EXPECT_EQ(clamp.list.value(2).size(), 15);
}

TEST(DatePickerModelMoves, TimeOnlyCodesIgnoreTheRangeInTheirColumns) {
  DatePickerModel m(5, at(2024, 5, 10, 10, 0), std::nullopt, at(2024, 5, 10, 9, 0));
  EXPECT_EQ(m.list.value(3).size(), 24);
  // Row 7 is 07 o'clock although the minimum is 9:00 on the same day: all 24 hours stay on offer.
  m.setIndex(3, 7);
  EXPECT_EQ(m.currentTime, at(2024, 5, 10, 7, 0));
  EXPECT_EQ(m.getColumnShowState(), (QList<int>{0, 0, 0, 1, 1, 0}));
}

TEST(DatePickerModelOpen, ValueOutsideTheRangeAndAnInvertedRange) {
  EXPECT_EQ(DatePickerModel(0, at(2030, 1, 1), at(2025, 3, 3)).currentTime, at(2025, 3, 3));
  EXPECT_EQ(DatePickerModel(0, at(2000, 1, 1), std::nullopt, at(2020, 3, 3)).currentTime,
            at(2020, 3, 3));
  DatePickerModel inverted(3, at(2024, 1, 1), at(2024, 1, 1), at(2024, 6, 1, 9, 30));
  // With the minimum after the maximum, the minimum wins and each column shrinks to its single
  // row.
  EXPECT_EQ(inverted.currentTime, at(2024, 6, 1, 9, 30));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(inverted.list.value(c).size(), 1) << c;
}

TEST(DatePickerModelFinal, EachCodeAssemblesItsValue) {
  const QDateTime v = at(2024, 5, 7, 8, 9, 10);
  const struct {
    int code;
    QDateTime expected;
  } cases[] = {
      {0, at(2024, 5, 7)},          {1, at(2024, 5, 1)},
      {2, at(2024, 5, 7)},          {3, v},
      {4, at(2024, 5, 7, 8, 9)},    {5, at(2024, 5, 7, 8, 9)},
      {6, v},                       {7, v},
      {42, at(2024, 5, 7)},
  };
  // Code 1 sets the day to the 1st, codes 4 and 5 drop the seconds, and the unknown code 42 gives
  // the bare date as code 0 does.
  for (const auto& c : cases) EXPECT_EQ(DatePickerModel(c.code, v).finalTime(), c.expected) << c.code;

  // The result keeps the time spec of the value passed in, and the 500 milliseconds are cut off.
  const QDateTime utc(QDate(2024, 5, 7), QTime(8, 9, 10, 500), Qt::UTC);
  const QDateTime out = DatePickerModel(3, utc).finalTime();
  EXPECT_EQ(out.timeSpec(), Qt::UTC);
  EXPECT_EQ(out.time(), QTime(8, 9, 10));
  EXPECT_EQ(DatePickerModel(3, v).finalTime().timeSpec(), Qt::LocalTime);
}

TEST(DatePickerHelpers, MonthLengthsDigitsAndLocaleTexts) {
  EXPECT_EQ(DateTimeUtil::calcDateCount(2024, 2), 29);
  // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is.
  EXPECT_EQ(DateTimeUtil::calcDateCount(1900, 2), 28);
  EXPECT_EQ(DateTimeUtil::calcDateCount(2000, 2), 29);
  EXPECT_EQ(DateTimeUtil::calcDateCount(2023, 4), 30);
  EXPECT_EQ(DateTimeUtil::calcDateCount(2023, 12), 31);
  EXPECT_EQ(digits(5), "05");
  // Padding fills up to two digits and does not shorten longer numbers.
  EXPECT_EQ(digits(123), "123");
  EXPECT_EQ(i18nObjInLocale().cancel, "取消");
  EXPECT_EQ(i18nObjInLocale().done, "确定");
  EXPECT_EQ(i18nEntryOf(LocaleType::en).day.at(3), "Thur");
  EXPECT_EQ(localeTypeToString(LocaleType::zh), "LocaleType.zh");
}
