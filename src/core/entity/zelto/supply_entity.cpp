#include "core/entity/zelto/supply_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(SupplyExpenseEntity,
  c.field("id", &SupplyExpenseEntity::id)
   .field("name", &SupplyExpenseEntity::name);
)

}  // namespace tallora
