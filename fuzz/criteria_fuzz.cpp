// The stand-in's filter language: any text is parsed, and what parses is evaluated.

#include <cstdint>

#include "lib/criteria.h"

using tallora::Json;
using tallora::standin::Criteria;
using tallora::standin::EnumFields;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const auto criteria = Criteria::parse(text, &error);
  if (!criteria) return 0;
  // Values of different JSON kinds (integer, text, fraction, boolean, null, mixed array) let a
  // filter compare against each; static, so built once for the whole run.
  static const Json record{{"id", 12},        {"name", "陈晓梅"}, {"money", 100.5}, {"settled", true},
                           {"vdate", nullptr}, {"role", "CASHIER"}, {"cdate", 1709265600000},
                           {"tags", Json::array({1, "x"})}};
  static const EnumFields enums{{"role", {"EMPLOYEE", "CASHIER", "MANAGER", "BOSS"}}};
  criteria->matches(record, &enums);
  // The same filter then meets a null value instead of an object, and no enum table, so matching
  // may rely on neither.
  criteria->matches(Json(), nullptr);
  return 0;
}
