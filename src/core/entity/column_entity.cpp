#include "core/entity/column_entity.h"

#include <cmath>
#include <cstdint>

namespace tallora {

namespace {

// Whole widths (what a drag gives) are written as integers: 60, not 60.0.
Json widthJson(double width) {
  if (!std::isfinite(width)) return Json();
  if (std::floor(width) == width && std::fabs(width) < 9.0e15) return Json(static_cast<std::int64_t>(width));
  return Json(width);
}

}  // namespace

// A width never set is written as null rather than NaN, so saved columns stay valid JSON;
// null and anything that is not a finite number read back as unset.
TALLORA_RECORD_CODEC(ColumnEntity,
  c.field("name", &ColumnEntity::name)
   .field("column", &ColumnEntity::column)
   .custom("width",
           [](ColumnEntity& r, const Json& v) {
             if (auto d = convert<double>(v, "width"); d && std::isfinite(*d)) r.width = *d;
           },
           [](const ColumnEntity& r) { return widthJson(r.width); });
)

}  // namespace tallora
