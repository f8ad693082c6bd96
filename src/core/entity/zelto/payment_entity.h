#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct PaymentEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(PaymentEntity)
  std::optional<QString> name;
};

struct ServiceSettlePriceEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServiceSettlePriceEntity)
  std::optional<QString> name;
};

}  // namespace tallora
