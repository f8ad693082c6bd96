/*
 * Holds the value rules of the offer forms as free functions without shared state. One group turns
 * stored offers into field text, another turns typed or picked input into stored numbers and
 * lists. buildOfferRecord() comes at the end of that path: it checks the collected input in a
 * fixed order and either reports the first failure or fills the record.
 */
#include "ui/pages/offer/offer_activity_data.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/utils/number_ex.h"

namespace tallora::offer_form {

namespace {

QString twoDigits(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The plain decimal "123.45" as its whole part and its fraction digits.
std::optional<std::pair<QString, QString>> decimalParts(const QString& text) {
  // Signs, exponents and grouping marks do not match. Either side may be empty: ".5" gives "" and
  // "5", and "5." gives "5" and "".
  static const QRegularExpression plain(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
  const auto m = plain.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  QString whole = m.captured(1);
  QString fraction = m.captured(2);
  if (whole.isEmpty() && fraction.isEmpty() && text.trimmed() == QLatin1String(".")) return std::nullopt;
  while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  // The cap also keeps ruleValue() within qint64: 15 digits plus two moved ones make 17.
  if (whole.size() > 15) return std::nullopt;  // beyond any price a field of 8 characters gives
  return std::make_pair(whole, fraction);
}

// A day field of a month offer: a whole number from 1 to 31.
bool validDay(const QString& text, int* day) {
  // The target is written only on success, so a caller's initial value survives a refusal.
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < 1 || v > 31) return false;
  *day = v;
  return true;
}

}  // namespace

QList<qint64> parseEnabledIds(const QString& text) {
  QList<qint64> out;
  // Order and duplicates are kept. An empty text splits into one empty piece, which fails the
  // conversion and gives an empty list.
  for (const QString& piece : text.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 v = piece.toLongLong(&ok);
    if (ok && v > 0) out.append(v);
  }
  return out;
}

QString joinIds(const QList<qint64>& ids) {
  QStringList parts;
  for (qint64 id : ids) parts << QString::number(id);
  return parts.join(QLatin1Char(','));
}

QString idsJson(const QList<qint64>& ids) { return QLatin1Char('[') + joinIds(ids) + QLatin1Char(']'); }

QString weekDaysText(const QList<qint64>& days) {
  QStringList parts;
  for (qint64 d : days) parts << QString::number(d);
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

qint64 endMinutes(std::optional<qint64> start, int hour, int minute) {
  qint64 e = hour * 60 + minute;
  // With a start of 1320 (22:00), an end picked at 02:00 is 120 and becomes 1560. An end equal to
  // the start becomes a full day later, and midnight without a start gives 1440.
  if (start.value_or(0) >= e) e += 1440;
  return e;
}

QString pickedTimeText(qint64 minutes, bool isEnd) {
  const qint64 m = minutes % 1440;
  const QString text = twoDigits(m / 60) + QLatin1Char(':') + twoDigits(m % 60);
  // For 1560 the clock part is 120 minutes, shown as "凌晨02:00"; 1800 is already 06:00 and gets no
  // prefix.
  if (isEnd && minutes >= 1440 && minutes < 1800) return QStringLiteral("凌晨") + text;
  return text;
}

PeriodLoopEnumEx periodOf(const StoreOfferActivityEntity& offer) {
  // An offer without a period kind counts as weekly.
  switch (offer.periodLoop.value_or(PeriodLoopEnum::WEEK)) {
    case PeriodLoopEnum::YEAR: return PeriodLoopEnumEx::YEAR;
    case PeriodLoopEnum::MONTH: return offer.isReverse() ? PeriodLoopEnumEx::MONTH_REVERSE : PeriodLoopEnumEx::MONTH;
    default: return PeriodLoopEnumEx::WEEK;
  }
}

QString monthDayText(const StoreOfferActivityEntity& offer, bool start) {
  if (offer.periodLoop != PeriodLoopEnum::MONTH) return QStringLiteral("1");
  QString day = (start ? offer.startDate : offer.endDate).value_or(QString());
  // A reverse month offer stores its days with a minus, such as "-5"; the field shows 5, and
  // buildOfferRecord() puts the sign back.
  day.remove(QLatin1Char('-'));
  return day.isEmpty() ? QStringLiteral("1") : day;
}

std::optional<qint64> ruleValue(const QString& text, qint64 type) {
  if (text.trimmed().isEmpty()) return 0;
  const auto parts = decimalParts(text);
  if (!parts) return std::nullopt;
  const int shift = type == 1 ? 2 : 0;
  QString fraction = parts->second;
  // Padding makes short fractions count correctly: for a price, "7.5" becomes "7" and "50", which
  // is 750.
  const QString moved = fraction.left(shift).leftJustified(shift, QLatin1Char('0'));
  const QString rest = fraction.mid(shift);
  qint64 v = QString(parts->first + moved).toLongLong();
  // Any non-zero digit left over rounds up. A price of "8.005" gives 800 and then 801; with type
  // 0, "85.2" gives 86, while "85.0" stays 85.
  if (rest.contains(QRegularExpression(QStringLiteral("[1-9]")))) ++v;
  return v;
}

bool decimalAbove100(const QString& text) {
  const auto parts = decimalParts(text);
  if (!parts) return false;
  const qint64 whole = parts->first.toLongLong();
  // The fraction matters only at exactly 100: "100.00" is not above the limit, "100.01" is.
  if (whole != 100) return whole > 100;
  return parts->second.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString ruleValueText(const StoreOfferRuleItemEntity& rule) {
  // The optional dot in the pattern takes ".00" off "100.00" as a whole and leaves the zeros
  // before the point alone.
  if (rule.type == 1) return intEx::toStrWithDigits(rule.value, 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
  return QString::number(rule.value);
}

QString rulesJson(const QList<StoreOfferRuleItemEntity>& rules) {
  Json list = Json::array();
  for (const auto& r : rules) list.push_back(Json{{"serviceId", r.serviceId}, {"gradeId", r.gradeId}, {"type", r.type}, {"value", r.value}});
  return QString::fromStdString(dumpJson(list));
}

OfferRecord buildOfferRecord(const OfferInput& in) {
  OfferRecord out;
  // Every check runs before the record is first written, so a failed result carries its message
  // and an empty record.
  const auto fail = [&out](const char* message) {
    out.error = QString::fromUtf8(message);
    return out;
  };
  if (in.name.isEmpty()) return fail("请填写活动名称！");
  if (in.description.isEmpty()) return fail("请填写活动描述！");
  QString startDate;
  QString endDate;
  QString weekDays;
  switch (in.period) {
    case PeriodLoopEnumEx::WEEK:
      // A week without days ("[]") would never apply.
      if (in.weekDay.isEmpty() || in.weekDay == QLatin1String("[]")) return fail("每周的周期填写错误！");
      weekDays = in.weekDay;
      break;
    case PeriodLoopEnumEx::YEAR:
      if (in.startDate.isEmpty()) return fail("请选择开始日期！");
      if (in.endDate.isEmpty()) return fail("请选择结束日期！");
      startDate = in.startDate;
      endDate = in.endDate;
      break;
    case PeriodLoopEnumEx::MONTH:
    case PeriodLoopEnumEx::MONTH_REVERSE: {
      int first = 0;
      int last = 0;
      if (in.monthDayStart.isEmpty()) return fail("请选择开始日期！");
      if (!validDay(in.monthDayStart, &first)) return fail("开始日期格式不正确");
      if (in.monthDayEnd.isEmpty()) return fail("请选择结束日期！");
      if (!validDay(in.monthDayEnd, &last)) return fail("结束日期格式不正确");
      // Compared as typed, before any sign is added, so the same rule holds for both month kinds.
      if (first > last) return fail("开始日期不能大于结束日期！");
      // Days 3 and 10 are stored as "3" and "10", or as "-3" and "-10" when counted in reverse.
      const QString sign = in.period == PeriodLoopEnumEx::MONTH_REVERSE ? QStringLiteral("-") : QString();
      startDate = sign + QString::number(first);
      endDate = sign + QString::number(last);
      break;
    }
  }
  if (in.startTime.value_or(0) <= 0) return fail("请选择开始时间！");
  if (in.endTime.value_or(0) <= 0) return fail("请选择结束时间！");
  if (in.rules.isEmpty()) return fail("请提供活动规则！");

  Json& r = out.record;
  r["name"] = in.name.toStdString();
  r["description"] = in.description.toStdString();
  r["periodLoop"] = enumNameQ(periodLoopEnumExBase(in.period)).toStdString();
  r["showInWechat"] = in.showInWechat;
  r["startDate"] = startDate.toStdString();
  r["endDate"] = endDate.toStdString();
  // Both optionals hold a value here, because the checks above turn an absent time into 0 and
  // refuse it.
  r["startTime"] = *in.startTime;
  r["endTime"] = *in.endTime;
  // Only a weekly offer carries this key, whereas its start and end dates are written as empty
  // strings.
  if (!weekDays.isEmpty()) r["weekDays"] = weekDays.toStdString();
  r["rules"] = rulesJson(in.rules).toStdString();
  return out;
}

}  // namespace tallora::offer_form
