#pragma once

namespace tallora {

// Fills the dialogs that the session and request code asks for (tips, the session's
// loading box) with the real ones; a hook already set is left alone. The client's start-up
// calls it, and the GUI test programs in their main.
void installUiHooks();

}  // namespace tallora
