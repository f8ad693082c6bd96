#include "core/entity/zelto/shift_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ShiftEntity,
  c.field("id", &ShiftEntity::id)
   .field("name", &ShiftEntity::name);
)

TALLORA_RECORD_CODEC(CircleEntity,
  c.field("id", &CircleEntity::id)
   .field("name", &CircleEntity::name);
)

}  // namespace tallora
