/*
 * Binds the JSON keys of a once card's service, each spelled like its field.
 */
#include "core/entity/zelto/once_card_add_service_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(OnceCardAddServiceEntity,
  c.field("num", &OnceCardAddServiceEntity::num)
   .field("serviceId", &OnceCardAddServiceEntity::serviceId)
   .field("serviceName", &OnceCardAddServiceEntity::serviceName);
)

}  // namespace tallora
