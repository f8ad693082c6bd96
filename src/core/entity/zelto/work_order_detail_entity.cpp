#include "core/entity/zelto/work_order_detail_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(WorkOrderDetailEntity,
  c.field("id", &WorkOrderDetailEntity::id)
   .field("name", &WorkOrderDetailEntity::name);
)

}  // namespace tallora
