// The data searches' reads of the bills: their service lines of a period, and the bills an
// employee served a line of.

#include "core/enums/zelto.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Signs in as the boss before a test body runs, so the tests can pass the inherited store call a
// ready token. googletest builds a new fixture object for each test, so a token is never carried
// from one test to the next.
class ConsumeSearchApiTest : public StandinFixture {
 protected:
  // An override replaces the base version, so the base set-up has to be called by name, and it
  // comes before the sign-in.
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  QString token;
};

// Epoch milliseconds in UTC, held as text because form fields are sent as strings. With a start of
// 0 it makes a period wide enough for the seeded bills.
const QString kEver = QStringLiteral("4102444800000");  // 2100-01-01

}  // namespace

// Runs one query with two periods, so that only the end of the period can explain why the second
// answer is empty.
TEST_F(ConsumeSearchApiTest, TheDetailListsTheLinesOfThePeriodsBillsWithTheirTimeAndMember) {
  const Json all = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                         {{"start", "0"}, {"end", kEver}, {"page", "-1"}});
  ASSERT_EQ(all.value("code", 0), 200) << dumpJson(all);
  const Json items = all.value("items", Json::array());
  ASSERT_FALSE(items.empty());
  // The assertion above must stop the test on an empty list, since at(0) throws on an empty array.
  const Json line = items.at(0);
  // The default of 0 makes a missing time fail here as well.
  EXPECT_GT(line.value("cdate", qint64(0)), 0);
  EXPECT_TRUE(line.contains("sname"));
  EXPECT_TRUE(line.contains("cname"));

  // A period before every bill: the empty answer.
  const Json none = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                          {{"start", "0"}, {"end", "1"}, {"page", "-1"}});
  EXPECT_TRUE(none.value("items", Json::array()).empty()) << dumpJson(none);
}

// Takes an employee from the detail lines instead of fixing an id, then checks the bill search
// against that id. The two endpoints are thereby tested against each other.
TEST_F(ConsumeSearchApiTest, TheEmployeesBillsAreThoseSheServedALineOf) {
  const Json lines = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                           {{"start", "0"}, {"end", kEver}, {"page", "-1"}});
  ASSERT_FALSE(lines.value("items", Json::array()).empty()) << dumpJson(lines);
  qint64 employee = 0;
  // Keeps the first id that is not 0. Lines without an employee read as 0 and are passed over.
  for (const Json& l : lines["items"])
    if (employee == 0) employee = l.value("employeeId", qint64(0));
  ASSERT_GT(employee, 0) << "no seeded line names its employee";
  const Json bills = store(QStringLiteral("api/consume/querylistbyemployee.do"), token,
                           {{"start", "0"}, {"end", kEver}, {"employeeid", QString::number(employee)}, {"page", "-1"}});
  ASSERT_FALSE(bills.value("items", Json::array()).empty()) << dumpJson(bills);
  // One line of hers is enough, as other employees may have served the rest of the bill. A bill
  // without lines fails, because served then stays false.
  for (const Json& bill : bills["items"]) {
    bool served = false;
    for (const Json& l : bill.value("consumeDetail", Json::array())) served |= l.value("employeeId", qint64(0)) == employee;
    EXPECT_TRUE(served) << dumpJson(bill);
  }
  // An id that no seeded bill is expected to carry: the search must answer an empty list and not
  // fall back to the unfiltered one.
  const Json nobody = store(QStringLiteral("api/consume/querylistbyemployee.do"), token,
                            {{"start", "0"}, {"end", kEver}, {"employeeid", "999999"}, {"page", "-1"}});
  EXPECT_TRUE(nobody.value("items", Json::array()).empty()) << dumpJson(nobody);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

TEST_F(ConsumeSearchApiTest, TheBillsFollowThePaymentAndCardAndBeginWithTheirTotals) {
  // Adds page -1 unless the caller names a page. The payment search is sent with page=-1 added,
  // while {"page", "2"} goes out unchanged. The form is taken by value, so the append stays local.
  auto bills = [&](Fields form) {
    bool paged = false;
    for (const auto& f : form) paged = paged || f.first == QLatin1String("page");
    if (!paged) form.append({QStringLiteral("page"), QStringLiteral("-1")});
    return store(QStringLiteral("api/consume/querylist.do"), token, form);
  };
  const Json cash = bills({{"paymentid", "-1"}});
  ASSERT_EQ(cash.value("code", 0), 200) << dumpJson(cash);
  const Json items = cash["items"];
  // More than two items means the totals row and at least two bills, so the sum below really adds
  // something up.
  ASSERT_GT(items.size(), 2u);
  EXPECT_EQ(items[0]["id"], 0);
  double should = 0;
  // Starts at 1 because item 0 is the totals row; adding it in would double the sum.
  for (size_t i = 1; i < items.size(); ++i) {
    // A bill may be split over two payments, and a match on either of them is enough.
    EXPECT_TRUE(items[i]["majorPaymentId"] == -1 || items[i]["secondaryPaymentId"] == -1) << dumpJson(items[i]);
    should += items[i].value("shouldPay", 0.0);
  }
  // The totals must cover the filtered bills only. The comparison tolerates the last-digit
  // rounding of a sum of doubles.
  EXPECT_DOUBLE_EQ(items[0].value("shouldPay", 0.0), should);

  // The grade comes from the first real bill, so the search is known to have at least one match.
  const qint64 grade = items[1].value("gradeId", qint64(0));
  const Json ofGrade = bills({{"gradeId", QString::number(grade)}});
  // The totals row, with id 0, stands for no single bill and is left out of the grade check.
  for (const Json& bill : ofGrade["items"])
    if (bill["id"] != 0) {
      EXPECT_EQ(bill["gradeId"], grade);
    }

  // Only a first page begins with the totals.
  const Json second = bills({{"page", "2"}});
  for (const Json& bill : second.value("items", Json::array())) EXPECT_NE(bill["id"], 0);
}

// Finds the enum value whose id equals the bill's main payment and compares the served name with
// the title the client shows for that value.
TEST_F(ConsumeSearchApiTest, ABillPaidByABuiltInPaymentTypeNamesItAsTheClientDoes) {
  const Json bills = store(QStringLiteral("api/consume/querylist.do"), token,
                           {{"start", "0"}, {"end", kEver}, {"page", "-1"}});
  ASSERT_EQ(bills.value("code", 0), 200) << dumpJson(bills);
  bool wechat = false;
  for (const Json& bill : bills["items"]) {
    const qint64 paid = bill.value("majorPaymentId", qint64(0));
    // Passes over the totals row and bills without a main payment.
    if (bill["id"] == 0 || paid == 0) continue;
    // A payment id that belongs to no enum value matches nothing here, so such a bill's name is
    // not compared.
    for (PaymentType t : enumValues<PaymentType>())
      if (paymentTypeId(t) == paid) {
        EXPECT_EQ(QString::fromStdString(bill.value("majorPaymentName", std::string())), enumTitle(t)) << dumpJson(bill);
        // Remembers that a WXH bill was really compared; without it the test could pass with no
        // such bill in the list.
        wechat = wechat || t == PaymentType::WXH;
      }
  }
  EXPECT_TRUE(wechat);  // the demo has bills paid through the WeChat shop
}

// The two refused requests come before the accepted one, and the bill is read back at the end.
TEST_F(ConsumeSearchApiTest, ABillsTimeChangesOnlyWithTheRightToChangeBillsAndAsATime) {
  const Json any = store(QStringLiteral("api/consume/querylist.do"), token, {{"page", "1"}});
  // On a first page item 0 is the totals row, so item 1 is the first bill that can be changed.
  const qint64 id = any["items"][1]["id"];
  const QString when = QStringLiteral("1714532400000");
  // The id and time are the same as in the accepted request below, so only the employee's rights
  // can cause the 4003.
  const Json refused = store(QStringLiteral("api/consume/updatetime.do"), signIn(demo::kEmployeeLogin),
                             {{"id", QString::number(id)}, {"time", when}});
  EXPECT_EQ(refused.value("code", 0), 4003) << dumpJson(refused);
  // The boss has the right, which leaves the unreadable time as the reason for the 4000.
  const Json bad = store(QStringLiteral("api/consume/updatetime.do"), token, {{"id", QString::number(id)}, {"time", "x"}});
  EXPECT_EQ(bad.value("code", 0), 4000) << dumpJson(bad);
  const Json done = store(QStringLiteral("api/consume/updatetime.do"), token, {{"id", QString::number(id)}, {"time", when}});
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  // Reads the bill through another endpoint, to see the stored time and not an echo of the
  // request. The time was sent as text and comes back as a number.
  const Json bill = store(QStringLiteral("api/consume/query.do"), token, {{"id", QString::number(id)}})["object"];
  EXPECT_EQ(bill["cdate"], 1714532400000LL);
}

TEST_F(ConsumeSearchApiTest, AccountLogsAreFoundByTheirActionAndOnceCardLogsByTheirTime) {
  // The criteria name the action by its number, while the answered logs carry its name: 3 comes
  // back as CHANGE.
  const Json changes = store(QStringLiteral("api/query/querylist.do"), token,
                             {{"page", "-1"}, {"criteria", "({alias}.action = 3)"}});
  ASSERT_EQ(changes.value("code", 0), 200) << dumpJson(changes);
  ASSERT_FALSE(changes["items"].empty());
  for (const Json& log : changes["items"]) EXPECT_EQ(log["action"], "CHANGE");

  const Json logs = store(QStringLiteral("api/query/queryoncecardloglist.do"), token,
                          {{"start", "0"}, {"end", kEver}, {"page", "1"}});
  ASSERT_EQ(logs.value("code", 0), 200) << dumpJson(logs);
  const Json items = logs["items"];
  // The order check needs two logs to compare.
  ASSERT_GE(items.size(), 2u);
  EXPECT_GE(items[0]["cdate"].get<qint64>(), items[1]["cdate"].get<qint64>());  // newest first
  const Json none = store(QStringLiteral("api/query/queryoncecardloglist.do"), token,
                          {{"start", "0"}, {"end", "1"}, {"page", "1"}});
  EXPECT_TRUE(none.value("items", Json::array()).empty()) << dumpJson(none);
}

TEST_F(ConsumeSearchApiTest, AskedWithTotalTheRechargesBeginWithTheirSum) {
  // Only the total field differs between the two calls, so the extra first row can be put down to
  // it.
  auto recharges = [&](const QString& total) {
    return store(QStringLiteral("api/query/querylist.do"), token,
                 {{"page", "-1"}, {"total", total}, {"criteria", "({alias}.action = 5)"}});
  };
  const Json summed = recharges("1");
  ASSERT_EQ(summed.value("code", 0), 200) << dumpJson(summed);
  const Json items = summed["items"];
  // The sum row and at least one recharge, so that the sum is not taken over nothing.
  ASSERT_GT(items.size(), 1u);
  EXPECT_EQ(items[0]["id"], 0);
  EXPECT_EQ(items[0]["action"], "RECHARGE");
  double fee1 = 0;
  // Adds up the recharges after the sum row and checks on the way that no other action slipped
  // through the filter.
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i]["action"], "RECHARGE");
    fee1 += items[i].value("fee1", 0.0);
  }
  EXPECT_DOUBLE_EQ(items[0].value("fee1", 0.0), fee1);
  // Without the total no row may have id 0, the mark of a sum row.
  const Json plain = recharges("0");
  for (const Json& log : plain["items"]) EXPECT_NE(log["id"], 0);
}

}  // namespace tallora::standin::test
