#pragma once

// Fakes for the hooks that the screens and other layers fill in the program: they record
// every call, in order, and restore the previous hooks when they go.

#include <QList>
#include <QStringList>
#include <any>
#include <functional>
#include <memory>

#include "core/eventbus/events.h"
#include "core/global/reservation_page_key.h"
#include "core/global/ui_hooks.h"

namespace tallora::test {

class RecordingUiHooks {
 public:
  RecordingUiHooks();
  ~RecordingUiHooks();

  QStringList toasts;      // `Toast::show` texts
  QStringList tipDialogs;  // `Toast::showTipDialog` texts
  QStringList routes;      // pushAndClear routes
  int toastCancels = 0;
  // Everything in call order: "toast:<text>", "tip:<text>", "route:<r>", "progress",
  // "progressClosed", "toastCancel".
  QStringList calls;
  // When set, tip dialogs are confirmed at once.
  bool confirmTipDialogs = true;

  // The root navigator's overlay (hasOverlay).
  bool overlay = true;
  // Forced tip dialogs ("forcedTip:<text>" in calls); closed at once unless held, then
  // closeForcedTip() closes the oldest one.
  QStringList forcedTips;
  bool holdForcedTips = false;
  QList<std::function<void()>> heldForcedTips;
  void closeForcedTip();
  // Confirmation dialogs ("confirm:<title>|<message>"); answered from `confirmAnswers` in
  // order, then with `defaultConfirmAnswer`.
  QStringList confirms;
  QList<bool> confirmAnswers;
  bool defaultConfirmAnswer = true;
  // Routes pushed ("push:<route>") and pushed with a result ("pushResult:<route>"); the
  // arguments and result callbacks of the latter, in order.
  QStringList pushes;
  // What a push answers (whether a page opened) and, per push, what runs when it closes.
  bool pushOpens = true;
  QList<std::function<void()>> pushClosers;
  QList<std::any> pushArguments;
  QList<std::function<void(const std::any&)>> pushResults;
  // Reminder dialogs shown ("reservationDialog:<title>"). Each is bound to a page fake that
  // records the lists it was handed and whether its dialog was closed.
  struct ReservationDialog {
    std::shared_ptr<ReservationPageKey> key;
    ReservationEvent event;
    QList<QList<ReservationEntity>> updates;
    bool closed = false;
  };
  QList<std::shared_ptr<ReservationDialog>> reservationDialogs;

 private:
  QCoro::Task<> tipDialog(QString text);
  QCoro::Task<> forcedTip(QString text);
  QCoro::Task<bool> confirm(QString title, QString message);
  UiHooks saved_;
};

class RecordingSessionHooks {
 public:
  RecordingSessionHooks();
  ~RecordingSessionHooks();

  // Names of the hooks in call order: "releaseCacheHelper", "disposeRemote",
  // "openOrCloseRemote", "initStore", "reservationNotify", "disposeTts", "releaseAudio",
  // "releasePrinter", "releaseBle".
  QStringList calls;
  // Runs inside initStore (to inspect the session at that moment).
  std::function<void()> duringInitStore;
  // What initStore ends with (a failure stands for a store whose lists could not load).
  std::optional<NetError> initStoreFailure;

 private:
  SessionHooks saved_;
};

}  // namespace tallora::test
