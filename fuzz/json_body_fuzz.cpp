// The stand-in's reading of a JSON field of a request: any text goes through the one bounded
// parse, and whatever it gives is read as a record (integers, texts, amounts) and written back.

#include <cstdint>
#include <cstdlib>

#include "lib/api/call.h"
#include "lib/checked_math.h"

using namespace tallora;
using namespace tallora::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto parsed = parseJsonText(text);
  if (!parsed) return 0;
  const Json record = parsed->is_array() && !parsed->empty() ? (*parsed)[0] : *parsed;
  for (const char* key : {"id", "num", "serviceId", "vdate", "points", "pointPaymentValue"}) {
    const qint64 v = jsonInt(record, key, 0);
    // Bounded: the sum of any two fits.
    if (v > kMaxWholeNumber || v < -kMaxWholeNumber) std::abort();
  }
  for (const char* key : {"majorPaymentValue", "money", "realPay"}) {
    const auto fen = jsonFen(record, key, QStringLiteral("金额"));
    if (fen && (*fen < 0 || *fen > kMaxAmountFen)) std::abort();
  }
  jsonText(record, "name");
  // What the stand-in parsed it can always write back and read again.
  if (!parseJsonText(QString::fromStdString(dumpJson(*parsed)))) std::abort();
  return 0;
}
