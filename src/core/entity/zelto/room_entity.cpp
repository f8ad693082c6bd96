#include "core/entity/zelto/room_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(RoomEntity,
  c.field("id", &RoomEntity::id)
   .field("name", &RoomEntity::name);
)

TALLORA_RECORD_CODEC(WorkTokenEntity,
  c.field("id", &WorkTokenEntity::id)
   .field("name", &WorkTokenEntity::name);
)

}  // namespace tallora
