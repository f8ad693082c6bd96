#include "core/entity/zelto/service_item_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ServiceItemEntity,
  c.field("id", &ServiceItemEntity::id)
   .field("name", &ServiceItemEntity::name);
)

}  // namespace tallora
