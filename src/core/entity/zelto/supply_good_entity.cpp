#include "core/entity/zelto/supply_good_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(SupplyGoodEntity,
  c.field("id", &SupplyGoodEntity::id)
   .field("name", &SupplyGoodEntity::name);
)

}  // namespace tallora
