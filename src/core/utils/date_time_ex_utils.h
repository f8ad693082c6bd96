#pragma once

// Business days and settlement months. A business day runs from 03:00 to 03:00 of the next
// calendar day; a month from 03:00 on the store's settlement day to 03:00 on that day of the
// next month. "Now" is Clock::now(); all times are local.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tallora {

class DateTimeExUtils {
 public:
  DateTimeExUtils() = delete;

  // Where the settlement day comes from: the session registers a source that gives the
  // current store's `sdate` (nothing without a current store). Without a source, or when it
  // gives nothing or a value outside 1..28, the settlement day is 1. Gives back the source it
  // replaces, so that a test can put the session's back.
  using SettlementDaySource = std::function<std::optional<qint64>()>;
  static SettlementDaySource setSettlementDaySource(SettlementDaySource source);
  static int settlementDay();

  // The business day n days from now, as criteria (start excluded, end included) and as
  // stamps [start, end] in milliseconds.
  static QString dayCriteria(int n, const QString& field = QStringLiteral("cdate"));
  static QList<qint64> dayCriteriaWithStamp(int n);

  // The month n months from now; by calendar months unless withSday.
  static QString monthCriteria(int n, const QString& field = QStringLiteral("cdate"),
                               bool withSday = false);
  static QList<qint64> monthCriteriaWithStamp(int n, bool withSday = false);
  // The month's label yyyyMM; by the settlement day unless told otherwise.
  static qint64 toMonth(int n, bool withSday = true);

  // The month labelled by the date's calendar month (no comparison with the settlement day).
  static QString monthCriteriaWithDateTime(const QDateTime& date, const QString& field,
                                           bool withSday);
  static QList<qint64> monthCriteriaWithDateTimeStamp(const QDateTime& date, bool withSday);

  static qint64 toMonthWithDateTime(const QDateTime& date);  // yyyyMM
  static qint64 toDayWithDateTime(const QDateTime& date);    // yyyyMMdd
  // The 1st of the month yyyyMM at 00:00 (month 0 is December of the year before).
  static QDateTime dateTimeWithMonth(qint64 yyyymm);
  // The local time of a stamp; no stamp gives now.
  static QDateTime parseDate(std::optional<qint64> stamp);
  // "MM月dd日 HH时mm分" ("HH时整" on the hour), with "yyyy年" in front outside this year.
  static QString smartTime(const QDateTime& t);
};

}  // namespace tallora
