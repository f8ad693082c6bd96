#include "core/entity/zelto/work_order_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(WorkOrderEntity,
  c.field("id", &WorkOrderEntity::id)
   .field("name", &WorkOrderEntity::name);
)

}  // namespace tallora
