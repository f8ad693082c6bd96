/*
 * Builds the reading from the last digit to the first, each with its unit, then tidies zeros and
 * repeated 万 by text replacement. The order of the replacements matters, as each works on the
 * result of the one before.
 */
#include "core/utils/chinese_number.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace tallora {

QString convertToChineseNumber(double amount) {
  if (amount >= 100000000.0) return QStringLiteral("9千9百9十9万9千9百9十9点99元");
  // Positive infinity has already returned above; NaN and negative infinity read as 0.
  if (!std::isfinite(amount)) amount = 0;
  const QString fixed = QString::number(amount, 'f', 2);
  const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
  // A negative amount has no whole part to read.
  qint64 n = fixed.startsWith(QLatin1Char('-')) ? 0 : fixed.left(dot).toLongLong();
  const QString d = fixed.mid(dot + 1, 2);

  static const char* const kUnits[] = {"", "十", "百", "千", "万", "十万", "百万", "千万"};
  QString s;
  for (int i = 0; n > 0; ++i, n /= 10) {
    const int digit = static_cast<int>(n % 10);
    // A run of zeros leaves one: 1005 grows as "5", "0十5", then "1千0十5", and the unit is dropped
    // later to give "1千05".
    if (digit == 0 && s.startsWith(QLatin1Char('0'))) continue;
    s = QString::number(digit) + QString::fromUtf8(i < 8 ? kUnits[i] : "") + s;
  }

  const QString wan = QStringLiteral("万");
  // Keeps only the last 万: 120000 arrives as "1十万2万0", becomes "1十2万0" here and "1十2万" once the
  // final 0 is cut.
  QStringList pieces = s.split(wan);
  if (pieces.size() > 2) {
    const QString last = pieces.takeLast();
    s = pieces.join(QString()) + wan + last;
  }
  static const QRegularExpression zeroUnit(QStringLiteral("0[千百十]"));
  static const QRegularExpression zeros(QStringLiteral("0+"));
  s.replace(zeroUnit, QStringLiteral("0"));
  s.replace(zeros, QStringLiteral("0"));
  s.replace(QStringLiteral("0万"), wan);
  s.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
  s.remove(QStringLiteral("万万"));
  if (s.endsWith(QLatin1Char('0')) && s.size() > 1) s.chop(1);
  if (s.isEmpty()) s = QStringLiteral("0");

  if (d == QStringLiteral("00")) return s + QStringLiteral("元");
  // The fixed format guarantees two decimals, so both positions exist; 0.05 reads "0点05元".
  QString out = s + QStringLiteral("点") + d.at(0);
  if (d.at(1) != QLatin1Char('0')) out += d.at(1);
  return out + QStringLiteral("元");
}

}  // namespace tallora
