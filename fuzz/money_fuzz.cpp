// The stand-in's money reader: any text, as a form field and as JSON, is an amount within
// the limit (not negative where none is allowed) that reads back from its own yuan, or none.

#include <cstdint>
#include <cstdlib>

#include "lib/amounts.h"

using namespace tallora;
using namespace tallora::standin;

namespace {

void check(const std::optional<qint64>& fen, Sign sign) {
  if (!fen) return;
  if (*fen > kMaxAmountFen || *fen < -kMaxAmountFen || (sign == Sign::NotNegative && *fen < 0)) std::abort();
  // The wire form of the amount reads back as the same amount.
  if (fenFromJson(Json(yuanOf(*fen)), Sign::Any) != *fen) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const Sign sign : {Sign::NotNegative, Sign::Any}) {
    check(fenFromText(text, sign), sign);
    const Json j = parseJsonLenient(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!j.is_discarded()) check(fenFromJson(j, sign), sign);
  }
  return 0;
}
