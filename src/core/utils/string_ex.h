#pragma once

// Text rules shared by records, descriptions and edit pages. Pure functions; "missing" is an
// absent optional, "empty" the empty text. Malformed input gives no value (and, where the
// caller must tell the two apart, `ok` false) — never an exception.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/json_convert.h"

namespace tallora::StringEx {

// The separator of composed descriptions.
inline constexpr char16_t kComma = u'，';

bool isNotEmptyAndNull(const std::optional<QString>& text);
// Missing or empty gives ""; otherwise text + suffix.
QString withEndSuffix(const std::optional<QString>& text, const QString& suffix);
// Missing or empty gives ""; otherwise text + "，".
QString toStrWithComma(const std::optional<QString>& text);
// Missing or empty gives ""; otherwise "，" + text.
QString toStartStrWithComma(const std::optional<QString>& text);
// The text without its last character (the trailing separator).
QString toStrWithoutSubComma(const QString& text);
// The text without one trailing `suffix`; other texts unchanged.
QString removeEndSuffix(const QString& text, const QString& suffix = QStringLiteral("支付"));
// "，" + label + value when the value is present, not empty and not "0元"; otherwise "".
QString toStringWithValue(const QString& label, const std::optional<QString>& value);
// The caption of a save button with the Ctrl+S hot key.
QString withCtrlS(const QString& text);
// Trailing zeros (and then a trailing ".") of a decimal text removed; "100" stays "100".
QString trimZero(const QString& text);
// The most characters of one text from outside that a grid cell, a dialog or the speech
// takes. A longer text (a server can send a name of millions of characters) is cut and
// ends in "…": laid out, spoken or elided whole it would freeze the window for seconds and
// cost many times its size.
inline constexpr qsizetype kShownTextMax = 4000;
// `text` when it has at most `max` characters; else its first `max` (never half a
// surrogate pair) followed by "…".
QString shownText(const QString& text, qsizetype max = kShownTextMax);
// A description tidied before it is shown or spoken: runs of punctuation collapse to their
// last character, a leading punctuation character goes, and every "null" is removed.
QString format(const QString& text);

// Empty gives no value; otherwise the decimal integer (optional sign, surrounding blanks
// allowed). A text that is not one gives no value and sets `ok` false.
std::optional<qint64> toInt(const QString& text, bool* ok = nullptr);
// Empty or not a finite number gives no value.
std::optional<double> toDouble(const QString& text);
// Digits, optionally a point and more digits; no sign.
bool isNumber(const QString& text);
// "HH:mm" as minutes of the day; anything else gives 0.
qint64 toIntByHHmm(const QString& text);
// "HH:mm" as that time today (seconds 0); anything else gives now.
QDateTime toDateTime(const QString& text);
// MD5 of the UTF-8 bytes, 32 lower-case hex digits; missing counts as "".
QString md5String(const std::optional<QString>& text);

// The text decoded as a JSON object; anything else gives no value.
std::optional<Json> toJson(const QString& text);

// The JSON object text converted into a record; no value when it is not an object or fails.
template <class T>
std::optional<T> json2Obj(const QString& text) {
  const auto j = toJson(text);
  if (!j) return std::nullopt;
  return convert<T>(*j);
}

// Missing, "" and the text `""` give no list; otherwise the line feeds are dropped and the
// JSON array is converted element by element; any failure gives an empty list.
template <class E>
std::optional<QList<E>> json2List(const std::optional<QString>& text) {
  if (!text || text->isEmpty() || *text == QStringLiteral("\"\"")) return std::nullopt;
  QString t = *text;
  t.remove(u'\n');
  return decodeListText<E>(t);
}

// The integers of a text such as "[1,2,3]": missing, empty or a text without any of "[", "]"
// and "|" gives no list; otherwise those characters are removed, the rest split at ",", and
// each piece (trimmed, double quotes removed) read as an integer, an empty piece as 0 (so
// "[]" gives [0]). A piece that is no integer gives no list and sets `ok` false.
std::optional<QList<qint64>> json2ListInt(const std::optional<QString>& text, bool* ok = nullptr);

}  // namespace tallora::StringEx
