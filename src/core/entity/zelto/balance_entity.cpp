#include "core/entity/zelto/balance_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(BalanceItemEntity,
  c.field("id", &BalanceItemEntity::id)
   .field("name", &BalanceItemEntity::name);
)

}  // namespace tallora
