#pragma once

// The whole table of local preferences, its parts joined: for the preferences code and the
// table's tests. A page or service includes only the part of its area (core/utils/prefs/),
// so that a new row does not rebuild the rest of the client. The rows' form: sp_util.h.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/prefs/notice_prefs.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/prefs/voice_prefs.h"

#define TALLORA_LOCAL_PREFS(X) \
  TALLORA_SESSION_PREFS(X)     \
  TALLORA_LOOK_PREFS(X)        \
  TALLORA_HOME_PREFS(X)        \
  TALLORA_VOICE_PREFS(X)       \
  TALLORA_NOTICE_PREFS(X)      \
  TALLORA_DESK_PREFS(X)

#define TALLORA_LOCAL_PREF_FAMILIES(X) \
  TALLORA_SESSION_PREF_FAMILIES(X)     \
  TALLORA_LOOK_PREF_FAMILIES(X)        \
  TALLORA_HOME_PREF_FAMILIES(X)

namespace tallora::Prefs::detail {
#define TALLORA_PREF_KEY(name, type, key, def, meaning) std::string_view(key),
inline constexpr std::string_view kKeys[] = {TALLORA_LOCAL_PREFS(TALLORA_PREF_KEY)
                                                 TALLORA_LOCAL_PREF_FAMILIES(TALLORA_PREF_KEY)};
#undef TALLORA_PREF_KEY
constexpr bool keysUnique() {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    for (std::size_t j = i + 1; j < std::size(kKeys); ++j)
      if (kKeys[i] == kKeys[j]) return false;
  return true;
}
static_assert(keysUnique(), "a preference key is declared twice");
}  // namespace tallora::Prefs::detail
