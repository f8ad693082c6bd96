/*
 * Receives the server's change masks through EnvelopeHooks, matches them against a table of bit
 * codes built for the signed-in role, and starts the reactions found there: loaders, bus events or
 * coroutines. init() starts the heartbeat and fills the table; release() empties it, stops both
 * timers and counts the session up. Work that acts after a wait first compares session numbers,
 * because a wait can outlast a logoff. A heartbeat answered with 9000 and a notice about changed
 * rights meet in forceExit(), which shows one message and logs off.
 */
#include "core/global/client_cache_helper.h"

#include <QLoggingCategory>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/store_endpoints.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/reservation_page_key.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/net/notify_info_entity.h"
#include "core/utils/when_called.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcCache, "tallora.core.cache")

namespace {

bool isEmployee() { return GlobalInfo::role == RoleEnum::EMPLOYEE; }

// A reaction that only starts loaders, side by side.
ClientCacheHelper::SyncCallback loaders(std::initializer_list<LoaderHooks::Loader LoaderHooks::*> which) {
  // Copied into a QList because the lambda outlives this call, while the array behind an
  // initializer_list goes with the calling expression.
  QList<LoaderHooks::Loader LoaderHooks::*> list(which);
  return [list](qint64, const std::optional<NotifyInfoMap>&) {
    // The loaders of one code run detached and overlap, so none may count on another having
    // finished.
    for (auto member : list) runDetached(hooks::load(loaderHooks().*member), "cache reload");
  };
}

// The lambda keeps `what` as a bare pointer, so the text must live as long as the table does, as a
// literal would.
ClientCacheHelper::SyncCallback task(std::function<QCoro::Task<>()> f, const char* what) {
  return [f = std::move(f), what](qint64, const std::optional<NotifyInfoMap>&) { runDetached(f(), what); };
}

template <class Event>
ClientCacheHelper::SyncCallback publishing(Event e) {
  return [e](qint64, const std::optional<NotifyInfoMap>&) { EventBus::instance().publish(e); };
}

// Whether the session that `started` is still the current one.
bool sameSession(quint64 started) { return ClientCacheHelper::instance().session() == started; }

// The events follow the load instead of going out beside it, so a listener that reads the employee
// cache runs after the reload has come back.
QCoro::Task<> reloadEmployees() {
  const quint64 session = ClientCacheHelper::instance().session();
  auto loading = hooks::load(loaderHooks().queryEmployeeList);
  co_await loading;
  if (!sameSession(session)) co_return;
  ClientCacheHelper::instance().syncWorkOrderAndQueue();
}

QCoro::Task<> reloadQueue() {
  const quint64 session = ClientCacheHelper::instance().session();
  auto loading = hooks::load(loaderHooks().getCurrentQueue);
  co_await loading;
  if (!sameSession(session)) co_return;
  EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
}

QCoro::Task<> reloadOrdersAndQueue() {
  const quint64 session = ClientCacheHelper::instance().session();
  // Puts off the periodic refresh in workFinishTips(), which would otherwise repeat this work
  // shortly afterwards: from 0, three ticks raise the count to 3 and the fourth refreshes, some 30
  // to 40 seconds from here.
  ClientCacheHelper::instance().workRefreshCount = 0;
  auto orders = hooks::load(loaderHooks().getAllOrders);
  co_await orders;
  if (!sameSession(session)) co_return;
  auto queue = hooks::load(loaderHooks().getCurrentQueue);
  co_await queue;
  if (!sameSession(session)) co_return;
  ClientCacheHelper::instance().syncWorkOrderAndQueue();
}

// Listeners hear of the change at once; the watched list and its reminders follow when the query
// has answered.
QCoro::Task<> reservationChanged() {
  EventBus::instance().publish(ReservationEvent{});
  auto notifying = ClientCacheHelper::instance().reservationNotify();
  co_await notifying;
}

// The date is part of the number, so the same hour on two days still gives two different stamps.
qint64 currentHourStamp() { return Clock::now().toString(QStringLiteral("yyyyMMddHH")).toLongLong(); }

}  // namespace

ClientCacheHelper& ClientCacheHelper::instance() {
  static ClientCacheHelper h;
  return h;
}

ClientCacheHelper::ClientCacheHelper() = default;

void ClientCacheHelper::installHooks() {
  EnvelopeHooks::setChangeHandler([](qint64 cn, const std::optional<NotifyInfoMap>& info) {
    ClientCacheHelper::instance().onDataChange(cn, info);
  });
  sessionHooks().releaseCacheHelper = [] { ClientCacheHelper::instance().release(); };
  sessionHooks().reservationNotify = [] {
    runDetached(ClientCacheHelper::instance().reservationNotify(), "reservation notice");
  };
  // The fixed false means that this hook only changes the state. The reservation stays watched
  // until checkNeedTips() weeds out the refused, cancelled and refunded ones.
  sessionHooks().updateReservationById = [](qint64 id, ReservState state) {
    ClientCacheHelper::instance().updateReservationById(id, state, false);
  };
}

// A repeated call restarts both timers and rebuilds the table, so nothing runs twice.
void ClientCacheHelper::init() {
  initHeartBeat();
  listen();
}

void ClientCacheHelper::listen() {
  registerForRole();
  // A timer, not a suspended coroutine: a logoff within the pause cancels it, and nothing of
  // this session is left waiting (the next login has its own first notice).
  cancelFirstNotice();
  firstNoticeTimer = TimerSource::instance().start(kFirstNoticeMs, false, [] {
    ClientCacheHelper& self = ClientCacheHelper::instance();
    // This timer has fired, so its id is forgotten first; cancelFirstNotice() must not cancel an
    // id that is already spent.
    self.firstNoticeTimer.reset();
    runDetached(self.reservationNotify(), "reservation notice");
  });
}

void ClientCacheHelper::cancelFirstNotice() {
  if (firstNoticeTimer) TimerSource::instance().cancel(*firstNoticeTimer);
  firstNoticeTimer.reset();
}

// The table is emptied first, or a second login would append its callbacks to the old ones. The
// role is read here and not when a mask arrives, so a new role takes effect only when this runs
// again.
void ClientCacheHelper::registerForRole() {
  syncCallbacks.clear();
  registerSyncCode(0x400000, loaders({&LoaderHooks::queryBossOptions}));
  registerSyncCode(0x1000, loaders({&LoaderHooks::queryOptions}));
  if (isEmployee()) {
    registerSyncCode(0x2000, loaders({&LoaderHooks::queryServiceStoreList}));
    // The code joins 0x8000000 and 0x200, which the other roles register separately. A mask with
    // one or both of these bits publishes the event once.
    registerSyncCode(0x8000200, publishing(WorkOrderNotifyEvent{true}));
  } else {
    registerSyncCode(0x4000, task(reservationChanged, "reservation change"));
    registerSyncCode(0x80, loaders({&LoaderHooks::queryServiceAllList, &LoaderHooks::queryStoreAllPrices}));
    registerSyncCode(0x4, loaders({&LoaderHooks::queryRoomList}));
    registerSyncCode(0x10000, loaders({&LoaderHooks::queryGoodsAllList}));
    registerSyncCode(0x10, loaders({&LoaderHooks::queryStoreChargeActivity}));
    registerSyncCode(0x20, task(reloadEmployees, "employee reload"));
    registerSyncCode(0x40, loaders({&LoaderHooks::queryPaymentList}));
    registerSyncCode(0x100, loaders({&LoaderHooks::getTitleData}));
    registerSyncCode(0x400, loaders({&LoaderHooks::queryStoreList}));
    registerSyncCode(0x800, loaders({&LoaderHooks::queryCustomerCardsData, &LoaderHooks::queryStoreAllPrices}));
    registerSyncCode(0x2000, loaders({&LoaderHooks::queryServiceStoreList, &LoaderHooks::queryGoodsList}));
    registerSyncCode(0x100000, task(reloadQueue, "queue reload"));
    registerSyncCode(0x200, task(reloadOrdersAndQueue, "work order reload"));
    registerSyncCode(0x8000000, [](qint64, const std::optional<NotifyInfoMap>&) {
      AudioPlayerUtils::getInstance().offClockAsk();
    });
    registerSyncCode(0x200000, publishing(TodayBirthdayEvent{}));
    registerSyncCode(0x1000000, loaders({&LoaderHooks::queryStoreSettlePrices}));
    registerSyncCode(0x10000000, loaders({&LoaderHooks::queryDiscountList}));
    registerSyncCode(0x20000000, task([] { return ClientCacheHelper::instance().weChatMessageNotify(); },
                                      "WeChat message notice"));
  }
  // Registered last and for all roles, so a mask that also carries other bits starts their
  // reactions before this check.
  registerSyncCode(kForceExitBit, [](qint64, const std::optional<NotifyInfoMap>& info) {
    runDetached(ClientCacheHelper::instance().checkForceExit(info), "forced exit check");
  });
}

// A list instead of a map keeps the order of registration. Codes are compared whole here, so 0x200
// and 0x8000200 would be two entries although one mask can match both.
void ClientCacheHelper::registerSyncCode(qint64 code, SyncCallback callback) {
  for (auto& entry : syncCallbacks) {
    if (entry.first == code) {
      entry.second.append(std::move(callback));
      return;
    }
  }
  syncCallbacks.append({code, QList<SyncCallback>{std::move(callback)}});
}

void ClientCacheHelper::onDataChange(qint64 cn, const std::optional<NotifyInfoMap>& notifyInfo) {
  if (cn == 0) return;
  // A reaction may end the session (and empty the table) while the walk goes on.
  const auto table = syncCallbacks;
  for (const auto& entry : table) {
    // One shared bit is enough. For a cashier, 0x4080 runs the entry 0x4000 and then 0x80, by
    // place in the table and not by size of the bit.
    if ((entry.first & cn) == 0) continue;
    for (const SyncCallback& cb : entry.second) cb(cn, notifyInfo);
  }
}

void ClientCacheHelper::initHeartBeat() {
  destroyHeartBeat();
  heartBeatTimer = TimerSource::instance().start(kHeartbeatMs, true, [] { ClientCacheHelper::instance().doHeartbeat(); });
}

void ClientCacheHelper::destroyHeartBeat() {
  if (heartBeatTimer) TimerSource::instance().cancel(*heartBeatTimer);
  heartBeatTimer.reset();
}

void ClientCacheHelper::doHeartbeat() {
  runDetached(sentHeart(), "heartbeat");
  runDetached(checkNeedTips(true), "reservation reminders");
  runDetached(workFinishTips(), "work reminders");
  // Nothing here stores the new hour, so the reload starts again with each tick until
  // queueHourStamp has caught up. An employee's table has no entry for 0x100000, so for that role
  // the call does nothing.
  const qint64 hour = currentHourStamp();
  if (!GlobalInfo::queueHourStamp || *GlobalInfo::queueHourStamp != hour) onDataChange(0x100000);
}

QCoro::Task<> ClientCacheHelper::sentHeart() {
  if (GlobalInfo::forceExited) co_return;
  struct Failure {
    int code = 0;
    QString message;
  };
  // Held by both the error callback and this coroutine, so the callback has a valid place to write
  // to whichever of them lives longer. It stays empty when no error is reported.
  auto failure = std::make_shared<std::optional<Failure>>();
  NetworkCall<Json> call;
  call.showError = false;
  call.onError = [failure](int code, const QString& message) { *failure = Failure{code, message}; };
  const quint64 session = session_;
  auto posting = DioUtils::instance().requestNetwork<Json>(endpoints::kStoreHeartbeat.url(), std::move(call));
  co_await posting;
  // The answer of a session that has ended meanwhile no longer concerns this client: a late
  // 9000 would otherwise throw out whoever signed in next.
  if (session != session_) co_return;
  if (!*failure || (*failure)->code != 9000) co_return;
  // Tested before forceExited is set: without an overlay the message could not be shown, and with
  // the flag still off a later heartbeat can try again.
  if (!hooks::hasOverlay()) co_return;
  // On a slow line several heartbeats are out at once; the first 9000 ends the session.
  if (GlobalInfo::forceExited) co_return;
  GlobalInfo::forceExited = true;
  auto exiting = forceExit((*failure)->message);
  co_await exiting;
}

// The notice narrows down whom it concerns. With employee 12 and role CASHIER it reaches only a
// cashier whose employee id is 12; with employee 0 or absent it reaches any cashier; with neither
// field it reaches everyone but the BOSS role. A client without an employee id never matches a
// positive one.
QCoro::Task<> ClientCacheHelper::checkForceExit(std::optional<NotifyInfoMap> notifyInfo) {
  if (GlobalInfo::role == RoleEnum::BOSS) co_return;
  const QString text = notifyInfo ? notifyInfo->value(kForceExitBit) : QString();
  if (text.isEmpty()) co_return;
  const Json j = parseJsonLenient(text.toStdString());
  if (!j.is_object()) co_return;
  const NotifyInfoEntity notice = NotifyInfoEntity::fromJson(j);
  if (notice.employee && *notice.employee > 0) {
    const std::optional<qint64> mine = GlobalInfo::employee ? GlobalInfo::employee->id : std::nullopt;
    if (mine != notice.employee) co_return;
  }
  if (notice.role && notice.role != GlobalInfo::role) co_return;
  if (!hooks::hasOverlay()) co_return;
  auto exiting = forceExit(QStringLiteral("检测到当前账号角色或权限发生变动，需要重新登录一下Tallora通用版！"));
  co_await exiting;
}

QCoro::Task<> ClientCacheHelper::forceExit(QString message) {
  // Every answer carries the bits, so one notice may come in several answers at once, and a
  // 9000 may come while its message is open: the user sees one message and is logged off once.
  if (forcingExit_) co_return;
  forcingExit_ = true;
  const quint64 session = session_;
  auto telling = hooks::showForcedTipDialog(message);
  co_await telling;
  // Logged off some other way while the message was open: the session now is not ours to end.
  if (session != session_) co_return;
  GlobalInfo::logoff();
  // Left alone on the return above: release() has already cleared the flag, and by then it may
  // belong to a forced exit of the next session.
  forcingExit_ = false;
}

void ClientCacheHelper::syncWorkOrderAndQueue() {
  EventBus& bus = EventBus::instance();
  bus.publish(WorkOrderNotifyEvent{false});
  bus.publish(WorkQueueEvent{false, false});
  bus.publish(RoomEvent{});
}

void ClientCacheHelper::release() {
  syncCallbacks.clear();
  destroyHeartBeat();
  cancelFirstNotice();
  tipsDialogKey.reset();
  wxTipsDialogKey.reset();
  reservations.clear();
  tipsCount = 0;
  // The message list goes with the session's pages.
  isWxKfPageShow = false;
  ++session_;
  forcingExit_ = false;
}

}  // namespace tallora
