// The reservation notices and work reminders of ClientCacheHelper.

#include <QLoggingCategory>
#include <algorithm>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/global/reservation_page_key.h"
#include "core/global/store_option_util.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/tts/tts_utils.h"
#include "core/utils/prefs/notice_prefs.h"
#include "core/utils/when_called.h"

namespace tallora {

namespace {

const QString kNotice = QStringLiteral("audio/notification.wav");
constexpr qint64 kMsPerMinute = 60000;

// Text that is not an integer counts as 0, which the callers take as a setting of its own.
qint64 optionInt(ZELKIOption option) { return StoreOptionUtils::getOptionByKey(option).toLongLong(); }

bool isFrontDesk() {
  return GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::BOSS ||
         GlobalInfo::role == RoleEnum::CASHIER;
}

qint64 myEmployeeId() { return GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0; }

// A reservation without a state matches none of the given states.
bool isState(const ReservationEntity& r, std::initializer_list<ReservState> states) {
  return r.state && std::find(states.begin(), states.end(), *r.state) != states.end();
}

// Unpaid WeChat-pay reservations are not watched.
void dropUnpaid(QList<ReservationEntity>& list) {
  // A missing pay flag counts as unpaid. Reservations with another pay type stay in the list, paid
  // or not.
  list.removeIf([](const ReservationEntity& r) { return r.payType == WxhPayType::WX && !r.pay.value_or(false); });
}

// A reservation answer as a list: the records, or an empty list for "nothing found" (200
// without rows, 9004); none for any other failure.
std::optional<QList<ReservationEntity>> reservationsOf(const NetResult<BaseEntity<ReservationEntity>>& r) {
  if (!r.ok()) return std::nullopt;
  const BaseEntity<ReservationEntity>& e = r.value();
  if (e.isSuccess()) return e.items.value_or(QList<ReservationEntity>{});
  // The difference between empty and none matters to reservationNotify(): an empty list replaces
  // the watched one, while after a failure the old list stays and its reminders go on.
  if (e.code == 9004) return QList<ReservationEntity>{};
  return std::nullopt;
}

// The arguments are taken by value because callers pass temporaries and await the task in a later
// statement; a reference to such a url would dangle once the coroutine resumes.
QCoro::Task<std::optional<QList<ReservationEntity>>> fetchReservations(QString url, Json params) {
  RequestArgs args;
  args.params = std::move(params);
  auto fetching = DioUtils::instance().request<ReservationEntity>(Method::post, url, std::move(args));
  const NetResult<BaseEntity<ReservationEntity>> r = co_await fetching;
  co_return reservationsOf(r);
}

bool isMine(const WorkOrderDetailEntity& line, qint64 me) {
  return line.employee && line.employee->id.value_or(0) == me;
}

// Started and not finished lines, latest clock-on first.
QList<WorkOrderDetailEntity> runningLines(const QList<WorkOrderEntity>& orders) {
  // A line runs when its cdate is set and its fdate is absent, 0 or negative.
  QList<WorkOrderDetailEntity> lines;
  for (const WorkOrderEntity& o : orders)
    for (const WorkOrderDetailEntity& l : o.orderDetail.value_or(QList<WorkOrderDetailEntity>{}))
      if (l.cdate.value_or(0) != 0 && !(l.fdate.value_or(0) > 0)) lines << l;
  // The stable sort keeps lines with the same clock-on time in the order of their work orders.
  std::stable_sort(lines.begin(), lines.end(), [](const WorkOrderDetailEntity& a, const WorkOrderDetailEntity& b) {
    return a.cdate.value_or(0) > b.cdate.value_or(0);
  });
  return lines;
}

// Room and bed are joined without a separator, and a part that is missing is left out: room "A3"
// with bed "2" reads "A32".
QString placeOf(const WorkOrderDetailEntity& line) {
  QString s;
  if (line.room) s += line.room->name.value_or(QString());
  if (line.bed) s += line.bed->name.value_or(QString());
  return s;
}

QString serviceNameOf(const WorkOrderDetailEntity& line) {
  return line.service ? line.service->name.value_or(QString()) : QString();
}

QString assignTitleOf(const WorkOrderDetailEntity& line) {
  return line.assignType ? enumTitle(*line.assignType) : QString();
}

QString snOf(const WorkOrderDetailEntity& line) {
  return line.employee ? line.employee->sn.value_or(QString()) : QString();
}

// The built-in WeChat reservation sounds by sound type.
QString wxSound(qint64 type) {
  static const char* const names[] = {"叮叮.mp3", "叮咚.mp3", "噔噔噔蹬蹬.mp3", "欢欣愉悦.mp3", "清脆悦耳.mp3"};
  // Types 1 to 5 pick names[0] to names[4]. Any other number gives an empty path, for which
  // checkNeedTips() plays nothing.
  if (type < 1 || type > 5) return QString();
  return QStringLiteral("audio/wx/") + QString::fromUtf8(names[type - 1]);
}

}  // namespace

// --- refreshing the watched reservations ---

QCoro::Task<> ClientCacheHelper::reservationNotify() {
  if (GlobalInfo::role == RoleEnum::EMPLOYEE) {
    auto employee = reservationNotifyWithEmployee();
    co_await employee;
    co_return;
  }
  if (!isFrontDesk()) co_return;
  const quint64 session = session_;
  // The bound is 03:00 of the current date: at 14:00 a reservation for 02:30 that morning is left
  // out and one for 03:00 is kept.
  const QString from = QDateTime(Clock::now().date(), QTime(3, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  Json params = Json::object();
  const QString criteria =
      QStringLiteral("({alias}.state = 0 or {alias}.state = 1 or {alias}.state = 3 or {alias}.state = 6) and "
                     "({alias}.vdate >= '") + from + QStringLiteral("')");
  params["criteria"] = criteria.toStdString();
  params["page"] = -1;
  params["order"] = R"({"direction":0,"field":"vdate"})";
  auto fetching = fetchReservations(endpoints::kReservationQuerylist.url(), std::move(params));
  const std::optional<QList<ReservationEntity>> answer = co_await fetching;
  // The list of a session that has ended (a logoff, a store switch) is not watched.
  if (!answer || session != session_) co_return;
  auto taking = takeReservations(*answer, session);
  co_await taking;
}

QCoro::Task<> ClientCacheHelper::takeReservations(QList<ReservationEntity> answer, quint64 session) {
  dropUnpaid(answer);
  // A cancellation is news only for a reservation that was watched before, so the first refresh of
  // a session, which starts with an empty list, announces none. The walk stops at the first hit,
  // and one announcement stands for however many were cancelled.
  if (!reservations.isEmpty() && !answer.isEmpty()) {
    bool cancelled = false;
    for (const ReservationEntity& watched : reservations) {
      for (const ReservationEntity& r : answer) {
        if (r.id != watched.id) continue;
        cancelled = isState(r, {ReservState::CANCELED, ReservState::REFUNDED});
        break;
      }
      if (cancelled) break;
    }
    if (cancelled) {
      auto telling = AudioPlayerUtils::getInstance().reportReservationCancel();
      co_await telling;
      if (session != session_) co_return;
    }
  }
  // Removed only now because the comparison above needs them in the answer. Once they are out of
  // the watched list, a later refresh does not announce the same cancellation again.
  answer.removeIf([](const ReservationEntity& r) { return isState(r, {ReservState::CANCELED, ReservState::REFUNDED}); });
  reservations = answer;
  // The next tick runs the check of the new list.
  tipsCount = 6;
  // This call finds the counter at 6, raises it to 7 and returns; the next heartbeat finds 7 and
  // does the real check.
  auto checking = checkNeedTips();
  co_await checking;
}

QCoro::Task<> ClientCacheHelper::reservationNotifyWithEmployee() {
  if (GlobalInfo::role != RoleEnum::EMPLOYEE) co_return;
  const quint64 session = session_;
  auto fetching = fetchReservations(endpoints::kReservationQuerylistbyemployee.url(),
                                    Json{{"page", -1}, {"state", "HANDLED"}});
  std::optional<QList<ReservationEntity>> answer = co_await fetching;
  if (!answer || session != session_) co_return;
  dropUnpaid(*answer);
  const qint64 me = myEmployeeId();
  // Taken once before the loop, so a reservation does not grow too old for the window below while
  // earlier ones are being spoken.
  const qint64 now = Clock::currentMs();
  AudioPlayerUtils& audio = AudioPlayerUtils::getInstance();
  for (const ReservationEntity& r : *answer) {
    const qint64 created = r.cdate.value_or(0);
    // Only records created within the last minute are announced, both ends excluded: with now at
    // 600000, a cdate of 540001 to 599999 passes, while 540000 and 600000 do not.
    if (created < 1 || !(created > now - kMsPerMinute && created < now)) continue;
    if (notifiedReservationIds.contains(r.id.value_or(0))) continue;
    QStringList services;
    // A reservation may hold services of several employees. Only those of this one are read out,
    // and a reservation without any is skipped.
    for (const ReservationDataEntity& d : r.data)
      if (d.employeeId == me) services << d.sname.value_or(QString());
    if (services.isEmpty()) continue;
    auto chime = audio.playPath(kNotice);
    co_await chime;
    auto pause = delay(500);
    co_await pause;
    if (session != session_) co_return;
    auto telling = audio.reportReservationAsk(r.vdate, services.join(QStringLiteral("、")), r.customerCount.value_or(1));
    co_await telling;
    // Noted before the session test, so an announcement that was spoken to its end is remembered
    // even if the session ended meanwhile. One broken off at the pause stays unmarked.
    notifiedReservationIds << r.id.value_or(0);
    if (session != session_) co_return;
  }
}

// --- the reminders ---

QCoro::Task<> ClientCacheHelper::checkNeedTips(bool needSound) {
  // From 0, seven calls raise the counter to 7 and the eighth resets it and does the work, about
  // every 80 seconds with ticks alone. Calls from takeReservations() and updateReservationData()
  // count as well, so the check can come sooner.
  if (tipsCount <= 6) {
    ++tipsCount;
    co_return;
  }
  tipsCount = 0;
  if (reservations.isEmpty()) co_return;
  // The reminders of a session stop at its end; sounds and pauses may outlast it.
  const quint64 session = session_;
  // Reservations may have reached these states on the client since the last refresh. If this
  // empties the list, the code still goes on, so that a reminder dialog left open can be cleared
  // below.
  reservations.removeIf([](const ReservationEntity& r) {
    return isState(r, {ReservState::REFUSE, ReservState::CANCELED, ReservState::REFUNDED});
  });
  const qint64 front = optionInt(ZELKIOption::RESERVATION_REMIND_FORNT);
  const qint64 after = optionInt(ZELKIOption::RESERVATION_REMIND_AFTER);
  const bool sound = SpUtil::get(Prefs::subscribeSound);
  const bool voice = SpUtil::get(Prefs::subscribeVoice);
  const bool popup = SpUtil::get(Prefs::subscribePopup);
  const qint64 now = Clock::currentMs();
  // The list may change while a sound plays.
  const QList<ReservationEntity> watched = reservations;
  AudioPlayerUtils& audio = AudioPlayerUtils::getInstance();

  bool spoken = false;
  if (sound || voice || popup) {
    const qint64 lo = now - after * kMsPerMinute;
    const qint64 hi = now + front * kMsPerMinute;
    QList<ReservationEntity> due;
    for (const ReservationEntity& r : watched) {
      if (!isState(r, {ReservState::NEW, ReservState::HANDLED}) || r.waitRefund.value_or(false)) continue;
      // With 30 minutes before and 10 after, at 14:00 reservations from 13:50 to 14:30 are due,
      // both ends included. With both options 0 the window would shrink to a single millisecond,
      // so the clock minute is compared instead.
      const bool inWindow = lo == hi ? r.vdate / kMsPerMinute == now / kMsPerMinute : r.vdate >= lo && r.vdate <= hi;
      if (inWindow) due << r;
    }
    if (!due.isEmpty()) {
      if (sound && needSound) {
        // The chime is not awaited: the speech starts half a second later even if the sound is
        // still playing.
        runDetached(audio.playPath(kNotice), "notice sound");
        auto pause = delay(500);
        co_await pause;
        if (session != session_) co_return;
      }
      if (voice && needSound) {
        runDetached(audio.reportReservationRemind(due.size()), "reservation reminder");
        spoken = true;
      }
      // The dialog does not depend on needSound, so a silent check after an edit still brings its
      // list up to date.
      if (popup) pushReservationTipDialog(due);
    } else {
      clearReminderDialog(false);
    }
  }

  const qint64 soundType = SpUtil::get(Prefs::wxSubscribeSoundType);
  const bool wxVoice = SpUtil::get(Prefs::wxSubscribeVoice);
  const bool wxPopup = SpUtil::get(Prefs::wxSubscribePopup);
  if (soundType == 0 && !wxVoice && !wxPopup) co_return;
  QList<ReservationEntity> waiting;
  for (const ReservationEntity& r : watched) {
    const bool fromWeChat = r.rs == ReservSrc::WEIXIN || r.rs == ReservSrc::MINIPROGRAM;
    // New reservations from WeChat or the mini program count while their time is still ahead. One
    // waiting for a refund counts whatever its source, state or time; the due list above leaves
    // those out.
    if ((isState(r, {ReservState::NEW}) && r.vdate >= now && fromWeChat) || r.waitRefund.value_or(false)) waiting << r;
  }
  if (waiting.isEmpty()) {
    clearReminderDialog(true);
    co_return;
  }
  if (soundType != 0 && needSound) {
    // The type -1 plays the file named in the preferences. These sounds are awaited, unlike the
    // chime above, so the pause begins after the player has returned.
    if (soundType == -1) {
      const QString file = SpUtil::get(Prefs::wxSubscribeSoundPath);
      if (!file.isEmpty()) {
        auto playing = audio.playVoice(file);
        co_await playing;
      }
    } else if (const QString path = wxSound(soundType); !path.isEmpty()) {
      auto playing = audio.playPath(path);
      co_await playing;
    }
    auto pause = delay(500);
    co_await pause;
    if (session != session_) co_return;
  }
  if (wxVoice && needSound) {
    // The first reminder was started without waiting for its end, so this gap keeps the two
    // announcements from talking over each other.
    if (spoken) {
      auto gap = delay(3000);
      co_await gap;
      if (session != session_) co_return;
    }
    runDetached(audio.reportReservationDeal(waiting.size()), "WeChat reservation reminder");
  }
  if (wxPopup) pushReservationWxDialog(waiting);
}

void ClientCacheHelper::pushReservationTipDialog(const QList<ReservationEntity>& list) {
  pushReminderDialog(list, false);
}

void ClientCacheHelper::pushReservationWxDialog(const QList<ReservationEntity>& list) {
  pushReminderDialog(list, true);
}

void ClientCacheHelper::pushReminderDialog(const QList<ReservationEntity>& list, bool wechat) {
  std::shared_ptr<ReservationPageKey>& key = wechat ? wxTipsDialogKey : tipsDialogKey;
  bool& shown = wechat ? isWxTipsDialogShow : isTipsDialogShow;
  // An open dialog receives the new list in place, so repeated checks do not stack dialogs.
  if (key && key->alive()) {
    key->updateMessage(list);
    return;
  }
  if (!hooks::hasOverlay() || shown || !uiHooks().showReservationDialog) return;
  // Flag and key are both set before the hook runs, so a call that comes in while the dialog is
  // being shown does not open a second one.
  shown = true;
  key = std::make_shared<ReservationPageKey>();
  ReservationEvent event;
  event.title = wechat ? QStringLiteral("微信预约提醒") : QStringLiteral("预约提醒");
  event.reservations = list;
  event.type = wechat ? ReservationEvent::kWxReminder : ReservationEvent::kReminder;
  uiHooks().showReservationDialog(key, event);
}

void ClientCacheHelper::clearReminderDialog(bool wechat) {
  // A copy of the pointer and not a reference as in pushReminderDialog(): the key stays alive
  // through closeDialog() even if closing resets the member.
  std::shared_ptr<ReservationPageKey> key = wechat ? wxTipsDialogKey : tipsDialogKey;
  if (!key || !key->alive()) return;
  key->updateMessage({});
  (wechat ? isWxTipsDialogShow : isTipsDialogShow) = false;
  if (key->isMounted() && key->closeDialog) key->closeDialog();
}

void ClientCacheHelper::updateReservationData(const QList<ReservationEntity>& list) {
  for (const ReservationEntity& r : list) {
    const auto it = std::find_if(reservations.begin(), reservations.end(),
                                 [&r](const ReservationEntity& w) { return w.id == r.id; });
    // An edited reservation that is not being watched is ignored, not added.
    if (it == reservations.end()) continue;
    reservations.erase(it);
    reservations << r;
  }
  // The replacements were appended at the end and an edit may have moved the time, so the order by
  // vdate is restored here.
  std::stable_sort(reservations.begin(), reservations.end(),
                   [](const ReservationEntity& a, const ReservationEntity& b) { return a.vdate < b.vdate; });
  // This call passes through the same counter, so it mostly just counts up; when its turn has
  // come, it updates the dialogs without a sound.
  runDetached(checkNeedTips(false), "reservation reminders");
}

void ClientCacheHelper::updateReservationById(qint64 id, ReservState state, bool delete_) {
  const auto it = std::find_if(reservations.begin(), reservations.end(),
                               [id](const ReservationEntity& w) { return w.id == id; });
  if (it == reservations.end()) return;
  // When deleting, the `state` argument is not used.
  if (delete_) reservations.erase(it);
  else it->state = state;
}

QCoro::Task<> ClientCacheHelper::weChatMessageNotify() {
  AudioPlayerUtils& audio = AudioPlayerUtils::getInstance();
  const quint64 session = session_;
  if (SpUtil::get(Prefs::wxKfSound)) {
    runDetached(audio.playPath(kNotice), "notice sound");
    auto pause = delay(500);
    co_await pause;
    if (session != session_) co_return;
  }
  if (SpUtil::get(Prefs::wxKfVoice)) runDetached(TTSUtils::instance().speak(QStringLiteral("您有新的微信消息")), "message notice");
  // Only a list that is open holds back the next one: closing it, or a refused route,
  // lets the next message open it again.
  if (SpUtil::get(Prefs::wxKfPopup) && !isWxKfPageShow && hooks::hasOverlay()) {
    // Set before the push, so that the close callback has the last word however early it runs.
    isWxKfPageShow = true;
    // The callback compares sessions because release() has already cleared the flag: a page of the
    // old session that closes late must not mark the list of the next one as closed.
    const bool opened = hooks::push(QStringLiteral("/WxKfUserMain"), [this, session] {
      if (session == session_) isWxKfPageShow = false;
    });
    if (!opened) isWxKfPageShow = false;
  }
  auto counting = hooks::load(loaderHooks().queryUnReadKfMessageCount);
  co_await counting;
  if (session != session_) co_return;
  // Published after the unread count has been awaited, so listeners that read it do so after the
  // reload.
  EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
  // The open follower list and conversation load again.
  EventBus::instance().publish(WechatMessageEvent{});
}

QCoro::Task<> ClientCacheHelper::workFinishTips() {
  const bool employee = GlobalInfo::role == RoleEnum::EMPLOYEE;
  if (!employee && !isFrontDesk()) co_return;
  // The reminders of a session stop at its end; loads, sounds and pauses may outlast it.
  const quint64 session = session_;
  // The count goes 1, 2, 3 and the fourth tick refreshes, so the orders are refreshed about every
  // 40 seconds.
  if (workRefreshCount < 3) {
    ++workRefreshCount;
  } else {
    workRefreshCount = 0;
    // For an employee the orders are loaded here and the event follows; for the front desk only
    // the events go out.
    if (employee) {
      auto loading = hooks::load(loaderHooks().getAllOrders);
      co_await loading;
      if (session != session_) co_return;
      EventBus::instance().publish(WorkOrderNotifyEvent{false});
    } else {
      EventBus::instance().publish(WorkOrderNotifyEvent{false});
      EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
    }
  }
  const qint64 minutes = optionInt(ZELKIOption::NOTIFY_BEFORE_EXPIRED);
  // The setting 0 silences all the announcements below, the calls for new orders included, but the
  // refresh above has already taken place.
  if (minutes == 0) co_return;
  const qint64 now = Clock::currentMs();
  const qint64 me = myEmployeeId();
  // A copy, because other code may replace GlobalInfo::orders while the sounds and pauses below
  // suspend this walk.
  const QList<WorkOrderEntity> orders = GlobalInfo::orders;
  AudioPlayerUtils& audio = AudioPlayerUtils::getInstance();

  if (employee) {
    QList<WorkOrderDetailEntity> busy = runningLines(orders);
    busy.removeIf([me](const WorkOrderDetailEntity& l) { return !isMine(l, me); });
    const qint64 call = optionInt(ZELKIOption::EMPLOYEE_CALL_CREATE_ORDER);
    // With 0 a new order is called out in any case, with 1 only while the employee has no running
    // line, and with any other value not at all.
    if (call == 0 || (call == 1 && busy.isEmpty())) {
      for (const WorkOrderEntity& o : orders) {
        const qint64 created = o.cdate.value_or(0);
        if (!(created > 0 && created > now - kMsPerMinute && created < now)) continue;
        if (notifiedOrderIds.contains(o.id.value_or(0))) continue;
        const QList<WorkOrderDetailEntity> lines = o.orderDetail.value_or(QList<WorkOrderDetailEntity>{});
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [me](const WorkOrderDetailEntity& l) { return isMine(l, me); });
        if (line == lines.end()) continue;
        auto chime = audio.playPath(kNotice);
        co_await chime;
        // Marked before the speech, because ticks overlap and the next one could otherwise take up
        // the same order while this one is still speaking.
        notifiedOrderIds << o.id.value_or(0);
        auto pause = delay(500);
        co_await pause;
        if (session != session_) co_return;
        auto telling = audio.reportWorkOrderAsk(placeOf(*line), serviceNameOf(*line), assignTitleOf(*line));
        co_await telling;
        if (session != session_) co_return;
        // One order per tick; another new one gets its turn on a following tick if it is then
        // still less than a minute old.
        break;
      }
    }
  }

  const QList<WorkOrderDetailEntity> running = runningLines(GlobalInfo::mergeOrder(orders));
  for (const WorkOrderDetailEntity& line : running) {
    const qint64 end = line.findTipsEndTime();
    if (end == 0) continue;
    if (employee && !isMine(line, me)) continue;
    const QString item = assignTitleOf(line) + serviceNameOf(line);
    const qint64 remindAt = now + minutes * kMsPerMinute;
    // The window is as wide as the heartbeat period, so the end of a line falls into it at about
    // one tick. With 5 minutes and now at 1000000, ends from 1290000 to 1300000 are announced.
    if (end >= remindAt - 10000 && end <= remindAt) {
      runDetached(audio.playPath(kNotice), "notice sound");
      auto pause = delay(500);
      co_await pause;
      if (session != session_) co_return;
      // A started minute counts as a whole one: 295000 ms left gives 4 + 1 = 5. The time is that
      // of the start of the tick, so speaking about earlier lines does not lower the number.
      auto telling = audio.reportWorkOrderRemind(snOf(line), (end - now) / kMsPerMinute + 1, item);
      co_await telling;
      auto after = delay(500);
      co_await after;
      if (session != session_) co_return;
    } else if (employee && end > now && end < now + 10000) {
      // Less than ten seconds are left, again one tick's width. The lines of other employees were
      // skipped above, so this concerns only the user's own work.
      runDetached(audio.playPath(kNotice), "notice sound");
      auto pause = delay(500);
      co_await pause;
      if (session != session_) co_return;
      auto telling = audio.reportWorkOrderFinish(snOf(line), item);
      co_await telling;
      if (session != session_) co_return;
      EventBus::instance().publish(WorkOrderNotifyEvent{true});
    }
  }
}

}  // namespace tallora
