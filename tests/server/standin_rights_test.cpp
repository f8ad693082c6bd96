/*
 * Checks who may write and read what: table-driven requests under the boss's, manager's, cashier's
 * and employee's tokens are compared with the expected answer codes, and the stored records are
 * then read back to show that refused writes left no trace. Rights and roles are changed while
 * sessions stay signed in, so the tests also show that a request is judged by what is stored at
 * that moment. Cases share one server and run in order, so an accepted write affects the ones
 * after it. Password and verification code limits are tested on a clock the test moves itself.
 */
#include "lib/context.h"
#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

constexpr qint64 kOtherStore = 9;  // a second store of the demo chain, where only the boss works

class StandinRightsTest : public StandinFixture {
 protected:
  // The base set-up has to run first, because the server whose records and accounts are filled
  // here must exist. The second store belongs to the same chain as the demo store but gets a
  // membership for the boss alone. That lets a test tell working in a store apart from merely
  // belonging to its chain.
  void SetUp() override {
    StandinFixture::SetUp();
    StandinContext& ctx = *_server->context();
    ctx.records.create(QStringLiteral("store"), kOtherStore, demo::kCloudId,
                       Json{{"id", kOtherStore}, {"item", "二店"}, {"cloudId", demo::kCloudId}});
    const auto boss = ctx.accounts.byLogin(demo::kBossLogin);
    ASSERT_TRUE(boss);
    ctx.accounts.addMembership({boss->id, kOtherStore, QStringLiteral("BOSS"), 1});
  }
};

}  // namespace

TEST_F(StandinRightsTest, WritesNeedTheRoleAndRightsOfTheirPage) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const QString employee = signIn(demo::kEmployeeLogin);
  // Two members are picked before any case runs: the first is deleted by one of the cases, the
  // second is kept for the check of a single right at the end.
  const Json members = store(QStringLiteral("api/customer/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_GE(members["items"].size(), 2u);
  const QString member = QString::number(members["items"][0]["id"].get<qint64>());
  const QString otherMember = QString::number(members["items"][1]["id"].get<qint64>());
  const QString option = R"({"key":"workorder_checkout_with_goods","value":"false","cloudId":null})";

  // The token decides who acts, so the same endpoint can be tried under several roles; code is the
  // answer expected for it.
  struct Case {
    const char* what;
    QString token;
    const char* endpoint;
    Fields fields;
    int code;
  };
  // Order matters here. The last case makes employee 3 a manager, so the cases that need her as a
  // cashier have to come before it. Store 9 is the second store: the manager's rename of it is
  // refused and the boss's is accepted.
  const Case cases[] = {
      {"an employee makes itself boss", employee, "api/employee/update.do", {{"employee", R"({"id":4,"role":"BOSS"})"}}, 4003},
      {"the same in flat fields", employee, "api/employee/update.do", {{"id", "4"}, {"role", "BOSS"}}, 4003},
      {"a cashier demotes the boss", cashier, "api/employee/update.do", {{"employee", R"({"id":1,"role":"EMPLOYEE"})"}}, 4003},
      {"a manager demotes the boss", manager, "api/employee/update.do", {{"employee", R"({"id":1,"role":"EMPLOYEE"})"}}, 4003},
      {"a manager adds a manager", manager, "api/employee/create.do", {{"employee", R"({"name":"新店长","role":"MANAGER"})"}}, 4003},
      {"a manager edits a technician, role unchanged", manager, "api/employee/update.do",
       {{"employee", R"({"id":5,"name":"陈静静","role":"EMPLOYEE"})"}}, 200},
      {"an employee renames the store", employee, "api/store/update.do", {{"store", R"({"id":2,"item":"我的店"})"}}, 4003},
      {"a cashier renames the store", cashier, "api/store/update.do", {{"store", R"({"id":2,"item":"我的店"})"}}, 4003},
      {"a manager renames a store of the chain it does not work in", manager, "api/store/update.do",
       {{"store", R"({"id":9,"item":"被改名"})"}}, 4003},
      {"an employee deletes a member", employee, "api/customer/delete.do", {{"id", member}}, 4003},
      {"an employee adds a member", employee, "api/customer/create.do", {{"customer", R"({"name":"新会员"})"}}, 4003},
      {"an employee sets an option", employee, "api/store/setoption.do", {{"option", option}}, 4003},
      {"an employee adds a service", employee, "api/service/create.do", {{"service", R"({"name":"刮痧"})"}}, 4003},
      {"a cashier adds a room", cashier, "api/room/create.do", {{"room", R"({"name":"301"})"}}, 4003},
      // Allowed: what the client offers these roles.
      {"a cashier sets an option", cashier, "api/store/setoption.do", {{"option", option}}, 200},
      {"a cashier deletes a member", cashier, "api/customer/delete.do", {{"id", member}}, 200},
      {"an employee takes an order", employee, "api/order/create.do", {{"workorder", R"({"remark":"开单"})"}}, 200},
      {"the boss renames the other store", boss, "api/store/update.do", {{"store", R"({"id":9,"item":"二店新名"})"}}, 200},
      {"the boss makes the cashier manager", boss, "api/employee/update.do", {{"employee", R"({"id":3,"role":"MANAGER"})"}}, 200},
  };
  // A mismatch does not stop the loop, so one run reports all wrong cases, each under its own
  // description.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = store(QString::fromLatin1(c.endpoint), c.token, c.fields);
    EXPECT_EQ(codeOf(answer), c.code) << dumpJson(answer);
  }

  // Refused writes changed nothing: the employee is still one at its next login, the store
  // and the boss keep their names and role.
  const Json login = store(QStringLiteral("api/auth/login.do"), accountToken(demo::kEmployeeLogin), {{"console", "Windows-NEW"}});
  EXPECT_EQ(login["role"], "EMPLOYEE");
  EXPECT_EQ(login["store"]["item"], toStd(demo::kStoreName));
  EXPECT_EQ(store(QStringLiteral("api/employee/query.do"), boss, {{"id", "1"}})["object"]["role"], "BOSS");
  // The manager's attempt would have stored another name; the one found here is the name the boss
  // sent.
  EXPECT_EQ(_server->context()->records.get(QStringLiteral("store"), kOtherStore)->json["item"], "二店新名");

  // A right switched off in the employee's own map is refused, as the client would not
  // offer it (the cashier is a manager now: its rights are the manager family's).
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"m_dc", 0}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/customer/delete.do"), cashier, {{"id", otherMember}})), 4003);
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"m_dc", 1}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/customer/delete.do"), cashier, {{"id", otherMember}})), 200);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

// Every write names its right and nothing else gets through: field names are exact and said
// once, modules no page edits take no generic writes, a member's money, points, validity and
// passwords move only through their own operations.
TEST_F(StandinRightsTest, EveryWriteNeedsItsOwnRightAndMoneyMovesOnlyByItsOperations) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const QString employee = signIn(demo::kEmployeeLogin);
  // Member 5 as she was before the cases, compared field by field afterwards.
  const Json before = store(QStringLiteral("api/customer/query.do"), boss, {{"id", "5"}})["object"];
  struct Case {
    const char* what;
    QString token;
    const char* endpoint;
    Fields fields;
    int code;
  };
  // The code shows how a write fails or is cut down. 4003 means that the role or right is lacking.
  // 4000 answers a field named twice, and an update made up of nothing but protected fields. 200
  // does not mean that all fields were taken: the role sent as "Role" and the balance sent beside
  // a name are dropped, which the checks after the loop confirm.
  const Case cases[] = {
      {"a role under another case", manager, "api/employee/update.do", {{"id", "3"}, {"Role", "BOSS"}}, 200},
      {"a role named twice",
       manager,
       "api/employee/update.do",
       {{"id", "3"}, {"role", "MANAGER"}, {"role", "BOSS"}},
       4000},
      {"a technician edits a bill", employee, "api/consume/update.do", {{"id", "1"}, {"realPay", "0"}}, 4003},
      {"a technician deletes a goods sale", employee, "api/expense/delete.do", {{"id", "1"}}, 4003},
      {"a technician deletes an account log", employee, "api/query/delete.do", {{"id", "1"}}, 4003},
      {"a technician wipes a debt",
       employee,
       "api/customer/repay.do",
       {{"id", "5"}, {"ow", "0"}, {"money", "30"}},
       4003},
      {"a technician pays herself an add item",
       employee,
       "api/addminus/create.do",
       {{"addminus", R"({"employeeId":4,"value":500})"}},
       4003},
      {"a technician pays herself a commission",
       employee,
       "api/commission/create.do",
       {{"commission", R"({"refer":4,"money":500})"}},
       4003},
      {"a technician changes a chain option",
       employee,
       "api/op/setoption.do",
       {{"option", R"({"key":"search_customer_mode","value":"true"})"}},
       4003},
      {"a technician finishes a reservation by force",
       employee,
       "api/reservation/status.do",
       {{"id", "4"}, {"status", "FINISHED"}, {"force", "1"}},
       4003},
      {"a technician extends a validity",
       employee,
       "api/customer/update.do",
       {{"id", "5"}, {"field", "FOREVER"}},
       4003},
      {"a technician gives points", employee, "api/customer/update.do", {{"id", "5"}, {"points", "99999"}}, 4003},
      {"a technician sets a settle price",
       employee,
       "api/settleprice/update.do",
       {{"id", "1"}, {"benefit", "0"}},
       4003},
      {"a manager writes a module no page edits", manager, "api/queue2/create.do", {{"queue2", R"({"x":1})"}}, 4003},
      {"the boss sets a balance through the update",
       boss,
       "api/customer/update.do",
       {{"id", "5"}, {"money", "99999"}, {"bonus", "1"}, {"owConsume", "0"}, {"passwd", "x"}, {"vdate", "1"}},
       4000},
      {"the boss renames with a balance beside",
       boss,
       "api/customer/update.do",
       {{"id", "5"}, {"name", "黄丽丽"}, {"money", "99999"}, {"points", "10"}},
       200},
      {"a cashier lists commissions without lued", cashier, "api/commission/querylist.do", {{"page", "-1"}}, 4003},
      {"a manager copies a store's activities it does not work in",
       manager,
       "api/chargeactivity/merge.do",
       {{"sourceid", "3"}},
       4003},
  };
  // The cases share the stored data, and three of them are answered 200. What those left behind is
  // checked below, once the loop is through.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = store(QString::fromLatin1(c.endpoint), c.token, c.fields);
    EXPECT_EQ(codeOf(answer), c.code) << dumpJson(answer);
  }
  // The cashier is still one; the member kept her money, debt, card password and validity.
  EXPECT_EQ(store(QStringLiteral("api/employee/query.do"), boss, {{"id", "3"}})["object"]["role"], "CASHIER");
  // Read through the same query as before the cases, so the two answers can be compared directly.
  // A key missing from both counts as unchanged, because each side then gives null.
  const Json after = store(QStringLiteral("api/customer/query.do"), boss, {{"id", "5"}})["object"];
  for (const char* key : {"money", "bonus", "owConsume", "vdate", "passwd"})
    EXPECT_EQ(after.value(key, Json()), before.value(key, Json())) << key;
  EXPECT_EQ(after["name"], "黄丽丽");
  EXPECT_EQ(after["points"], 10);  // given through its own field, which the boss holds
}

// A login whose role in the store is unknown is refused with the reason.
TEST_F(StandinRightsTest, AStoreLoginWithAnUnknownRoleIsRefused) {
  // The role is written straight into the stored employee record, past the checks of the update
  // endpoint. The account itself is untouched; it is the login to the store that has to refuse,
  // and its message quotes the role found.
  Json cashier = _server->context()->records.get(QStringLiteral("employee"), 3)->json;
  cashier["role"] = "GOD";
  _server->context()->records.replace(QStringLiteral("employee"), 3, cashier);
  const Json login =
      store(QStringLiteral("api/auth/login.do"), accountToken(demo::kCashierLogin), {{"console", "Windows-NEW"}});
  EXPECT_EQ(codeOf(login), 4003);
  EXPECT_EQ(toQString(login["result"]),
            QStringLiteral("登录失败：该账号在本店的角色“GOD”无效，请联系老板重新设置角色"));
}

// Every password the servers check shares the login slow-down, and verification codes are
// few per number and hour.
TEST_F(StandinRightsTest, PasswordChecksShareTheSlowDownAndCodesAreBoundedPerNumber) {
  // The server is started again after the clock is set so that it runs on this one. The clock
  // reads the local variable by reference, so adding to it moves the server's time at once. The
  // jumps of 16 and 61 minutes below get past the waits without the test having to wait.
  qint64 now = 1'700'000'000'000;
  _clock = [&now] { return now; };
  startServer();
  // Logging off an account also checks its password, which makes it a second way to guess one
  // besides the login.
  auto logoff = [this](const QString& password) {
    return account(QStringLiteral("api/auth/logoff.do"),
                   {{"login", demo::kManagerLogin}, {"password", md5Hex(password)}, {"code", "0000"}});
  };
  // Five wrong passwords are answered as wrong; the sixth attempt is told to wait although its
  // password is right. The login that follows had no failure of its own and is held back too, so
  // the failures are counted per account and not per endpoint.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(toQString(logoff("wrong")["result"]), QStringLiteral("账号或密码错误"));
  EXPECT_EQ(toQString(logoff(demo::kPassword)["result"]), QStringLiteral("登录失败次数过多，请1分钟后再试"));
  const Json login = account(QStringLiteral("api/auth/login.do"),
                             {{"login", demo::kManagerLogin}, {"password", md5Hex(demo::kPassword)}});
  EXPECT_EQ(toQString(login["result"]), QStringLiteral("登录失败次数过多，请1分钟后再试"));

  // A member card's password at the desk: five wrong digests, then even the right one waits.
  now += 16 * 60'000;
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  // Moves 1 from member 1 to member 3, with the digest as the one thing that varies between calls.
  auto transfer = [&](const QString& digest) {
    return store(QStringLiteral("api/customer/transfer.do"), cashier,
                 {{"outid", "1"}, {"inid", "3"}, {"money", "1"}, {"password", digest}});
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(codeOf(transfer(md5Hex("654321"))), 4000);
  EXPECT_EQ(toQString(transfer(md5Hex(demo::kPassword))["result"]), QStringLiteral("密码错误次数过多，请1分钟后再试"));
  // Still the full 1000: none of the six refused transfers took its 1 from the card.
  EXPECT_EQ(store(QStringLiteral("api/customer/query.do"), boss, {{"id", "1"}})["object"]["money"], 1000.0);

  // Five codes for one number pass within the same hour, as the clock stands still during the
  // loop. The sixth is refused, and after 61 minutes the number gets codes again.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(codeOf(account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", "13900139000"}, {"ct", "0"}})), 200)
        << i;
  const Json sixth = account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", "13900139000"}, {"ct", "0"}});
  EXPECT_EQ(codeOf(sixth), 4000);
  EXPECT_EQ(toQString(sixth["result"]), QStringLiteral("验证码发送过于频繁，请一小时后再试"));
  now += 61 * 60'000;
  EXPECT_EQ(codeOf(account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", "13900139000"}, {"ct", "0"}})), 200);
}

// Settle prices and the member update need their rights in the store.
TEST_F(StandinRightsTest, SettlePricesNeedTheRightToChangeThem) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const Json made = store(QStringLiteral("api/settleprice/create.do"), boss,
                          {{"settleprice", R"({"serviceId":1,"benefit":30,"bossId":7})"}});
  // The test has to stop here on failure, because the next line reads the new id from the answer.
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // The right is set to 0 and then to 1 under the same cashier token, with the same settle price
  // as target. The right is thus the only thing that can turn 4003 into 200, apart from the amount
  // sent.
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"c_s_sp", 0}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/settleprice/update.do"), cashier, {{"id", id}, {"benefit", "0"}})), 4003);
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"c_s_sp", 1}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/settleprice/update.do"), cashier, {{"id", id}, {"benefit", "25"}})), 200);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

// The role the boss gives decides what an employee reads, not the role she joined with: a
// cashier made a technician reads only her own commissions and pay.
TEST_F(StandinRightsTest, TheRoleTheBossGaveDecidesWhoseRecordsAnEmployeeReads) {
  const QString boss = signIn(demo::kBossLogin);
  // The cashier signs in before her role is changed and keeps this token, so the reads below come
  // from a session that began under the old role.
  const QString cashier = signIn(demo::kCashierLogin);
  ASSERT_EQ(
      codeOf(store(QStringLiteral("api/employee/update.do"), boss, {{"employee", R"({"id":3,"role":"EMPLOYEE"})"}})),
      200);
  // A month is sent as year times 100 plus month, so May 2024 is 202405. It is taken from the
  // server's own clock, so that the test and the server agree on the current month.
  const QString month =
      QString::number(_server->context()->now().date().year() * 100 + _server->context()->now().date().month());
  struct Case {
    const char* what;
    const char* endpoint;
    Fields fields;
  };
  // The first case names nobody, the others ask for employee 4 outright. They are not refused with
  // 4003: the answer is narrowed to her own records, and naming someone else does not widen it.
  const Case cases[] = {
      {"every commission", "api/commission/querylist.do", {{"page", "-1"}}},
      {"another technician's commissions", "api/commission/querylist.do", {{"page", "-1"}, {"referid", "4"}}},
      {"another technician's pay", "api/employeePayRoll/querylist2.do", {{"employeeId", "4"}, {"month", month}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = store(QString::fromLatin1(c.endpoint), cashier, c.fields);
    EXPECT_EQ(codeOf(answer), 9004) << dumpJson(answer);  // she has none of her own
  }
  // The boss still reads them.
  EXPECT_EQ(
      codeOf(store(QStringLiteral("api/employeePayRoll/querylist2.do"), boss, {{"employeeId", "4"}, {"month", month}})),
      200);
}

}  // namespace tallora::standin::test
