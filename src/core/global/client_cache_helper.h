#pragma once

// The one object that turns the servers' change bits into work on the client (cache reloads,
// bus events, notices), runs the 10-second heartbeat and the session-wide reminders, and
// forces the user out when the server ends the session or the user's role or rights changed.
// Everything runs on the UI thread.

#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/reservation_entity.h"
#include "core/enums/zelto.h"
#include "core/net/base_entity.h"
#include "core/utils/clock.h"

namespace tallora {

class ReservationPageKey;

class ClientCacheHelper {
 public:
  // A reaction to a change code: the received mask and the notices (absent for local calls).
  using SyncCallback = std::function<void(qint64 cn, const std::optional<NotifyInfoMap>& notifyInfo)>;

  static constexpr qint64 kHeartbeatMs = 10000;
  static constexpr qint64 kFirstNoticeMs = 3000;
  static constexpr qint64 kForceExitBit = 0x40000000;

  static ClientCacheHelper& instance();
  // Every envelope's change bits come here, and the session's clears, reminders and
  // reservation updates reach the helper (start-up, before the first request).
  static void installHooks();

  // --- arming and the change bits ---

  // After login: the heartbeat, then the change codes of the session's role; returns at once.
  void init();
  // Registers the change codes for the current role; the reservation notice follows 3 s later.
  void listen();
  void cancelFirstNotice();
  void registerSyncCode(qint64 code, SyncCallback callback);
  // Runs every callback whose code shares a bit with `cn`, codes in the order they were first
  // registered; asynchronous reactions run on after it returns. Nothing for 0.
  void onDataChange(qint64 cn, const std::optional<NotifyInfoMap>& notifyInfo = std::nullopt);

  // --- heartbeat ---

  // Cancels a running heartbeat and starts one; the first tick comes after 10 s.
  void initHeartBeat();
  void destroyHeartBeat();
  // One tick: the heartbeat request, the reservation reminders, the work reminders and the
  // hour check, each started without waiting for the one before.
  void doHeartbeat();
  // "api/store/heartbeat.do"; code 9000 ends the session. Nothing once forced out.
  QCoro::Task<> sentHeart();
  // The forced exit on a change of the user's role or rights (the notice under 0x40000000).
  QCoro::Task<> checkForceExit(std::optional<NotifyInfoMap> notifyInfo);
  // WorkOrderNotifyEvent, WorkQueueEvent and RoomEvent, in this order.
  void syncWorkOrderAndQueue();
  // At logoff: callbacks, heartbeat, the dialog keys, the watched reservations and the tick
  // counter of the reservation check go, and the WeChat message list counts as closed; the
  // other flags and the announced ids stay. The session
  // ends here: work it started that is still waiting (a request, a sound, a pause) stops
  // when it wakes, so that nothing of it acts on the next session.
  void release();
  // The current session, counted up by release(); work compares it with the one it began in.
  quint64 session() const { return session_; }

  // --- reservation notices and work reminders ---

  // Refreshes the watched reservations and announces a cancellation; for a technician the
  // new-reservation notice instead.
  QCoro::Task<> reservationNotify();
  QCoro::Task<> reservationNotifyWithEmployee();
  // The reservation and WeChat reservation reminders; runs on every eighth call.
  QCoro::Task<> checkNeedTips(bool needSound = true);
  void pushReservationTipDialog(const QList<ReservationEntity>& list);
  void pushReservationWxDialog(const QList<ReservationEntity>& list);
  // Edited reservations from the reminder dialogs replace the watched ones of the same id.
  void updateReservationData(const QList<ReservationEntity>& list);
  // A state change made on a reservation page.
  void updateReservationById(qint64 id, ReservState state, bool delete_ = false);
  QCoro::Task<> weChatMessageNotify();
  // The periodic work-order refresh and the work reminders; run by every tick.
  QCoro::Task<> workFinishTips();

  // --- state ---

  QList<QPair<qint64, QList<SyncCallback>>> syncCallbacks;
  std::optional<TimerSource::TimerId> heartBeatTimer;
  std::optional<TimerSource::TimerId> firstNoticeTimer;
  std::shared_ptr<ReservationPageKey> tipsDialogKey;
  std::shared_ptr<ReservationPageKey> wxTipsDialogKey;
  QList<ReservationEntity> reservations;
  qint64 tipsCount = 0;
  bool isTipsDialogShow = false;
  bool isWxTipsDialogShow = false;
  bool isWxKfPageShow = false;  // the message list a notice opened is open
  QList<qint64> notifiedOrderIds;
  QList<qint64> notifiedReservationIds;
  qint64 workRefreshCount = 0;

 private:
  ClientCacheHelper();
  // Shows the forced-exit message, then logs off; one forced exit per session, so nothing
  // when one is already under way.
  QCoro::Task<> forceExit(QString message);
  void registerForRole();
  // Shows or updates one of the two reminder dialogs.
  void pushReminderDialog(const QList<ReservationEntity>& list, bool wechat);
  // Empties and closes a reminder dialog when nothing is due any more.
  void clearReminderDialog(bool wechat);
  // The watched list after a successful reservation refresh.
  QCoro::Task<> takeReservations(QList<ReservationEntity> answer, quint64 session);

  quint64 session_ = 0;
  // A forced exit of the current session is showing its message.
  bool forcingExit_ = false;
};

}  // namespace tallora
