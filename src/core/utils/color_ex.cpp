#include "core/utils/color_ex.h"

#include "core/entity/json.h"

namespace tallora::ColorEx {

quint32 getColorWithRgbList(const std::optional<QString>& text, quint32 fallback) {
  if (!text) return fallback;
  const Json j = parseJsonLenient(text->toStdString());
  if (!j.is_array() || j.size() != 3) return fallback;
  quint32 argb = 0xFF000000u;
  int shift = 16;
  for (const Json& c : j) {
    if (!c.is_number_integer()) return fallback;
    const auto v = c.get<qint64>();
    if (v < 0 || v > 255) return fallback;
    argb |= static_cast<quint32>(v) << shift;
    shift -= 8;
  }
  return argb;
}

}  // namespace tallora::ColorEx
