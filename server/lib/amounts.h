#pragma once

// Amounts of money as the stand-in reads them: yuan in decimal text (a form field) or a
// JSON number or text (a record), at most two decimals, finite and within a shop's reach,
// not negative unless the caller allows it; kept and computed as whole fen. Every amount a
// request carries goes through these readers, so that no double reaches a balance.

#include <QStringView>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

// 100,000,000 yuan: more than any one bill, recharge or balance of a shop.
constexpr qint64 kMaxAmountFen = 10'000'000'000LL;

enum class Sign { NotNegative, Any };

// "12", "12.5", "-0.05" (with Sign::Any); surrounding blanks are allowed, nothing else:
// no exponent, no third decimal, no "NaN".
std::optional<qint64> fenFromText(QStringView text, Sign sign = Sign::NotNegative);
// A JSON number (judged by the shortest decimal it prints as: 19.99 is 1999 fen) or a
// decimal text as above; nothing for other kinds.
std::optional<qint64> fenFromJson(const Json& value, Sign sign = Sign::NotNegative);

// Two amounts added as a writer keeps the result (a balance, a till, a stock's purchase total):
// nothing when it passes the limit either way, since a stored amount past it no longer reads
// back (storedFen answers 0 for it).
std::optional<qint64> fenSum(qint64 a, qint64 b);

// The wire form: a JSON real of yuan (1999 fen → 19.99).
inline double yuanOf(qint64 fen) { return double(fen) / 100.0; }

// A stored record's amount under `key` in fen; 0 when absent or unreadable. For records the
// stand-in wrote itself (and the demo data), never for what a request sends.
qint64 storedFen(const Json& record, const char* key);

}  // namespace tallora::standin
