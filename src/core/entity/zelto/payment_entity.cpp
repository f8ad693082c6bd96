#include "core/entity/zelto/payment_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(PaymentEntity,
  c.field("id", &PaymentEntity::id)
   .field("name", &PaymentEntity::name);
)

TALLORA_RECORD_CODEC(ServiceSettlePriceEntity,
  c.field("id", &ServiceSettlePriceEntity::id)
   .field("name", &ServiceSettlePriceEntity::name);
)

}  // namespace tallora
