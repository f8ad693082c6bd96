#include "lib/amounts.h"

#include <charconv>
#include <cmath>

#include "lib/checked_math.h"

namespace tallora::standin {

std::optional<qint64> fenFromText(QStringView text, Sign sign) {
  text = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == u'-') {
    negative = true;
    ++i;
  }
  qint64 yuan = 0;
  int digits = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Twelve digits of yuan are past the limit already; more could overflow.
    if (++digits > 12) return std::nullopt;
    yuan = yuan * 10 + (text[i].unicode() - u'0');
  }
  if (digits == 0) return std::nullopt;
  qint64 cents = 0;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    int decimals = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      if (++decimals > 2) return std::nullopt;
      cents = cents * 10 + (text[i].unicode() - u'0');
    }
    if (decimals == 0) return std::nullopt;
    if (decimals == 1) cents *= 10;
  }
  if (i != text.size()) return std::nullopt;
  const qint64 fen = yuan * 100 + cents;
  if (fen > kMaxAmountFen) return std::nullopt;
  if (negative && fen != 0 && sign == Sign::NotNegative) return std::nullopt;
  return negative ? -fen : fen;
}

std::optional<qint64> fenFromJson(const Json& value, Sign sign) {
  if (value.is_string()) return fenFromText(QString::fromStdString(value.get<std::string>()), sign);
  if (value.is_number_integer() || value.is_number_unsigned()) {
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(kMaxAmountFen / 100)) return std::nullopt;
    const qint64 yuan = value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    if (yuan > kMaxAmountFen / 100 || yuan < -kMaxAmountFen / 100) return std::nullopt;
    if (yuan < 0 && sign == Sign::NotNegative) return std::nullopt;
    return yuan * 100;
  }
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(kMaxAmountFen / 100)) return std::nullopt;
  // The shortest fixed-point text that reads back as the same double: what the sender wrote.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  return fenFromText(QString::fromLatin1(buf, end - buf), sign);
}

std::optional<qint64> fenSum(qint64 a, qint64 b) {
  const auto sum = checkedAdd(a, b);
  if (!sum || *sum > kMaxAmountFen || *sum < -kMaxAmountFen) return std::nullopt;
  return sum;
}

qint64 storedFen(const Json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto it = record.find(key);
  if (it == record.end()) return 0;
  if (const auto fen = fenFromJson(*it, Sign::Any)) return *fen;
  // Older records may hold more decimals: the nearest fen, when it is an amount at all.
  if (it->is_number_float()) {
    const double d = it->get<double>();
    if (std::isfinite(d) && std::fabs(d) <= double(kMaxAmountFen / 100)) return std::llround(d * 100);
  }
  return 0;
}

}  // namespace tallora::standin
