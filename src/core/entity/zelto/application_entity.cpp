#include "core/entity/zelto/application_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ApplicationEntity,
  c.field("id", &ApplicationEntity::id)
   .field("name", &ApplicationEntity::name);
)

}  // namespace tallora
