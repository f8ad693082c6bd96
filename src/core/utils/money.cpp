#include "core/utils/money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "core/entity/json_convert.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The largest amount a real number of yuan holds to the fen: 2^53 fen.
constexpr double kMaxYuan = 9007199254740992.0 / 100.0;

qint64 saturate(long double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<long double>(kMax)) return kMax;
  if (v <= static_cast<long double>(kMin)) return kMin;
  return static_cast<qint64>(v);
}

qint64 roundHalfAway(long double v) { return saturate(v < 0 ? -std::floor(-v + 0.5L) : std::floor(v + 0.5L)); }

// p / d to the nearest whole number, halves away from zero; d > 0.
qint64 divRound(qint64 p, qint64 d) {
  qint64 q = p / d;
  const qint64 r = p % d;
  const quint64 twice = 2 * static_cast<quint64>(r < 0 ? -r : r);
  if (twice >= static_cast<quint64>(d)) q += p < 0 ? -1 : 1;
  return q;
}

bool mulOverflows(qint64 a, qint64 b) {
  if (a == 0 || b == 0) return false;
  const quint64 ua = a < 0 ? 0 - static_cast<quint64>(a) : static_cast<quint64>(a);
  const quint64 ub = b < 0 ? 0 - static_cast<quint64>(b) : static_cast<quint64>(b);
  return ua > static_cast<quint64>(kMax) / ub;
}

// fen × num / 10^scale, rounded once; scale may be negative (a factor above its digits).
qint64 mulPow10(qint64 fen, qint64 num, int scale) {
  if (scale >= 0 && scale <= 18 && !mulOverflows(fen, num)) {
    qint64 d = 1;
    for (int i = 0; i < scale; ++i) d *= 10;
    return divRound(fen * num, d);
  }
  if (scale < 0 && scale >= -18 && !mulOverflows(fen, num)) {
    qint64 m = 1;
    for (int i = 0; i < -scale; ++i) m *= 10;
    if (!mulOverflows(fen * num, m)) return fen * num * m;
  }
  // Beyond 64 bits: a long double is close enough for amounts no shop holds.
  return roundHalfAway(static_cast<long double>(fen) * num * std::pow(10.0L, -scale));
}

// A finite real as digits × 10^-scale, from the shortest text that reads back as it.
struct Decimal {
  qint64 digits = 0;
  int scale = 0;
};

std::optional<Decimal> decimalOf(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return std::nullopt;
  Decimal d;
  bool negative = false;
  int fraction = -1;  // digits after the point, -1 before it
  const char* p = buf;
  if (p != end && *p == '-') {
    negative = true;
    ++p;
  }
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      fraction = 0;
      continue;
    }
    d.digits = d.digits * 10 + (*p - '0');  // at most 17 significant digits: no overflow
    if (fraction >= 0) ++fraction;
  }
  int exponent = 0;
  if (p != end) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  d.scale = (fraction < 0 ? 0 : fraction) - exponent;
  if (negative) d.digits = -d.digits;
  return d;
}

}  // namespace

Money Money::fromYuan(double yuan) { return Money(doubleEx::toCent(yuan)); }

QString Money::outOfRangeText() { return QStringLiteral("金额超出范围"); }

std::optional<Money> Money::fromText(const QString& yuan) {
  if (yuan == outOfRangeText()) return outOfRange();
  const std::optional<double> v = StringEx::toDouble(yuan);
  if (!v || std::fabs(*v) > kMaxYuan) return std::nullopt;
  return fromYuan(*v);
}

std::optional<Money> Money::fromJson(JsonView v, const char* key) {
  if (v.isNull()) return std::nullopt;
  const std::optional<double> d = json_detail::toDouble(v, key);
  if (d && std::isnan(*d)) return std::nullopt;
  if (d && std::fabs(*d) <= kMaxYuan) return fromYuan(*d);
  // A text beyond even a real number (1e400) is out of range too; other texts are no amount.
  if (!d && !json_detail::isNumberText(v)) return std::nullopt;
  json_detail::logFailure("Money", key, "out of range");
  return outOfRange();
}

double Money::toYuan() const { return static_cast<double>(fen_) / 100.0; }

Json Money::toJson() const { return Json(toYuan()); }

Money Money::times(double factor) const {
  if (isOutOfRange()) return *this;
  const std::optional<Decimal> d = decimalOf(factor);
  if (!d) return Money();
  return Money(mulPow10(fen_, d->digits, d->scale));
}

Money Money::percent(double percent) const {
  if (isOutOfRange()) return *this;
  const std::optional<Decimal> d = decimalOf(percent);
  if (!d) return Money();
  return Money(mulPow10(fen_, d->digits, d->scale + 2));
}

Money Money::scaled(qint64 num, qint64 den) const {
  if (isOutOfRange()) return *this;
  if (den == 0) return Money();
  if (den < 0 && den != kMin && num != kMin) {
    num = -num;
    den = -den;
  }
  if (den > 0 && !mulOverflows(fen_, num)) return Money(divRound(fen_ * num, den));
  return Money(roundHalfAway(static_cast<long double>(fen_) * num / den));
}

std::ostream& operator<<(std::ostream& os, Money m) {
  return os << doubleEx::toFixed2(m).toStdString();
}

}  // namespace tallora
