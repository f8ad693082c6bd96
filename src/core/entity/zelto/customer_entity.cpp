#include "core/entity/zelto/customer_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(CustomerEntity,
  c.field("id", &CustomerEntity::id)
   .field("name", &CustomerEntity::name);
)

}  // namespace tallora
