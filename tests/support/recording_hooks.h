#pragma once

// Fakes for the hooks that the screens and other layers fill in the program: they record
// every call, in order, and restore the previous hooks when they go.

#include <QStringList>
#include <functional>

#include "core/global/ui_hooks.h"

namespace tallora::test {

class RecordingUiHooks {
 public:
  RecordingUiHooks();
  ~RecordingUiHooks();

  QStringList toasts;      // Toast.show texts
  QStringList tipDialogs;  // Toast.showTipDialog texts
  QStringList routes;      // pushAndClear routes
  int toastCancels = 0;
  // Everything in call order: "toast:<text>", "tip:<text>", "route:<r>", "progress",
  // "progressClosed", "toastCancel".
  QStringList calls;
  // When set, tip dialogs are confirmed at once.
  bool confirmTipDialogs = true;

 private:
  UiHooks saved_;
};

class RecordingSessionHooks {
 public:
  RecordingSessionHooks();
  ~RecordingSessionHooks();

  // Names of the hooks in call order: "releaseCacheHelper", "disposeRemote", "initStore",
  // "reservationNotify", "disposeTts", "releaseAudio",
  // "releasePrinter", "releaseBle".
  QStringList calls;
  // Runs inside initStore (to inspect the session at that moment).
  std::function<void()> duringInitStore;

 private:
  SessionHooks saved_;
};

}  // namespace tallora::test
