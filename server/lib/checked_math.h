#pragma once

// Arithmetic on numbers a request carries: a result that does not fit is no result, so a
// huge count or date is answered as malformed instead of wrapping around (or halting a
// sanitizer build).

#include <QtGlobal>
#include <optional>

namespace tallora::standin {

inline std::optional<qint64> checkedAdd(qint64 a, qint64 b) {
  qint64 r = 0;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}

inline std::optional<qint64> checkedMul(qint64 a, qint64 b) {
  qint64 r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

// The largest whole number a JSON real holds exactly (2^53 − 1): what form and JSON
// integers are bounded by, so that the sum of any two of them fits.
constexpr qint64 kMaxWholeNumber = 9'007'199'254'740'991LL;

}  // namespace tallora::standin
