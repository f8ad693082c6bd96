#pragma once

// What the session and request code needs of the screens and of services that live in
// other layers. The page framework, the shell and those services install their functions
// here; an empty function does nothing.

#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>

namespace tallora {

enum class ReservState;

struct UiHooks {
  // A modal tip dialog with one confirm action over the top page (Toast.show).
  std::function<void(const QString& text)> toastShow;
  // The same dialog; `onClosed` runs when the user confirms (Toast.showTipDialog).
  std::function<void(const QString& text, std::function<void()> onClosed)> toastShowTipDialog;
  // Closes any toast on screen.
  std::function<void()> toastCancel;
  // Replaces every route by `route` (NavigatorUtils.pushAndClear).
  std::function<void(const QString& route)> pushAndClear;
  // The progress dialog of long session operations (the store switch).
  std::function<void()> showProgress;
  std::function<void()> closeProgress;
};

struct SessionHooks {
  // ClientCacheHelper.release: its listeners and the heartbeat stop.
  std::function<void()> releaseCacheHelper;
  // RemoteOperationInstance.dispose: the relay socket is closed.
  std::function<void()> disposeRemote;
  // CommonService.initStore: loads the current store's lists.
  std::function<QCoro::Task<>()> initStore;
  // ClientCacheHelper.reservationNotify.
  std::function<void()> reservationNotify;
  // ClientCacheHelper.updateReservationById without deleting: a reservation record changed
  // its state, and the session's reminder copy follows.
  std::function<void(qint64 id, ReservState state)> updateReservationById;
  // Shutdown of the devices and voice (TTSUtils.dispose, AudioPlayerUtils.release,
  // BlePrinter.release, BleUtils.release).
  std::function<void()> disposeTts;
  std::function<void()> releaseAudio;
  std::function<void()> releasePrinter;
  std::function<void()> releaseBle;
};

UiHooks& uiHooks();
SessionHooks& sessionHooks();

namespace hooks {
// Call the installed function, if any.
void toastShow(const QString& text);
void toastShowTipDialog(const QString& text, std::function<void()> onClosed = {});
void run(const std::function<void()>& f);
}  // namespace hooks

}  // namespace tallora
