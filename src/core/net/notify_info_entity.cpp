/*
 * Ties the notice's employee and role fields to JSON keys of the same names.
 */
#include "core/net/notify_info_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(NotifyInfoEntity,
  c.field("employee", &NotifyInfoEntity::employee)
   .field("role", &NotifyInfoEntity::role);
)

}  // namespace tallora
