#include "lib/context.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

int codeOf(const Json& j) { return j.value("code", -1); }

constexpr qint64 kOtherStore = 9;  // a second store of the demo chain, where only the boss works

class StandinRightsTest : public StandinFixture {
 protected:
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
  const Json members = store(QStringLiteral("api/customer/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_GE(members["items"].size(), 2u);
  const QString member = QString::number(members["items"][0]["id"].get<qint64>());
  const QString otherMember = QString::number(members["items"][1]["id"].get<qint64>());
  const QString option = R"({"key":"workorder_token_enabled","value":"false","cloudId":null})";

  struct Case {
    const char* what;
    QString token;
    const char* endpoint;
    Fields fields;
    int code;
  };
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
  EXPECT_EQ(_server->context()->records.get(QStringLiteral("store"), kOtherStore)->json["item"], "二店新名");

  // A right switched off in the employee's own map is refused, as the client would not
  // offer it (the cashier is a manager now: its rights are the manager family's).
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"m_dc", 0}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/customer/delete.do"), cashier, {{"id", otherMember}})), 4003);
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"), Json{{"m_dc", 1}});
  EXPECT_EQ(codeOf(store(QStringLiteral("api/customer/delete.do"), cashier, {{"id", otherMember}})), 200);
}

}  // namespace tallora::standin::test
