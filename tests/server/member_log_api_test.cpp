// The stand-in's member log reads: one member's entries and the member as the list holds it
// now, the shop's payments of one kind with their sums per kind, a goods sale by id, and the
// till's records for their page.

#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

// Reads the member log, payment, sale and till endpoints with criteria like those the pages send,
// and checks ids, sums and refusals. mlCodeOf turns an answer without a code into -1, so it cannot
// pass for a success or for an expected refusal. mlToday supplies the day filter that the payment
// and till checks share, which makes them depend on records dated on the day of the run. Each test
// signs in by role: the boss reads, and the employee is refused where a right is needed.
int mlCodeOf(const Json& j) { return j.value("code", -1); }

// One arg call fills both %1 marks. For 2024-05-03 the range runs from after 2024-05-03 00:00:00
// up to and including 23:59:59, so a record at exactly midnight is left out.
QString mlToday() {
  const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  return QStringLiteral("(({alias}.cdate > '%1 00:00:00') and ({alias}.cdate <= '%1 23:59:59'))").arg(day);
}

class MemberLogApiTest : public StandinFixture {};

}  // namespace

TEST_F(MemberLogApiTest, AMembersLogIsHersAndNamesHerAsSheIsNowWithNvm) {
  const QString boss = signIn(demo::kBossLogin);
  // Only nvm differs between the calls. The code is checked with EXPECT because ASSERT returns
  // without a value and cannot be used in a lambda that returns one.
  auto points = [&](const QString& nvm) {
    const Json j = store(QStringLiteral("api/query/querylist.do"), boss,
                         {{"page", "-1"}, {"customerid", "1"}, {"nvm", nvm}, {"criteria", "({alias}.action = 26)"}});
    EXPECT_EQ(mlCodeOf(j), 200) << dumpJson(j);
    return j.value("items", Json::array());
  };
  const Json asBooked = points("0");
  ASSERT_EQ(asBooked.size(), 1u) << dumpJson(asBooked);
  EXPECT_EQ(asBooked[0]["id"], 9702);
  // With nvm 0 the entry shows the name she had when it was booked; with nvm 1, below, the same
  // entry shows her present name.
  EXPECT_EQ(asBooked[0]["customer"]["name"], "陈晓梅（旧名）");
  EXPECT_EQ(points("1")[0]["customer"]["name"], "陈晓梅");

  const Json hers = store(QStringLiteral("api/query/querylist.do"), boss, {{"page", "-1"}, {"customerid", "1"}});
  ASSERT_EQ(mlCodeOf(hers), 200);
  for (const Json& log : hers["items"]) EXPECT_EQ(log["customerId"], 1) << dumpJson(log);
  // The seeded kinds are there for the member pages, one of them paid less than due.
  const Json all = store(QStringLiteral("api/query/querylist.do"), boss,
                         {{"page", "-1"}, {"criteria", "({alias}.fee1 <> {alias}.fee2)"}});
  // Entry 9703 may stand anywhere among the rows whose fee1 and fee2 differ, so the whole list is
  // searched.
  bool bill = false;
  for (const Json& log : all["items"]) bill |= log["id"] == 9703;
  EXPECT_TRUE(bill) << dumpJson(all);
  // Only the nvm value is out of place here, and it is refused instead of being read as 0 or 1.
  EXPECT_EQ(mlCodeOf(store(QStringLiteral("api/query/querylist.do"), boss, {{"page", "1"}, {"nvm", "2"}})), 4000);
}

TEST_F(MemberLogApiTest, ShopPaymentsAreListedByKindAndSummedPerKind) {
  const QString boss = signIn(demo::kBossLogin);
  const Json orders = store(QStringLiteral("api/wxhpayorder/querylist.do"), boss,
                            {{"page", "1"}, {"style", "Order"}, {"criteria", mlToday()}});
  ASSERT_EQ(mlCodeOf(orders), 200) << dumpJson(orders);
  ASSERT_EQ(orders["items"].size(), 2u);
  EXPECT_EQ(orders["items"][0]["id"], 9713);  // newest first
  for (const Json& o : orders["items"]) EXPECT_EQ(o["style"], "Order");
  const Json sums = store(QStringLiteral("api/wxhpayorder/summoney.do"), boss, {{"criteria", mlToday()}});
  ASSERT_EQ(mlCodeOf(sums), 200) << dumpJson(sums);
  // Sums come as text with two decimals, so they are compared as strings.
  EXPECT_EQ(sums["object"]["Order"], "128.50");
  EXPECT_EQ(sums["object"]["Activity"], "200.00");
  // No payment matches this filter, yet the kind is still present with 0.00.
  EXPECT_EQ(store(QStringLiteral("api/wxhpayorder/summoney.do"), boss, {{"criteria", "({alias}.cdate < 0)"}})["object"]["Order"],
            "0.00");
  // The style is required: a missing one gives 4001, an unknown one such as Gift 4000.
  EXPECT_EQ(mlCodeOf(store(QStringLiteral("api/wxhpayorder/querylist.do"), boss, {{"page", "1"}})), 4001);
  EXPECT_EQ(mlCodeOf(store(QStringLiteral("api/wxhpayorder/querylist.do"), boss, {{"page", "1"}, {"style", "Gift"}})),
            4000);
  // Each kind is its right's.
  const QString employee = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(mlCodeOf(store(QStringLiteral("api/wxhpayorder/querylist.do"), employee, {{"page", "1"}, {"style", "Order"}})),
            4003);
}

TEST_F(MemberLogApiTest, ASaleIsReadByIdAndTheTillsRecordsByKind) {
  const QString boss = signIn(demo::kBossLogin);
  const Json sale = store(QStringLiteral("api/expense/querysell.do"), boss, {{"id", "21"}});
  ASSERT_EQ(mlCodeOf(sale), 200) << dumpJson(sale);
  EXPECT_EQ(sale["object"]["id"], 21);
  EXPECT_NE(mlCodeOf(store(QStringLiteral("api/expense/querysell.do"), boss, {{"id", "999999"}})), 200);

  // Pairs each action with the one record of today that has it. For action 3 the list must hold
  // 9723 and nothing else.
  for (const auto& [action, id] : {std::pair{0, 9721}, std::pair{1, 9722}, std::pair{3, 9723}, std::pair{4, 9724}}) {
    // The order of the two arg calls matters: the first puts the day filter in place of %1, the
    // second the action in place of %2.
    const Json till = store(QStringLiteral("api/cashier/querycashierlist.do"), boss,
                            {{"page", "1"}, {"nvm", "1"}, {"total", "0"},
                             {"criteria", QStringLiteral("(%1 and ({alias}.action = %2))").arg(mlToday()).arg(action)}});
    ASSERT_EQ(mlCodeOf(till), 200) << dumpJson(till);
    ASSERT_EQ(till["items"].size(), 1u) << action;
    EXPECT_EQ(till["items"][0]["id"], id);
  }
  const QString employee = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(mlCodeOf(store(QStringLiteral("api/cashier/querycashierlist.do"), employee, {{"page", "1"}, {"nvm", "1"}})),
            4003);
}
