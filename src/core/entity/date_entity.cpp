/*
 * Binds each DatePairEntity field to its JSON key, so reading and writing share one table.
 */
#include "core/entity/date_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(DatePairEntity,
  c.field("start", &DatePairEntity::start)
   .field("end", &DatePairEntity::end)
   .field("name", &DatePairEntity::name)
   .field("item", &DatePairEntity::item)
   .field("description", &DatePairEntity::description);
)

}  // namespace tallora
