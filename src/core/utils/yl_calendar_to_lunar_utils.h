#pragma once

// Solar (Gregorian) dates to Chinese lunar dates and back, for the lunar birthdays of
// customers. Works from a table of the lunar years 1900 to 2100, counting days from
// 31 January 1900, the first day of the first month of lunar year 1900.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <optional>

namespace tallora {

struct LunarDate {
  int year = 0;
  int month = 0;        // 1..12; a leap month carries the number of the month it follows
  int day = 0;          // 1..30
  bool isLeap = false;  // the day lies in the leap month
  bool operator==(const LunarDate&) const = default;
};

class Yl2LunarCalendar {
 public:
  Yl2LunarCalendar() = delete;

  static constexpr int kFirstYear = 1900;
  static constexpr int kLastYear = 2100;

  // [lunar year, lunar month, lunar day] of the date's calendar day (the time of day does
  // not matter); an empty list outside firstDay()..lastDay().
  static QList<int> yl2LunarStr(const QDateTime& date);
  static std::optional<LunarDate> toLunar(const QDate& date);
  // The solar date of a lunar date; an invalid QDate when the lunar year has no such day
  // (a leap month it lacks, a 30th in a month of 29 days, a year outside the table).
  static QDate toSolar(int year, int month, int day, bool isLeap = false);

  // 31 January 1900 and the last day of lunar year 2100.
  static QDate firstDay();
  static QDate lastDay();

  // Read from the table; 0 for a year outside it.
  static int leapMonthM(int year);         // 0 when the year has no leap month
  static int leapDays(int year);           // 0, 29 or 30
  static int monthDays(int year, int month);
  static int yearDays(int year);
};

}  // namespace tallora
