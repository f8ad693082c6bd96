#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tallora::ColorEx {

// A colour kept as the JSON text "[r, g, b]" (the store's colour preferences) as the opaque
// 0xAARRGGBB value. A missing text, or one that is not three integers from 0 to 255, gives
// the fallback.
quint32 getColorWithRgbList(const std::optional<QString>& text, quint32 fallback);

// A state of the turn queue's technicians or rooms whose colours the chain edition lets the
// store choose: its name in the preferences (Prefs::queueColor, Prefs::queueTextColor), the
// basic settings page's title for it, and its background while none is stored.
struct StateColor {
  const char* state;
  const char* title;
  quint32 fallback;
};
// The three technician states, then the five room states, in the settings page's order.
const QList<StateColor>& stateColors();
// The stored background, or the state's own.
quint32 stateBackground(const StateColor& state);
// The stored text colour; none: the control's usual one.
std::optional<quint32> stateText(const StateColor& state);

}  // namespace tallora::ColorEx
