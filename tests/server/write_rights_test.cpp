// Who may make each write, role by role: the role scope and rights of the client page that
// offers it, in the store the write touches. Every role signs in to a fresh stand-in; a
// refused write answers 4003 and changes nothing.

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <vector>

#include "lib/context.h"
#include "lib/database.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

// The name ends the name of each test instance, so it must be unique and keep to letters, digits
// and underscores, as GoogleTest demands. The letter is what the allowed strings of the writes are
// searched for.
struct Role {
  const char* name;
  char letter;  // B boss, M manager, C cashier, E technician, A accountant, G goods manager
  const char* login;
};

// A role added here runs through all the tests below. Its letter then has to be added to each
// write that admits it, or that write is expected to be refused.
const Role kRoles[] = {{"boss", 'B', "13800138000"},       {"manager", 'M', "13800138001"},
                       {"cashier", 'C', "13800138002"},    {"technician", 'E', "13800138003"},
                       {"accountant", 'A', "13800138004"}, {"goodsManager", 'G', "13800138005"}};

constexpr qint64 kBranchStore = 3;  // the chain's second store: the boss, the accountant and the goods manager work there

// One row of a test's table. Only the presence of a letter in allowed counts, not its place:
// "BMCAG" admits all roles but the technician.
struct Write {
  const char* what;
  const char* endpoint;  // "api/wx/…" and "api/auth/…" go to the account server
  Fields fields;
  const char* allowed;   // the letters of the roles the page admits
};

// Each test runs once per role with that role's token. A test first prepares rights or looks up
// ids through the server's context, then hands its rows to expectByRole, which posts them and
// judges the answers.
class WriteRightsTest : public StandinFixture, public ::testing::WithParamInterface<Role> {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    _token = signIn(QString::fromLatin1(GetParam().login));
  }

  // With "BM" the manager's 'M' is found and 200 expected; the cashier's 'C' is not, so 4003 is.
  bool allowed(const Write& w) const { return QByteArray(w.allowed).contains(GetParam().letter); }

  // Every stored record and option, one line each.
  std::vector<std::string> everything() {
    // Read straight from the database, so the caller's rights hide nothing. The fixed ORDER BY
    // makes two snapshots of the same data equal line by line, and the deleted flag is part of the
    // line, so a deletion or a restore shows as well.
    std::vector<std::string> out;
    Database& db = _server->context()->db;
    QSqlQuery records = db.run(QStringLiteral("SELECT module, id, deleted, json FROM records ORDER BY module, id"));
    while (records.next())
      out.push_back(QStringLiteral("%1:%2:%3:%4")
                        .arg(records.value(0).toString(), records.value(1).toString(), records.value(2).toString(),
                             records.value(3).toString())
                        .toStdString());
    QSqlQuery options = db.run(QStringLiteral("SELECT scope, owner, key, value FROM options ORDER BY scope, owner, key"));
    while (options.next())
      out.push_back(QStringLiteral("option %1:%2:%3=%4")
                        .arg(options.value(0).toString(), options.value(1).toString(), options.value(2).toString(),
                             options.value(3).toString())
                        .toStdString());
    return out;
  }

  // The account server takes the token and the store as plain form fields, so they are added to a
  // copy of the row's fields; store() is given the token as an argument of its own.
  Json post(const Write& w) {
    const QString endpoint = QString::fromLatin1(w.endpoint);
    if (endpoint.startsWith(QLatin1String("api/wx/")) || endpoint.startsWith(QLatin1String("api/auth/"))) {
      Fields fields = w.fields;
      fields.append({QStringLiteral("token"), _token});
      fields.append({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
      return account(endpoint, fields);
    }
    return store(endpoint, _token, w.fields);
  }

  // Each write answers 200 to a role its page admits, else 4003 with nothing changed.
  void expectByRole(const std::vector<Write>& writes) {
    for (const Write& w : writes) {
      SCOPED_TRACE(w.what);
      const std::vector<std::string> before = everything();
      const Json answer = post(w);
      if (allowed(w)) {
        EXPECT_EQ(codeOf(answer), 200) << dumpJson(answer);
      } else {
        EXPECT_EQ(codeOf(answer), 4003) << dumpJson(answer);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both snapshots
        // when it fails.
        EXPECT_TRUE(everything() == before) << "changed by a refused write";
      }
    }
  }

  // Switches rights off in a role's map of the demo store, keeping the seeded ones.
  void switchOff(const char* role, std::initializer_list<const char*> entries) {
    // Starts from the stored map, or an empty one if the role has none, and hands it back with the
    // named entries at 0. It goes through the context and not the API, so it works whichever role
    // is signed in; call it before expectByRole.
    AuthorityStore& rights = _server->context()->rights;
    const QString subject = QString::fromLatin1(role);
    Json map = rights.get(demo::kStoreId, QStringLiteral("role"), subject).value_or(Json::object());
    for (const char* e : entries) map[e] = 0;
    rights.set(demo::kStoreId, QStringLiteral("role"), subject, map);
  }

  // Gives 0 when the store has no row of the module. Callers assert that the id is above 0 before
  // they use it, so a missing seed fails there and not as a puzzling answer to the write.
  qint64 firstId(const char* module, qint64 storeId) {
    const auto rows =
        _server->context()->records.list(QString::fromLatin1(module), {RecordScope::Kind::Store, storeId, demo::kCloudId});
    return rows.isEmpty() ? 0 : rows.first().id;
  }

  // The month as one number, year times 100 plus month: March 2026 gives 202603.
  static QString thisMonth() {
    const QDate today = QDate::currentDate();
    return QString::number(today.year() * 100 + today.month());
  }

  QString _token;
};

}  // namespace

TEST_P(WriteRightsTest, ACorrectedRechargeIsAnActivitysUnlessTheCallerMayChargeDirectly) {
  // The demo store's cashiers may not charge without an activity; 9201 was 500 with 50
  // given, 9202 1000 with 100 given and 200 owed, and "充值1000送200" is an activity.
  const auto correction = [](const char* id, const char* money, const char* bonus, const char* debt) {
    return Fields{{"cdate", "1700000000000"}, {"money", money}, {"paymentid", "-1"}, {"bonus", bonus},
                  {"sendWx", "false"},        {"points", "0"},  {"remark", "改正"},  {"id", id},
                  {"debt", debt}};
  };
  // No activity gives 150 on 500, so the cashier is refused the first row. The second raises
  // 9202's gift from 100 to the activity's 200 and leaves the debt at 200. Order matters: as the
  // first row was refused, 9201 still has 50 given when the cashier comes to the third, which then
  // touches no amount.
  expectByRole({
      {"a gift raised past every activity", "api/cashier/update.do", correction("9201", "500", "150", "0"), "BMAG"},
      {"a gift corrected to an activity's", "api/cashier/update.do", correction("9202", "1000", "200", "200"), "BMCAG"},
      {"only the remark and the time", "api/cashier/update.do", correction("9201", "500", "50", "0"), "BMCAG"},
  });
}

TEST_P(WriteRightsTest, EachOptionNeedsThePageThatOffersIt) {
  switchOff("CASHIER", {"c_sprint"});
  // The value is put between JSON quotes without escaping, so it must hold no double quote or
  // backslash; "[3,1,2]" is fine.
  const auto one = [](const char* key, const char* value) {
    return Fields{{"option", QStringLiteral(R"({"key":"%1","value":"%2","cloudId":null})").arg(key, value)}};
  };
  // The plural endpoints take an array, here of one option, with the chain's id both in the option
  // and as a form field.
  const auto many = [](const char* key, const char* value) {
    return Fields{{"option", QStringLiteral(R"([{"key":"%1","value":"%2","cloudId":1}])").arg(key, value)},
                  {"cloudid", "1"}};
  };
  // The right switched off above costs the cashier the print setting only; debt checkout stays
  // open to that role. The WeChat comments' row is written out because it sends a single object,
  // as one() does, but with the chain's id, as many() does.
  expectByRole({
      // The settings hub lists its pages by their rights, whatever the role.
      {"debt checkout (the member operation settings)", "api/store/setoption.do", one("customer_pay_debt", "true"),
       "BMCAG"},
      {"a print setting, with the print right switched off for cashiers", "api/store/setoptions.do",
       many("print_setting_consumeprint", "1"), "BMAG"},
      {"a birthday notice (the notice settings, no cashier's right)", "api/op/setoptions.do",
       many("customer_birthday_notice", "1"), "BMAG"},
      {"a key no page offers", "api/store/setoption.do", one("last_new_cardno", "8099"), "BMCAG"},
      // Other pages by their role scope and rights.
      {"the card types' order", "api/store/setoption.do", one("order_grade_arr", "[3,1,2]"), "BM"},
      {"the rooms' switch", "api/store/setoption.do", one("workorder_room_enabled", "false"), "BM"},
      {"the WeChat comments' setting", "api/op/setoption.do",
       Fields{{"option", R"({"key":"account_wxh_reply_setting","value":"1","cloudId":1})"}, {"cloudid", "1"}}, "BM"},
      {"the deduction mode", "api/op/setoptions.do", many("customer_pay_method", "1"), "B"},
  });
}

TEST_P(WriteRightsTest, ASalaryIsReadByItsTechnicianOrWithThePayrollsPages) {
  // Without these rights the manager and the cashier are the two roles missing from "BEAG" below.
  // The technician stays in it without a payroll page, as the rows ask for employee 4's own
  // figures.
  switchOff("MANAGER", {"m_epr", "m_el_as"});
  switchOff("CASHIER", {"c_epr", "c_el_as"});
  const QString month = thisMonth();
  // These are queries, but the same check fits: an admitted role must get 200, and a refused one
  // 4003 with the stored data untouched.
  expectByRole({
      {"salary payments", "api/employeePayRoll/querylist2.do", {{"month", month}, {"employeeId", "4"}, {"page", "1"}},
       "BEAG"},
      {"the salary audit", "api/audit2/queryemployeesalary.do", {{"month", month}, {"employeeid", "4"}}, "BEAG"},
      {"added items", "api/addminus/queryemployeeitems.do",
       {{"add", "true"}, {"month", month}, {"employeeid", "4"}, {"page", "1"}}, "BEAG"},
  });
}

TEST_P(WriteRightsTest, AnotherStoresEmployeesAndPaymentTypesNeedTheCallerThere) {
  const qint64 branchEmployee = firstId("employee", kBranchStore);
  // Stops here if the branch has no employee, since the second payment below would otherwise go to
  // employee 0.
  ASSERT_GT(branchEmployee, 0);
  const QString paid = QString::number(QDateTime::currentMSecsSinceEpoch());
  // The two salary rows differ in the employee alone, so a difference in who is admitted can only
  // come from the employee's store.
  const auto payment = [&](qint64 employee) {
    return Fields{{"money", "100000"}, {"month", thisMonth()}, {"remark", ""}, {"paymentid", "-5"}, {"payTime", paid},
                  {"employeeId", QString::number(employee)}, {"cash", "0"}};
  };
  // The manager and the cashier may pay in the demo store but drop out for the branch's employee,
  // as they do not work there. Copying payment types is narrower still: working in both stores is
  // not enough for the accountant and the goods manager.
  expectByRole({
      {"a salary paid in the demo store", "api/employeePayRoll/send.do", payment(5), "BMCAG"},
      {"a salary paid to the branch's employee", "api/employeePayRoll/send.do", payment(branchEmployee), "BAG"},
      {"the branch's payment types copied", "api/paytype/merge.do", {{"sourceid", QString::number(kBranchStore)}}, "B"},
  });

  // The payroll lists the employees of the stores the caller works in.
  const Json audit = store(QStringLiteral("api/audit2/queryemployeeaudit.do"), _token, {{"month", thisMonth()}});
  // A role that may not read the audit has no list to check, so its run ends here.
  if (codeOf(audit) != 200) return;
  bool branchListed = false;
  for (const Json& row : audit["items"]) branchListed = branchListed || row.value("storeId", qint64(0)) == kBranchStore;
  // Checked both ways: the boss, the accountant and the goods manager must see a row of the
  // branch, and the others who may read the audit must not.
  EXPECT_EQ(branchListed, QByteArray("BAG").contains(GetParam().letter));
}

TEST_P(WriteRightsTest, DeletedRecordsComeBackOnlyThroughDataRecovery) {
  // Every right of the manager's family, the restoring one included.
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("role"), QStringLiteral("MANAGER"), Json::object());
  // The manager's empty map holds no entry set to 0, the value with which switchOff takes a right
  // away. An admitted role must get 200, so each of these modules needs a record 90 that can be
  // restored.
  expectByRole({
      {"a member", "api/customer/recovery.do", {{"id", "90"}}, "BM"},
      {"an employee", "api/employee/recovery.do", {{"id", "90"}}, "BM"},
      {"a service", "api/service/recovery.do", {{"id", "90"}}, "BM"},
      {"a card type", "api/grade/recovery.do", {{"id", "90"}}, "BM"},
      {"a payment type", "api/paytype/recovery.do", {{"id", "90"}}, "BM"},
      {"a job title", "api/title/recovery.do", {{"id", "90"}}, "BM"},
  });
}

TEST_P(WriteRightsTest, TheChainsWeChatSettingsNeedTheirPages) {
  // The first and third rows post to the same endpoint and differ only in their fields, so it is
  // the fields sent that decide the page and with it the roles.
  expectByRole({
      {"the settings page's switches and welcome", "api/wx/setoption.do",
       {{"service", "true"}, {"member", "true"}, {"welcome", "欢迎光临"}}, "BMCAG"},
      {"an automatic reply of the settings page", "api/wx/createreply.do", {{"keyword", "营业时间"}, {"content", "10点到22点"}},
       "BMCAG"},
      {"the shop's share card", "api/wx/setoption.do", {{"wxTitle", "分享"}, {"wxDesc", "好店"}, {"wxImg", ""}}, "BM"},
      {"the recharge agreement", "api/wx/addorupdateagreement.do",
       {{"id", "0"}, {"title", "协议"}, {"content", "不可提现"}, {"always", "false"}, {"type", "Recharge"}}, "BM"},
  });
}

TEST_P(WriteRightsTest, TheStoreRecordIsTheBranchManagementsAndEachFieldItsPages) {
  // A copy taken before the writes, as the rows below change this very record for the roles they
  // admit.
  const Json before = _server->context()->records.get(QStringLiteral("store"), demo::kStoreId)->json;
  // One endpoint, four answers to who may write: the whole record as JSON is for the boss alone,
  // while single fields follow the page that shows them, so the booking hours are open to the
  // cashier and the profile is not.
  expectByRole({
      {"the whole record", "api/store/update.do",
       {{"store", R"({"id":2,"shopName":"改名店"})"}}, "B"},
      {"the booking hours (the reservation settings)", "api/store/update.do", {{"yuyueEnd", "23:00"}}, "BMCAG"},
      {"the shop's profile", "api/store/update.do", {{"shopname", "新店名"}, {"tel", "021-1"}}, "BM"},
      {"the shop's payment ways", "api/store/update.do", {{"wxhPayTypes", "0,1"}}, "BM"},
  });
  // The settlement day, the alliance and the chain stay as the store opened (a record naming
  // them is refused whole: the stand-in's poison tests).
  const Json after = _server->context()->records.get(QStringLiteral("store"), demo::kStoreId)->json;
  // A key the record lacks reads as null, so missing before and after counts as unchanged, while a
  // key that appeared or vanished fails.
  for (const char* key : {"sdate", "aliasId", "cloudId"}) EXPECT_EQ(after.value(key, Json()), before.value(key, Json())) << key;
}

TEST_P(WriteRightsTest, ALedgerEntryNeedsTheRightToAddOneAndIsNotTheAccountants) {
  const qint64 item = firstId("balanceitem", demo::kStoreId);
  ASSERT_GT(item, 0);
  // The accountant, admitted to the salary payments above, is left out here together with the
  // technician.
  expectByRole({
      {"an entry", "api/balance/create.do",
       {{"itemid", QString::number(item)}, {"money", "10"}, {"paymentid", "-5"}, {"remark", "零钱"}}, "BMCG"},
  });
}

// Makes one instance per role of each TEST_P, 8 tests times 6 roles. Without the last argument
// GoogleTest would number the instances; with it a failure ends in the role, as in "/boss".
INSTANTIATE_TEST_SUITE_P(EachRole, WriteRightsTest, ::testing::ValuesIn(kRoles),
                         [](const ::testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

}  // namespace tallora::standin::test
