#pragma once

namespace tallora {

// Fills the dialogs that the session and request code asks for (tips, the session's
// loading box) with the real ones; a hook already set is left alone. The root navigator
// calls it when it is made.
void installUiHooks();

}  // namespace tallora
