/*
 * Converts dates both ways by counting days from kBase. toLunar() finds the lunar year in the
 * cumulative yearStarts() and then subtracts month lengths until the rest fits, while toSolar()
 * adds the same lengths up again. Both take these lengths from leapMonthM(), leapDays() and
 * monthDays(), which decode the table, so a changed entry moves the start of each later year in
 * both directions.
 */
#include "core/utils/yl_calendar_to_lunar_utils.h"

#include <array>

namespace tallora {

namespace {

// One entry per lunar year from 1900. Bits 0-3: the leap month (0 for none); bits 15 down
// to 4: months 1 to 12, set for 30 days and clear for 29; bit 16: a leap month of 30 days.
// Checked against astronomical new moons (Beijing time); the entries for 1933, 1954, 1956,
// 1978, 1996 and 2033 carry the corrections of the commonly copied table's known errors
// (2033 has a leap 11th month, not a leap 7th).
constexpr std::array<quint32, 201> kLunarInfo = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,  // 1900-1909
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,  // 1910-1919
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,  // 1920-1929
    0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,  // 1930-1939
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,  // 1940-1949
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0,  // 1950-1959
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,  // 1960-1969
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6,  // 1970-1979
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,  // 1980-1989
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,  // 1990-1999
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,  // 2000-2009
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,  // 2010-2019
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,  // 2020-2029
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,  // 2030-2039
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,  // 2040-2049
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06b20, 0x1a6c4, 0x0aae0,  // 2050-2059
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4,  // 2060-2069
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0,  // 2070-2079
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160,  // 2080-2089
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252,  // 2090-2099
    0x0d520,  // 2100
};

constexpr int kYears = static_cast<int>(kLunarInfo.size());
// 2100 - 1900 + 1 = 201 entries: changing the year range without the table, or the reverse, stops
// the build.
static_assert(Yl2LunarCalendar::kLastYear - Yl2LunarCalendar::kFirstYear + 1 == kYears);

// Does no range check of its own; callers test inTable() first, or get a nonzero leap month, which
// implies it.
quint32 info(int year) { return kLunarInfo[static_cast<size_t>(year - Yl2LunarCalendar::kFirstYear)]; }
bool inTable(int year) {
  return year >= Yl2LunarCalendar::kFirstYear && year <= Yl2LunarCalendar::kLastYear;
}

// Days from 31 January 1900 to the first day of each lunar year, and past the last one.
const std::array<int, kYears + 1>& yearStarts() {
  // Built once, on first use. starts[0] is 0 and starts[1] is 384, the length of lunar year 1900,
  // so 1901 begins 384 days after kBase, on 19 February 1901. The extra last element is the total
  // number of days.
  static const std::array<int, kYears + 1> starts = [] {
    std::array<int, kYears + 1> s{};
    for (int i = 0; i < kYears; ++i) s[i + 1] = s[i] + Yl2LunarCalendar::yearDays(1900 + i);
    return s;
  }();
  return starts;
}

const QDate kBase(1900, 1, 31);

}  // namespace

int Yl2LunarCalendar::leapMonthM(int year) {
  return inTable(year) ? static_cast<int>(info(year) & 0xF) : 0;
}

int Yl2LunarCalendar::leapDays(int year) {
  if (leapMonthM(year) == 0) return 0;
  // Bit 16 means something only in a year with a leap month, hence the test before it.
  return (info(year) & 0x10000) ? 30 : 29;
}

int Yl2LunarCalendar::monthDays(int year, int month) {
  if (!inTable(year) || month < 1 || month > 12) return 0;
  // Month 1 tests bit 15 and month 12 bit 4. For 1900 (0x04bd8) bit 15 is clear and bit 14 set, so
  // month 1 has 29 days and month 2 has 30.
  return (info(year) & (0x10000u >> month)) ? 30 : 29;
}

int Yl2LunarCalendar::yearDays(int year) {
  if (!inTable(year)) return 0;
  // 348 is 12 months of 29 days; each set month bit adds the thirtieth day. The mask stops after
  // 0x10, before the leap month's bits. 1900 has 7 long months and a leap month of 29 days: 348 +
  // 7 + 29 = 384.
  int days = 348;
  for (quint32 mask = 0x8000; mask > 0x8; mask >>= 1) {
    if (info(year) & mask) ++days;
  }
  return days + leapDays(year);
}

QDate Yl2LunarCalendar::firstDay() { return kBase; }
// back() counts up to the day after the table's last year, hence the - 1.
QDate Yl2LunarCalendar::lastDay() { return kBase.addDays(yearStarts().back() - 1); }

std::optional<LunarDate> Yl2LunarCalendar::toLunar(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  // Counted in calendar days, so that a 23-hour day (summer time) cannot shift the result.
  const qint64 offset = kBase.daysTo(date);
  const auto& starts = yearStarts();
  // The upper bound also ends the year search below: the last element is greater than any offset
  // that gets past this line.
  if (offset < 0 || offset >= starts.back()) return std::nullopt;

  int i = 0;
  while (starts[i + 1] <= offset) ++i;
  LunarDate r;
  r.year = kFirstYear + i;
  // Days already gone in the lunar year, 0 on its first day; this is why the day numbers below add
  // 1.
  int left = static_cast<int>(offset - starts[i]);
  const int leap = leapMonthM(r.year);
  for (int m = 1; m <= 12; ++m) {
    const int len = monthDays(r.year, m);
    if (left < len) {
      r.month = m;
      r.day = left + 1;
      return r;
    }
    left -= len;
    // A leap month comes straight after the ordinary month whose number it shares. In 2023 (leap
    // month 2), 59 days into the year: month 1 takes 29 and month 2 takes 30, leaving 0, which is
    // day 1 of the leap month.
    if (m == leap) {
      if (left < leapDays(r.year)) {
        r.month = m;
        r.day = left + 1;
        r.isLeap = true;
        return r;
      }
      left -= leapDays(r.year);
    }
  }
  return std::nullopt;  // not reached: the year's days add up to its length
}

// The leap flag is dropped, so a day in month 2 and the same day in leap month 2 give equal lists;
// use toLunar() where that matters.
QList<int> Yl2LunarCalendar::yl2LunarStr(const QDateTime& date) {
  const auto l = toLunar(date.toLocalTime().date());
  if (!l) return {};
  return {l->year, l->month, l->day};
}

QDate Yl2LunarCalendar::toSolar(int year, int month, int day, bool isLeap) {
  if (!inTable(year) || month < 1 || month > 12 || day < 1) return {};
  const int leap = leapMonthM(year);
  // A year without a leap month has leap 0, which no valid month equals, so it is refused here
  // too.
  if (isLeap && leap != month) return {};
  const int len = isLeap ? leapDays(year) : monthDays(year, month);
  if (day > len) return {};
  int offset = yearStarts()[static_cast<size_t>(year - kFirstYear)];
  // Adds the months before the wanted one, with a leap month among them; a leap month that follows
  // the wanted month itself is not counted.
  for (int m = 1; m < month; ++m) {
    offset += monthDays(year, m);
    if (m == leap) offset += leapDays(year);
  }
  // The leap month starts after the ordinary month of the same number. For day 1 of leap month 2
  // in 2023 that is 29 + 30 = 59 days into the year, the reverse of toLunar().
  if (isLeap) offset += monthDays(year, month);
  return kBase.addDays(offset + day - 1);
}

}  // namespace tallora
