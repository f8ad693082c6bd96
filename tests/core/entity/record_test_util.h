#pragma once

#include <string>
#include <vector>

#include "core/entity/json.h"
#include "support/test_util.h"
#include "support/test_util.h"

namespace tallora::test {

using Keys = std::vector<std::string>;

// The object's keys in the order they are stored.
inline std::vector<std::string> keysOf(const Json& obj) {
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Keys that hold something other than null.
inline std::vector<std::string> nonNullKeys(const Json& obj) {
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!it.value().is_null()) keys.push_back(it.key());
  return keys;
}

// Values of every kind that a careless or hostile server might send for any field.
inline std::vector<Json> hostileValues() {
  return {json("null"), json("\"\""), json("\"abc\""), json("\"NaN\""), json("\"1e999\""),
          json("-0.0"), json("1e300"), json("18446744073709551615"), json("-9223372036854775808"),
          json("true"), json("[]"), json("[null,1,\"x\"]"), json("{}"), json("{\"a\":[{}]}"),
          json("\"\\u0000\\uffff\"")};
}

}  // namespace tallora::test
