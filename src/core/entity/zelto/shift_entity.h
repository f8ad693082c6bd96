#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ShiftEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ShiftEntity)
  std::optional<QString> name;
};

struct CircleEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CircleEntity)
  std::optional<QString> name;
};

}  // namespace tallora
