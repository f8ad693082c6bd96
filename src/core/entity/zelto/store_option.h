#pragma once

#include "core/entity/record_codec.h"

namespace tallora {

// One stored option value: the store's options and the operator's chain-wide options are
// lists of it.
struct StoreOption {
  TALLORA_RECORD(StoreOption)
  OptionalText key;
  OptionalText value;
  std::optional<qint64> cloudId;

  // Sets `value` from generic page code; false for another key or a non-text value.
  bool setByName(const QString& name, const Json& v);
};

}  // namespace tallora
