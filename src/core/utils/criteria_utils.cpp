/*
 * Assembles criteria and order texts from typed values. CriterionValue turns a value into its
 * literal once, compare() puts it into a bracketed comparison, and the joining methods combine
 * such pieces. Because each comparison brings its own brackets, results can be nested freely. An
 * empty result stands for "no condition", which and_() leaves out.
 */
#include "core/utils/criteria_utils.h"

#include <cmath>

#include "core/entity/json.h"
#include "core/utils/number_ex.h"

namespace tallora {

namespace {

const QString kAlias = QStringLiteral("{alias}.");

// Gives, for example, "({alias}.day >= 5)". Only the value is made a literal; the field is
// inserted as it stands and must be a plain identifier.
QString compare(const QString& field, const char* op, const CriterionValue& v) {
  return u'(' + kAlias + field + u' ' + QLatin1String(op) + u' ' + v.literal() + u')';
}

QString join(const QStringList& items, const char* joiner) {
  return u'(' + items.join(QLatin1String(joiner)) + u')';
}

}  // namespace

CriterionValue::CriterionValue(const QString& text) : literal_(CriterionUtils::quote(text)) {}
// Needed besides the QString constructor: without it a string literal would convert to bool, a
// built-in conversion that C++ prefers, and be written as true.
CriterionValue::CriterionValue(const char* utf8Text)
    : literal_(CriterionUtils::quote(QString::fromUtf8(utf8Text))) {}
CriterionValue::CriterionValue(bool b)
    : literal_(b ? QStringLiteral("true") : QStringLiteral("false")) {}

// The grammar has no number form for infinity or NaN; NULL keeps the text valid and the comparison
// never true.
QString CriterionValue::realLiteral(double v) {
  return std::isfinite(v) ? doubleEx::toStr(v) : QStringLiteral("NULL");
}

QString CriterionUtils::quote(const QString& text) {
  QString q = text;
  // Doubled before the outer quotes are added, so those stay single: O'Neil becomes 'O''Neil'.
  q.replace(u'\'', QStringLiteral("''"));
  return u'\'' + q + u'\'';
}

QString CriterionUtils::eq(const QString& f, const CriterionValue& v) { return compare(f, "=", v); }
QString CriterionUtils::ne(const QString& f, const CriterionValue& v) { return compare(f, "<>", v); }
QString CriterionUtils::lt(const QString& f, const CriterionValue& v) { return compare(f, "<", v); }
QString CriterionUtils::le(const QString& f, const CriterionValue& v) { return compare(f, "<=", v); }
QString CriterionUtils::gt(const QString& f, const CriterionValue& v) { return compare(f, ">", v); }
QString CriterionUtils::ge(const QString& f, const CriterionValue& v) { return compare(f, ">=", v); }

// With both flags on, "ab" gives the pattern '?ab?'; isStart controls the leading "?", isEnd the
// trailing one.
QString CriterionUtils::like(const QString& field, const QString& v, bool isStart, bool isEnd) {
  const QString pattern =
      (isStart ? QStringLiteral("?") : QString()) + v + (isEnd ? QStringLiteral("?") : QString());
  return u'(' + kAlias + field + QStringLiteral(" like ") + quote(pattern) + u')';
}

QString CriterionUtils::inIds(const QList<qint64>& ids) {
  // "in ()" is not valid in the grammar. The empty result means no restriction, not "no records",
  // so a caller who wants none must handle the empty list itself.
  if (ids.isEmpty()) return {};
  QStringList parts;
  parts.reserve(ids.size());
  for (qint64 id : ids) parts.append(QString::number(id));
  return u'(' + kAlias + QStringLiteral("id in (") + parts.join(u',') + QStringLiteral("))");
}

QString CriterionUtils::between(const QDateTime& start, const QDateTime& end) {
  return u'(' + kAlias + QStringLiteral("cdate > ") + quote(timeText(start)) +
         QStringLiteral(" and  ") + kAlias + QStringLiteral("cdate < ") + quote(timeText(end)) +
         u')';
}

QString CriterionUtils::betweenEq(const QString& field, const QDateTime& start,
                                  const QDateTime& end) {
  return u'(' + kAlias + field + QStringLiteral(" > ") + quote(timeText(start)) +
         QStringLiteral(" and  (") + kAlias + field + QStringLiteral(") <= ") +
         quote(timeText(end)) + u')';
}

// With 101 and 105 the days 102 to 105 match; to include the first day, pass the one before it.
QString CriterionUtils::betweenIntEq(qint64 a, qint64 b) {
  return u'(' + kAlias + QStringLiteral("day > ") + quote(QString::number(a)) +
         QStringLiteral(" and  (") + kAlias + QStringLiteral("day) <= ") +
         quote(QString::number(b)) + u')';
}

QString CriterionUtils::sumlt(double x) {
  return u'(' + kAlias + QStringLiteral("money + ") + kAlias + QStringLiteral("bonus < ") +
         CriterionValue(x).literal() + u')';
}

// Unlike and_(), it does not skip empty operands, so both must be real conditions.
QString CriterionUtils::or_(const QString& a, const QString& b) {
  return u'(' + a + QStringLiteral(" or ") + b + u')';
}

// Items are joined as they are: one with a bare "or" needs its own brackets, since "a or b" joined
// with "c" would read as a or (b and c).
QString CriterionUtils::and_(const QStringList& list) {
  QStringList kept;
  for (const QString& c : list) {
    if (!c.isEmpty()) kept.append(c);
  }
  if (kept.isEmpty()) return {};
  if (kept.size() == 1) return kept.front();
  return join(kept, " and ");
}

// Empty items are not filtered out, so the list must hold only real conditions.
QString CriterionUtils::ors(const QStringList& list) {
  if (list.isEmpty()) return {};
  if (list.size() == 1) return list.front();
  return join(list, " or ");
}

// Stores 7 and 9 give "(({alias}.storeId = 7) or ({alias}.storeId = 9))". An empty list puts no
// limit on the store.
QString CriterionUtils::eqOrs(const QList<CriterionValue>& storeIds) {
  if (storeIds.isEmpty()) return {};
  if (storeIds.size() == 1) return eq(QStringLiteral("storeId"), storeIds.front());
  QStringList parts;
  parts.reserve(storeIds.size());
  for (const auto& id : storeIds) parts.append(eq(QStringLiteral("storeId"), id));
  return join(parts, " or ");
}

QString CriterionUtils::eqOrs(const QList<qint64>& storeIds) {
  QList<CriterionValue> values;
  values.reserve(storeIds.size());
  // Each id converts implicitly to a CriterionValue through the integer constructor and is
  // therefore written without quotes.
  for (qint64 id : storeIds) values.append(id);
  return eqOrs(values);
}

QString CriterionUtils::order(const QString& field, bool ascending) {
  Json j = Json::object();
  j["direction"] = ascending ? 0 : 1;
  j["field"] = field.toStdString();
  return toQString(dumpJson(j));
}

// Converted first, so a UTC time is written in local time. Milliseconds are cut, which makes the
// range limits exact to the second only.
QString CriterionUtils::timeText(const QDateTime& t) {
  return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace tallora
