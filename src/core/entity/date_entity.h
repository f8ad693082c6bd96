#pragma once

#include "core/entity/record_codec.h"

namespace tallora {

// A time span, such as a suggested reservation slot.
struct DatePairEntity {
  TALLORA_RECORD(DatePairEntity)
  std::optional<qint64> start;  // epoch ms
  std::optional<qint64> end;    // epoch ms
  OptionalText name;
  OptionalText item;
  OptionalText description;
};

// The date range a statistics or search page hands to its detail page (not JSON). A page
// opened without one uses an empty one.
struct DateEntity {
  std::optional<qint64> start;  // epoch ms
  std::optional<qint64> end;    // epoch ms
  std::optional<qint64> month;  // year * 100 + month: 202405 is May 2024
};

}  // namespace tallora
