#pragma once

// Date arithmetic on local calendar dates; "today" is Clock::now().

#include <QDateTime>

namespace tallora {

class TimeUtils {
 public:
  TimeUtils() = delete;

  // Today and tomorrow at 00:00 local time.
  static QDateTime getToday();
  static QDateTime getTomorrow();
  // `time` plus `days` times 24 hours.
  static QDateTime addDaysToDate(const QDateTime& time, qint64 days);
  // The same year, day, hour, minute and second with the month moved by `months`; a day past
  // the month's end rolls into the next month (31 January + 1 → 3 March, 2 March in a leap
  // year). Milliseconds are dropped.
  static QDateTime addMonthsToMonthDate(const QDateTime& time, qint64 months);
};

}  // namespace tallora
