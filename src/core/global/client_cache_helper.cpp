#include "core/global/client_cache_helper.h"

#include <QLoggingCategory>

#include "core/audio/audio_player_utils.h"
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
  QList<LoaderHooks::Loader LoaderHooks::*> list(which);
  return [list](qint64, const std::optional<NotifyInfoMap>&) {
    for (auto member : list) runDetached(hooks::load(loaderHooks().*member), "cache reload");
  };
}

ClientCacheHelper::SyncCallback task(std::function<QCoro::Task<>()> f, const char* what) {
  return [f = std::move(f), what](qint64, const std::optional<NotifyInfoMap>&) { runDetached(f(), what); };
}

template <class Event>
ClientCacheHelper::SyncCallback publishing(Event e) {
  return [e](qint64, const std::optional<NotifyInfoMap>&) { EventBus::instance().publish(e); };
}

QCoro::Task<> reloadEmployees() {
  auto loading = hooks::load(loaderHooks().queryEmployeeList);
  co_await loading;
  ClientCacheHelper::instance().syncWorkOrderAndQueue();
}

QCoro::Task<> reloadQueue() {
  auto loading = hooks::load(loaderHooks().getCurrentQueue);
  co_await loading;
  EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
}

QCoro::Task<> reloadOrdersAndQueue() {
  ClientCacheHelper::instance().workRefreshCount = 0;
  auto orders = hooks::load(loaderHooks().getAllOrders);
  co_await orders;
  auto queue = hooks::load(loaderHooks().getCurrentQueue);
  co_await queue;
  ClientCacheHelper::instance().syncWorkOrderAndQueue();
}

QCoro::Task<> reservationChanged() {
  EventBus::instance().publish(ReservationEvent{});
  auto notifying = ClientCacheHelper::instance().reservationNotify();
  co_await notifying;
}

qint64 currentHourStamp() { return Clock::now().toString(QStringLiteral("yyyyMMddHH")).toLongLong(); }

}  // namespace

ClientCacheHelper& ClientCacheHelper::instance() {
  static ClientCacheHelper h;
  return h;
}

ClientCacheHelper::ClientCacheHelper() = default;

namespace {

// Every envelope hands its bits here, and the session's clears release the helper; both are
// in place before the first request of the process.
const bool kInstalled = [] {
  EnvelopeHooks::setChangeHandler([](qint64 cn, const std::optional<NotifyInfoMap>& info) {
    ClientCacheHelper::instance().onDataChange(cn, info);
  });
  sessionHooks().releaseCacheHelper = [] { ClientCacheHelper::instance().release(); };
  sessionHooks().reservationNotify = [] {
    runDetached(ClientCacheHelper::instance().reservationNotify(), "reservation notice");
  };
  sessionHooks().updateReservationById = [](qint64 id, ReservState state) {
    ClientCacheHelper::instance().updateReservationById(id, state, false);
  };
  return true;
}();

}  // namespace

void ClientCacheHelper::init() {
  initHeartBeat();
  runDetached(listen(), "change listening");
}

QCoro::Task<> ClientCacheHelper::listen() {
  registerForRole();
  auto pause = delay(3000);
  co_await pause;
  auto notifying = reservationNotify();
  co_await notifying;
}

void ClientCacheHelper::registerForRole() {
  syncCallbacks.clear();
  registerSyncCode(0x400000, loaders({&LoaderHooks::queryBossOptions}));
  registerSyncCode(0x1000, loaders({&LoaderHooks::queryOptions}));
  if (isEmployee()) {
    registerSyncCode(0x2000, loaders({&LoaderHooks::queryServiceStoreList}));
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
  registerSyncCode(kForceExitBit, [](qint64, const std::optional<NotifyInfoMap>& info) {
    runDetached(ClientCacheHelper::instance().checkForceExit(info), "forced exit check");
  });
}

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
  const qint64 hour = currentHourStamp();
  if (!GlobalInfo::queueHourStamp || *GlobalInfo::queueHourStamp != hour) onDataChange(0x100000);
}

QCoro::Task<> ClientCacheHelper::sentHeart() {
  if (GlobalInfo::forceExited) co_return;
  struct Failure {
    int code = 0;
    QString message;
  };
  auto failure = std::make_shared<std::optional<Failure>>();
  NetworkCall<Json> call;
  call.showError = false;
  call.onError = [failure](int code, const QString& message) { *failure = Failure{code, message}; };
  auto posting = DioUtils::instance().requestNetwork<Json>(QStringLiteral("api/store/heartbeat.do"), std::move(call));
  co_await posting;
  if (!*failure || (*failure)->code != 9000) co_return;
  if (!hooks::hasOverlay()) co_return;
  GlobalInfo::forceExited = true;
  auto telling = hooks::showForcedTipDialog((*failure)->message);
  co_await telling;
  GlobalInfo::logoff();
}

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
  auto telling =
      hooks::showForcedTipDialog(QStringLiteral("检测到当前账号角色或权限发生变动，需要重新登录一下Tallora通用版！"));
  co_await telling;
  GlobalInfo::logoff();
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
  tipsDialogKey.reset();
  wxTipsDialogKey.reset();
  reservations.clear();
  tipsCount = 0;
}

}  // namespace tallora
