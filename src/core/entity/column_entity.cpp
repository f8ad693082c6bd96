#include "core/entity/column_entity.h"

#include <cmath>

namespace tallora {

// A width never set is written as null rather than NaN, so saved columns stay valid JSON;
// null and anything that is not a finite number read back as unset.
TALLORA_RECORD_CODEC(ColumnEntity,
  c.field("name", &ColumnEntity::name)
   .field("column", &ColumnEntity::column)
   .custom("width",
           [](ColumnEntity& r, const Json& v) {
             if (auto d = convert<double>(v, "width"); d && std::isfinite(*d)) r.width = *d;
           },
           [](const ColumnEntity& r) { return std::isfinite(r.width) ? Json(r.width) : Json(); });
)

}  // namespace tallora
