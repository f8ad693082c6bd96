#include "core/entity/zelto/charge_activity_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ChargeActivityEntity,
  c.field("id", &ChargeActivityEntity::id)
   .field("name", &ChargeActivityEntity::name);
)

}  // namespace tallora
