#include "core/utils/date_time_ex_utils.h"

#include <utility>

#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"

namespace tallora {

namespace {

constexpr qint64 kDaySecs = 86'400;
const QTime kDayStart(3, 0);

DateTimeExUtils::SettlementDaySource& source() {
  static DateTimeExUtils::SettlementDaySource s;
  return s;
}

// Year, month and day normalised into the calendar the way month 13 or day 0 would roll
// over: month first, then the day.
QDate normalised(int year, int month, int day) {
  return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

struct Range {
  QDateTime start;
  QDateTime end;
  qint64 label = 0;
};

Range monthRange(int year, int month, bool withSday) {
  const int d = withSday ? DateTimeExUtils::settlementDay() : 1;
  const QDate first = normalised(year, month, 1);
  return {QDateTime(normalised(year, month, d), kDayStart),
          QDateTime(normalised(year, month + 1, d), kDayStart),
          first.year() * 100 + first.month()};
}

Range currentMonth(int n, bool withSday) {
  const QDateTime now = Clock::now();
  const QDate today = now.date();
  int m = today.month() + n;
  if (withSday) {
    const int sd = DateTimeExUtils::settlementDay();
    if (today.day() < sd || (today.day() == sd && now.time().hour() < 3)) --m;
  }
  return monthRange(today.year(), m, withSday);
}

QDateTime businessDayStart(int n) {
  const QDateTime t = Clock::now().addSecs(static_cast<qint64>(n) * kDaySecs);
  QDate d = t.date();
  if (t.time().hour() < 3) d = d.addDays(-1);
  return QDateTime(d, kDayStart);
}

QList<qint64> stamps(const Range& r) {
  return {r.start.toMSecsSinceEpoch(), r.end.toMSecsSinceEpoch()};
}

}  // namespace

DateTimeExUtils::SettlementDaySource DateTimeExUtils::setSettlementDaySource(SettlementDaySource s) {
  return std::exchange(source(), std::move(s));
}

int DateTimeExUtils::settlementDay() {
  const auto& s = source();
  const std::optional<qint64> d = s ? s() : std::nullopt;
  return (d && *d >= 1 && *d <= 28) ? static_cast<int>(*d) : 1;
}

QString DateTimeExUtils::dayCriteria(int n, const QString& field) {
  const QDateTime start = businessDayStart(n);
  return CriterionUtils::betweenEq(field, start, start.addSecs(kDaySecs));
}

QList<qint64> DateTimeExUtils::dayCriteriaWithStamp(int n) {
  const qint64 start = businessDayStart(n).toMSecsSinceEpoch();
  return {start, start + kDaySecs * 1000};
}

QString DateTimeExUtils::monthCriteria(int n, const QString& field, bool withSday) {
  const Range r = currentMonth(n, withSday);
  return CriterionUtils::betweenEq(field, r.start, r.end);
}

QList<qint64> DateTimeExUtils::monthCriteriaWithStamp(int n, bool withSday) {
  return stamps(currentMonth(n, withSday));
}

qint64 DateTimeExUtils::toMonth(int n, bool withSday) { return currentMonth(n, withSday).label; }

QString DateTimeExUtils::monthCriteriaWithDateTime(const QDateTime& date, const QString& field,
                                                   bool withSday) {
  const QDate d = date.date();
  const Range r = monthRange(d.year(), d.month(), withSday);
  return CriterionUtils::betweenEq(field, r.start, r.end);
}

QList<qint64> DateTimeExUtils::monthCriteriaWithDateTimeStamp(const QDateTime& date,
                                                              bool withSday) {
  const QDate d = date.date();
  return stamps(monthRange(d.year(), d.month(), withSday));
}

qint64 DateTimeExUtils::toMonthWithDateTime(const QDateTime& date) {
  const QDate d = date.date();
  return d.year() * 100 + d.month();
}

qint64 DateTimeExUtils::toDayWithDateTime(const QDateTime& date) {
  const QDate d = date.date();
  return d.year() * 10000 + d.month() * 100 + d.day();
}

QDateTime DateTimeExUtils::dateTimeWithMonth(qint64 yyyymm) {
  return QDateTime(normalised(static_cast<int>(yyyymm / 100), static_cast<int>(yyyymm % 100), 1),
                   QTime(0, 0));
}

QDateTime DateTimeExUtils::parseDate(std::optional<qint64> stamp) {
  return stamp ? QDateTime::fromMSecsSinceEpoch(*stamp) : Clock::now();
}

QString DateTimeExUtils::smartTime(const QDateTime& t) {
  const QDateTime local = t.toLocalTime();
  QString fmt = local.time().minute() != 0 ? QStringLiteral("MM月dd日 HH时mm分")
                                           : QStringLiteral("MM月dd日 HH时整");
  if (local.date().year() != Clock::now().date().year()) fmt.prepend(QStringLiteral("yyyy年"));
  return local.toString(fmt);
}

}  // namespace tallora
