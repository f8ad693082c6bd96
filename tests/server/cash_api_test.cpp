// The front desk's money on the stand-in: the till of the employee on duty, confirmed by
// the acting person's password; the income and expense items and entries; salary advances.

#include <QCryptographicHash>

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOf;
// A reply without a result reads as an empty string, so a comparison with an expected message
// fails as an ordinary mismatch instead of throwing.
QString messageOf(const Json& j) { return toQString(j.value("result", std::string())); }
// The password travels as the lower-case hex MD5 of its UTF-8 bytes, so the plain text is hashed
// here before it goes into a request.
QString digest(const QString& password) {
  return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

class CashApiTest : public StandinFixture {
 protected:
  // Reads the till back through the employee query, so the checks see what a client would see. An
  // answer without cash reads as 0.0.
  double cashOf(const QString& token, qint64 employeeId) {
    const Json e = store(QStringLiteral("api/employee/query.do"), token, {{"id", QString::number(employeeId)}});
    return e["object"].value("cash", 0.0);
  }
};

}  // namespace

TEST_F(CashApiTest, TheTillMovesOnlyWithThePasswordOfThePersonNamedAndNeverBelowZero) {
  const QString cashier = signIn(demo::kCashierLogin);
  // The amounts below are worked out from this 250.0: 250.01 is the smallest overdraft in cents.
  // The test stops here if the seed differs.
  ASSERT_EQ(cashOf(cashier, 3), 250.0);
  const QString right = digest(demo::kPassword);
  // One refused request: the call and its three inputs, then the code and the exact message it
  // must answer.
  struct Case {
    const char* url;
    const char* employee;
    const char* money;
    QString password;
    int code;
    const char* message;
  };
  // Each row breaks one condition and keeps the rest valid. The same password passes for employees
  // 2 and 3 further down, so in the supply row it is the employee, not the password, that is
  // refused.
  const Case refused[] = {
      {"api/cashier/take.do", "2", "250.01", right, 4000, "提取人员提取金额不能大于当前剩余金额"},
      {"api/cashier/take.do", "2", "10", digest("654321"), 4000, "密码错误"},
      {"api/cashier/take.do", "2", "0", right, 4000, "请输入取走金额"},
      {"api/cashier/supply.do", "2", "10", right, 4000, "只能补充当班人员的营业款"},
      {"api/cashier/duty.do", "2", "250.01", right, 4000, "当班人员取走金额不能大于当前剩余金额"},
  };
  for (const Case& c : refused) {
    const Json j = store(QString::fromLatin1(c.url), cashier,
                         {{"password", c.password}, {"money", c.money}, {"employeeid", c.employee}});
    EXPECT_EQ(codeOf(j), c.code) << c.url << " " << c.money;
    // All five refusals share code 4000, so only the text tells which rule answered.
    EXPECT_EQ(messageOf(j), QString::fromUtf8(c.message)) << c.url << " " << c.money;
  }
  // Read once after the whole loop: no refused call may have moved any money, including the ones
  // that failed on the amount.
  EXPECT_EQ(cashOf(cashier, 3), 250.0);

  // 250 - 50.5 = 199.5. These halves have exact binary values, so the doubles can be compared with
  // plain equality.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/cashier/take.do"), cashier,
                         {{"password", right}, {"money", "50.5"}, {"employeeid", "2"}})),
            200);
  EXPECT_EQ(cashOf(cashier, 3), 199.5);
  // Supply names employee 3, whose till it is; the same call naming employee 2 was refused above.
  // 199.5 + 0.5 = 200.0.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/cashier/supply.do"), cashier,
                         {{"remark", "找零"}, {"password", right}, {"money", "0.5"}, {"employeeid", "3"}})),
            200);
  EXPECT_EQ(cashOf(cashier, 3), 200.0);
  // She takes 20 away and hands 180 to the manager.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/cashier/duty.do"), cashier,
                         {{"password", right}, {"money", "180"}, {"employeeid", "2"}})),
            200);
  // The money field is the sum handed over, 180. The remaining 20 does not stay in the till
  // either, so it ends at 0.0 and not at 20.0.
  EXPECT_EQ(cashOf(cashier, 3), 0.0);
  // Exactly the handed sum: the 20 that she keeps out must not turn up in the other till.
  EXPECT_EQ(cashOf(cashier, 2), 180.0);
}

TEST_F(CashApiTest, ItemsKeepDistinctNamesAndEntriesNameAKnownItemAndPayment) {
  const QString boss = signIn(demo::kBossLogin);
  const Json made = store(QStringLiteral("api/balanceitem/create.do"), boss, {{"balanceitem", R"({"name":"房租","type":"EXPENSE"})"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  // The request calls the field name, while the answer carries the same text under item.
  EXPECT_EQ(made["object"]["item"], "房租");
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // This test never creates 水电费, so the clash is with an item the store already holds.
  EXPECT_EQ(messageOf(store(QStringLiteral("api/balanceitem/create.do"), boss,
                            {{"balanceitem", R"({"name":"水电费","type":"EXPENSE"})"}})),
            "相同名字的收支项已经存在");
  // No type is sent with the new name, and the item must keep the EXPENSE it was created with.
  const Json renamed = store(QStringLiteral("api/balanceitem/update.do"), boss, {{"remark", ""}, {"name", "店租"}, {"id", id}});
  ASSERT_EQ(codeOf(renamed), 200) << dumpJson(renamed);
  EXPECT_EQ(renamed["object"]["item"], "店租");
  EXPECT_EQ(renamed["object"]["type"], "EXPENSE");

  const QString cashier = signIn(demo::kCashierLogin);
  // Creating an entry accepts a money of 0, unlike the correction of an entry, which refuses it in
  // the ledger test below. The item is given by id, so the entry shows the new name 店租.
  const Json entry = store(QStringLiteral("api/balance/create.do"), cashier, {{"money", "0"}, {"paymentid", "-1"}, {"itemid", id}});
  ASSERT_EQ(codeOf(entry), 200) << dumpJson(entry);
  EXPECT_EQ(entry["object"]["balanceItem"]["name"], "店租");
  // No operator is sent: the name comes from the session that made the request.
  EXPECT_EQ(entry["object"]["operator"]["name"], "张收银");
  // The item is the one just accepted, and 4242 is the payment that no one knows, so the payment
  // alone causes the refusal.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), cashier, {{"money", "5"}, {"paymentid", "4242"}, {"itemid", id}})),
            4000);
}

TEST_F(CashApiTest, AdvancesAreListedByMonthAndKeptByTheirRight) {
  const QString boss = signIn(demo::kBossLogin);
  const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
  // The arg call fills in only %1; the {alias} marker goes to the server as it stands. The same
  // criteria are used again at the end, so both counts ask the same question.
  const Fields criteria{{"page", "1"},
                        {"criteria", QStringLiteral("({alias}.month = '%1')").arg(month)},
                        {"order", R"({"direction":1,"field":"cdate"})"}};
  const Json seeded = store(QStringLiteral("api/loan/querylist.do"), boss, criteria);
  ASSERT_EQ(codeOf(seeded), 200) << dumpJson(seeded);
  // Must stop the test when it fails, as the next line indexes the first row.
  ASSERT_EQ(seeded["items"].size(), 2u);
  EXPECT_EQ(seeded["items"][0]["employee"]["name"], "陈静");  // newest first

  // The advance goes as JSON text in one field, while its employee is a separate field beside it.
  const Json made = store(QStringLiteral("api/loan/create.do"), boss,
                          {{"loan", QStringLiteral(R"({"money":500.0,"month":"%1","remark":"","paymentId":-1})").arg(month)},
                           {"employeeid", "4"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["money"], 500.0);
  EXPECT_EQ(made["object"]["employee"]["name"], "刘芳");
  // The same request with only the money changed to 0.0, so the message can only be about the
  // amount.
  EXPECT_EQ(messageOf(store(QStringLiteral("api/loan/create.do"), boss,
                            {{"loan", QStringLiteral(R"({"money":0.0,"month":"%1","remark":"","paymentId":-1})").arg(month)},
                             {"employeeid", "4"}})),
            "请输入预提金额");
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // The refused delete comes first, while the advance still exists; the boss's delete then
  // succeeds on the same id, and the month is back to its two seeded rows.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/loan/delete.do"), signIn(demo::kEmployeeLogin), {{"id", id}})), 4003);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/loan/delete.do"), boss, {{"id", id}})), 200);
  EXPECT_EQ(store(QStringLiteral("api/loan/querylist.do"), boss, criteria)["items"].size(), 2u);
}

TEST_F(CashApiTest, TheLedgerTotalsItsItemsAndEntriesAreCorrectedAndDeletedByTheirRights) {
  const QString boss = signIn(demo::kBossLogin);
  // Item 2 is an income and item 3 an expense. The 40 is there to show that it stays out of the
  // income summary below.
  for (const auto& [item, money] : {std::pair{"2", "100"}, std::pair{"3", "40"}})
    ASSERT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), boss, {{"money", money}, {"paymentid", "-1"}, {"itemid", item}})),
              200);
  // Income only: the seeded 300 and the new 100 of 其他收入, then today's seeded sales income.
  const Json income = store(QStringLiteral("api/balance/querysummarylist.do"), boss,
                            {{"page", "1"}, {"criteria", "({alias}.type = 1)"}, {"order", R"({"direction":0,"field":"cdate"})"}});
  ASSERT_EQ(codeOf(income), 200) << dumpJson(income);
  // One row for each item, not for each entry: the two entries of 其他收入 merge into 300 + 100 = 400.
  ASSERT_EQ(income["items"].size(), 2u);
  EXPECT_EQ(income["items"][1]["balanceItem"]["name"], "商品销售收入");
  EXPECT_EQ(income["items"][0]["balanceItem"]["name"], "其他收入");
  // The filter compares the type as the number 1, but the answer spells it out as a word.
  EXPECT_EQ(income["items"][0]["type"], "RECEIPT");
  EXPECT_EQ(income["items"][0]["money"], 400.0);

  const Fields water{{"page", "1"}, {"criteria", "({alias}.itemId = 3)"}, {"order", R"({"direction":1,"field":"cdate"})"}};
  const Json entries = store(QStringLiteral("api/balance/querylist.do"), boss, water);
  ASSERT_EQ(codeOf(entries), 200) << dumpJson(entries);
  ASSERT_EQ(entries["items"].size(), 3u);  // yesterday's, today's seeded and the new one
  EXPECT_EQ(entries["items"][0]["money"], 40.0);  // newest first
  // The 40 entry made above is the one to correct and delete, which relies on the newest-first
  // order just checked.
  const QString id = QString::number(entries["items"][0]["id"].get<qint64>());

  const QString employee = signIn(demo::kEmployeeLogin);
  // Both sessions send these same fields, so the different answers come from their rights alone.
  // The date goes as text in milliseconds and comes back as a number.
  const Fields correction{{"id", id}, {"money", "45"}, {"remark", "改"}, {"cdate", "1720944000000"}};
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/update.do"), employee, correction)), 4003);
  const Json corrected = store(QStringLiteral("api/balance/update.do"), boss, correction);
  ASSERT_EQ(codeOf(corrected), 200) << dumpJson(corrected);
  EXPECT_EQ(corrected["object"]["money"], 45.0);
  EXPECT_EQ(corrected["object"]["cdate"], 1720944000000);
  EXPECT_EQ(messageOf(store(QStringLiteral("api/balance/update.do"), boss, {{"id", id}, {"money", "0"}, {"remark", ""}})),
            "请输入正确的金额");
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/delete.do"), employee, {{"id", id}})), 4003);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/delete.do"), boss, {{"id", id}})), 200);
  // The correction moved the entry to another date, but the filter looks only at the item, so a
  // surviving entry would still be counted: 3 - 1 = 2.
  EXPECT_EQ(store(QStringLiteral("api/balance/querylist.do"), boss, water)["items"].size(), 2u);
}

TEST_F(CashApiTest, TheAddMinusLogListsAMonthOrAllAndIsKeptByItsRight) {
  const QString boss = signIn(demo::kBossLogin);
  const QDate today = QDate::currentDate();
  const QString thisMonth = today.toString(QStringLiteral("yyyyMM"));
  // The seeds cover this month and the last one, so three months back is empty. addMonths shortens
  // the day where the target month has fewer.
  const QString earlier = today.addMonths(-3).toString(QStringLiteral("yyyyMM"));
  const Json month = store(QStringLiteral("api/addminus/querylistlog.do"), boss, {{"month", thisMonth}, {"page", "1"}});
  ASSERT_EQ(codeOf(month), 200) << dumpJson(month);
  EXPECT_EQ(names(month), (QStringList{"全勤奖", "迟到扣款"}));
  // A month without records answers 9004, not 200 with an empty list.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/querylistlog.do"), boss, {{"month", earlier}, {"page", "1"}})), 9004);
  // All months: this month's two and last month's two.
  EXPECT_EQ(store(QStringLiteral("api/addminus/querylistlog.do"), boss, {{"all", "1"}, {"page", "1"}})["items"].size(), 4u);
  // One of month and all has to be given; a page alone is an incomplete request.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/querylistlog.do"), boss, {{"page", "1"}})), 4001);

  const QString employee = signIn(demo::kEmployeeLogin);
  const Fields change{{"id", "2"}, {"name", "迟到扣款"}, {"remark", ""}, {"value", "-40"}, {"type", "SINGLE_STUFF_CURRENT_MONTH"}};
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/updatelog.do"), employee, change)), 4003);
  const Json changed = store(QStringLiteral("api/addminus/updatelog.do"), boss, change);
  ASSERT_EQ(codeOf(changed), 200) << dumpJson(changed);
  EXPECT_EQ(changed["object"]["value"], -40.0);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/deletelog.do"), employee, {{"id", "2"}})), 4003);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/addminus/deletelog.do"), boss, {{"id", "2"}})), 200);
  // Of the four records only id 2 is gone, and this month's remaining one still comes before last
  // month's two.
  EXPECT_EQ(names(store(QStringLiteral("api/addminus/querylistlog.do"), boss, {{"all", "1"}, {"page", "1"}})),
            (QStringList{"全勤奖", "店庆加班补贴", "服务投诉扣款"}));
}
