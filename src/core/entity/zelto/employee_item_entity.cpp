#include "core/entity/zelto/employee_item_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(EmployeeItemEntity,
  c.field("id", &EmployeeItemEntity::id)
   .field("name", &EmployeeItemEntity::name)
   .field("role", &EmployeeItemEntity::role)
   .field("gender", &EmployeeItemEntity::gender);
)

}  // namespace tallora
