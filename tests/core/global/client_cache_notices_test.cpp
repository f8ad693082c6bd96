/*
 * Checks what the client cache helper tells the user: reservation refreshes and reminders, WeChat
 * message notices, and spoken work reminders. A refresh fills the watched reservations from the
 * server; every eighth checkNeedTips() call sorts them into a reminder list and a WeChat list,
 * then plays sounds, speaks and opens or updates dialogs. The steps are coroutines with pauses on
 * fake time, so tests start them detached and move the clock to let them go on. The preferences,
 * the store options, the role and the session's life decide which steps happen, and the fakes
 * record the result.
 */
#include "cache_fixture.h"

#include "core/audio/audio_player_utils.h"
#include "core/enums/zelki_option.h"
#include "core/global/reservation_page_key.h"
#include "core/utils/prefs/notice_prefs.h"
#include "core/utils/when_called.h"
#include "platform/prefs/preference_store.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Adds builders for reservations and orders on the fixture's day, 1 May 2024, whose clock starts
// at 14:00.
class NoticesTest : public CacheHelperTest {
 protected:
  // Local wall time of the fixture's day in epoch milliseconds, the unit of the records' time
  // fields.
  static qint64 at(int h, int m, int s = 0) { return QDateTime(QDate(2024, 5, 1), QTime(h, m, s)).toMSecsSinceEpoch(); }

  // The source defaults to TEL, so a reservation belongs to the WeChat cases when a test says so.
  static ReservationEntity reservation(qint64 id, qint64 vdate, ReservState state, ReservSrc rs = ReservSrc::TEL) {
    ReservationEntity r;
    r.id = id;
    r.vdate = vdate;
    r.state = state;
    r.rs = rs;
    return r;
  }

  // A record without an id shows up as 0 instead of being skipped, so list lengths stay
  // comparable.
  static QList<qint64> ids(const QList<ReservationEntity>& list) {
    QList<qint64> out;
    for (const ReservationEntity& r : list) out << r.id.value_or(0);
    return out;
  }

  // Runs the reminder check now (not counting it as a tick).
  void checkNow(bool needSound = true) {
    // The check acts on every eighth call; with the counter at 7 the call below is the eighth. It
    // is detached because the check may pause on fake time, which moves on when the test advances
    // it; waiting for it here would hang.
    ClientCacheHelper::instance().tipsCount = 7;
    runDetached(ClientCacheHelper::instance().checkNeedTips(needSound), "check");
  }

  // The WeChat reminder's sound is not among these: it goes by wxSubscribeSoundType, a number that
  // a test sets itself.
  void allReminderPrefs() {
    for (const Pref<bool>& k : {Prefs::subscribeSound, Prefs::subscribeVoice, Prefs::subscribePopup,
                              Prefs::wxSubscribeVoice, Prefs::wxSubscribePopup})
      SpUtil::set(k, true);
  }

  // A running line of technician 7 ("08"): 点钟足疗, on at `on` for `minutes`.
  static WorkOrderEntity order(qint64 id, qint64 on, qint64 minutes, qint64 employeeId = 7, qint64 created = 0) {
    Json line = {{"id", id * 10},
                 {"cdate", on},
                 {"duration", minutes},
                 {"assignType", "APPOINT"},
                 {"service", {{"id", 3}, {"name", "足疗"}}},
                 {"employee", {{"id", employeeId}, {"sn", "08"}}},
                 {"room", {{"id", 1}, {"name", "A01"}}},
                 {"bed", {{"id", 2}, {"name", "3床"}}}};
    Json o = {{"id", id}, {"orderDetail", Json::array({line})}};
    // Without a creation time the field is left out altogether, not sent as 0.
    if (created) o["cdate"] = created;
    return WorkOrderEntity::fromJson(o);
  }
};

}  // namespace

// --- refreshing the watched reservations ---

TEST_F(NoticesTest, FrontDeskRefreshAsksForTodaysOpenReservations) {
  signIn(RoleEnum::MANAGER);
  server.on(QStringLiteral("api/reservation/querylist.do"), Reply::json(R"({"code":9004,"result":"无数据"})"));
  // Waiting directly is fine here: a refresh waits for the server, not for fake time.
  QCoro::waitFor(ClientCacheHelper::instance().reservationNotify());
  ASSERT_EQ(server.count(), 1);
  const RecordedRequest r = server.last();
  EXPECT_TRUE(r.path.endsWith("api/reservation/querylist.do"));
  EXPECT_EQ(r.field("criteria"),
            "({alias}.state = 0 or {alias}.state = 1 or {alias}.state = 3 or {alias}.state = 6) and "
            "({alias}.vdate >= '2024-05-01 03:00:00')");
  // Page -1 is also what the list loaders send.
  EXPECT_EQ(r.field("page"), "-1");
  // Compared as parsed JSON, so spacing and the order of the keys do not matter.
  EXPECT_EQ(Json::parse(r.field("order").toStdString()), Json::parse(R"({"direction":0,"field":"vdate"})"));

  // A technician asks for their own confirmed reservations; an accountant asks nothing.
  signIn(RoleEnum::EMPLOYEE);
  QCoro::waitFor(ClientCacheHelper::instance().reservationNotify());
  ASSERT_EQ(server.count(), 2);
  EXPECT_TRUE(server.last().path.endsWith("api/reservation/querylistbyemployee.do"));
  // The pairs are compared in order: the call's own fields first, then token and storeid.
  EXPECT_EQ(server.last().textFields(), (QList<QPair<QString, QString>>{
                                            {"page", "-1"}, {"state", "HANDLED"}, {"token", "tk"}, {"storeid", "2"}}));
  signIn(RoleEnum::ACCOUNTING);
  QCoro::waitFor(ClientCacheHelper::instance().reservationNotify());
  // Gives a wrongly sent request time to arrive before the count is read.
  drainEvents();
  EXPECT_EQ(server.count(), 2);
}

TEST_F(NoticesTest, RefreshKeepsOpenPaidReservationsAndAnnouncesOneCancellation) {
  signIn(RoleEnum::CASHIER);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  // Reservations 1 and 2 are watched and come back closed, yet one sentence is spoken for the
  // refresh.
  h.reservations = {reservation(1, at(15, 0), ReservState::NEW), reservation(2, at(16, 0), ReservState::NEW)};
  server.on(QStringLiteral("api/reservation/querylist.do"), Reply::json(R"({"code":200,"result":"ok","items":[
      {"id":1,"vdate":1,"state":"CANCELED"},
      {"id":2,"vdate":2,"state":"REFUNDED"},
      {"id":3,"vdate":3,"state":"NEW","payType":"WX","pay":false},
      {"id":4,"vdate":4,"state":"NEW","payType":"WX","pay":true},
      {"id":5,"vdate":5,"state":"HANDLED"}]})"));
  QCoro::waitFor(h.reservationNotify());
  EXPECT_EQ(tts.spoken, QStringList{"您有一条微信预约被用户取消"});
  // 3 is dropped because it is to be paid by WeChat and is not paid; 4 is paid, and 5 has no
  // payment type.
  EXPECT_EQ(ids(h.reservations), (QList<qint64>{4, 5}));
  // The reminder check of the new list waits for the next tick.
  EXPECT_EQ(h.tipsCount, 7);
}

TEST_F(NoticesTest, EmptyAnswerClearsTheWatchedListAndFailuresKeepIt) {
  signIn(RoleEnum::BOSS);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  // Code 9004 and an empty list both say that nothing is open, so the list is emptied. An error or
  // a broken connection says nothing about the reservations, so the old ones go on being watched.
  struct Case {
    const char* name;
    Reply reply;
    bool cleared;
  } cases[] = {
      {"9004", Reply::json(R"({"code":9004,"result":"无数据"})"), true},
      {"no rows", Reply::json(R"({"code":200,"result":"ok","items":[]})"), true},
      {"server error", Reply::json(R"({"code":500,"result":"忙"})"), false},
      {"no answer", Reply::close(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled again for each case, as the earlier ones may have emptied it.
    h.reservations = {reservation(1, at(15, 0), ReservState::NEW)};
    server.on(QStringLiteral("api/reservation/querylist.do"), c.reply);
    QCoro::waitFor(h.reservationNotify());
    EXPECT_EQ(h.reservations.isEmpty(), c.cleared);
  }
  // Refreshes run in the background, so a failure is not shown to the user.
  EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(NoticesTest, TechnicianHearsEachNewReservationOnce) {
  signIn(RoleEnum::EMPLOYEE, 7);
  const qint64 now = Clock::currentMs();
  // Only row 1 qualifies: it is 30 seconds old and has lines for employee 7. Row 2 is already 60
  // seconds old, row 3 is for employee 8, row 4 has no creation time, and row 5 is to be paid by
  // WeChat without being marked as paid.
  server.on(QStringLiteral("api/reservation/querylistbyemployee.do"),
            Reply::json(QStringLiteral(R"({"code":200,"result":"ok","items":[
      {"id":1,"cdate":%1,"vdate":%2,"customerCount":2,"data":[{"employeeId":7,"sname":"足疗"},{"employeeId":8,"sname":"推拿"},{"employeeId":7,"sname":"修脚"}]},
      {"id":2,"cdate":%3,"vdate":%2,"data":[{"employeeId":7,"sname":"足疗"}]},
      {"id":3,"cdate":%1,"vdate":%2,"data":[{"employeeId":8,"sname":"足疗"}]},
      {"id":4,"vdate":%2,"data":[{"employeeId":7,"sname":"足疗"}]},
      {"id":5,"cdate":%1,"vdate":%2,"payType":"WX","data":[{"employeeId":7,"sname":"足疗"}]}]})")
                            .arg(now - 30000)
                            .arg(at(14, 30))
                            .arg(now - 60000)
                            .toUtf8()));
  // The task is kept, not waited for: after the sound it pauses 500 ms on fake time, and a
  // blocking wait would keep the test from advancing it.
  QCoro::Task<> first = ClientCacheHelper::instance().reservationNotifyWithEmployee();
  ASSERT_TRUE(waitFor([&] { return !audio.played.isEmpty(); }));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
  EXPECT_TRUE(tts.spoken.isEmpty());
  time.advance(500);
  ASSERT_TRUE(first.isReady());
  // The services are those of employee 7 alone; 推拿 belongs to employee 8 and is left out.
  EXPECT_EQ(tts.spoken, QStringList{"您有一个新预约，14:30，到店2人，服务项目：足疗、修脚"});
  EXPECT_EQ(ClientCacheHelper::instance().notifiedReservationIds, QList<qint64>{1});
  // The same answer again: id 1 is remembered, so nothing is announced. With no sound there is no
  // pause either, and a direct wait returns.
  QCoro::waitFor(ClientCacheHelper::instance().reservationNotifyWithEmployee());
  EXPECT_EQ(tts.spoken.size(), 1);
}

TEST_F(NoticesTest, WorkOfAnEndedSessionStopsWhereItWaited) {
  ClientCacheHelper& h = ClientCacheHelper::instance();
  // Ends the session and signs in the same kind of user with the same token, so the values alone
  // do not show that the session has changed.
  auto newSession = [this] {
    GlobalInfo::clearData();
    signIn(RoleEnum::MANAGER);
    SpUtilHelper::setToken(QStringLiteral("tk"));
  };

  // A logoff within the pause after login: only the next login's notice asks the server.
  signIn(RoleEnum::MANAGER);
  server.on(QStringLiteral("api/reservation/querylist.do"), Reply::json(R"({"code":9004,"result":"无数据"})"));
  h.init();
  time.advance(1000);
  newSession();
  h.init();
  // The first login's pause would have ended 2 seconds into this stretch, the second one's ends at
  // its close. One request means the first was dropped.
  time.advance(3000);
  ASSERT_TRUE(settleStoreRequests());
  EXPECT_EQ(requestsTo("api/reservation/querylist.do").size(), 1);
  h.release();

  // The reservations of the store the user left are not watched in the next session.
  newSession();
  server.on(QStringLiteral("api/reservation/querylist.do"),
            Reply::json(R"({"code":200,"result":"ok","items":[{"id":1,"vdate":1,"state":"NEW"}]})").delayed(100));
  // The server has answered earlier requests in this test, so the next one is counted from here.
  const int before = server.count();
  runDetached(h.reservationNotify(), "notice");
  // The session must end while the request is out. Ending it earlier would test a refresh that had
  // not asked yet.
  ASSERT_TRUE(server.waitForRequests(before + 1));
  newSession();
  ASSERT_TRUE(settleStoreRequests());
  drainEvents();
  EXPECT_TRUE(h.reservations.isEmpty());
  // The counter stays at 0, not 7: the late answer does not prepare a check for the new session
  // either.
  EXPECT_EQ(h.tipsCount, 0);

  // A reminder that was waiting behind its sound shows nothing after the logoff.
  SpUtil::set(Prefs::subscribeSound, true);
  SpUtil::set(Prefs::subscribeVoice, true);
  SpUtil::set(Prefs::subscribePopup, true);
  h.reservations = {reservation(1, at(14, 10), ReservState::NEW)};
  // Plays the sound at once and then pauses 500 ms; voice and dialog would come after that.
  checkNow();
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
  newSession();
  time.advance(500);
  // Still the one sound from before the logoff: the check woke up and stopped.
  EXPECT_EQ(audio.played.size(), 1);
  EXPECT_TRUE(ui.reservationDialogs.isEmpty());
}

// --- reminders ---

TEST_F(NoticesTest, ReminderWindowAndWeChatList) {
  signIn(RoleEnum::MANAGER);
  SpUtil::set(Prefs::subscribePopup, true);
  SpUtil::set(Prefs::wxSubscribePopup, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  ReservationEntity refunding = reservation(5, at(14, 0), ReservState::HANDLED);
  // A pending refund moves this one out of the ordinary reminders and into the WeChat list,
  // although it came in by telephone.
  refunding.waitRefund = true;
  const qint64 yesterday20 = at(20, 0) - 24 * 3600 * 1000LL;
  // At 14:00 the reminder window runs from 13:30 to 14:30, both ends included: 1 and 3 are on its
  // edges, and 2 is a minute too late. The WeChat list takes 5 for its refund and 7, which is new
  // and still ahead. It leaves out 3 and 6, whose times have passed, and 8, which came by
  // telephone.
  h.reservations = {reservation(1, at(14, 30), ReservState::HANDLED),
                    reservation(2, at(14, 31), ReservState::NEW),
                    reservation(3, at(13, 30), ReservState::NEW, ReservSrc::WEIXIN),
                    reservation(4, at(14, 10), ReservState::FINISHED),
                    refunding,
                    reservation(6, yesterday20, ReservState::NEW, ReservSrc::MINIPROGRAM),
                    reservation(7, at(15, 0), ReservState::NEW, ReservSrc::MINIPROGRAM),
                    reservation(8, at(15, 0), ReservState::NEW, ReservSrc::TEL),
                    reservation(9, at(14, 5), ReservState::REFUSE)};
  checkNow();
  ASSERT_EQ(ui.reservationDialogs.size(), 2);
  EXPECT_EQ(ui.reservationDialogs[0]->event.title, QStringLiteral("预约提醒"));
  EXPECT_EQ(ui.reservationDialogs[0]->event.type, ReservationEvent::kReminder);
  EXPECT_EQ(ids(*ui.reservationDialogs[0]->event.reservations), (QList<qint64>{1, 3}));
  EXPECT_EQ(ui.reservationDialogs[1]->event.title, QStringLiteral("微信预约提醒"));
  EXPECT_EQ(ui.reservationDialogs[1]->event.type, ReservationEvent::kWxReminder);
  EXPECT_EQ(ids(*ui.reservationDialogs[1]->event.reservations), (QList<qint64>{5, 7}));
  EXPECT_FALSE(ids(h.reservations).contains(9));  // refused ones are dropped

  // With both options 0 only the current minute is due.
  setStoreOption(ZELKIOption::RESERVATION_REMIND_FORNT, QStringLiteral("0"));
  setStoreOption(ZELKIOption::RESERVATION_REMIND_AFTER, QStringLiteral("0"));
  // The window goes by whole minutes: 14:00:59 still counts as 14:00, while 13:59:59 and 14:01
  // belong to other minutes.
  h.reservations = {reservation(1, at(14, 0, 59), ReservState::NEW), reservation(2, at(14, 1), ReservState::NEW),
                    reservation(3, at(13, 59, 59), ReservState::NEW)};
  checkNow();
  // The dialog is still open from the first check, so the new list reaches it as an update and no
  // second dialog opens.
  ASSERT_EQ(ui.reservationDialogs[0]->updates.size(), 1);
  EXPECT_EQ(ids(ui.reservationDialogs[0]->updates[0]), QList<qint64>{1});
}

TEST_F(NoticesTest, SoundsAndVoiceOfTheReminders) {
  signIn(RoleEnum::CASHIER);
  allReminderPrefs();
  SpUtil::set(Prefs::wxSubscribeSoundType, 2);
  // The voice settings are held by the player object, so a changed preference counts after this
  // reload. The fixture puts the earlier settings back.
  AudioPlayerUtils::getInstance().initReportType();
  // New, from WeChat and due at 14:10, so this one reservation is in both lists and sets off both
  // chains of sounds.
  ClientCacheHelper::instance().reservations = {reservation(1, at(14, 10), ReservState::NEW, ReservSrc::WEIXIN)};
  checkNow();
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
  // From the start of the check: the notification at 0 ms, the spoken count and the WeChat sound
  // at 500 ms, and the spoken WeChat count at 4000 ms, which is 500 ms for the WeChat sound and
  // then the 3 seconds.
  time.advance(500);
  EXPECT_EQ(audio.played, (QStringList{"asset:audio/notification.wav",
                                       "sequence:audio/tinkle.wav|audio/女声/您有.wav|audio/女声/1.wav|audio/女声/条预约提醒.wav",
                                       "asset:audio/wx/叮咚.mp3"}));
  time.advance(500);
  // The WeChat count waits 3 s behind the spoken reminder.
  time.advance(2999);
  EXPECT_EQ(audio.played.size(), 3);
  time.advance(1);
  EXPECT_EQ(audio.played.last(),
            "sequence:audio/tinkle.wav|audio/女声/您有.wav|audio/女声/1.wav|audio/女声/条微信预约还未处理.wav");
  EXPECT_EQ(ui.reservationDialogs.size(), 2);

  // Without sound (an edit on a reminder page) only the dialogs follow; an own sound file
  // with an empty path plays nothing and still pauses.
  audio.played.clear();
  SpUtil::set(Prefs::wxSubscribeSoundType, -1);
  // Without sound there are no pauses, so both dialogs have their update when the call returns,
  // with no time passed.
  checkNow(false);
  EXPECT_TRUE(audio.played.isEmpty());
  EXPECT_EQ(ui.reservationDialogs[0]->updates.size(), 1);
  EXPECT_EQ(ui.reservationDialogs[1]->updates.size(), 1);
  checkNow();
  time.advance(500);
  // The notification and the spoken count; the WeChat sound that was third before is missing.
  EXPECT_EQ(audio.played.size(), 2);
  time.advance(499);
  EXPECT_EQ(audio.played.size(), 2);
  time.advance(5000);  // the check's last pause ends: nothing of it is left waiting
}

TEST_F(NoticesTest, TheCheckRunsOnEveryEighthCall) {
  signIn(RoleEnum::MANAGER);
  SpUtil::set(Prefs::subscribePopup, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  h.reservations = {reservation(1, at(14, 10), ReservState::NEW)};
  h.tipsCount = 0;
  // Seven calls only count up. The eighth acts and sets the counter back to 0, so reminders are
  // checked once in eight calls.
  for (int i = 0; i < 7; ++i) runDetached(h.checkNeedTips(), "check");
  EXPECT_TRUE(ui.reservationDialogs.isEmpty());
  runDetached(h.checkNeedTips(), "check");
  EXPECT_EQ(ui.reservationDialogs.size(), 1);
  EXPECT_EQ(h.tipsCount, 0);
}

TEST_F(NoticesTest, ReminderDialogIsSingleAndClosesWhenNothingIsDue) {
  signIn(RoleEnum::MANAGER);
  SpUtil::set(Prefs::subscribePopup, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  h.reservations = {reservation(1, at(14, 10), ReservState::NEW)};
  checkNow();
  // The second check finds the dialog open and hands it the list, which is the single update
  // counted below.
  checkNow();
  ASSERT_EQ(ui.reservationDialogs.size(), 1);
  EXPECT_TRUE(h.isTipsDialogShow);
  EXPECT_EQ(ui.reservationDialogs[0]->updates.size(), 1);

  // An empty watched list stops before the dialogs: the dialog keeps its list.
  h.reservations.clear();
  checkNow();
  EXPECT_FALSE(ui.reservationDialogs[0]->closed);

  // Now there is something to watch but nothing due at 14:00. Unlike the empty list above, this
  // reaches the dialog: it gets an empty list and closes.
  h.reservations = {reservation(1, at(18, 0), ReservState::NEW)};
  checkNow();
  EXPECT_TRUE(ui.reservationDialogs[0]->closed);
  EXPECT_TRUE(ui.reservationDialogs[0]->updates.last().isEmpty());
  EXPECT_FALSE(h.isTipsDialogShow);

  // The page closed by the user resets the flag; until then no second dialog opens.
  h.reservations = {reservation(1, at(14, 10), ReservState::NEW)};
  // Sets up a dialog that is known by its flag alone. The flag by itself keeps a second one from
  // opening, so whoever closes the page has to reset it.
  h.tipsDialogKey.reset();
  h.isTipsDialogShow = true;
  checkNow();
  EXPECT_EQ(ui.reservationDialogs.size(), 1);
  h.isTipsDialogShow = false;
  checkNow();
  EXPECT_EQ(ui.reservationDialogs.size(), 2);

  // Without a navigator nothing is shown.
  ui.overlay = false;
  // Cuts the link to the dialog still recorded as open, so that the check has to open a new one
  // and meets the missing navigator.
  ui.reservationDialogs.last()->key->unbind();
  h.isTipsDialogShow = false;
  checkNow();
  EXPECT_EQ(ui.reservationDialogs.size(), 2);
}

TEST_F(NoticesTest, PagesUpdateTheWatchedReservations) {
  signIn(RoleEnum::MANAGER);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  h.reservations = {reservation(1, at(15, 0), ReservState::NEW), reservation(2, at(16, 0), ReservState::NEW),
                    reservation(3, at(17, 0), ReservState::NEW)};
  // 2 is replaced and moves to the front, because the list is kept in order of time and 14:00 is
  // now the earliest. 9 is not watched and is not added.
  h.updateReservationData({reservation(2, at(14, 0), ReservState::HANDLED), reservation(9, at(14, 0), ReservState::NEW)});
  EXPECT_EQ(ids(h.reservations), (QList<qint64>{2, 1, 3}));
  EXPECT_EQ(h.reservations[0].state, ReservState::HANDLED);

  // Without the third argument the entry stays in the list with its new state; with true it is
  // removed. An id that is not watched changes nothing.
  h.updateReservationById(3, ReservState::REFUSE);
  EXPECT_EQ(h.reservations[2].state, ReservState::REFUSE);
  h.updateReservationById(1, ReservState::FINISHED, true);
  EXPECT_EQ(ids(h.reservations), (QList<qint64>{2, 3}));
  h.updateReservationById(42, ReservState::FINISHED, true);
  EXPECT_EQ(h.reservations.size(), 2);
  // A reservation record that changes its state updates the watched copy.
  ReservationEntity edited = reservation(2, at(14, 0), ReservState::HANDLED);
  edited.updateState(ReservState::CANCELED);
  EXPECT_EQ(h.reservations[0].state, ReservState::CANCELED);
  // The next check drops the refused and cancelled ones.
  checkNow();
  EXPECT_TRUE(h.reservations.isEmpty());
}

// --- WeChat messages ---

TEST_F(NoticesTest, WeChatMessageSoundsSpeaksAndOpensTheListOnce) {
  signIn(RoleEnum::BOSS);

  // The three switches are independent: sound at once, then voice and the message list after the
  // 500 ms pause behind the sound.
  for (const Pref<bool>& k : {Prefs::wxKfSound, Prefs::wxKfVoice, Prefs::wxKfPopup}) SpUtil::set(k, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  // Registers the codes for the signed-in role; without it the bit below would find no callback.
  h.listen();
  h.onDataChange(0x20000000);
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
  EXPECT_TRUE(tts.spoken.isEmpty());
  time.advance(500);
  EXPECT_EQ(tts.spoken, QStringList{"您有新的微信消息"});
  EXPECT_EQ(ui.pushes, QStringList{"/WxKfUserMain"});
  EXPECT_TRUE(h.isWxKfPageShow);
  ASSERT_TRUE(waitFor([&] { return events.size() >= 2; }));
  EXPECT_TRUE(loads.contains("queryUnReadKfMessageCount"));
  // After the count: the boss menu redraws, then the open list and conversation load again.
  ASSERT_GE(events.size(), 2);
  EXPECT_EQ(std::any_cast<OperationType>(events[events.size() - 2]), OperationType::REFRESH_MAIN_BOSS_BODY);
  EXPECT_TRUE(std::any_cast<WechatMessageEvent>(&events.last()));

  // The list is open, so this message does not push it again.
  runDetached(h.weChatMessageNotify(), "again");
  time.advance(500);
  EXPECT_EQ(ui.pushes.size(), 1);

  // Once the list has closed, the next message opens it again.
  ASSERT_EQ(ui.pushClosers.size(), 1);
  // Plays the user closing the list, which clears the flag that held back further pushes.
  ui.pushClosers[0]();
  EXPECT_FALSE(h.isWxKfPageShow);
  runDetached(h.weChatMessageNotify(), "after closing");
  time.advance(500);
  EXPECT_EQ(ui.pushes.size(), 2);
}

TEST_F(NoticesTest, ARefusedMessageListAndALogoffLetTheNextMessageOpenIt) {
  signIn(RoleEnum::CASHIER);
  // With the popup alone switched on there is no sound and so no pause, and each detached call
  // below has finished when it returns.
  SpUtil::set(Prefs::wxKfPopup, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  ui.pushOpens = false;  // the route said 无此权限
  runDetached(h.weChatMessageNotify(), "refused");
  EXPECT_EQ(ui.pushes.size(), 1);
  // The push was tried and refused. If the flag stayed set, later messages would take the list for
  // open and not show it.
  EXPECT_FALSE(h.isWxKfPageShow);

  ui.pushOpens = true;
  runDetached(h.weChatMessageNotify(), "opened");
  EXPECT_TRUE(h.isWxKfPageShow);
  GlobalInfo::clearData();  // logoff
  EXPECT_FALSE(h.isWxKfPageShow);
  // The list of the old session closing afterwards changes nothing of the new one.
  signIn(RoleEnum::CASHIER);
  runDetached(h.weChatMessageNotify(), "next session");
  EXPECT_EQ(ui.pushes.size(), 3);
  EXPECT_TRUE(h.isWxKfPageShow);
  // Index 1 is the list opened before the logoff; 0 was the refused one and 2 is the current one.
  // Its late closing must not clear the flag that now belongs to the new session's list.
  ui.pushClosers[1]();
  EXPECT_TRUE(h.isWxKfPageShow);
}

TEST_F(NoticesTest, AMissedMessageListDoesNotHoldBackTheNextOne) {
  signIn(RoleEnum::BOSS);
  SpUtil::set(Prefs::wxKfPopup, true);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  ui.overlay = false;
  runDetached(h.weChatMessageNotify(), "missed");
  EXPECT_TRUE(ui.pushes.isEmpty());
  // Nothing was pushed, so nothing would ever close and reset the flag; it must not be set in the
  // first place.
  EXPECT_FALSE(h.isWxKfPageShow);
  ui.overlay = true;
  runDetached(h.weChatMessageNotify(), "next");
  EXPECT_EQ(ui.pushes, QStringList{"/WxKfUserMain"});
}

// --- work reminders ---

TEST_F(NoticesTest, RunningServiceIsRemindedOnceBeforeItsEnd) {
  setStoreOption(ZELKIOption::NOTIFY_BEFORE_EXPIRED, QStringLiteral("5"));
  signIn(RoleEnum::MANAGER);
  // Started at 14:00 for 60 minutes, so it ends at 15:00.
  GlobalInfo::orders = {order(1, at(14, 0), 60)};
  // Ticks at 14:54:55, 14:55:05 and 14:55:15.
  for (const auto& [tick, spoken] : {std::pair{at(14, 54, 55), 0}, std::pair{at(14, 55, 5), 1}, std::pair{at(14, 55, 15), 1}}) {
    time.set(QDateTime::fromMSecsSinceEpoch(tick));
    runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
    // Covers the 500 ms pause between the sound and the spoken text.
    time.advance(1000);
    EXPECT_EQ(tts.spoken.size(), spoken) << QDateTime::fromMSecsSinceEpoch(tick).toString().toStdString();
  }
  EXPECT_EQ(tts.spoken, QStringList{"08号的点钟足疗还剩5分钟"});
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
  // At exactly five minutes before the end the tick says six.
  time.set(QDateTime::fromMSecsSinceEpoch(at(14, 55)));
  runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
  time.advance(1000);
  EXPECT_EQ(tts.spoken.last(), "08号的点钟足疗还剩6分钟");
}

TEST_F(NoticesTest, TechnicianHearsOwnLinesAndTheFinish) {
  setStoreOption(ZELKIOption::NOTIFY_BEFORE_EXPIRED, QStringLiteral("5"));
  signIn(RoleEnum::EMPLOYEE, 7);
  // Both lines have five minutes left at the same moment; the second belongs to employee 9 and
  // stays silent for employee 7.
  GlobalInfo::orders = {order(1, at(14, 0), 60), order(2, at(14, 0), 60, 9)};
  time.set(QDateTime::fromMSecsSinceEpoch(at(14, 55, 5)));
  runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
  time.advance(1000);
  EXPECT_EQ(tts.spoken, QStringList{"08号的点钟足疗还剩5分钟"});

  for (qint64 tick : {at(14, 59, 50), at(14, 59, 55), at(15, 0)}) {
    events.clear();
    time.set(QDateTime::fromMSecsSinceEpoch(tick));
    runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
    time.advance(1000);
    drainEvents();
  }
  // Leaves out the five-minute reminder from above. Three ticks around the end give one finish
  // message between them.
  EXPECT_EQ(tts.spoken.mid(1), QStringList{"08号的点钟足疗已完成"});
}

TEST_F(NoticesTest, NoMinutesNoRemindersButTheRefreshGoesOn) {
  signIn(RoleEnum::MANAGER);
  GlobalInfo::orders = {order(1, at(14, 0), 60)};
  // A moment at which the same order is announced when the option is set to 5; here the option is
  // not set.
  time.set(QDateTime::fromMSecsSinceEpoch(at(14, 55, 5)));
  // The refresh counter starts at 0 and the fourth call publishes, so four calls give one refresh.
  for (int i = 0; i < 4; ++i) runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
  time.advance(1000);
  drainEvents();
  EXPECT_TRUE(tts.spoken.isEmpty());
  EXPECT_EQ(eventsOf<WorkOrderNotifyEvent>().size(), 1);
  EXPECT_EQ(eventsOf<WorkQueueEvent>().size(), 1);

  // A technician's refresh reloads the orders; an accountant gets nothing at all.
  signIn(RoleEnum::EMPLOYEE);
  // At 3 the next call is the fourth and refreshes.
  ClientCacheHelper::instance().workRefreshCount = 3;
  runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
  EXPECT_TRUE(loads.contains("getAllOrders"));
  signIn(RoleEnum::ACCOUNTING);
  // Sets the minutes, so that the silence below is due to the role and not to a missing option.
  setStoreOption(ZELKIOption::NOTIFY_BEFORE_EXPIRED, QStringLiteral("5"));
  ClientCacheHelper::instance().workRefreshCount = 3;
  events.clear();
  runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
  time.advance(1000);
  drainEvents();
  // The counter has not moved: for an accountant the call stops before it counts.
  EXPECT_EQ(ClientCacheHelper::instance().workRefreshCount, 3);
  EXPECT_TRUE(tts.spoken.isEmpty());
}

TEST_F(NoticesTest, NewOrderCallDependsOnTheTechniciansRunningService) {
  setStoreOption(ZELKIOption::NOTIFY_BEFORE_EXPIRED, QStringLiteral("5"));
  signIn(RoleEnum::EMPLOYEE, 7);
  const qint64 now = Clock::currentMs();
  struct Case {
    const char* option;
    bool busy;
    bool called;
  } cases[] = {{"0", true, true}, {"1", true, false}, {"1", false, true}, {"2", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.option << (c.busy ? " busy" : " free"));
    setStoreOption(ZELKIOption::EMPLOYEE_CALL_CREATE_ORDER, QString::fromLatin1(c.option));
    // Order 5 has the same id in each case, so one that was announced would count as known in the
    // next.
    ClientCacheHelper::instance().notifiedOrderIds.clear();
    tts.spoken.clear();
    WorkOrderEntity fresh = order(5, 0, 60, 7, now - 20000);  // not started yet
    GlobalInfo::orders = {fresh};
    // Started 10 minutes ago for 60, so it is running but far from its end, and no end reminder
    // mixes with the call.
    if (c.busy) GlobalInfo::orders << order(6, now - 10 * 60000, 60);
    runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
    time.advance(1000);
    // The place is the room and bed names joined: A01 and 3床 read as A013床.
    EXPECT_EQ(tts.spoken, c.called ? QStringList{"您有一个新工单，请到A013床开始点钟足疗"} : QStringList{});
    EXPECT_EQ(ClientCacheHelper::instance().notifiedOrderIds, c.called ? QList<qint64>{5} : QList<qint64>{});
  }
  // Announced once only.
  setStoreOption(ZELKIOption::EMPLOYEE_CALL_CREATE_ORDER, QStringLiteral("0"));
  // The last case left no announced id and no speech behind. The first run therefore announces
  // order 5, and the second finds its id in the list.
  for (int i = 0; i < 2; ++i) {
    runDetached(ClientCacheHelper::instance().workFinishTips(), "work");
    time.advance(1000);
  }
  EXPECT_EQ(tts.spoken.size(), 1);
}

TEST_F(NoticesTest, ReservationNoticeRunsThreeSecondsAfterLoginUnlessTheSessionEndsFirst) {
  signIn(RoleEnum::MANAGER);
  server.on(QStringLiteral("api/reservation/querylist.do"), Reply::json(R"({"code":9004,"result":"无数据"})"));
  ClientCacheHelper::instance().init();
  // One millisecond short of the 3-second pause after login.
  time.advance(2999);
  drainEvents();
  EXPECT_EQ(requestsTo("api/reservation/querylist.do").size(), 0);
  time.advance(1);
  ASSERT_TRUE(waitFor([&] { return requestsTo("api/reservation/querylist.do").size() == 1; }));
  // The empty answer is taken in.
  EXPECT_TRUE(waitFor([&] { return ClientCacheHelper::instance().tipsCount == 7; }));

  // A logoff within the pause: that session's notice never comes, the next login has its own.
  ClientCacheHelper::instance().release();
  ClientCacheHelper::instance().init();
  time.advance(1000);
  ClientCacheHelper::instance().release();
  // Well past the end of the dropped pause; the count below still shows the first login's request
  // alone.
  time.advance(5000);
  drainEvents();
  EXPECT_EQ(requestsTo("api/reservation/querylist.do").size(), 1);
  EXPECT_FALSE(ClientCacheHelper::instance().firstNoticeTimer.has_value());
}
