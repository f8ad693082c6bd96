#include "core/entity/zelto/store_offer_activity_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(StoreOfferActivityEntity,
  c.field("id", &StoreOfferActivityEntity::id)
   .field("name", &StoreOfferActivityEntity::name);
)

TALLORA_RECORD_CODEC(StoreOfferRuleItemEntity,
  c.field("id", &StoreOfferRuleItemEntity::id)
   .field("name", &StoreOfferRuleItemEntity::name);
)

}  // namespace tallora
