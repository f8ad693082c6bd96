#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct WorkOrderEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkOrderEntity)
  std::optional<QString> name;
};

}  // namespace tallora
