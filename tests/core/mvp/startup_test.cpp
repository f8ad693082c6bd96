// The whole start-up load by role: what is posted in which order and with which fields, what
// the session holds afterwards, and how a failing step stops it.

#include "core/entity/zelto/record_context.h"
#include "core/global/account_view_model.h"
#include "core/global/ui_hooks.h"
#include "core/utils/prefs/session_prefs.h"
#include "startup_fixture.h"

namespace tallora::test {
namespace {

using Fields = QList<QPair<QString, QString>>;

TEST_F(StartupTest, EmployeeLoadsItsFiveListsThenItsRights) {
  signIn(RoleEnum::EMPLOYEE);
  // Set to true beforehand so that the check further down proves that the load clears it.
  GlobalInfo::forceExited = true;
  server.on("api/store/getoptions.do", items(R"([{"key":"SORT_EMPLOYEE","value":"[]"}])"));
  server.on("api/op/getoptions.do", items(R"([{"key":"vip_points_turn_on","value":"true","cloudId":1}])"));
  server.on("api/service/querylist.do", items(R"([{"id":1,"name":"足疗"},{"id":2,"name":"推拿"}])"));
  server.on("api/order/querylist.do", items(R"([{"id":9}])"));
  server.on("api/paytype/querylist.do", items(R"([{"id":3,"name":"微信"}])"));
  // The employee family has three names. Switching off e_wq leaves e_an and e_c_pause_workorder,
  // which is the list expected below.
  server.on("api/employee/getauthority.do", object(R"("{\"e_wq\":0}")"));

  EXPECT_FALSE(run(CommonService::init()));

  // Read from the client's own log, since this checks the order of sending. The help document is
  // not part of this list; the last line of the test looks for it on the server's side.
  EXPECT_EQ(sent->paths(), (QStringList{"api/store/getoptions.do", "api/op/getoptions.do", "api/service/querylist.do",
                                        "api/order/querylist.do", "api/paytype/querylist.do",
                                        "api/employee/getauthority.do"}));
  ASSERT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }));
  // Field lists are compared with their order, and only the token is left out. The store id stands
  // last in the list requests but comes before the employee's id in the rights request.
  EXPECT_EQ(ownFields("api/store/getoptions.do"), (Fields{{"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/op/getoptions.do"), (Fields{{"cloudid", "1"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/service/querylist.do"), (Fields{{"page", "-1"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/order/querylist.do"),
            (Fields{{"order", R"({"direction":1,"field":"cdate"})"}, {"page", "-1"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/paytype/querylist.do"), (Fields{{"page", "-1"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/employee/getauthority.do"), (Fields{{"storeid", "2"}, {"id", "7"}}));

  EXPECT_EQ(GlobalInfo::storeOptions.size(), 1);
  EXPECT_EQ(GlobalInfo::bossOptions.size(), 1);
  EXPECT_EQ(GlobalInfo::store_services.size(), 2);
  EXPECT_EQ(GlobalInfo::orders.size(), 1);
  EXPECT_EQ(GlobalInfo::payments.size(), 1);
  EXPECT_TRUE(GlobalInfo::services.isEmpty());
  EXPECT_TRUE(GlobalInfo::titles.isEmpty());
  EXPECT_TRUE(GlobalInfo::queueEmployees.isEmpty());

  EXPECT_EQ(GlobalInfo::myAuths, (QStringList{"e_an", "e_c_pause_workorder"}));
  EXPECT_TRUE(GlobalInfo::personalAuths);
  EXPECT_FALSE(GlobalInfo::hasAuth(AllAuth::wq));
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::an));

  // The session's flags and the devices.
  EXPECT_FALSE(GlobalInfo::forceExited);
  // No preference is stored in this test, so these are the defaults: blind mode on, the search
  // shown and no display settings, which leaves the points visible. The reset had emptied
  // blindModeOn, so true here was set by the load.
  EXPECT_EQ(GlobalInfo::blindModeOn, true);
  EXPECT_TRUE(GlobalInfo::phoneMainSearchShow);
  EXPECT_TRUE(GlobalInfo::customerDisplaySettings.empty());
  EXPECT_TRUE(RecordContext::instance().showCustomerPoints());
  EXPECT_TRUE(RecordContext::instance().pointsEnabled());
  EXPECT_TRUE(AudioPlayerUtils::getInstance().initialized);
  EXPECT_TRUE(BlePrinter::instance().initialised());
  EXPECT_EQ(spooler.calls, QStringList{"list"}) << "the printer choice has started";
  EXPECT_TRUE(ble.calls.isEmpty()) << "the card reader is connected from its settings page only";
  EXPECT_TRUE(ClientCacheHelper::instance().heartBeatTimer.has_value());
  EXPECT_EQ(requestsTo("zelto/use_instructions.json").size(), 1);
}

TEST_F(StartupTest, BossAwaitsTheUnreadCountAndAsksForNoRights) {
  signIn(RoleEnum::BOSS);
  QStringList remote;
  // The hook is global and refers to a local list, so it has to be taken away again once the load
  // is done.
  sessionHooks().openOrCloseRemote = [&] { remote << QStringLiteral("linked mode"); };
  // Answered late: the load still waits for it.
  server.on("api/wx/kfcountv2.do", object(R"({"unreadCount":3})").delayed(100));
  // Row 2 is the signed-in store with a new name and sdate. The checks at the end show that the
  // session's store takes over these values from the list, replacing the name that signIn() gave
  // it.
  server.on("api/store/querylistbycloudid.do",
            items(R"([{"id":2,"cloudId":1,"shopName":"Tallora演示店","sdate":5},{"id":4,"cloudId":1}])"));

  EXPECT_FALSE(run(CommonService::init()));
  sessionHooks().openOrCloseRemote = nullptr;

  // Checked straight after init() and before any wait for the other loads. The answer takes 100
  // ms, so 3 can be here only if the load waited for it.
  EXPECT_EQ(GlobalInfo::unreadKfCount, 3);
  // No request for personal or role rights appears. Settlement prices are asked for once only,
  // because the partner list is answered with no data and so leads to no further price requests.
  EXPECT_EQ(sent->paths(),
            (QStringList{"api/grade/querylist.do", "api/service/querylistall.do", "api/good/querylistall.do",
                         "api/grade/queryallgoodpriceswithsname.do", "api/op/getoptions.do", "api/wx/queryoption.do",
                         "api/grade/queryallpriceswithsname.do", "api/auth/getSmsSignStatus.do",
                         // the store's own part
                         "api/queue2/getcurrentqueue.do", "api/title/querylist.do", "api/shift/querylist.do",
                         "api/expense/querystatus.do", "api/store/queryaliaslist.do", "api/employee/querylist.do",
                         "api/paytype/querylist.do", "api/offer/querylist.do", "api/token/querylist.do",
                         "api/room/querylist.do", "api/good/querylist.do", "api/store/getoptions.do",
                         "api/settleprice/querylist.do", "api/service/querylist.do", "api/chargeactivity/querylist.do",
                         "api/order/querylist.do", "api/store/querylistbycloudid.do", "api/circle/querylist.do",
                         "api/balanceitem/querylist.do",
                         // the boss's own
                         "api/wx/kfcountv2.do"}));
  EXPECT_EQ(remote, QStringList{"linked mode"});
  EXPECT_TRUE(GlobalInfo::myAuths.isEmpty());
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::lued));

  ASSERT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }));
  EXPECT_EQ(ownFields("api/auth/getSmsSignStatus.do"), (Fields{{"cloudId", "1"}, {"storeid", "2"}}));
  // The clock stands at 2024-03-15 09:40, so the stamp expected below is 2024031509: year, month,
  // day and hour, with the minutes dropped.
  EXPECT_EQ(ownFields("api/queue2/getcurrentqueue.do"), (Fields{{"page", "-1"}, {"storeid", "2"}}));
  // The store's own settlement prices use its own id as the alias, 2 here. Partner stores would
  // each be asked for with their id in that field.
  EXPECT_EQ(ownFields("api/settleprice/querylist.do"), (Fields{{"aliasid", "2"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/store/querylistbycloudid.do"), (Fields{{"page", "-1"}, {"cloudId", "1"}, {"storeid", "2"}}));
  EXPECT_EQ(ownFields("api/wx/kfcountv2.do"), (Fields{{"storeid", "2"}}));
  // The queue was stamped with the hour it was asked in; the store took its fresh record.
  EXPECT_EQ(GlobalInfo::queueHourStamp, 2024031509);
  EXPECT_EQ(GlobalInfo::stores.size(), 2);
  EXPECT_EQ(GlobalInfo::store->shopName, QStringLiteral("Tallora演示店"));
  EXPECT_EQ(GlobalInfo::store->sdate, 5);
}

TEST_F(StartupTest, ChainEditionAsksForTheMiniProgramQueue) {
  signIn(RoleEnum::MANAGER);
  SpUtil::set(Prefs::bv, true);
  EXPECT_FALSE(run(CommonService::getCurrentQueue()));
  // Compared with the request in the boss test, the preference adds one field, miniprogram,
  // between the page and the store id.
  EXPECT_EQ(ownFields("api/queue2/getcurrentqueue.do"), (Fields{{"page", "-1"}, {"miniprogram", "true"}, {"storeid", "2"}}));
}

// An awaited step that fails on the network ends the load with its failure; nothing after
// it is asked for and nothing is started.
TEST_F(StartupTest, TransportFailureOfAnAwaitedStepEndsTheLoad) {
  struct Case {
    RoleEnum role;
    const char* failing;
    QStringList posted;
  };
  // The failure strikes at the very first step, at the first request of the store's own part and
  // at the last step, the rights. Each expected list ends with the failing request itself. An
  // answer of "no data" does not end the load: the steps before the failing one all got that and
  // the load went on.
  const QList<Case> cases = {
      {RoleEnum::EMPLOYEE, "api/store/getoptions.do", {"api/store/getoptions.do"}},
      {RoleEnum::MANAGER,
       "api/queue2/getcurrentqueue.do",
       {"api/grade/querylist.do", "api/service/querylistall.do", "api/good/querylistall.do",
        "api/grade/queryallgoodpriceswithsname.do", "api/op/getoptions.do", "api/wx/queryoption.do",
        "api/grade/queryallpriceswithsname.do", "api/auth/getSmsSignStatus.do", "api/queue2/getcurrentqueue.do"}},
      {RoleEnum::EMPLOYEE,
       "api/employee/getauthority.do",
       {"api/store/getoptions.do", "api/op/getoptions.do", "api/service/querylist.do", "api/order/querylist.do",
        "api/paytype/querylist.do", "api/employee/getauthority.do"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    resetSession();
    sent->sent.clear();
    signIn(c.role);
    // The server keeps its replies from one row to the next, so the endpoint broken by the
    // previous row has to be put back first. The failing reply comes after this loop, or the loop
    // would overwrite it.
    for (const char* path : kStartupEndpoints) server.on(QString::fromLatin1(path), noData());
    server.on(QString::fromLatin1(c.failing), Reply::close());

    const LoadResult failed = run(CommonService::init());
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->message.isEmpty());
    // Loads that were started before the failure may still be running. Waiting for them first
    // means that a request sent late would show up in the list compared next.
    ASSERT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }));
    EXPECT_EQ(sent->paths(), c.posted);
    // Printer, spooler and heartbeat are started only after the awaited steps have gone through,
    // so a load that fails at its very last step has touched none of them.
    EXPECT_FALSE(BlePrinter::instance().initialised());
    EXPECT_TRUE(spooler.calls.isEmpty());
    EXPECT_FALSE(ClientCacheHelper::instance().heartBeatTimer.has_value());
  }
}

TEST_F(StartupTest, StoreSwitchLoadsTheNewStoreAndReportsAFailure) {
  signIn(RoleEnum::MANAGER);
  Store other;
  other.id = 5;
  other.cloudId = 1;
  GlobalInfo::stores = {*GlobalInfo::store, other};
  server.on("api/employee/querylist.do", items(R"([{"id":11,"name":"王五"}])"));
  // The fresh list names both stores, so store 2 is still there when the test switches back to it
  // below.
  server.on("api/store/querylistbycloudid.do", items(R"([{"id":2,"cloudId":1},{"id":5,"cloudId":1}])"));

  EXPECT_TRUE(QCoro::waitFor(SessionSwitch::changeShop(5)));
  EXPECT_EQ(GlobalInfo::store->id, 5);
  // A switch begins with the store's own part; the lists that come before it in a full start-up,
  // such as the grades, are not asked for first.
  EXPECT_EQ(sent->paths().first(), QStringLiteral("api/queue2/getcurrentqueue.do"));
  // The request already carries the new id, so the session's store must be changed before the
  // loaders run. Otherwise they would fetch the lists of the old store.
  EXPECT_EQ(sent->to("api/employee/querylist.do").first().field("storeid"), QStringLiteral("5"));
  EXPECT_EQ(GlobalInfo::employees.size(), 1);
  EXPECT_EQ(ui.calls, (QStringList{"progress", "progressClosed", QStringLiteral("speak:店铺切换成功")}));

  // The network is gone: the box closes and the user learns why.
  ui.calls.clear();
  server.on("api/employee/querylist.do", Reply::close());
  EXPECT_FALSE(QCoro::waitFor(SessionSwitch::changeShop(2)));
  ASSERT_EQ(ui.calls.size(), 3);
  EXPECT_EQ(ui.calls.mid(0, 2), (QStringList{"progress", "progressClosed"}));
  // Only the prefix is fixed, because the text after it is the message of the network failure.
  EXPECT_TRUE(ui.calls[2].startsWith(QStringLiteral("toast:")));
  EXPECT_NE(ui.calls[2], QStringLiteral("speak:店铺切换成功"));
  // The failed load does not undo the switch: the session stays on store 2 and does not return to
  // 5.
  EXPECT_EQ(GlobalInfo::store->id, 2);
}

// The change bits run the loaders again, by role.
TEST_F(StartupTest, ChangeBitsReloadSingleLists) {
  struct Case {
    RoleEnum role;
    qint64 bits;
    QStringList posted;
  };
  // One bit can mean different lists for different roles: 0x2000 reloads the services for an
  // employee, and the store's goods as well for a cashier. 0x100 reloads the titles for a manager
  // and nothing for an employee. Bits can be joined, and the fourth row expects two requests from
  // one call, in that order.
  const QList<Case> cases = {
      {RoleEnum::EMPLOYEE, 0x2000, {"api/service/querylist.do"}},
      {RoleEnum::CASHIER, 0x2000, {"api/service/querylist.do", "api/good/querylist.do"}},
      {RoleEnum::MANAGER, 0x100, {"api/title/querylist.do"}},
      {RoleEnum::EMPLOYEE, 0x400000 | 0x1000, {"api/op/getoptions.do", "api/store/getoptions.do"}},
      {RoleEnum::EMPLOYEE, 0x100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::number(c.bits, 16).toStdString());
    resetSession();
    signIn(c.role);
    ClientCacheHelper::instance().init();
    // Cleared after init(), so that only what the change bits set off is compared.
    sent->sent.clear();
    ClientCacheHelper::instance().onDataChange(c.bits);
    ASSERT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }));
    EXPECT_EQ(sent->paths(), c.posted);
  }
}

TEST_F(StartupTest, MemberDisplaySettingsComeFromThePreference) {
  struct Case {
    const char* text;
    Json settings;
    bool showPoints;
  };
  // An empty preference and a text cut off in the middle both give an empty object, and the points
  // stay visible. Only the second row is decoded into settings, and those hide the points.
  const QList<Case> cases = {
      {"", Json::object(), true},
      {R"({"A1":true,"A2":false})", Json{{"A1", true}, {"A2", false}}, false},
      {"{\"A2\":", Json::object(), true},  // unreadable: every column shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resetSession();
    signIn(RoleEnum::EMPLOYEE);
    // The preferences outlive resetSession(), so each row writes its own text before init() reads
    // it.
    prefs.putString(QStringLiteral("pc_customer_display"), QString::fromUtf8(c.text));
    prefs.putBool(QStringLiteral("phone_main_search_show"), false);
    SpUtil::set(Prefs::blindMode, false);
    EXPECT_FALSE(run(CommonService::init()));
    EXPECT_EQ(GlobalInfo::customerDisplaySettings, c.settings);
    EXPECT_EQ(RecordContext::instance().showCustomerPoints(), c.showPoints);
    // Both values are true by default, as the employee test shows, so false here can come only
    // from the stored preferences.
    EXPECT_FALSE(GlobalInfo::phoneMainSearchShow);
    EXPECT_EQ(GlobalInfo::blindModeOn, false);
  }
}

}  // namespace
}  // namespace tallora::test
