/*
 * Gives the midnights of today and tomorrow by Clock, and shifts a given time by days or months.
 */
#include "core/utils/time_utils.h"

#include "core/utils/clock.h"

namespace tallora {

QDateTime TimeUtils::getToday() { return QDateTime(Clock::now().date(), QTime(0, 0)); }

QDateTime TimeUtils::getTomorrow() { return QDateTime(Clock::now().date().addDays(1), QTime(0, 0)); }

QDateTime TimeUtils::addDaysToDate(const QDateTime& time, qint64 days) {
  // Each day counts as a fixed 24 hours.
  return time.addMSecs(days * 24 * 60 * 60 * 1000);
}

QDateTime TimeUtils::addMonthsToMonthDate(const QDateTime& time, qint64 months) {
  const QDate d = time.date();
  // Months are counted from zero: January 2024 less one is 24287, which splits into year 2023 and
  // month 12.
  const qint64 total = static_cast<qint64>(d.year()) * 12 + (d.month() - 1) + months;
  // Floor division, so that months before year 0 stay in order.
  const qint64 year = total >= 0 ? total / 12 : -((-total + 11) / 12);
  const int month = static_cast<int>(total - year * 12) + 1;
  // Days past the month's end run into the next: 31 January 2023 plus one month gives 3 March.
  const QDate date = QDate(static_cast<int>(year), month, 1).addDays(d.day() - 1);
  const QTime t = time.time();
  return QDateTime(date, QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace tallora
