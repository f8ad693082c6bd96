#pragma once

// An amount of money in whole fen (1 yuan = 100 fen). Sums, differences and comparisons are
// exact; a product with a ratio or a decimal count is rounded once, at the end, to the
// nearest fen, halves away from zero. Doubles appear only at the JSON boundary.
//
// Usage:
//   // from the wire: a record field declared `std::optional<Money>` (or `Money`) in a field
//   // table reads a JSON number or numeric text of yuan; missing, null or unreadable leaves
//   // the default. By hand:
//   std::optional<Money> paid = Money::fromJson(json["realPay"]);   // 12.5 → 1250 fen
//   // fields the server sends in whole fen are declared with `c.fen("price", &X::price)`.
//   // from an input field:
//   std::optional<Money> typed = Money::fromText(edit->text());      // "12.50"; none if not a number
//   // arithmetic: a missing amount counts as 0 only where you say so
//   Money balance = c.money.value_or(Money()) + c.bonus.value_or(Money());
//   Money line = unitPrice * 3;                 // a whole count: exact
//   Money half = unitPrice.times(0.5);          // a decimal count or ratio: rounded once
//   Money discounted = full.percent(85);        // 85 % of the amount, rounded once
//   Money total = Money::sum(lines, &Line::realPay);
//   if (paid > total) { ... }                   // compare amounts, never doubles
//   // show as text (number_ex.h, the same texts as for any amount):
//   doubleEx::toMoney(c.money);                 // "12.5元"; a missing amount reads "0元"
//   // an amount the wire gave beyond the range (1e20) is no missing one: it reads
//   // "金额超出范围" in every text below, and stays out of range through arithmetic
//   doubleEx::toStrWithSuffix(m);               // "12.5"
//   doubleEx::toFixed2(m);                      // "12.50" (an input field's text)
//   // to the wire: a record writes its fields itself; a form field takes the yuan text
//   params.insert("money", doubleEx::toFixed2(m));   // or m.toJson() → 12.5 (a JSON real)

#include <QString>
#include <QtGlobal>
#include <compare>
#include <iosfwd>
#include <limits>
#include <optional>

#include "core/entity/json_view.h"

namespace tallora {

class Money {
 public:
  // Zero.
  constexpr Money() = default;

  static constexpr Money fromFen(qint64 fen) { return Money(fen); }
  // Yuan to the nearest fen, halves away from zero, judged on the decimal the number prints
  // as: 2.675 is 268 fen and 19.99 is 1999 fen. Not-a-number gives 0; beyond the 64-bit
  // range of fen the amount saturates.
  static Money fromYuan(double yuan);
  // A numeric text of yuan ("12.50", " 3 ", "-0.005"); nothing when it is not a number or
  // beyond the range. The text an out-of-range amount shows as reads back as that amount,
  // so a form saved unchanged does not send 0 for it.
  static std::optional<Money> fromText(const QString& yuan);
  // A JSON number or numeric text of yuan; nothing for null or other kinds. An amount beyond
  // what a real number of yuan holds to the fen (about 9 × 10^13 yuan) is outOfRange().
  // Failures are logged with the key, never the value.
  static std::optional<Money> fromJson(JsonView v, const char* key = nullptr);

  // An amount the wire gave beyond the range: not a missing amount and not 0. It shows as
  // outOfRangeText(), stays out of range through every sum, difference and product,
  // compares below every amount, and goes back to the wire as a real far beyond the range
  // (never as 0), which reads back out of range and a server refuses as an amount.
  static constexpr Money outOfRange() { return Money(kOutOfRange); }
  constexpr bool isOutOfRange() const { return fen_ == kOutOfRange; }
  static QString outOfRangeText();

  constexpr qint64 fen() const { return fen_; }
  // The nearest real number of yuan (exact in its shortest text: 1999 fen → 19.99). For the
  // wire and for library calls that want a real; compute in Money.
  double toYuan() const;
  // The wire form: a JSON real of yuan, at most two decimals (12.5, 100.0, 0.3).
  Json toJson() const;

  constexpr bool isZero() const { return fen_ == 0; }
  constexpr Money abs() const { return isOutOfRange() || fen_ >= 0 ? *this : Money(-fen_); }

  constexpr Money operator-() const { return isOutOfRange() ? *this : Money(-fen_); }
  constexpr Money& operator+=(Money o) {
    fen_ = isOutOfRange() || o.isOutOfRange() ? kOutOfRange : fen_ + o.fen_;
    return *this;
  }
  constexpr Money& operator-=(Money o) {
    fen_ = isOutOfRange() || o.isOutOfRange() ? kOutOfRange : fen_ - o.fen_;
    return *this;
  }
  friend constexpr Money operator+(Money a, Money b) { return a += b; }
  friend constexpr Money operator-(Money a, Money b) { return a -= b; }
  // A whole count: exact.
  friend constexpr Money operator*(Money a, qint64 n) { return a.isOutOfRange() ? a : Money(a.fen_ * n); }
  friend constexpr Money operator*(qint64 n, Money a) { return a * n; }

  // Times a ratio or a decimal count, rounded once to the nearest fen. The factor counts as
  // the decimal it prints as (2.2 is 22/10), so 10 yuan × 2.2 is 22 yuan, not a binary
  // neighbour.
  Money times(double factor) const;
  // Times num/den, rounded once to the nearest fen; a zero den gives 0.
  Money scaled(qint64 num, qint64 den) const;
  // `percent` % of the amount (85 → 85 %), rounded once.
  Money percent(double percent) const;
  // One share of n, rounded to the nearest fen; n 0 gives 0.
  Money dividedBy(qint64 n) const { return scaled(1, n); }

  friend constexpr bool operator==(Money, Money) = default;
  friend constexpr auto operator<=>(Money, Money) = default;

  // The sum of a member over a list, a missing amount counting as 0.
  template <class Range, class Member>
  static Money sum(const Range& items, Member member) {
    Money total;
    for (const auto& item : items) total += orZero(item.*member);
    return total;
  }

 private:
  constexpr explicit Money(qint64 fen) : fen_(fen) {}
  static constexpr Money orZero(Money m) { return m; }
  static constexpr Money orZero(const std::optional<Money>& m) { return m.value_or(Money()); }

  static constexpr qint64 kOutOfRange = std::numeric_limits<qint64>::min();

  qint64 fen_ = 0;
};

// "12.50", for logs and test output.
std::ostream& operator<<(std::ostream& os, Money m);

}  // namespace tallora
