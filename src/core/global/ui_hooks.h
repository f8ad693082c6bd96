#pragma once

// What the session and request code needs of the screens and of services that live in
// other layers. The page framework, the shell and those services install their functions
// here; an empty function does nothing. A dialog is a function returning the task that
// completes when the dialog has closed (with its answer), so core code awaits it as it
// would a request.

#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/net/net_error.h"

namespace tallora {

struct ReservationEvent;
class ReservationPageKey;
enum class ReservState;

struct UiHooks {
  // A modal tip dialog with one confirm action over the top page (`Toast::show`).
  std::function<void(const QString& text)> toastShow;
  // A short message that is only spoken (`Toast::toast`).
  std::function<void(const QString& text)> toastSpeak;
  // The same dialog; completes when the user has closed it (`Toast::showTipDialog`).
  std::function<QCoro::Task<>(QString text)> toastShowTipDialog;
  // Closes any toast on screen.
  std::function<void()> toastCancel;
  // Replaces every route by `route` (`NavigatorUtils::pushAndClear`).
  std::function<void(const QString& route)> pushAndClear;
  // The progress dialog of long session operations (the store switch).
  std::function<void()> showProgress;
  std::function<void()> closeProgress;

  // Whether the root navigator's overlay exists and is mounted; without it no dialog is
  // shown and no page is pushed by code outside the pages. Unset: there is none.
  std::function<bool()> hasOverlay;
  // The forced tip dialog (`Utils::showTipDialogAwait` with `forced` true); completes once
  // the user has closed it.
  std::function<QCoro::Task<>(QString text)> showForcedTipDialog;
  // The confirmation dialog (`Utils::showConfirmDialogAwait`); true when the user confirms,
  // false otherwise. Unset: the answer is false.
  std::function<QCoro::Task<bool>(QString title, QString message)> showConfirmDialog;
  // Opens the page of a route text over the top page (`NavigatorUtils::push`); false when
  // nothing opened. `onClosed` runs once the opened page has closed.
  std::function<bool(const QString& route, std::function<void()> onClosed)> push;
  // Opens the page of a route text with `arguments`; `onResult` gets what the page closes
  // with, when it closes with a result (`NavigatorUtils::pushResult`).
  std::function<void(const QString& route, std::any arguments, std::function<void(const std::any&)> onResult)>
      pushResult;
  // A reminder dialog that a tap outside does not close: the reservation list page showing
  // `event` in a box a third of the screen wide and the screen's height less 100 high. The
  // page binds itself to `key` while it lives (ReservationPageKey).
  std::function<void(std::shared_ptr<ReservationPageKey> key, const ReservationEvent& event)>
      showReservationDialog;
};

// The list loaders of the start-up loading (CommonService) that the change notices run
// again. Each completes as the loader does: after its answer was handled, or once its
// request was sent. Unset: nothing is loaded.
struct LoaderHooks {
  using Loader = std::function<QCoro::Task<>()>;
  Loader queryBossOptions;
  Loader queryOptions;
  Loader queryServiceStoreList;
  Loader queryServiceAllList;
  Loader queryStoreAllPrices;
  Loader queryRoomList;
  Loader queryGoodsAllList;
  Loader queryGoodsList;
  Loader queryStoreChargeActivity;
  Loader queryEmployeeList;
  Loader queryPaymentList;
  Loader getTitleData;
  Loader queryStoreList;
  Loader queryCustomerCardsData;
  Loader getCurrentQueue;
  Loader getAllOrders;
  Loader queryStoreSettlePrices;
  Loader queryDiscountList;
  Loader queryUnReadKfMessageCount;
};

struct SessionHooks {
  // `ClientCacheHelper::release`: its listeners and the heartbeat stop.
  std::function<void()> releaseCacheHelper;
  // The remote operation link closes its relay socket.
  std::function<void()> disposeRemote;
  // The remote operation link opens or closes as the linked-mode preference says.
  std::function<void()> openOrCloseRemote;
  // `CommonService::initStore`: loads the current store's lists; the failure that stopped it,
  // if any.
  std::function<QCoro::Task<std::optional<NetError>>()> initStore;
  // `ClientCacheHelper::reservationNotify`.
  std::function<void()> reservationNotify;
  // `ClientCacheHelper::updateReservationById` without deleting: a reservation record changed
  // its state, and the session's reminder copy follows.
  std::function<void(qint64 id, ReservState state)> updateReservationById;
  // Shutdown of the devices and voice (`TTSUtils::dispose`, `AudioPlayerUtils::release`,
  // `BlePrinter::release`, `BleUtils::release`).
  std::function<void()> disposeTts;
  std::function<void()> releaseAudio;
  std::function<void()> releasePrinter;
  std::function<void()> releaseBle;
};

UiHooks& uiHooks();
SessionHooks& sessionHooks();
LoaderHooks& loaderHooks();

namespace hooks {
// Call the installed function, if any.
void toastShow(const QString& text);
void toastSpeak(const QString& text);
// Opens the tip dialog and returns at once.
void toastShowTipDialog(const QString& text);
void run(const std::function<void()>& f);
bool hasOverlay();
// Runs the loader when it is installed and completes when it does.
QCoro::Task<> load(LoaderHooks::Loader loader);
// The dialogs and routes above, awaited: each completes at once when its hook is unset.
QCoro::Task<> showForcedTipDialog(QString text);
QCoro::Task<> showTipDialog(QString text);
QCoro::Task<bool> showConfirmDialog(QString title, QString message);
bool push(const QString& route, std::function<void()> onClosed = {});
void pushResult(const QString& route, std::any arguments, std::function<void(const std::any&)> onResult);
}  // namespace hooks

}  // namespace tallora
