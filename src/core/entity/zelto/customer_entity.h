#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct CustomerEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CustomerEntity)
  std::optional<QString> name;
};

}  // namespace tallora
