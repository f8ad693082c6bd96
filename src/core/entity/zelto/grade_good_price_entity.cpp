#include "core/entity/zelto/grade_good_price_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(HalfPriceInfoEntity,
  c.field("id", &HalfPriceInfoEntity::id);
)

TALLORA_RECORD_CODEC(GradeGoodPriceEntity,
  c.field("id", &GradeGoodPriceEntity::id);
)

}  // namespace tallora
