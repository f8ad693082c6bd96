#include "ui/framework/pending_hooks.h"

namespace tallora {

PendingHooks& pendingHooks() {
  static PendingHooks hooks{[] {}};
  return hooks;
}

}  // namespace tallora
