#pragma once

// The small pieces the records' readable descriptions share. One copy here: the unity build
// compiles several record sources as one, where a copy of its own in each would collide.
// A source names what it uses in its anonymous namespace (`using recordText::kComma;`).

#include <QString>
#include <optional>

#include "core/utils/money.h"
#include "core/utils/number_ex.h"

namespace tallora::recordText {

inline const QString kComma = QStringLiteral("，");
inline const QString kFullTime = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
inline constexpr qint64 kMinuteMs = 60'000;
inline constexpr qint64 kDayMs = 86'400'000;

inline QString orEmpty(const std::optional<QString>& s) { return s.value_or(QString()); }
inline bool present(const std::optional<QString>& t) { return t && !t->isEmpty(); }
inline QString money(const std::optional<Money>& v) { return doubleEx::toMoney(v); }
// The time in `form`; the empty text without one.
inline QString timeText(const std::optional<qint64>& ms, const QString& form) {
  return ms ? intEx::toTime(*ms, form) : QString();
}
inline void dropTrailingComma(QString& s) {
  if (s.endsWith(kComma)) s.chop(1);
}

}  // namespace tallora::recordText
