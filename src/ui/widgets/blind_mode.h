#pragma once

// The process-wide blind-mode flag as the controls read it, at each key, tap or build.
// The login road sets it from the preference "blindMode"; until then it counts as on.

#include "core/global/global_info.h"

namespace tallora {

struct BlindMode {
  static bool on() { return GlobalInfo::blindModeOn.value_or(true); }
  static void set(bool on) { GlobalInfo::blindModeOn = on; }
};

}  // namespace tallora
