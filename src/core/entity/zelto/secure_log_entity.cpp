#include "core/entity/zelto/secure_log_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(SecureLogEntity,
  c.field("id", &SecureLogEntity::id)
   .field("name", &SecureLogEntity::name);
)

}  // namespace tallora
