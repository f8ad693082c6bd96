#include "core/entity/zelto/consume_detail_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ConsumeDetailEntity,
  c.field("id", &ConsumeDetailEntity::id)
   .field("name", &ConsumeDetailEntity::name);
)

}  // namespace tallora
