/*
 * Gives the two statistics line records their JSON keys; one table serves both directions, so
 * renaming a key changes reading and writing together.
 */
#include "core/entity/generic_items.h"

namespace tallora {

TALLORA_RECORD_CODEC(IdNameValueEntity,
  c.field("id", &IdNameValueEntity::id)
   .field("name", &IdNameValueEntity::name)
   .field("value", &IdNameValueEntity::value);
)

TALLORA_RECORD_CODEC(FinalListItemEntity,
  c.field("id", &FinalListItemEntity::id)
   .field("item", &FinalListItemEntity::item)
   .field("description", &FinalListItemEntity::description);
)

}  // namespace tallora
