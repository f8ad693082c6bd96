#pragma once

// Texts of numbers, money, stamps and durations, the same on every page, record, receipt and
// spoken text. Pure functions; the ones that need "now" read Clock.
//
// Money rounding works on the decimal a real number prints as (its shortest round-trip
// digits), not on its binary value: 2.675 rounds to 2.68 and 19.99 yuan is 1999 cents, where
// binary rounding or truncation would give 2.67 and 1998.

#include <QString>
#include <concepts>
#include <optional>

#include "core/utils/money.h"

namespace tallora {

namespace intEx {

// The stamp (epoch ms) in local time by a QDateTime pattern.
QString toTime(qint64 stamp, const QString& format = QStringLiteral("yyyy-MM-dd HH:mm:ss"));
// "HH:mm" today, "明天HH:mm"/"后天HH:mm"/"昨天HH:mm"/"前天HH:mm" within this month, else
// "MM-dd HH:mm" this year and "yyyy-MM-dd HH:mm" in another.
QString getSmartTime(qint64 stamp);
// 20240305 → "2024-03-05"; empty unless the number has exactly 8 characters.
QString toDateTimeStrWithYMD(qint64 yyyymmdd);
// 202403 → "2024年03月"; empty unless the number has exactly 6 characters.
QString toDateTimeStrWithYM(qint64 yyyymm);
// Padded with "0" to at least two characters.
QString toDoubleStr(qint64 v);
// Minutes as "HH:mm" (hours past 99 in full).
QString minute2time(qint64 minutes);
// Cents (digits 2) or tenths (digits 1) as a decimal text; digits 0 is the plain number.
QString toStrWithDigits(qint64 v, int digits);
// The end of a card's validity in words: "永久有效", "已过期，…" or "剩余n天，…到期".
QString getVdateTime(qint64 stamp);
// A duration as "m分钟", "h小时m分钟", "d天m分钟" or "d天h小时m分钟".
QString getSmartTimeByMinute(qint64 minutes);

}  // namespace intEx

namespace doubleEx {

// Exactly two decimals, halves away from zero ("12.50", "-0.01", "0.00").
QString toFixed2(double v);
// At most two decimals without trailing zeros, then the suffix; missing gives "".
QString toStrWithSuffix(std::optional<double> v, const QString& endSuffix = {});
// The money text: "12.5元"; missing counts as 0 and gives "0元".
QString toMoney(std::optional<double> v);
// As toStrWithSuffix without suffix; missing gives "0".
QString toInteger(std::optional<double> v);
// The shortest text that reads back as the number, ".0" behind a whole one ("100.0").
QString toStr(std::optional<double> v);
// Rounded to two decimals (the value of toFixed2).
double toFixMoney(double v);
// Yuan to whole cents, to the nearest cent, halves away from zero (19.99 → 1999).
qint64 toCent(double yuan);

// The same texts for an amount of money (exact: no rounding is needed). toStr is the wire
// text of the amount: a whole amount keeps ".0" ("100.0", "12.5"). An amount out of range
// reads "金额超出范围" in each, without a suffix.
QString toFixed2(Money m);
QString toStrWithSuffix(const std::optional<Money>& m, const QString& endSuffix = {});
QString toMoney(const std::optional<Money>& m);
QString toStr(const std::optional<Money>& m);
// A bare std::nullopt is a missing number of either kind.
inline QString toStrWithSuffix(std::nullopt_t, const QString& = {}) { return {}; }
inline QString toMoney(std::nullopt_t) { return toMoney(std::optional<Money>()); }
inline QString toStr(std::nullopt_t) { return {}; }

// a (0 when missing) plus b, rounded to two decimals. A text b is read as a number (0 when
// unreadable); a missing b adds nothing.
double add(std::optional<double> a, double b);
double add(std::optional<double> a, const QString& b);
double add(std::optional<double> a, std::optional<double> b);
template <std::integral I>
double add(std::optional<double> a, I b) {
  return add(a, static_cast<double>(b));
}
double subtract(std::optional<double> a, double b);
double subtract(std::optional<double> a, const QString& b);
double subtract(std::optional<double> a, std::optional<double> b);
template <std::integral I>
double subtract(std::optional<double> a, I b) {
  return subtract(a, static_cast<double>(b));
}

}  // namespace doubleEx

}  // namespace tallora
