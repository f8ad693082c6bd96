#pragma once

// Small lines inside statistics answers.

#include "core/entity/record_codec.h"

namespace tallora {

// A named amount.
struct IdNameValueEntity {
  TALLORA_RECORD(IdNameValueEntity)
  std::optional<qint64> id;
  OptionalText name;
  std::optional<double> value;
};

// A labelled line.
struct FinalListItemEntity {
  TALLORA_RECORD(FinalListItemEntity)
  std::optional<qint64> id;
  OptionalText item;
  OptionalText description;
};

}  // namespace tallora
