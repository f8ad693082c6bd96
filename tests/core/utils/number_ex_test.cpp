/*
 * Checks the number and time helpers of doubleEx and intEx, mostly by walking tables of inputs and
 * expected results. Money is checked both as text and as whole cents, and several of the rounding
 * cases are values that plain binary rounding would get wrong. Tests whose results depend on the
 * current time install a ScopedFixedClock before the first call, because the expected words are
 * counted from that moment.
 */
#include "core/utils/number_ex.h"
#include "core/utils/number_precision.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/utils/clock.h"
#include "support/fake_time.h"

using namespace tallora;

namespace {

// Builds the stamp from local time, so text that is formatted back in local time shows the same
// hour whatever zone the machine is in.
qint64 stampOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toMSecsSinceEpoch();
}

}  // namespace

TEST(DoubleEx, MoneyTextsHaveAtMostTwoDecimalsRoundedHalfAwayFromZero) {
  struct Case {
    std::optional<double> v;
    const char* money;
  } cases[] = {
      {std::nullopt, "0元"}, {0.0, "0元"},       {12.50, "12.5元"},   {3.456, "3.46元"},
      {100.0, "100元"},      {2.675, "2.68元"},  {1.005, "1.01元"},   {-2.675, "-2.68元"},
      {-0.001, "0元"},       {0.125, "0.13元"},  {99.995, "100元"},   {0.1 + 0.2, "0.3元"},
      {1e21, "1000000000000000000000元"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(doubleEx::toMoney(c.v), QString::fromUtf8(c.money)) << (c.v ? *c.v : -1);
  }
  // A missing value gives empty text without the suffix, unlike toMoney, which turns it into a
  // zero amount.
  EXPECT_EQ(doubleEx::toStrWithSuffix(std::nullopt, QStringLiteral("元")), QString());
  EXPECT_EQ(doubleEx::toStrWithSuffix(12.5), QStringLiteral("12.5"));
  EXPECT_EQ(doubleEx::toInteger(std::nullopt), QStringLiteral("0"));
  EXPECT_EQ(doubleEx::toInteger(7.0), QStringLiteral("7"));
  EXPECT_EQ(doubleEx::toFixed2(12.5), QStringLiteral("12.50"));
  EXPECT_EQ(doubleEx::toFixed2(-0.004), QStringLiteral("0.00"));
}

// 19.99 * 100 is 1998.9999999999998 in binary, so truncation would lose a cent. 1.005 * 100 falls
// just under 100.5, so multiplying and then rounding is not enough either.
TEST(DoubleEx, CentsAreRoundedToTheNearestCentNotTruncated) {
  struct Case {
    double yuan;
    qint64 cents;
  } cases[] = {
      {19.99, 1999}, {1.10, 110}, {0.29, 29},    {0.57, 57},   {1.005, 101},
      {-19.99, -1999}, {0.0, 0},  {12.345, 1235}, {100.0, 10000}, {0.001, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(doubleEx::toCent(c.yuan), c.cents) << c.yuan;
  EXPECT_EQ(doubleEx::toCent(std::numeric_limits<double>::quiet_NaN()), 0);
  // Converting a double beyond the qint64 range is undefined in C++, so such a value has to be
  // caught before the cast; the result is pinned to the maximum.
  EXPECT_EQ(doubleEx::toCent(1e300), std::numeric_limits<qint64>::max());
}

TEST(DoubleEx, ShortestTextKeepsWholeRealsApartFromIntegers) {
  EXPECT_EQ(doubleEx::toStr(100.0), QStringLiteral("100.0"));
  EXPECT_EQ(doubleEx::toStr(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(doubleEx::toStr(12.345), QStringLiteral("12.345"));
  EXPECT_EQ(doubleEx::toStr(std::nullopt), QString());
}

// Rounding can carry into a new digit: 99.999996 becomes 100.000, still six digits. Seven integer
// digits switch to an exponent, which is written without zero padding (e+6, where printf gives
// e+06).
TEST(DoubleEx, SixSignificantDigitsKeepTheirZeros) {
  const std::pair<double, const char*> cases[] = {
      {25, "25.0000"},        {0, "0.00000"},          {100.0 / 3, "33.3333"},   {99.999996, "100.000"},
      {-12.5, "-12.5000"},    {0.00125, "0.00125000"}, {1234567, "1.23457e+6"}, {0.0000001234, "1.23400e-7"},
      {999999.4, "999999"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(doubleEx::toPrecision6(v), QString::fromLatin1(text)) << v;
}

// Missing operands and unreadable text count as 0. The sum is rounded, not each operand: 1.0 +
// 2.345 = 3.345 gives 3.35.
TEST(DoubleEx, SumsAreReadBackFromTheirTwoDecimalText) {
  EXPECT_DOUBLE_EQ(doubleEx::add(0.1, 0.2), 0.3);
  EXPECT_DOUBLE_EQ(doubleEx::add(std::nullopt, 5), 5.0);
  EXPECT_DOUBLE_EQ(doubleEx::add(1.0, QStringLiteral("2.345")), 3.35);
  EXPECT_DOUBLE_EQ(doubleEx::add(1.0, QStringLiteral("abc")), 1.0);
  EXPECT_DOUBLE_EQ(doubleEx::add(1.5, std::optional<double>()), 1.5);
  EXPECT_DOUBLE_EQ(doubleEx::subtract(0.3, 0.1), 0.2);
  EXPECT_DOUBLE_EQ(doubleEx::subtract(std::nullopt, QStringLiteral("1.006")), -1.01);
  EXPECT_DOUBLE_EQ(doubleEx::toFixMoney(2.675), 2.68);
}

// The fraction goes only when it is all zeros: 1200 gives 12, but 1230 keeps 12.30. For -5 with
// one digit the integer part is 0, so the sign has to be carried separately.
TEST(IntEx, DigitsMinutesAndNumberTexts) {
  struct Case {
    qint64 v;
    int digits;
    const char* text;
  } cases[] = {
      {5, 1, "0.5"},    {20, 1, "2"},       {25, 1, "2.5"},     {1234, 2, "12.34"},
      {1230, 2, "12.30"}, {1200, 2, "12"},  {5, 2, "0.05"},     {-5, 1, "-0.5"},
      {-1234, 2, "-12.34"}, {42, 0, "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(intEx::toStrWithDigits(c.v, c.digits), QString::fromUtf8(c.text)) << c.v;
  }
  EXPECT_EQ(intEx::minute2time(90), QStringLiteral("01:30"));
  EXPECT_EQ(intEx::minute2time(0), QStringLiteral("00:00"));
  // Hours do not wrap at a day: 6000 / 60 = 100.
  EXPECT_EQ(intEx::minute2time(6000), QStringLiteral("100:00"));
  EXPECT_EQ(intEx::toDoubleStr(7), QStringLiteral("07"));
  EXPECT_EQ(intEx::toDoubleStr(123), QStringLiteral("123"));
  EXPECT_EQ(intEx::toDateTimeStrWithYMD(20240305), QStringLiteral("2024-03-05"));
  EXPECT_EQ(intEx::toDateTimeStrWithYMD(2024035), QString());
  EXPECT_EQ(intEx::toDateTimeStrWithYM(202403), QStringLiteral("2024年03月"));
  EXPECT_EQ(intEx::toDateTimeStrWithYM(20243), QString());
}

// Zero hours are left out when minutes remain (1445 = 1440 + 5) but written for whole days (2880 =
// 2 * 1440).
TEST(IntEx, DurationsInWords) {
  struct Case {
    qint64 m;
    const char* text;
  } cases[] = {
      {59, "59分钟"},          {0, "0分钟"},         {65, "1小时5分钟"},
      {1439, "23小时59分钟"}, {1445, "1天5分钟"},   {1500, "1天1小时0分钟"},
      {2880, "2天0小时0分钟"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(intEx::getSmartTimeByMinute(c.m), QString::fromUtf8(c.text)) << c.m;
  }
}

TEST(IntEx, StampsRelativeToNow) {
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  clock.install();
  EXPECT_EQ(intEx::toTime(stampOf(2024, 3, 5, 8, 7, 6)), QStringLiteral("2024-03-05 08:07:06"));
  EXPECT_EQ(intEx::toTime(stampOf(2024, 3, 5), QStringLiteral("yyyy年MM月dd日")),
            QStringLiteral("2024年03月05日"));

  // The day words follow calendar days, not 24-hour spans: 14 March 09:05 is almost 25 hours back
  // and still reads as yesterday. Words reach two days either way; the third day gets its date.
  struct Case {
    qint64 stamp;
    const char* text;
  } cases[] = {
      {stampOf(2024, 3, 15, 9, 5), "09:05"},      {stampOf(2024, 3, 16, 9, 5), "明天09:05"},
      {stampOf(2024, 3, 17, 9, 5), "后天09:05"},  {stampOf(2024, 3, 14, 9, 5), "昨天09:05"},
      {stampOf(2024, 3, 13, 9, 5), "前天09:05"},  {stampOf(2024, 3, 18, 9, 5), "03-18 09:05"},
      {stampOf(2024, 4, 1, 9, 5), "04-01 09:05"}, {stampOf(2023, 3, 15, 9, 5), "2023-03-15 09:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(intEx::getSmartTime(c.stamp), QString::fromUtf8(c.text));

  // The relative words stay within one calendar month.
  clock.set(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
  EXPECT_EQ(intEx::getSmartTime(stampOf(2024, 4, 1, 9, 5)), QStringLiteral("04-01 09:05"));
}

// Remaining days are rounded up: exactly 24 hours ahead is 1 day, one minute more is 2. Both
// stamps on 14 March are past, yet only the one 22 hours back reads as expired; the one 10 hours
// and a second back still has 0 days left.
TEST(IntEx, ValidityEnd) {
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  clock.install();
  struct Case {
    qint64 stamp;
    const char* text;
  } cases[] = {
      {0, "永久有效"},
      {-5, "永久有效"},
      {stampOf(2024, 3, 14, 12, 0), "已过期，2024年03月14日"},
      {stampOf(2024, 3, 14, 23, 59, 59), "剩余0天，2024年03月14日到期"},
      {stampOf(2024, 3, 15, 9, 0), "剩余0天，2024年03月15日到期"},
      {stampOf(2024, 3, 15, 18, 0), "剩余1天，2024年03月15日到期"},
      {stampOf(2024, 3, 16, 10, 0), "剩余1天，2024年03月16日到期"},
      {stampOf(2024, 3, 16, 10, 1), "剩余2天，2024年03月16日到期"},
  };
  for (const auto& c : cases) EXPECT_EQ(intEx::getVdateTime(c.stamp), QString::fromUtf8(c.text));
}
