#include "core/entity/zelto/title_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(TitleEntity,
  c.field("id", &TitleEntity::id)
   .field("name", &TitleEntity::name);
)

}  // namespace tallora
