/*
 * Composes, tidies and parses the texts of descriptions and records, working on its arguments
 * alone except in toDateTime, which also reads Clock. toInt and json2ListInt share parseWhole, and
 * the two HH:mm readers share one pattern, so a change to either helper reaches both of its users.
 * Bad input ends in an empty optional or a fallback value, and the integer readers also report it
 * through `ok`.
 */
#include "core/utils/string_ex.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/utils/clock.h"

namespace tallora::StringEx {

namespace {

const QRegularExpression& hhmmPattern() {
  // Checks the shape only, not the range: "24:00" matches and counts as 1440 minutes.
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
  return re;
}

bool isPunctuation(QChar c) {
  // kComma (U+FF0C) lies in the second range. Of the ASCII marks only the double quote counts, so
  // the point in "3.5" is left alone.
  const char16_t u = c.unicode();
  return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF) || u == u'"' ||
         u == 0x2026 || u == 0x2014 || u == 0x00B7;
}

std::optional<qint64> parseWhole(QStringView s) {
  s = s.trimmed();
  // from_chars takes a minus sign but no plus, so the plus is dropped here.
  if (s.startsWith(u'+')) s = s.mid(1);
  if (s.isEmpty()) return std::nullopt;
  const QByteArray b = s.toLatin1();
  qint64 v = 0;
  auto [p, ec] = std::from_chars(b.constData(), b.constData() + b.size(), v);
  // Parsing stops at the first character that is no digit, so "12a" is refused by the end check; a
  // number too large for qint64 is refused through `ec`.
  if (ec != std::errc() || p != b.constData() + b.size()) return std::nullopt;
  return v;
}

}  // namespace

bool isNotEmptyAndNull(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QString withEndSuffix(const std::optional<QString>& text, const QString& suffix) {
  return isNotEmptyAndNull(text) ? *text + suffix : QString();
}

QString toStrWithComma(const std::optional<QString>& text) {
  return withEndSuffix(text, QString(kComma));
}

QString toStartStrWithComma(const std::optional<QString>& text) {
  return isNotEmptyAndNull(text) ? QString(kComma) + *text : QString();
}

// chopped needs at least one character to cut, hence the test for an empty text.
QString toStrWithoutSubComma(const QString& text) { return text.isEmpty() ? text : text.chopped(1); }

QString removeEndSuffix(const QString& text, const QString& suffix) {
  if (!suffix.isEmpty() && text.endsWith(suffix)) return text.chopped(suffix.size());
  return text;
}

QString toStringWithValue(const QString& label, const std::optional<QString>& value) {
  if (!isNotEmptyAndNull(value) || *value == QStringLiteral("0元")) return {};
  return QString(kComma) + label + *value;
}

QString withCtrlS(const QString& text) { return text + QStringLiteral("(Ctrl+S)"); }

QString trimZero(const QString& text) {
  QString s = text.trimmed();
  // Without a point the zeros belong to the value, so "100" leaves here unchanged.
  if (!s.contains(u'.')) return s;
  while (s.endsWith(u'0')) s.chop(1);
  // "3.00" has become "3." by now and ends as "3"; "12.50" is already "12.5".
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

QString shownText(const QString& text, qsizetype max) {
  if (text.size() <= max) return text;
  // A negative `max` counts as 0 and leaves only the ellipsis.
  qsizetype n = std::max<qsizetype>(max, 0);
  // If the last kept unit opens a surrogate pair, it goes too: with max 4 and a pair at 3 and 4,
  // three units stay.
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n) + QChar(0x2026);
}

QString format(const QString& text) {
  if (text.isEmpty()) return {};
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Within a run of punctuation only the last character stays.
    if (isPunctuation(c) && i + 1 < text.size() && isPunctuation(text.at(i + 1))) continue;
    out.append(c);
  }
  // Runs are already collapsed, so at most one mark leads and one removal is enough: "，，现金，。"
  // became "，现金。" and ends as "现金。".
  if (!out.isEmpty() && isPunctuation(out.at(0))) out.remove(0, 1);
  out.remove(QStringLiteral("null"));
  return out;
}

std::optional<qint64> toInt(const QString& text, bool* ok) {
  // Set before the empty check, so an empty text gives no value with `ok` true, while a malformed
  // one gives no value with `ok` false.
  if (ok) *ok = true;
  if (text.isEmpty()) return std::nullopt;
  auto v = parseWhole(text);
  if (!v && ok) *ok = false;
  return v;
}

std::optional<double> toDouble(const QString& text) {
  QStringView s = QStringView(text).trimmed();
  if (s.startsWith(u'+')) s = s.mid(1);
  if (s.isEmpty()) return std::nullopt;
  const QByteArray b = s.toLatin1();
  double v = 0;
  auto [p, ec] = std::from_chars(b.constData(), b.constData() + b.size(), v);
  // from_chars also reads "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || p != b.constData() + b.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool isNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^[0-9]+([.][0-9]+)?$"));
  return !text.isEmpty() && re.match(text).hasMatch();
}

qint64 toIntByHHmm(const QString& text) {
  if (!hhmmPattern().match(text).hasMatch()) return 0;
  // "08:30" gives 8 * 60 + 30 = 510.
  return text.left(2).toLongLong() * 60 + text.mid(3, 2).toLongLong();
}

QDateTime toDateTime(const QString& text) {
  // Read once, so the date and the fallback come from the same moment.
  const QDateTime now = Clock::now();
  if (!hhmmPattern().match(text).hasMatch()) return now;
  // Counted from midnight, so "24:00" is tomorrow's 00:00 rather than an invalid time.
  return QDateTime(now.date(), QTime(0, 0)).addSecs(toIntByHHmm(text) * 60);
}

QString md5String(const std::optional<QString>& text) {
  const QByteArray bytes = text ? text->toUtf8() : QByteArray();
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

std::optional<Json> toJson(const QString& text) {
  Json j = parseJsonLenient(text.toStdString());
  if (!j.is_object()) return std::nullopt;
  return j;
}

std::optional<QList<qint64>> json2ListInt(const std::optional<QString>& text, bool* ok) {
  if (ok) *ok = true;
  if (!text || text->isEmpty()) return std::nullopt;
  // A plain text such as "5" is not taken for a list, and `ok` stays true.
  if (!text->contains(u'[') && !text->contains(u']') && !text->contains(u'|')) return std::nullopt;
  QString t = *text;
  t.remove(u'[').remove(u']').remove(u'|');
  QList<qint64> out;
  for (const QString& piece : t.split(u',')) {
    QString p = piece.trimmed();
    p.remove(u'"');
    if (p.isEmpty()) {
      // Keeps the positions of the list: `["3",,5]` gives 3, 0, 5.
      out.append(0);
      continue;
    }
    const auto v = parseWhole(p);
    if (!v) {
      if (ok) *ok = false;
      // One bad piece discards the numbers already read.
      return std::nullopt;
    }
    out.append(*v);
  }
  return out;
}

}  // namespace tallora::StringEx
