#pragma once

#include <QString>
#include <optional>

namespace tallora::ColorEx {

// A colour kept as the JSON text "[r, g, b]" (the store's colour preferences) as the opaque
// 0xAARRGGBB value. A missing text, or one that is not three integers from 0 to 255, gives
// the fallback.
quint32 getColorWithRgbList(const std::optional<QString>& text, quint32 fallback);

}  // namespace tallora::ColorEx
