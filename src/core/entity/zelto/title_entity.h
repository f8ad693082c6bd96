#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct TitleEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(TitleEntity)
  std::optional<QString> name;
};

}  // namespace tallora
