#include "core/entity/zelto/once_card_info_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(OnceCardInfoEntity,
  c.field("id", &OnceCardInfoEntity::id)
   .field("name", &OnceCardInfoEntity::name);
)

}  // namespace tallora
