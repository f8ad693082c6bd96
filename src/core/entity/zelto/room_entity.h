#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct RoomEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(RoomEntity)
  std::optional<QString> name;
};

struct WorkTokenEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkTokenEntity)
  std::optional<QString> name;
};

}  // namespace tallora
