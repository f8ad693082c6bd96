#include "core/entity/zelto/service_price_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(ServicePriceEntity,
  c.field("serviceId", &ServicePriceEntity::serviceId)
   .fen("price", &ServicePriceEntity::price)
   .field("serviceName", &ServicePriceEntity::serviceName);
)

}  // namespace tallora
