#pragma once

// A service the sign-in calls whose owner is not in the client yet; its stand-in does nothing.

#include <functional>

namespace tallora {

struct PendingHooks {
  // The audio player plays silence: readies the audio output before the store name is spoken.
  std::function<void()> playEmpty;
};

// The hooks, with their stand-ins filled in.
PendingHooks& pendingHooks();

}  // namespace tallora
