#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"

namespace tallora {

struct HalfPriceInfoEntity {
  TALLORA_RECORD(HalfPriceInfoEntity)
  std::optional<qint64> id;
};

struct GradeGoodPriceEntity {
  TALLORA_RECORD(GradeGoodPriceEntity)
  std::optional<qint64> id;
};

}  // namespace tallora
