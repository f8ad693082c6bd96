/*
 * Drives the client cache helper with change bits, given directly or through heartbeat answers,
 * and checks which list loaders, events and forced exits follow. The bits that count depend on the
 * role: listen() registers the codes for GlobalInfo::role, and onDataChange() runs the callbacks
 * whose codes are set. The later tests follow the heartbeat through its life: its period, a
 * repeated login, a 9000 answer, answers that outlive their session, and release. Time is fake, so
 * a tick happens when a test moves the clock, while answers from the local server arrive in real
 * time and have to be waited for.
 */
#include "cache_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

using ChangeBitsTest = CacheHelperTest;

// Registers the role's codes without the heartbeat.
void listenAs(RoleEnum role) {
  // The role has to be in place before listen(), which picks the codes by it.
  GlobalInfo::role = role;
  ClientCacheHelper::instance().listen();
}

// The callbacks are a list of pairs, code first, so this shows the order of registration as well
// as the set of codes.
QList<qint64> registeredCodes() {
  QList<qint64> out;
  for (const auto& e : ClientCacheHelper::instance().syncCallbacks) out << e.first;
  return out;
}

}  // namespace

TEST_F(ChangeBitsTest, CodesAreRegisteredPerRoleInOrder) {
  signIn(RoleEnum::MANAGER);
  listenAs(RoleEnum::MANAGER);
  EXPECT_EQ(registeredCodes(),
            (QList<qint64>{0x400000, 0x1000, 0x4000, 0x80, 0x4, 0x10000, 0x10, 0x20, 0x40, 0x100, 0x400, 0x800,
                           0x2000, 0x100000, 0x200, 0x8000000, 0x200000, 0x1000000, 0x10000000, 0x20000000,
                           0x40000000}));
  // Registering again replaces the manager's 21 codes instead of adding to them: five are left.
  listenAs(RoleEnum::EMPLOYEE);
  // 0x8000200 is a single entry covering the two work order bits 0x8000000 and 0x200, which are
  // separate entries for a manager.
  EXPECT_EQ(registeredCodes(), (QList<qint64>{0x400000, 0x1000, 0x2000, 0x8000200, 0x40000000}));
}

TEST_F(ChangeBitsTest, EachBitStartsItsReloads) {
  struct Case {
    RoleEnum role;
    qint64 cn;
    QStringList loads;
  } cases[] = {
      {RoleEnum::CASHIER, 0x2000, {"queryServiceStoreList", "queryGoodsList"}},
      {RoleEnum::EMPLOYEE, 0x2000, {"queryServiceStoreList"}},
      {RoleEnum::MANAGER, 0x80, {"queryServiceAllList", "queryStoreAllPrices"}},
      {RoleEnum::MANAGER, 0x800, {"queryCustomerCardsData", "queryStoreAllPrices"}},
      {RoleEnum::BOSS, 0x401000, {"queryBossOptions", "queryOptions"}},
      {RoleEnum::EMPLOYEE, 0x401000, {"queryBossOptions", "queryOptions"}},
      {RoleEnum::EMPLOYEE, 0x10000 | 0x4 | 0x100, {}},
      {RoleEnum::CASHIER, 0x10000 | 0x4 | 0x100 | 0x10 | 0x40 | 0x400 | 0x1000000 | 0x10000000,
       {"queryRoomList", "queryGoodsAllList", "queryStoreChargeActivity", "queryPaymentList", "getTitleData",
        "queryStoreList", "queryStoreSettlePrices", "queryDiscountList"}},
  };
  // The expected loads are in the order of registration, not of bit value: for 0x401000 the boss
  // options come first, as 0x400000 is registered ahead of 0x1000. The employee row with 0x10000,
  // 0x4 and 0x100 expects nothing because those codes are not registered for that role.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << enumName(c.role) << " cn=0x" << std::hex << c.cn);
    signIn(c.role);
    listenAs(c.role);
    // The loaders append to one list. With postLoads off they finish without a request, so the
    // list is complete as soon as onDataChange() returns and no waiting is needed.
    loads.clear();
    ClientCacheHelper::instance().onDataChange(c.cn);
    EXPECT_EQ(loads, c.loads);
  }
}

TEST_F(ChangeBitsTest, HeartbeatAnswerBitsPostTheReloads) {
  signIn(RoleEnum::CASHIER);
  postLoads = true;
  // cn 8192 is 0x2000, the bit for the store's services and goods.
  server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":200,"result":"ok","cn":8192})"));
  ClientCacheHelper::instance().init();
  ticks(1);
  // Waits for the goods request because that loader is started second; the services request is
  // then expected to be there already.
  ASSERT_TRUE(waitFor([&] { return requestsTo("api/good/querylist.do").size() == 1; }));
  const auto services = requestsTo("api/service/querylist.do");
  ASSERT_EQ(services.size(), 1);
  EXPECT_EQ(services[0].field("page"), "-1");
  EXPECT_EQ(requestsTo("api/good/querylist.do")[0].field("page"), "-1");

  // An employee's client reloads only the store's services.
  server.clearRequests();
  // Released before the role changes, so that the next init() registers the employee's codes. The
  // server still answers with the same cn.
  ClientCacheHelper::instance().release();
  signIn(RoleEnum::EMPLOYEE);
  ClientCacheHelper::instance().init();
  ticks(1);
  ASSERT_TRUE(waitFor([&] { return requestsTo("api/service/querylist.do").size() == 1; }));
  drainEvents();
  EXPECT_TRUE(requestsTo("api/good/querylist.do").isEmpty());
}

TEST_F(ChangeBitsTest, WorkOrderBitsOfAnEmployeePublishOneForcedRefresh) {
  signIn(RoleEnum::EMPLOYEE);
  listenAs(RoleEnum::EMPLOYEE);
  // Either bit alone, then both together. Since they share one registered code, the callback runs
  // once for 0x8000200 too, giving one event and not two.
  for (qint64 cn : {0x200LL, 0x8000000LL, 0x8000200LL}) {
    events.clear();
    ClientCacheHelper::instance().onDataChange(cn);
    drainEvents();
    const auto got = eventsOf<WorkOrderNotifyEvent>();
    ASSERT_EQ(got.size(), 1) << std::hex << cn;
    EXPECT_TRUE(got[0].forced);
  }
  events.clear();
  // The bits in cn decide, not the texts: a text under 0x200 with cn 0 starts nothing.
  ClientCacheHelper::instance().onDataChange(0, NotifyInfoMap{{0x200, QStringLiteral("x")}});
  drainEvents();
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(ChangeBitsTest, EmployeesAndOrdersEachEndWithTheirOwnSync) {
  signIn(RoleEnum::CASHIER);
  listenAs(RoleEnum::CASHIER);
  ClientCacheHelper::instance().workRefreshCount = 2;
  // 0x220 is 0x20 (employees) plus 0x200 (work orders). Each ends with a sync of its own, so the
  // events below are expected twice.
  ClientCacheHelper::instance().onDataChange(0x220);
  // The sync sets the refresh counter back to 0 before onDataChange() returns, which puts off the
  // next periodic refresh.
  EXPECT_EQ(ClientCacheHelper::instance().workRefreshCount, 0);
  // The second RoomEvent serves as the sign that both syncs are through; the counts that follow
  // are read without another wait.
  ASSERT_TRUE(waitFor([&] { return eventsOf<RoomEvent>().size() == 2; }));
  // The orders are reloaded before the queue.
  EXPECT_EQ(loads, (QStringList{"queryEmployeeList", "getAllOrders", "getCurrentQueue"}));
  EXPECT_EQ(eventsOf<WorkOrderNotifyEvent>().size(), 2);
  const auto queue = eventsOf<WorkQueueEvent>();
  ASSERT_EQ(queue.size(), 2);
  EXPECT_FALSE(queue[0].forced);
  EXPECT_EQ(queue[0].focus, false);
}

TEST_F(ChangeBitsTest, ReservationAndBirthdayBitsPublishTheirEvents) {
  signIn(RoleEnum::MANAGER);
  listenAs(RoleEnum::MANAGER);
  ClientCacheHelper::instance().onDataChange(0x4000 | 0x200000);
  drainEvents();
  const auto reservations = eventsOf<ReservationEvent>();
  ASSERT_EQ(reservations.size(), 1);
  EXPECT_EQ(reservations[0].type, ReservationEvent::kChange);
  // The change event is a bare signal: neither a title nor a list comes with it.
  EXPECT_FALSE(reservations[0].title);
  EXPECT_FALSE(reservations[0].reservations);
  EXPECT_EQ(eventsOf<TodayBirthdayEvent>().size(), 1);
}

TEST_F(ChangeBitsTest, QueueIsReloadedAtTheFirstTickOfANewHour) {
  // The queue was loaded at 10:59:50; ticks follow at 10:59:55, 11:00:05, 11:00:15.
  time.set(QDateTime(QDate(2024, 5, 1), QTime(10, 59, 45)));
  for (RoleEnum role : {RoleEnum::MANAGER, RoleEnum::EMPLOYEE}) {
    SCOPED_TRACE(enumName(role));
    ClientCacheHelper::instance().release();
    signIn(role);
    // The stamp is yyyyMMddHH as a number, here the hour 10 of 1 May 2024.
    GlobalInfo::queueHourStamp = 2024050110;
    loads.clear();
    ClientCacheHelper::instance().init();
    const int reloads = role == RoleEnum::MANAGER ? 1 : 0;
    ticks(1);
    EXPECT_EQ(loads.count("getCurrentQueue"), 0);
    // At 11:00:05 the hour is 2024050111 and no longer equals the stamp, so the manager's queue is
    // loaded. The loader writes the new stamp, which is why the tick at 11:00:15 loads nothing
    // more; a loader that left the stamp alone would run again at each tick.
    ticks(1);
    EXPECT_EQ(loads.count("getCurrentQueue"), reloads);
    ticks(1);
    EXPECT_EQ(loads.count("getCurrentQueue"), reloads);
    // The timers are stopped before the clock goes back to 10:59:45 for the next role.
    ClientCacheHelper::instance().release();
    time.set(QDateTime(QDate(2024, 5, 1), QTime(10, 59, 45)));
  }
}

// --- heartbeat ---

TEST_F(ChangeBitsTest, HeartbeatEveryTenSecondsWithOnlyTheSessionFields) {
  signIn(RoleEnum::MANAGER);
  ClientCacheHelper::instance().init();
  time.advance(9999);
  drainEvents();
  // Requests are counted by path, because the reservation notice that follows a login after 3
  // seconds posts to the same server.
  EXPECT_EQ(requestsTo("api/store/heartbeat.do").size(), 0);
  time.advance(1);
  ASSERT_TRUE(server.waitForRequests(1));
  ticks(2);
  ASSERT_TRUE(waitFor([&] { return requestsTo("api/store/heartbeat.do").size() == 3; }));
  for (const RecordedRequest& r : requestsTo("api/store/heartbeat.do")) {
    // Compares the complete list of names, so an extra field in the heartbeat fails the test. The
    // values come from the fixture: token "tk" and store id 2.
    EXPECT_EQ(r.fieldNames(), (QStringList{"token", "storeid"}));
    EXPECT_EQ(r.field("token"), "tk");
    EXPECT_EQ(r.field("storeid"), "2");
  }

  // A second login runs one timer only, with each code once.
  ClientCacheHelper::instance().init();
  ClientCacheHelper::instance().init();
  // Had the two further logins added timers instead of replacing them, three heartbeats and two
  // pauses would be pending, 5 in all.
  EXPECT_EQ(time.pending(), 2);  // the heartbeat and one 3-second pause
  server.clearRequests();
  ticks(1);
  ASSERT_TRUE(waitFor([&] { return requestsTo("api/store/heartbeat.do").size() == 1; }));
  // The wait above ends with the first heartbeat; draining gives a second one the chance to show
  // up before the count is checked.
  drainEvents();
  EXPECT_EQ(requestsTo("api/store/heartbeat.do").size(), 1);
  EXPECT_EQ(ClientCacheHelper::instance().syncCallbacks.size(), 21);
}

TEST_F(ChangeBitsTest, Code9000ShowsTheMessageThenLogsOffAndStopsTheHeartbeat) {
  signIn(RoleEnum::BOSS);
  server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":9000,"result":"账号已在别处登录"})"));
  // Keeps the message open until closeForcedTip(), so that the state between showing it and
  // logging off can be looked at.
  ui.holdForcedTips = true;
  ClientCacheHelper::instance().init();
  ticks(1);
  ASSERT_TRUE(waitFor([&] { return ui.forcedTips.size() == 1; }));
  EXPECT_EQ(ui.forcedTips, QStringList{"账号已在别处登录"});
  EXPECT_TRUE(GlobalInfo::forceExited);
  // The way to the login page waits for the user to close the message.
  EXPECT_TRUE(ui.routes.isEmpty());

  // No heartbeat while the message is open.
  ticks(3);
  drainEvents();
  EXPECT_EQ(requestsTo("api/store/heartbeat.do").size(), 1);

  ui.closeForcedTip();
  EXPECT_EQ(ui.routes, QStringList{"/login?logoff=true"});
  EXPECT_FALSE(GlobalInfo::role);
  ticks(3);
  drainEvents();
  EXPECT_EQ(requestsTo("api/store/heartbeat.do").size(), 1);
  // Neither the heartbeat nor the pause after login is left in the fake clock.
  EXPECT_EQ(time.pending(), 0);
}

TEST_F(ChangeBitsTest, Code9000WithoutANavigatorChangesNothing) {
  signIn(RoleEnum::MANAGER);
  server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":9000,"result":"下线"})"));
  // Stands for a moment without a navigator, when no message can be shown.
  ui.overlay = false;
  ClientCacheHelper::instance().init();
  ticks(1);
  ASSERT_TRUE(server.waitForRequests(1));
  drainEvents();
  // The flag stays unset when nothing could be shown, so the session simply goes on.
  EXPECT_FALSE(GlobalInfo::forceExited);
  // Other failures are silent too, and the next tick sends again.
  server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":500,"result":"忙"})"));
  ticks(1);
  ASSERT_TRUE(server.waitForRequests(2));
  drainEvents();
  EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(ChangeBitsTest, A9000ForAnEndedSessionLeavesTheNextOneAlone) {
  signIn(RoleEnum::MANAGER);
  server.on(QStringLiteral("api/store/heartbeat.do"),
            Reply::json(R"({"code":9000,"result":"下线"})").delayed(100));
  ClientCacheHelper::instance().init();
  ticks(1);
  ASSERT_TRUE(server.waitForRequests(1));
  // The user logs off and signs in again while the answer is on its way.
  GlobalInfo::logoff();
  // Drops the route left by logoff() itself; what appears from here on would come from the late
  // answer.
  ui.routes.clear();
  signIn(RoleEnum::MANAGER);
  // Role, employee, store and token are the same as before, so the late answer cannot be told
  // apart by comparing those values.
  SpUtilHelper::setToken(QStringLiteral("tk"));
  ClientCacheHelper::instance().init();
  // Waits until the delayed 9000 has come in. Without this the checks below would pass before it
  // could do harm.
  ASSERT_TRUE(settleStoreRequests());
  drainEvents();
  EXPECT_TRUE(ui.forcedTips.isEmpty());
  EXPECT_TRUE(ui.routes.isEmpty());
  EXPECT_FALSE(GlobalInfo::forceExited);
  EXPECT_EQ(GlobalInfo::role, RoleEnum::MANAGER);
  EXPECT_TRUE(ClientCacheHelper::instance().heartBeatTimer);
}

TEST_F(ChangeBitsTest, OneForcedExitHoweverManyAnswersAskForIt) {
  const QString kText = QStringLiteral("检测到当前账号角色或权限发生变动，需要重新登录一下Tallora通用版！");
  // 1073741824 is 0x40000000 in decimal: notifyInfo is keyed by the bit's decimal text, and cn
  // carries the same bit.
  const Json notice = Json{{"code", 200}, {"result", "ok"}, {"cn", 0x40000000},
                           {"notifyInfo", Json{{"1073741824", R"({"role":"CASHIER"})"}}}};
  signIn(RoleEnum::CASHIER);
  server.on(QStringLiteral("api/store/heartbeat.do"), Reply::json(R"({"code":9000,"result":"下线"})"));
  ui.holdForcedTips = true;
  ClientCacheHelper::instance().init();
  // Two heartbeats out at once on a slow line, both answered 9000.
  ticks(1);
  ticks(1);
  ASSERT_TRUE(settleStoreRequests());
  drainEvents();
  ASSERT_EQ(requestsTo("api/store/heartbeat.do").size(), 2);
  EXPECT_EQ(ui.forcedTips, QStringList{"下线"});
  // The same rights notice in further answers while the message is open.
  handOverChanges(BaseEntity<Json>::decode(notice));
  handOverChanges(BaseEntity<Json>::decode(notice));
  drainEvents();
  EXPECT_EQ(ui.forcedTips, QStringList{"下线"});
  ui.closeForcedTip();
  EXPECT_EQ(ui.routes, QStringList{"/login?logoff=true"});

  // A rights notice first: a 9000 and the notice again while its message is open add nothing.
  ui.routes.clear();
  ui.forcedTips.clear();
  // The fixture resets this flag between tests, not within one, so the second half clears it by
  // hand.
  GlobalInfo::forceExited = false;
  signIn(RoleEnum::CASHIER);
  SpUtilHelper::setToken(QStringLiteral("tk"));
  server.clearRequests();
  ClientCacheHelper::instance().init();
  handOverChanges(BaseEntity<Json>::decode(notice));
  // Unlike a 9000, a rights notice leaves the heartbeat running while its message is open, so this
  // tick still posts and is answered with 9000.
  ticks(1);
  ASSERT_TRUE(settleStoreRequests());
  ASSERT_EQ(requestsTo("api/store/heartbeat.do").size(), 1);
  handOverChanges(BaseEntity<Json>::decode(notice));
  drainEvents();
  EXPECT_EQ(ui.forcedTips, QStringList{kText});
  ui.closeForcedTip();
  EXPECT_EQ(ui.routes, QStringList{"/login?logoff=true"});
  // No second message was waiting behind the one just closed.
  EXPECT_TRUE(ui.heldForcedTips.isEmpty());
}

// --- forced exit on a change of role or rights ---

TEST_F(ChangeBitsTest, RoleOrRightsNoticeForcesOutWhomItNames) {
  const QString kText = QStringLiteral("检测到当前账号角色或权限发生变动，需要重新登录一下Tallora通用版！");
  // A notice may name a role or an employee. One that names neither, or employee 0, means everyone
  // except a boss. A missing text, or one that is not a JSON object, forces nobody out.
  struct Case {
    const char* name;
    RoleEnum role;
    qint64 employeeId;
    std::optional<QString> notice;  // none: no text under the bit
    bool forcedOut;
  } cases[] = {
      {"cashier named by role", RoleEnum::CASHIER, 7, R"({"role":"CASHIER"})", true},
      {"manager not named", RoleEnum::MANAGER, 7, R"({"role":"CASHIER"})", false},
      {"boss never", RoleEnum::BOSS, 7, R"({"role":"BOSS"})", false},
      {"boss with an empty notice", RoleEnum::BOSS, 7, R"({})", false},
      {"everyone", RoleEnum::MANAGER, 7, R"({})", true},
      {"that employee", RoleEnum::EMPLOYEE, 12, R"({"employee":12})", true},
      {"another employee", RoleEnum::EMPLOYEE, 7, R"({"employee":12})", false},
      {"employee 0 is everyone", RoleEnum::CASHIER, 7, R"({"employee":0})", true},
      {"no text", RoleEnum::CASHIER, 7, std::nullopt, false},
      {"not an object", RoleEnum::CASHIER, 7, R"([1])", false},
      {"not JSON", RoleEnum::CASHIER, 7, R"({"role")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(c.role, c.employeeId);
    // A case that ends in a logoff drops the registered codes with the session, so they are
    // registered anew for each case.
    listenAs(c.role);
    ui.forcedTips.clear();
    ui.routes.clear();
    NotifyInfoMap info;
    if (c.notice) info.insert(0x40000000, *c.notice);
    // As the server sends it, keyed by the bit's decimal text.
    const Json envelope = Json{{"code", 200}, {"result", "ok"}, {"cn", 0x40000000},
                               {"notifyInfo", c.notice ? Json{{"1073741824", c.notice->toStdString()}} : Json::object()}};
    handOverChanges(BaseEntity<Json>::decode(envelope));
    drainEvents();
    // The messages are not held here, so the way to the login page follows without
    // closeForcedTip().
    EXPECT_EQ(ui.forcedTips, c.forcedOut ? QStringList{kText} : QStringList{});
    EXPECT_EQ(ui.routes, c.forcedOut ? QStringList{"/login?logoff=true"} : QStringList{});
  }
}

TEST_F(ChangeBitsTest, ReleaseKeepsTheFlagsAndAnnouncedIds) {
  signIn(RoleEnum::MANAGER);
  ClientCacheHelper& h = ClientCacheHelper::instance();
  h.init();
  h.tipsCount = 5;
  h.isWxKfPageShow = true;
  // An announced order and the refresh counter survive the release, as checked below, while the
  // callbacks, the timer, the watched reservations and the tips counter do not. An order announced
  // before a logoff is therefore still known afterwards.
  h.notifiedOrderIds = {3};
  h.workRefreshCount = 2;
  h.reservations = {ReservationEntity{}};
  GlobalInfo::clearData();  // logoff releases the helper
  EXPECT_TRUE(h.syncCallbacks.isEmpty());
  EXPECT_FALSE(h.heartBeatTimer);
  EXPECT_TRUE(h.reservations.isEmpty());
  EXPECT_EQ(h.tipsCount, 0);
  EXPECT_FALSE(h.isWxKfPageShow);  // the message list went with the session's pages
  EXPECT_EQ(h.notifiedOrderIds, QList<qint64>{3});
  EXPECT_EQ(h.workRefreshCount, 2);
  loads.clear();
  // With no codes registered the same bits that load the options in a live session do nothing.
  h.onDataChange(0x401000);
  EXPECT_TRUE(loads.isEmpty());
}
