#include "core/entity/zelto/customer_grade_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(CustomerGradeEntity,
  c.field("id", &CustomerGradeEntity::id)
   .field("name", &CustomerGradeEntity::name);
)

}  // namespace tallora
