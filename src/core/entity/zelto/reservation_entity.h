#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ReservationDataEntity {
  TALLORA_RECORD(ReservationDataEntity)
  std::optional<qint64> id;
};

struct ReservationEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ReservationEntity)
  std::optional<QString> name;
};

}  // namespace tallora
