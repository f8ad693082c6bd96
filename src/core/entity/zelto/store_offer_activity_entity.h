#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct StoreOfferActivityEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreOfferActivityEntity)
  std::optional<QString> name;
};

struct StoreOfferRuleItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreOfferRuleItemEntity)
  std::optional<QString> name;
};

}  // namespace tallora
