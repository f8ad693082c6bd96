// The boss's rights and accounts on the stand-in: the rights of roles and of single
// employees per store, the accountants with their codes, the shop leaders, and that nobody
// but the boss changes them.

#include <QRegularExpression>

#include "standin_fixture.h"
#include "support/log_capture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOf;
Json json(const char* text) { return parseJsonLenient(std::string(text)); }

const QString kSecondStore = QStringLiteral("3");
const QString kNewAccountant = QStringLiteral("13900139111");

class AuthorityApiTest : public StandinFixture {
 protected:
  Json roleRights(const QString& token, const char* role, const QString& storeId = QStringLiteral("2")) {
    const Json j = store(QStringLiteral("api/employee/getroleauthority.do"), token, {{"role", role}, {"storeid", storeId}});
    EXPECT_EQ(codeOf(j), 200) << dumpJson(j);
    return parseJsonLenient(j.value("object", std::string("{}")));
  }
  // The notice of changed rights the session's next heartbeat carries ("" when none).
  QString forcedExitNotice(const QString& token) {
    const Json beat = store(QStringLiteral("api/store/heartbeat.do"), token);
    if (!beat.contains("notifyInfo") || !beat["notifyInfo"].contains("1073741824")) return {};
    return toQString(beat["notifyInfo"]["1073741824"].get<std::string>());
  }
  QString code(const QString& mobile) {
    console.clear();
    const Json j = account(QStringLiteral("api/sms/verifycode.do"), {{"ct", "4"}, {"mobile", mobile}});
    EXPECT_EQ(codeOf(j), 200) << dumpJson(j);
    for (const QString& line : console.lines()) {
      const auto m = QRegularExpression(QStringLiteral("verification code for %1 \\(ct 4\\): (\\d{4})").arg(mobile)).match(line);
      if (m.hasMatch()) return m.captured(1);
    }
    return {};
  }
  tallora::test::LogCapture console;
};

}  // namespace

TEST_F(AuthorityApiTest, TheBossKeepsEachStoresRoleAndEmployeeRightsAndForceExitSignsThoseUsersOut) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  const QString employee = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(roleRights(boss, "MANAGER"), json(R"({"m_dr":0})"));

  const Json saved = store(QStringLiteral("api/employee/setroleauthority.do"), boss,
                           {{"role", "MANAGER"}, {"authority", R"({"m_dr":0,"m_as":0})"}, {"storeid", "2"}, {"forceExit", "true"}});
  EXPECT_EQ(codeOf(saved), 200) << dumpJson(saved);
  EXPECT_EQ(roleRights(boss, "MANAGER"), json(R"({"m_dr":0,"m_as":0})"));
  EXPECT_EQ(json(forcedExitNotice(manager).toUtf8().constData()), json(R"({"employee":null,"role":"MANAGER"})"));

  // The other store keeps its own; without forceExit nobody is told.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/setroleauthority.do"), boss,
                         {{"role", "MANAGER"}, {"authority", R"({"m_cr":0})"}, {"storeid", kSecondStore}, {"forceExit", "false"}})),
            200);
  EXPECT_EQ(roleRights(boss, "MANAGER", kSecondStore), json(R"({"m_cr":0})"));
  EXPECT_EQ(roleRights(boss, "MANAGER"), json(R"({"m_dr":0,"m_as":0})"));
  EXPECT_EQ(forcedExitNotice(manager), "");

  // One employee's own map, which getauthority answers.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/setauthority.do"), boss,
                         {{"id", "4"}, {"authority", R"({"e_an":0})"}, {"storeid", "2"}, {"forceExit", "true"}})),
            200);
  const Json own = store(QStringLiteral("api/employee/getauthority.do"), boss, {{"id", "4"}});
  EXPECT_EQ(json(own["object"].get<std::string>().c_str()), json(R"({"e_an":0})"));
  EXPECT_EQ(json(forcedExitNotice(employee).toUtf8().constData()), json(R"({"employee":4,"role":null})"));

  struct Case {
    const char* what;
    QString token;
    const char* endpoint;
    Fields fields;
    int code;
  };
  const Case refused[] = {
      {"a manager switches a role's rights", manager, "api/employee/setroleauthority.do",
       {{"role", "CASHIER"}, {"authority", "{}"}}, 4003},
      {"a technician switches her own", employee, "api/employee/setauthority.do", {{"id", "4"}, {"authority", "{}"}}, 4003},
      {"a map that is no object", boss, "api/employee/setroleauthority.do", {{"role", "CASHIER"}, {"authority", "[0]"}}, 4000},
      {"a right that is no whole number", boss, "api/employee/setroleauthority.do",
       {{"role", "CASHIER"}, {"authority", R"({"c_cr":"0"})"}}, 4000},
      {"a role without rights", boss, "api/employee/setroleauthority.do", {{"role", "BOSS"}, {"authority", "{}"}}, 4000},
      {"an employee of another store", boss, "api/employee/setauthority.do", {{"id", "4"}, {"authority", "{}"}, {"storeid", kSecondStore}},
       9004},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codeOf(store(QString::fromLatin1(c.endpoint), c.token, c.fields)), c.code);
  }
  EXPECT_EQ(roleRights(boss, "CASHIER"), json(R"({"c_lued":0,"c_al_dr":0})"));
}

TEST_F(AuthorityApiTest, AnAccountantIsAddedWithTheCodeSentToHerPhoneAndSignsInToHerStores) {
  const QString boss = signIn(demo::kBossLogin);
  const Json listed = store(QStringLiteral("api/employee/queryaccounting.do"), boss, {{"page", "1"}});
  EXPECT_EQ(names(listed), QStringList{QStringLiteral("周会计")});
  EXPECT_EQ(listed["items"][0]["bindStores"], "[2,3]");

  const auto add = [&](const QString& token, const QString& c, const QString& tel = kNewAccountant) {
    return store(QStringLiteral("api/employee/addaccounting.do"), token,
                 {{"password", md5Hex(QStringLiteral("654321"))}, {"code", c}, {"bindStores", "[3]"}, {"name", "钱会计"}, {"tel", tel}});
  };
  EXPECT_EQ(codeOf(add(boss, QStringLiteral("0000"))), 4000);  // no code was sent
  const QString c = code(kNewAccountant);
  ASSERT_EQ(c.size(), 4);
  EXPECT_EQ(codeOf(add(signIn(demo::kManagerLogin), c)), 4003);
  const Json made = add(boss, c);
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["role"], "ACCOUNTING");
  EXPECT_EQ(made["object"]["bindStores"], "[3]");
  EXPECT_EQ(names(store(QStringLiteral("api/employee/queryaccounting.do"), boss, {{"page", "1"}})),
            (QStringList{QStringLiteral("周会计"), QStringLiteral("钱会计")}));
  // Her password is the digest sent; she works in the store she was made in and the one given.
  EXPECT_TRUE(accountToken(kNewAccountant, QStringLiteral("123456")).isEmpty());
  const QString her = accountToken(kNewAccountant, QStringLiteral("654321"));
  ASSERT_FALSE(her.isEmpty());
  for (const QString& storeId : {QStringLiteral("2"), kSecondStore})
    EXPECT_EQ(codeOf(store(QStringLiteral("api/auth/login.do"), her, {{"console", "Windows-NEW"}, {"storeid", storeId}})), 200)
        << storeId.toStdString();

  // A registered phone gets no such code and makes no second login.
  EXPECT_NE(codeOf(account(QStringLiteral("api/sms/verifycode.do"), {{"ct", "4"}, {"mobile", kNewAccountant}})), 200);
  EXPECT_EQ(codeOf(add(boss, c)), 4000);
}

TEST_F(AuthorityApiTest, ShopLeadersAreListedOverTheBossStoresAndOnlyTheBossChangesTheStoresOfAnEmployee) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  const Json leaders =
      store(QStringLiteral("api/employee/querylistbyboss.do"), boss, {{"page", "1"}, {"criteria", "({alias}.role = 2)"}});
  EXPECT_EQ(names(leaders), QStringList{QStringLiteral("李店长")});
  EXPECT_FALSE(leaders["items"][0].contains("bindStores"));
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/querylistbyboss.do"), manager, {{"page", "1"}})), 4003);
  // The employees of the boss's other store.
  EXPECT_EQ(names(store(QStringLiteral("api/employee/querylist.do"), boss, {{"page", "-1"}, {"storeid", kSecondStore}})),
            QStringList{QStringLiteral("黄小梅")});

  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), manager, {{"id", "2"}, {"bindStores", "[2,3]"}})), 4003);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), manager, {{"id", "5"}, {"bindStores", "[2]"}})), 4003);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), boss,
                         {{"name", "李店长"}, {"bindStores", "[2,3]"}, {"id", "2"}, {"sn", ""}})),
            200);
  const Json after = store(QStringLiteral("api/employee/query.do"), boss, {{"id", "2"}});
  EXPECT_EQ(after["object"]["bindStores"], "[2,3]");
  // Sent back as it is stored, it is no change.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), manager, {{"id", "2"}, {"bindStores", "[2, 3]"}})), 200);
}
