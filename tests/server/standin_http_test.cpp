#include <QFile>
#include <QRegularExpression>

#include "core/net/base_entity.h"
#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

const QString kCustomers = QStringLiteral("api/customer/querylist.do");

using tallora::serverTest::codeOf;
qint64 cnOf(const Json& j) { return j.value("cn", qint64(0)); }

// ---- account server ---------------------------------------------------------------------

TEST_F(StandinFixture, AccountLoginGivesAFreshTokenAndNamesTheStoreServer) {
  const Json first = account("api/auth/login.do", {{"login", demo::kBossLogin}, {"password", md5Hex(demo::kPassword)},
                                                   {"updateType", "1"}, {"model", "Windows"}});
  ASSERT_EQ(codeOf(first), 200) << dumpJson(first);
  const Json& a = first["object"];
  EXPECT_EQ(a["login"], toStd(demo::kBossLogin));
  EXPECT_EQ(a["server"]["url"], toStd(_server->storeBaseUrl()));
  EXPECT_EQ(a["server"]["id"], demo::kServerId);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(toQString(a["token"].get<std::string>())).hasMatch());
  EXPECT_TRUE(_server->storeBaseUrl().endsWith("/zelto/"));
  EXPECT_TRUE(_server->accountBaseUrl().endsWith("/zelra/"));

  // The digest is compared without regard to case; every login gets its own token.
  const Json second = account("api/auth/login.do", {{"login", demo::kBossLogin},
                                                    {"password", md5Hex(demo::kPassword).toUpper()}});
  ASSERT_EQ(codeOf(second), 200);
  EXPECT_NE(second["object"]["token"], a["token"]);
}

TEST_F(StandinFixture, AccountLoginRefusesWrongOrMissingCredentials) {
  const struct {
    Fields fields;
    int code;
  } cases[] = {
      {{{"login", demo::kBossLogin}, {"password", md5Hex("654321")}}, 4100},
      {{{"login", demo::kBossLogin}, {"password", demo::kPassword}}, 4100},  // the plain text is not the digest
      {{{"login", "13999999999"}, {"password", md5Hex(demo::kPassword)}}, 4100},
      {{{"login", demo::kBossLogin}}, 4001},
      {{}, 4001},
  };
  for (const auto& c : cases) {
    const Json j = account("api/auth/login.do", c.fields);
    EXPECT_EQ(codeOf(j), c.code) << dumpJson(j);
    EXPECT_FALSE(j.contains("object"));
  }
}

TEST_F(StandinFixture, AccountLookupNeedsASessionAndTellsOnlyIdAndServer) {
  EXPECT_EQ(codeOf(account("api/auth/getbylogin.do", {{"login", demo::kCashierLogin}})), 9000);
  const QString token = accountToken(demo::kBossLogin);
  const Json j = account("api/auth/getbylogin.do", {{"login", demo::kCashierLogin}, {"token", token}});
  ASSERT_EQ(codeOf(j), 200);
  EXPECT_EQ(j["object"]["id"], 3);
  EXPECT_EQ(j["object"]["server"]["url"], toStd(_server->storeBaseUrl()));
  EXPECT_FALSE(j["object"].contains("token"));
  EXPECT_EQ(codeOf(account("api/auth/getbylogin.do", {{"login", "13999999999"}, {"token", token}})), 9004);
}

// ---- sessions ---------------------------------------------------------------------------

TEST_F(StandinFixture, StoreRequestsWithoutAValidTokenAreForcedOff) {
  const QString token = signIn(demo::kBossLogin);
  for (const QString& endpoint : {QStringLiteral("api/auth/login.do"), QStringLiteral("api/store/heartbeat.do"),
                                  kCustomers, QStringLiteral("api/store/getoptions.do"),
                                  QStringLiteral("api/room/create.do"), QStringLiteral("api/nosuch/thing.do")}) {
    for (const QString& bad : QStringList{QString(), QStringLiteral("0000"), token.left(63), token + "0"}) {
      const Json j = store(endpoint, bad, {{"page", "-1"}});
      EXPECT_EQ(codeOf(j), 9000) << endpoint.toStdString() << " " << dumpJson(j);
      EXPECT_FALSE(j.contains("items"));
    }
  }
  // An account token is not a key to another chain's store.
  EXPECT_EQ(codeOf(store(kCustomers, token, {{"page", "-1"}, {"storeid", "99"}})), 4003);
  EXPECT_EQ(codeOf(store(kCustomers, token, {{"page", "-1"}, {"storeid", "x"}})), 4000);
}

TEST_F(StandinFixture, StoreLoginAnswersTheLoginRecordByRole) {
  const struct {
    QString login;
    const char* role;
    qint64 employeeId;  // 0: any
    size_t stores;
  } cases[] = {{demo::kBossLogin, "BOSS", 1, 2},
               {demo::kManagerLogin, "MANAGER", 2, 1},
               {demo::kCashierLogin, "CASHIER", 3, 1},
               {demo::kEmployeeLogin, "EMPLOYEE", 4, 1},
               {QStringLiteral("13800138004"), "ACCOUNTING", 0, 2},
               {QStringLiteral("13800138005"), "GOODMANAGER", 0, 2}};
  for (const auto& c : cases) {
    const QString token = accountToken(c.login);
    const Json j = store("api/auth/login.do", token, {{"console", "Windows-NEW"}});
    ASSERT_EQ(codeOf(j), 200) << dumpJson(j);
    EXPECT_FALSE(j.contains("cn"));  // the login record is no envelope
    EXPECT_EQ(j["role"], c.role);
    EXPECT_EQ(j["store"]["id"], demo::kStoreId);
    EXPECT_EQ(j["store"]["shopName"], toStd(demo::kStoreName));
    ASSERT_EQ(j["stores"].size(), c.stores) << toStd(c.login);
    if (c.employeeId) {
      EXPECT_EQ(j["employee"]["id"], c.employeeId);
    }
    EXPECT_EQ(j["employee"]["role"], c.role);
    EXPECT_EQ(j["finance"]["miniProgram"], 0);
    EXPECT_TRUE(j["serverDate"].is_number_integer());
  }
}

// ---- start-up lists ---------------------------------------------------------------------

TEST_F(StandinFixture, StartUpListsAnswerTheSeededDemoChain) {
  const QString token = signIn(demo::kBossLogin);
  const struct {
    const char* endpoint;
    Fields fields;
    int code;
    size_t items;
  } cases[] = {
      {"api/store/getoptions.do",
       {},
       200,
       24},  // 10 of the store, 10 of the customer notices, 3 of employee work, debt recharges
      {"api/op/getoptions.do", {{"cloudid", "1"}}, 200, 3},
      {"api/service/querylistall.do", {{"page", "-1"}}, 200, 6},
      {"api/service/querylist.do", {{"page", "-1"}}, 200, 6},
      {"api/order/querylist.do", {{"page", "-1"}, {"order", R"({"direction":1,"field":"cdate"})"}}, 200, 2},
      {"api/reservation/querylist.do", {{"page", "-1"}}, 200, 9},
      {"api/paytype/querylist.do", {{"page", "-1"}}, 200, 4},
      {"api/grade/querylist.do", {{"page", "-1"}}, 200, 7},
      {"api/good/querylistall.do", {{"page", "-1"}}, 200, 4},
      {"api/good/querylist.do", {{"page", "-1"}}, 200, 3},
      {"api/grade/queryallgoodpriceswithsname.do", {{"page", "-1"}}, 200, 3},
      {"api/grade/queryallpriceswithsname.do", {{"page", "-1"}}, 200, 3},
      {"api/queue2/getcurrentqueue.do", {{"page", "-1"}}, 200, 4},
      {"api/title/querylist.do", {{"page", "-1"}}, 200, 3},
      {"api/shift/querylist.do", {{"page", "-1"}}, 200, 3},
      {"api/expense/querystatus.do", {{"page", "-1"}}, 200, 3},
      {"api/store/queryaliaslist.do", {{"page", "-1"}}, 200, 1},  // the seeded partner
      {"api/settleprice/querylist.do", {{"aliasid", "2"}}, 200, 2},  // for the partner's members
      {"api/employee/querylist.do", {{"page", "-1"}}, 200, 10},  // seven, the accountant, the goods manager, a second cashier
      {"api/offer/querylist.do", {{"page", "-1"}}, 200, 2},
      {"api/token/querylist.do", {{"page", "-1"}}, 200, 5},
      {"api/room/querylist.do", {{"page", "-1"}}, 200, 4},
      {"api/chargeactivity/querylist.do", {{"page", "-1"}}, 200, 4},
      {"api/store/querylistbycloudid.do", {{"page", "-1"}, {"cloudId", "1"}}, 200, 2},
      {"api/circle/querylist.do", {{"page", "-1"}}, 200, 2},
      {"api/balanceitem/querylist.do", {{"page", "-1"}}, 200, 3},
      {"api/customer/querylist.do", {{"page", "-1"}}, 200, 11},  // ten and the lunar birthday
  };
  for (const auto& c : cases) {
    const Json j = store(c.endpoint, token, c.fields);
    EXPECT_EQ(codeOf(j), c.code) << c.endpoint << " " << dumpJson(j).substr(0, 200);
    EXPECT_EQ(j.contains("items") ? j["items"].size() : 0u, c.items) << c.endpoint;
  }

  const Json one = store("api/employee/query.do", token, {{"id", "3"}});
  ASSERT_EQ(codeOf(one), 200);
  EXPECT_EQ(one["object"]["name"], "张收银");

  // The account server's start-up queries.
  EXPECT_EQ(codeOf(account("api/wx/queryoption.do", {{"token", token}})), 9004);
  EXPECT_EQ(account("api/auth/getSmsSignStatus.do", {{"token", token}, {"cloudId", "1"}})["object"]["signature"],
            "Tallora");
  EXPECT_EQ(account("api/wx/kfcountv2.do", {{"token", token}})["object"]["unreadCount"], 0);
}

TEST_F(StandinFixture, SeedUsesTheRecordsWireKeys) {
  const QString token = signIn(demo::kBossLogin);
  const Json prices = store("api/grade/queryallpriceswithsname.do", token, {{"page", "-1"}});
  ASSERT_EQ(codeOf(prices), 200);
  const Json& walkIn = prices["items"][0];
  EXPECT_EQ(walkIn["gradeId"], 1);
  EXPECT_EQ(walkIn["priceGradeQueries"][0]["pname"], "足疗");
  EXPECT_EQ(walkIn["priceGradeQueries"][0]["price"], 128.0);

  const Json rooms = store("api/room/querylist.do", token, {{"page", "-1"}});
  EXPECT_EQ(rooms["items"][0]["bedList"].size(), 2u);
  const Json members = store(kCustomers, token, {{"page", "-1"}, {"criteria", "({alias}.serial = '8001')"}});
  ASSERT_EQ(codeOf(members), 200);
  EXPECT_EQ(members["items"][0]["grade"]["cardType"], "NORMAL");
  EXPECT_EQ(members["items"][0]["passwd"], toStd(md5Hex(demo::kPassword)));
  const Json grades = store("api/grade/querylist.do", token, {{"page", "-1"}, {"criteria", "({alias}.readonly = 1)"}});
  EXPECT_EQ(names(grades), QStringList{"散客"});
}

// ---- generic queries --------------------------------------------------------------------

TEST_F(StandinFixture, QueryHonoursCriteriaAndOrder) {
  const QString token = signIn(demo::kCashierLogin);
  const struct {
    const char* criteria;
    const char* order;
    QStringList expected;
  } cases[] = {
      {"", R"({"direction":1,"field":"money"})",
       {"周建国", "陈晓梅", "吴婷", "何军", "林芳", "蒋月", "黄丽", "郑伟", "孙悦", "马超", "刘洋"}},
      {"", R"({"direction":0,"field":"money"})",
       {"郑伟", "孙悦", "马超", "刘洋", "黄丽", "蒋月", "林芳", "何军", "吴婷", "陈晓梅", "周建国"}},
      {"(({alias}.serial like '?800?') or ({alias}.tel like '?0139003'))", R"({"direction":0,"field":"serial"})",
       {"陈晓梅", "周建国", "吴婷", "郑伟", "黄丽", "何军", "孙悦", "马超"}},
      {"({alias}.py like 'z?')", R"({"direction":1,"field":"id"})", {"郑伟", "周建国"}},
      {"(({alias}.owConsume > 0) or ({alias}.owCharge > 0))", "", {"黄丽", "刘洋"}},
      {"({alias}.onceCardInfos is NOT NULL)", "", {"郑伟"}},
      {"({alias}.money + {alias}.bonus > 1000) and ({alias}.gender = 1)", "", {"周建国"}},
  };
  for (const auto& c : cases) {
    Fields fields{{"page", "-1"}, {"criteria", c.criteria}};
    if (*c.order) fields.append({QStringLiteral("order"), QString::fromUtf8(c.order)});
    const Json j = store(kCustomers, token, fields);
    EXPECT_EQ(names(j), c.expected) << c.criteria << " " << dumpJson(j).substr(0, 200);
  }
}

TEST_F(StandinFixture, PageMinusOneIsEverythingOtherPagesCarryThePageBlock) {
  const QString token = signIn(demo::kBossLogin);
  const Json all = store(kCustomers, token, {{"page", "-1"}});
  EXPECT_EQ(all["items"].size(), 11u);
  EXPECT_FALSE(all.contains("page"));

  const QString order = R"({"direction":0,"field":"id"})";
  const struct {
    int page;
    QStringList names;
    bool hasNext;
  } pages[] = {{1, {"陈晓梅", "周建国", "吴婷", "郑伟"}, true},
               {2, {"黄丽", "林芳", "何军", "孙悦"}, true},
               {3, {"马超", "刘洋", "蒋月"}, false}};
  for (const auto& p : pages) {
    const Json j = store(kCustomers, token, {{"page", QString::number(p.page)}, {"pageSize", "4"}, {"order", order}});
    ASSERT_EQ(codeOf(j), 200);
    EXPECT_EQ(names(j), p.names);
    EXPECT_EQ(j["page"]["page"], p.page);
    EXPECT_EQ(j["page"]["pageSize"], 4);
    EXPECT_EQ(j["page"]["hasNext"], p.hasNext);
    EXPECT_EQ(j["page"]["hasPrev"], p.page > 1);
    EXPECT_EQ(j["page"]["total"], 11);
    EXPECT_EQ(j["page"]["pages"], 3);
  }
  // The client's own envelope decoder reads the answer.
  const auto decoded = BaseEntity<Json>::decode(store(kCustomers, token, {{"page", "2"}, {"pageSize", "2"}}));
  EXPECT_TRUE(decoded.isSuccess());
  ASSERT_TRUE(decoded.page && decoded.items);
  EXPECT_EQ(decoded.page->total, 11);
  EXPECT_EQ(decoded.page->hasNext, true);
  EXPECT_EQ(decoded.items->size(), 2);
  EXPECT_EQ(codeOf(store(kCustomers, token, {{"page", "7"}, {"pageSize", "2"}})), 9004);
  // Without a page size the first page holds up to 20 rows.
  EXPECT_EQ(store(kCustomers, token, {{"page", "1"}})["items"].size(), 11u);
}

TEST_F(StandinFixture, AQueryWithoutRowsAnswers9004) {
  const QString token = signIn(demo::kBossLogin);
  for (const char* criteria : {"({alias}.name like '?不存在?')", "({alias}.id in (98,99))", "({alias}.vdate > 0)"}) {
    for (const char* page : {"-1", "1"}) {
      const Json j = store(kCustomers, token, {{"page", page}, {"criteria", criteria}});
      EXPECT_EQ(codeOf(j), 9004) << criteria;
      EXPECT_EQ(j["result"], "查询失败:暂无数据");
      EXPECT_FALSE(j.contains("items"));
    }
  }
  EXPECT_EQ(codeOf(store("api/customer/query.do", token, {{"id", "99"}})), 9004);
}

// ---- writes and change bits -------------------------------------------------------------

TEST_F(StandinFixture, WritesCarryTheirChangeBitAndReachOtherSessionsByHeartbeat) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  EXPECT_EQ(cnOf(store("api/store/heartbeat.do", cashier)), 0);

  const Json created = store("api/room/create.do", boss,
                             {{"room", R"({"id":77,"name":"201","remark":"新房间","bedList":[]})"}});
  ASSERT_EQ(codeOf(created), 200) << dumpJson(created);
  EXPECT_EQ(cnOf(created), 0x4);
  const qint64 id = created["object"]["id"];
  EXPECT_EQ(id, 5);  // ids are the server's, not the sender's
  EXPECT_EQ(created["object"]["name"], "201");

  const Json beat = store("api/store/heartbeat.do", cashier);
  EXPECT_EQ(codeOf(beat), 200);
  EXPECT_EQ(cnOf(beat), 0x4);
  EXPECT_EQ(cnOf(store("api/store/heartbeat.do", cashier)), 0);  // told once
  EXPECT_EQ(cnOf(store("api/store/heartbeat.do", boss)), 0);     // the writer had it in its answer

  // Update with the pages' flat fields (texts for numbers; names matched exactly), then delete.
  const Json updated =
      store("api/service/update.do", boss, {{"id", "5"}, {"name", "修脚护理"}, {"turnCount", "0"}, {"hours", "0.75"}});
  ASSERT_EQ(codeOf(updated), 200) << dumpJson(updated);
  EXPECT_EQ(cnOf(updated), 0x80 | 0x2000);
  EXPECT_EQ(updated["object"]["name"], "修脚护理");
  EXPECT_EQ(updated["object"]["turnCount"], 0);
  EXPECT_EQ(updated["object"]["hours"], 0.75);

  const Json merged = store("api/room/update.do", boss, {{"room", QString(R"({"id":%1,"name":"202","remark":null})").arg(id)}});
  ASSERT_EQ(codeOf(merged), 200);
  EXPECT_EQ(merged["object"]["remark"], "新房间");  // a null in the sent record keeps the stored value

  const Json removed = store("api/room/delete.do", boss, {{"id", QString::number(id)}});
  EXPECT_EQ(codeOf(removed), 200);
  EXPECT_EQ(cnOf(removed), 0x4);
  EXPECT_EQ(names(store("api/room/querylist.do", boss, {{"page", "-1"}})), (QStringList{"101", "102", "VIP", "103"}));
  EXPECT_EQ(codeOf(store("api/room/query.do", boss, {{"id", QString::number(id)}})), 9004);
  EXPECT_EQ(cnOf(store("api/store/heartbeat.do", cashier)), 0x80 | 0x2000 | 0x4);
}

TEST_F(StandinFixture, ARoleChangeNoticeForcesThatEmployeeToSignInAgain) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  // Without forceExit the change waits for the employee's next sign-in.
  Json j = store("api/employee/update.do", boss, {{"employee", R"({"id":3,"role":"CASHIER","remark":"x"})"}});
  ASSERT_EQ(codeOf(j), 200);
  EXPECT_EQ(cnOf(store("api/store/heartbeat.do", cashier)), 0x20);
  j = store("api/employee/update.do", boss, {{"employee", R"({"id":3,"role":"MANAGER"})"}, {"forceExit", "true"}});
  ASSERT_EQ(codeOf(j), 200);
  const Json beat = store("api/store/heartbeat.do", cashier);
  EXPECT_EQ(cnOf(beat), 0x20 | 0x40000000);
  const Json notice = parseJsonLenient(beat["notifyInfo"]["1073741824"].get<std::string>());
  EXPECT_EQ(notice["employee"], 3);
  const auto decoded = BaseEntity<Json>::decode(beat);
  ASSERT_TRUE(decoded.notifyInfo);
  EXPECT_TRUE(decoded.notifyInfo->contains(0x40000000));
  // The next login gets the new role from the employee record.
  const Json login = store("api/auth/login.do", accountToken(demo::kCashierLogin), {{"console", "Windows-NEW"}});
  EXPECT_EQ(login["role"], "MANAGER");
}

TEST_F(StandinFixture, OptionsAreSavedAndReadBackPerScope) {
  const QString token = signIn(demo::kManagerLogin);
  const Json one = store("api/store/setoption.do", token, {{"option", R"({"key":"workorder_token_enabled","value":"false","cloudId":null})"}});
  ASSERT_EQ(codeOf(one), 200);
  EXPECT_EQ(cnOf(one), 0x1000);
  const Json many = store("api/store/setoptions.do", token,
                          {{"option", R"([{"key":"order_grade_arr","value":"[3,1,2]"},{"key":"left_sms_remind","value":"20"}])"}});
  EXPECT_EQ(codeOf(many), 200);
  const Json options = store("api/store/getoptions.do", token);
  QMap<QString, QString> values;
  for (const auto& o : options["items"]) values.insert(toQString(o["key"]), toQString(o["value"]));
  EXPECT_EQ(values.value("workorder_token_enabled"), "false");
  EXPECT_EQ(values.value("order_grade_arr"), "[3,1,2]");
  EXPECT_EQ(values.value("left_sms_remind"), "20");
  EXPECT_EQ(options["items"].size(), 26u);

  const Json op =
      store("api/op/setoption.do", token,
            {{"cloudid", "1"}, {"option", R"({"key":"create_order_with_token","value":"true","cloudId":1})"}});
  EXPECT_EQ(cnOf(op), 0x400000);
  const Json ops = store("api/op/getoptions.do", token, {{"cloudid", "1"}});
  EXPECT_EQ(ops["items"][0]["key"], "create_order_with_token");
  EXPECT_EQ(ops["items"][0]["value"], "true");
  EXPECT_EQ(ops["items"][0]["cloudId"], 1);
  // The points settings are the boss's page: the manager may not change them.
  EXPECT_EQ(
      codeOf(store("api/op/setoption.do", token,
                   {{"cloudid", "1"}, {"option", R"({"key":"vip_points_turn_on","value":"false","cloudId":1})"}})),
      4003);
  QString pointsOn;
  const Json after = store("api/op/getoptions.do", token, {{"cloudid", "1"}});
  for (const auto& o : after["items"])
    if (o["key"] == "vip_points_turn_on") pointsOn = toQString(o["value"]);
  EXPECT_EQ(pointsOn, "true");
  EXPECT_EQ(codeOf(store("api/op/getoptions.do", token, {{"cloudid", "7"}})), 4003);
  EXPECT_EQ(codeOf(store("api/op/setoptions.do", token, {{"cloudid", "7"}, {"option", "[]"}})), 4003);
}

TEST_F(StandinFixture, RightsAnswerTheMapAsJsonText) {
  const QString token = signIn(demo::kCashierLogin);
  const Json personal = store("api/employee/getauthority.do", token, {{"id", "3"}});
  EXPECT_EQ(personal["object"], "{}");
  const Json role = store("api/employee/getroleauthority.do", token, {{"role", "CASHIER"}});
  EXPECT_EQ(role["object"], R"({"c_lued":0,"c_al_dr":0})");
  EXPECT_EQ(store("api/employee/getroleauthority.do", token, {{"role", "MANAGER"}})["object"], R"({"m_dr":0})");
  EXPECT_EQ(codeOf(store("api/employee/getroleauthority.do", token, {{"role", "KING"}})), 4000);
  EXPECT_EQ(codeOf(store("api/employee/getauthority.do", token, {})), 4001);
}

TEST_F(StandinFixture, TheServersClockDatesTheSeedAndTheWrites) {
  const QDateTime now(QDate(2024, 3, 1), QTime(9, 30));
  _clock = [&] { return now.toMSecsSinceEpoch(); };
  _server.reset();
  ASSERT_TRUE(QFile::remove(_dir.filePath(QStringLiteral("standin.sqlite"))));
  startServer();

  const Json signedIn = account("api/auth/login.do", {{"login", demo::kBossLogin}, {"password", md5Hex(demo::kPassword)}});
  EXPECT_EQ(signedIn["object"]["cdate"], now.toMSecsSinceEpoch());
  const QString token = toQString(signedIn["object"]["token"].get<std::string>());
  const Json login = store("api/auth/login.do", token, {{"console", "Windows-NEW"}});
  EXPECT_EQ(login["serverDate"], now.toMSecsSinceEpoch());
  EXPECT_EQ(login["store"]["cdate"], now.addDays(-30).toMSecsSinceEpoch());  // the demo store opened a month ago

  EXPECT_EQ(store("api/room/create.do", token, {{"room", R"({"name":"201"})"}})["object"]["cdate"],
            now.toMSecsSinceEpoch());
  EXPECT_EQ(store("api/good/create.do", token, {{"good", R"({"name":"毛巾"})"}})["object"]["cdate"],
            "2024-03-01 09:30:00");
}

TEST_F(StandinFixture, TheHomeListsFindTheDaysOrdersReservationsAndBirthday) {
  const QDateTime now(QDate(2024, 3, 1), QTime(9, 30));
  _clock = [&] { return now.toMSecsSinceEpoch(); };
  _server.reset();
  ASSERT_TRUE(QFile::remove(_dir.filePath(QStringLiteral("standin.sqlite"))));
  startServer();
  const QString token = signIn(demo::kCashierLogin);

  const Json orders = store("api/order/querylist.do", token, {{"page", "-1"}});
  ASSERT_EQ(orders["items"].size(), 2u);
  for (const Json& o : orders["items"]) {
    // Order 1's first line runs in a room with a second line still waiting; order 2's service
    // is paid and its added time runs in the same room.
    ASSERT_EQ(o["orderDetail"].size(), 2u);
    const Json& running = o["orderDetail"][o["id"] == 1 ? 0 : 1];
    EXPECT_TRUE(running["room"].contains("item"));
    EXPECT_TRUE(running["bed"].contains("item"));
    EXPECT_EQ(running["fdate"], 0);
    if (o["id"] == 2) {
      EXPECT_EQ(running["assignType"], "ADD");
      EXPECT_EQ(o["orderDetail"][0]["consumeId"], 22);
    }
  }
  const struct {
    const char* criteria;
    size_t items;
  } days[] = {
      {"(({alias}.vdate >= '2024-03-01 00:00:00') and ({alias}.vdate < '2024-03-02 00:00:00'))", 9},
      {"(({alias}.vdate >= '2024-03-02 00:00:00') and ({alias}.vdate < '2024-03-03 00:00:00'))", 0},
      {"({alias}.vdate >= '2024-02-29 00:00:00')", 9},
  };
  for (const auto& d : days)
    EXPECT_EQ(store("api/reservation/querylist.do", token, {{"page", "-1"}, {"criteria", d.criteria}})
                  .value("items", Json::array())
                  .size(),
              d.items)
        << d.criteria;
  const Json born = store(kCustomers, token,
                          {{"page", "-1"},
                           {"criteria",
                            "((({alias}.month = 3) and ({alias}.day = 1) and ({alias}.lunar = 0)) or "
                            "(({alias}.month = 1) and ({alias}.day = 20) and ({alias}.lunar = 1)))"}});
  EXPECT_EQ(names(born), QStringList{"吴婷"});
}

// ---- bad input --------------------------------------------------------------------------

TEST_F(StandinFixture, MalformedRequestsGetAnErrorEnvelope) {
  const QString token = signIn(demo::kBossLogin);
  const QString url = _server->storeBaseUrl() + kCustomers + "?storeid=2";
  const struct {
    QByteArray contentType;
    QByteArray body;
  } raw[] = {
      {"multipart/form-data; boundary=XYZ", "--XYZ\r\nContent-Disposition: form-data; name=\"page\"\r\n\r\n-1"},
      {"multipart/form-data", "--XYZ\r\n"},
      {"multipart/form-data; boundary=XYZ", QByteArray(100000, '\xff')},
      {"application/json", "{\"page\":-1}"},
  };
  for (const auto& r : raw) {
    const HttpAnswer a = postRaw(url, r.contentType, r.body);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(codeOf(a.body), 4000) << r.contentType.constData();
  }
  // An url-encoded body carries the session too; a token in the address signs nothing in.
  EXPECT_EQ(codeOf(postRaw(url, "application/x-www-form-urlencoded", "page=-1&token=" + token.toUtf8()).body), 200);
  EXPECT_EQ(codeOf(postRaw(url + "&token=" + token, "application/x-www-form-urlencoded", "page=-1").body), 9000);

  const struct {
    Fields fields;
    int code;
  } cases[] = {
      {{{"page", "-1"}, {"criteria", "({alias}.name like "}}, 4000},
      {{{"page", "-1"}, {"criteria", "({alias}.name = 'x'); DELETE FROM records; --"}}, 4000},
      {{{"page", "-1"}, {"order", "{\"direction\":2,\"field\":\"cdate\"}"}}, 4000},
      {{{"page", "-1"}, {"order", "{\"direction\":1,\"field\":\"cdate desc\"}"}}, 4000},
      {{{"page", "-1"}, {"order", "not json"}}, 4000},
      {{{"page", "0"}}, 4000},
      {{{"page", "abc"}}, 4000},
      {{{"page", "1"}, {"pageSize", "100000"}}, 4000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codeOf(store(kCustomers, token, c.fields)), c.code) << c.fields.last().second.toStdString();
  EXPECT_EQ(store(kCustomers, token, {{"page", "-1"}})["items"].size(), 11u);  // nothing was lost

  EXPECT_EQ(codeOf(store("api/store/setoption.do", token, {{"option", "{broken"}})), 4000);
  EXPECT_EQ(codeOf(store("api/store/setoption.do", token, {{"option", R"({"value":"1"})"}})), 4000);
  EXPECT_EQ(codeOf(store("api/store/setoptions.do", token, {{"option", R"({"key":"a"})"}})), 4000);
  EXPECT_EQ(codeOf(store("api/store/setoption.do", token, {})), 4001);
  EXPECT_EQ(codeOf(store("api/room/create.do", token, {{"room", "[1,2]"}})), 4000);
  EXPECT_EQ(codeOf(store("api/room/create.do", token, {})), 4001);
  EXPECT_EQ(codeOf(store("api/room/update.do", token, {{"room", R"({"name":"x"})"}})), 4001);
  EXPECT_EQ(codeOf(store("api/room/update.do", token, {{"id", "999"}, {"name", "x"}})), 9004);
  EXPECT_EQ(codeOf(store("api/room/delete.do", token, {{"id", "-1"}})), 4001);
  EXPECT_EQ(codeOf(store("api/store/create.do", token, {{"store", "{}"}})), 4001);
  EXPECT_EQ(codeOf(store("api/room/explode.do", token, {})), 4004);
  EXPECT_EQ(codeOf(store("api/_finance/querylist.do", token, {{"page", "-1"}})), 4004);

  const HttpAnswer missing = postForm(_server->storeBaseUrl().replace("/zelto/", "/other/") + "api/x/y.do", {});
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(codeOf(missing.body), 4004);
}

TEST_F(StandinFixture, DataOutlivesARestartSessionsDoNot) {
  const QString token = signIn(demo::kBossLogin);
  ASSERT_EQ(codeOf(store("api/paytype/create.do", token, {{"paytype", R"({"name":"银联","ratio":100.0})"}})), 200);
  _server.reset();
  startServer();
  EXPECT_EQ(codeOf(store("api/store/heartbeat.do", token)), 9000);
  const QString again = signIn(demo::kBossLogin);
  EXPECT_EQ(names(store("api/paytype/querylist.do", again, {{"page", "-1"}})),
            (QStringList{"美团团购", "抖音团购", "代金券", "九折券", "银联"}));
  EXPECT_EQ(store(kCustomers, again, {{"page", "-1"}})["items"].size(), 11u);  // not seeded twice
}

}  // namespace
}  // namespace tallora::standin::test
