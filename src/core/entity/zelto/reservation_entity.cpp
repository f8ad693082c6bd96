#include "core/entity/zelto/reservation_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ReservationDataEntity,
  c.field("id", &ReservationDataEntity::id);
)

TALLORA_RECORD_CODEC(ReservationEntity,
  c.field("id", &ReservationEntity::id)
   .field("name", &ReservationEntity::name);
)

}  // namespace tallora
