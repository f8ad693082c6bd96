// The money records as the searches read them: every bill, goods sale, member log entry,
// ledger entry and till record is kept with its store, its operator and its kind; the
// cashier's till follows the cash she takes and pays out; the hand-over is recorded.

#include <QDate>

#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

using tallora::serverTest::codeOf;

using tallora::serverTest::kDigest;  // 123456
constexpr qint64 kDeskCashier = 3;   // 张收银
constexpr qint64 kDeskManager = 2;   // 李店长

class MoneyRecordsTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    cashier = signIn(demo::kCashierLogin);
    boss = signIn(demo::kBossLogin);
  }

  double tillOf(qint64 employeeId) {
    return store(QStringLiteral("api/employee/query.do"), boss, {{"id", QString::number(employeeId)}})["object"].value(
        "cash", 0.0);
  }
  // Today's rows of a list under the criteria a search page adds to the day.
  Json today(const char* endpoint, const QStringList& terms, Fields fields = {}) {
    QStringList all{DateTimeExUtils::dayCriteria(0)};
    all << terms;
    fields << Fields{{"page", "-1"}, {"criteria", CriterionUtils::and_(all)}, {"order", R"({"direction":1,"field":"cdate"})"}};
    return store(QString::fromLatin1(endpoint), boss, fields).value("items", Json::array());
  }
  static Json only(const Json& items, const char* key, const Json& value) {
    Json out = Json::array();
    for (const Json& r : items)
      if (r.value(key, Json()) == value) out.push_back(r);
    return out;
  }
  static void expectStamped(const Json& record, qint64 operatorId, const char* name) {
    EXPECT_EQ(record.value("storeId", 0), demo::kStoreId) << dumpJson(record);
    EXPECT_EQ(record.value("operatorId", 0), operatorId) << dumpJson(record);
    EXPECT_EQ(record.value("operatorName", std::string()), name) << dumpJson(record);
    EXPECT_EQ(record.value("operator", Json::object()).value("storeId", 0), demo::kStoreId) << dumpJson(record);
  }

  // A new member 林小雨 (普通会员卡) opened by the cashier with a card fee of 20 in cash.
  qint64 newMember() {
    const Json made = store(QStringLiteral("api/customer/create.do"), cashier,
                            {{"customer", R"({"name":"林小雨","serial":"8101","tel":"13900000099","grade":{"id":2}})"},
                             {"money", "20"},
                             {"paymentid", "-1"}});
    EXPECT_EQ(codeOf(made), 200) << dumpJson(made);
    return made["object"].value("id", qint64(0));
  }

  QString cashier, boss;
};

}  // namespace

// The shop's day: a new card with a cash recharge, a bill by card, a quick checkout, a goods
// sale and two ledger entries in cash, then the hand-over; each listed by its search with its
// store and operator, and the till 250 + the cash taken − the cash paid out.
TEST_F(MoneyRecordsTest, ADayAtTheDeskIsListedByItsSearchesAndTheTillFollowsTheCash) {
  ASSERT_EQ(tillOf(kDeskCashier), 250.0);
  const qint64 member = newMember();
  ASSERT_GT(member, 0);
  const QString id = QString::number(member);
  // By the activity 充值1000送200, in cash.
  const Json charged = store(QStringLiteral("api/customer/charge.do"), cashier,
                             {{"id", id}, {"realpay", "1000"}, {"bonus", "200"}, {"money", "1000"}, {"paymentid", "-1"}});
  ASSERT_EQ(codeOf(charged), 200) << dumpJson(charged);
  const Json bill{{"customerId", member},   {"majorPaymentId", -2}, {"majorPaymentType", "VIP"},
                  {"majorPaymentValue", 140}, {"shouldPay", 140},     {"realPay", 140},
                  {"sn", "day-1"},
                  {"consumeDetail", Json::array({Json{{"serviceId", 1}, {"sname", "足疗"}, {"employeeId", 4},
                                                      {"shouldPay", 140}, {"realPay", 140}}})}};
  const Json billed = store(QStringLiteral("api/consume/create.do"), cashier,
                            {{"consume", QString::fromStdString(dumpJson(bill))}, {"cash", "1"}});
  ASSERT_EQ(codeOf(billed), 200) << dumpJson(billed);
  const Json quick = store(QStringLiteral("api/consume/tempconsume.do"), cashier,
                           {{"majorpaymentid", "-1"}, {"majorvalue", "88"}, {"remark", ""}});
  ASSERT_EQ(codeOf(quick), 200) << dumpJson(quick);
  const Json sold = store(
      QStringLiteral("api/expense/sell.do"), cashier,
      {{"cash", "1"},
       {"expense", R"({"majorPaymentId":-1,"majorPaymentValue":36,"pointPaymentValue":0,"secondaryPaymentId":0,)"
                   R"("secondaryPaymentValue":0,"shouldPay":36,"supplyExpenses":[{"goodCount":2,"goodId":1}]})"}});
  ASSERT_EQ(codeOf(sold), 200) << dumpJson(sold);
  for (const auto& [item, money] : {std::pair{"1", "10"}, std::pair{"3", "5"}})  // an income, an expense
    ASSERT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), cashier,
                           {{"itemid", item}, {"money", money}, {"paymentid", "-1"}})),
              200);
  EXPECT_EQ(tillOf(kDeskCashier), 250.0 + 20 + 1000 + 88 + 36 + 10 - 5);

  // 消费记录: the card bill, a full bill; 快速结账记录: the quick checkout.
  const Json bills = only(today("api/consume/querylist.do", {"({alias}.temperory = 0)"}), "sn", "day-1");
  ASSERT_EQ(bills.size(), 1u);
  expectStamped(bills[0], kDeskCashier, "张收银");
  EXPECT_EQ(bills[0]["oname"], "张收银");
  const Json quicks = only(today("api/consume/querylist.do", {"({alias}.temperory = 1)"}), "id", quick["object"]["id"]);
  ASSERT_EQ(quicks.size(), 1u);
  expectStamped(quicks[0], kDeskCashier, "张收银");
  // 商品销售记录.
  const Json sales = only(today("api/expense/queryselllist.do", {}), "id", sold["object"]["id"]);
  ASSERT_EQ(sales.size(), 1u);
  expectStamped(sales[0], kDeskCashier, "张收银");
  // 会员充值记录: a recharge of the session's store.
  const QString ofStore = CriterionUtils::eq(QStringLiteral("storeId"), demo::kStoreId);
  const Json recharges = only(today("api/query/querylist.do", {"({alias}.action = 5)", ofStore}, {{"nvm", "1"}, {"total", "1"}}),
                              "customerId", member);
  ASSERT_EQ(recharges.size(), 1u);
  expectStamped(recharges[0], kDeskCashier, "张收银");
  EXPECT_EQ(recharges[0]["fee1"], 1000.0);
  EXPECT_EQ(recharges[0]["fee4"], 200.0);
  // 收银记录查询: the cashier's operations, by operator: the new card, the recharge, the bill.
  QStringList actions;
  for (const Json& r : only(today("api/query/querylist.do", {CriterionUtils::eq(QStringLiteral("operatorId"), kDeskCashier)},
                                  {{"nvm", "1"}}),
                            "customerId", member))
    actions << QString::fromStdString(r.value("action", std::string()));
  actions.sort();
  EXPECT_EQ(actions, QStringList({"CONSUME", "CREATE", "RECHARGE"}));
  // The ledger entries name their operator.
  for (const Json& entry : only(today("api/balance/querylist.do", {}), "operatorId", kDeskCashier))
    expectStamped(entry, kDeskCashier, "张收银");

  // She takes 99 and hands the rest to the manager; 交班记录查询 lists the hand-over.
  const double till = tillOf(kDeskCashier);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/cashier/duty.do"), cashier,
                         {{"remark", "晚班"}, {"password", kDigest}, {"money", QString::number(till - 99)},
                          {"employeeid", QString::number(kDeskManager)}})),
            200);
  EXPECT_EQ(tillOf(kDeskCashier), 0.0);
  EXPECT_EQ(tillOf(kDeskManager), till - 99);
  const Json handed = only(today("api/cashier/querycashierlist.do", {"({alias}.action = 0)"}, {{"nvm", "1"}, {"total", "0"}}),
                           "remark", "晚班");
  ASSERT_EQ(handed.size(), 1u);
  expectStamped(handed[0], kDeskCashier, "张收银");
  EXPECT_EQ(handed[0]["name"], "李店长");
  EXPECT_EQ(handed[0]["cash"], till - 99);  // left for the successor
  EXPECT_EQ(handed[0]["cash1"], 99.0);      // taken away
  EXPECT_EQ(handed[0]["cash2"], till - 99);  // what the successor holds now
}

// What the till pays out needs the cash in it; the boss pays out of the business, not a till.
TEST_F(MoneyRecordsTest, ACashPayOutNeedsTheTillAndTakesItsRecordOnce) {
  const qint64 member = newMember();  // the till holds 270 now
  const QString id = QString::number(member);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/customer/charge.do"), cashier,
                         {{"id", id}, {"realpay", "500"}, {"bonus", "50"}, {"money", "500"}, {"paymentid", "-5"},
                          {"addOnceCardInfos", R"([{"serviceId":1,"num":20,"vDuration":90}])"}})),
            200);  // 充值500送50, by WeChat: nothing into the till
  ASSERT_EQ(tillOf(kDeskCashier), 270.0);
  const Fields refund{{"id", id}, {"onlyBackMoney", "true"}, {"money", "300"}, {"paymentid", "-1"}, {"remark", ""}};
  const Json refused = store(QStringLiteral("api/customer/delete.do"), cashier, refund);
  EXPECT_EQ(codeOf(refused), 4000) << dumpJson(refused);
  EXPECT_EQ(refused.value("result", std::string()), "当前营业款不足，无法现金退费");
  EXPECT_EQ(store(QStringLiteral("api/customer/query.do"), boss, {{"id", id}})["object"].value("money", 0.0), 500.0);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), cashier,
                         {{"itemid", "3"}, {"money", "270.01"}, {"paymentid", "-1"}})),
            4000);
  EXPECT_EQ(tillOf(kDeskCashier), 270.0);

  Fields within = refund;
  within[2].second = QStringLiteral("200");
  const Json done = store(QStringLiteral("api/customer/delete.do"), cashier, within);
  ASSERT_EQ(codeOf(done), 200) << dumpJson(done);
  EXPECT_EQ(tillOf(kDeskCashier), 70.0);
  const Json log = store(QStringLiteral("api/query/query.do"), boss, {{"id", QString::number(done["object"].get<qint64>())}});
  EXPECT_EQ(log["object"]["action"], "BACKMONEY");
  EXPECT_EQ(log["object"]["fee0"], 550.0);  // the balance refunded: 500 principal, 50 gift
  EXPECT_EQ(log["object"]["fee2"], 200.0);
  EXPECT_EQ(log["object"]["operatorId"], kDeskCashier);

  // The boss's cash expense is booked whatever her till holds, and leaves it as it was.
  const double bossTill = tillOf(1);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), boss, {{"itemid", "3"}, {"money", "500"}, {"paymentid", "-1"}})),
            200);
  EXPECT_EQ(tillOf(1), bossTill);
}

// 会员充值消费明细 reads the member as she was booked (registration, card type, store) and the
// balance before each movement.
TEST_F(MoneyRecordsTest, TheRechargeAndConsumptionDetailNamesTheMemberAndTheBalanceBefore) {
  const qint64 member = newMember();
  const QString id = QString::number(member);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/customer/charge.do"), cashier,
                         {{"id", id}, {"realpay", "1000"}, {"bonus", "200"}, {"money", "1000"}, {"paymentid", "-1"}})),
            200);
  const Json bill{{"customerId", member}, {"majorPaymentId", -2}, {"majorPaymentValue", 140}, {"shouldPay", 140},
                  {"realPay", 140}, {"sn", "detail-1"}, {"consumeDetail", Json::array()}};
  ASSERT_EQ(codeOf(store(QStringLiteral("api/consume/create.do"), cashier, {{"consume", QString::fromStdString(dumpJson(bill))}})),
            200);
  const QList<qint64> day = DateTimeExUtils::dayCriteriaWithStamp(0);
  const Json rows = store(QStringLiteral("api/excel/customerlog.do"), boss,
                          {{"start", QString::number(day[0])}, {"end", QString::number(day[1])},
                           {"storeType", QString::number(demo::kStoreId)}, {"page", "-1"}})
                        .value("items", Json::array());
  struct Case {
    const char* action;
    double before, principal, after;
  };
  const Case cases[] = {{"CREATE", 0, 20, 0}, {"RECHARGE", 0, 1000, 1200}, {"CONSUME", 1200, 140, 1060}};
  for (const Case& want : cases) {
    SCOPED_TRACE(want.action);
    const Json found = only(only(rows, "customerId", member), "action", want.action);
    ASSERT_EQ(found.size(), 1u) << dumpJson(rows);
    const Json& r = found[0];
    EXPECT_EQ(r.value("fee0", -1.0), want.before);
    EXPECT_EQ(r.value("fee1", -1.0), want.principal);
    EXPECT_EQ(r.value("fee3", -1.0), want.after);
    const Json booked = r.value("customer", Json::object());
    EXPECT_GT(booked.value("cdate", qint64(0)), 0);
    EXPECT_EQ(booked.value("storeId", 0), demo::kStoreId);
    EXPECT_EQ(booked.value("grade", Json::object()).value("item", std::string()), "普通会员卡");
    EXPECT_EQ(booked.value("grade", Json::object()).value("cardType", std::string()), "NORMAL");
    EXPECT_FALSE(booked.contains("passwd"));
    EXPECT_EQ(r.value("operator", Json::object()).value("storeId", 0), demo::kStoreId);
  }
}

// The card-opening records list every new member, with her card fee when she paid one.
TEST_F(MoneyRecordsTest, EveryNewMemberIsLoggedWithHerCardFee) {
  const struct {
    const char* serial;
    const char* fee;
    double logged;
  } cases[] = {{"8102", nullptr, 0.0}, {"8103", "30", 30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    Fields fields{{"customer", QStringLiteral(R"({"name":"新会员","serial":"%1","grade":{"id":2}})").arg(c.serial)}};
    if (c.fee) fields << Fields{{"money", c.fee}, {"paymentid", "-5"}};
    const Json made = store(QStringLiteral("api/customer/create.do"), cashier, fields);
    ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
    const Json logged = only(today("api/query/querylist.do", {"({alias}.action = 20)"}), "customerId", made["object"]["id"]);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].value("fee1", -1.0), c.logged);
    expectStamped(logged[0], kDeskCashier, "张收银");
  }
  EXPECT_EQ(tillOf(kDeskCashier), 250.0);  // the fee was paid by WeChat
}

// Every money record of the demo data carries its store, its operator and a bill its kind, as
// the searches filter them.
TEST_F(MoneyRecordsTest, TheSeededMoneyRecordsCarryTheirStoreOperatorAndKind) {
  const char* const lists[][2] = {{"api/consume/querylist.do", "consume"},
                                  {"api/expense/queryselllist.do", "expense"},
                                  {"api/query/querylist.do", "query"},
                                  {"api/balance/querylist.do", "balance"},
                                  {"api/loan/querylist.do", "loan"},
                                  {"api/cashier/querycashierlist.do", "cashierlog"}};
  for (const auto& [endpoint, module] : lists) {
    SCOPED_TRACE(module);
    Fields fields{{"page", "-1"}};
    if (std::string(module) == "cashierlog") fields.append(qMakePair(QStringLiteral("nvm"), QStringLiteral("1")));
    const Json items = store(QString::fromLatin1(endpoint), boss, fields).value("items", Json::array());
    ASSERT_FALSE(items.empty());
    for (const Json& r : items) {
      if (r.value("id", 0) == 0) continue;  // a totals row
      EXPECT_EQ(r.value("storeId", 0), demo::kStoreId) << dumpJson(r);
      EXPECT_GT(r.value("operatorId", 0), 0) << dumpJson(r);
      EXPECT_FALSE(r.value("operatorName", std::string()).empty()) << dumpJson(r);
      if (std::string(module) == "consume") {
        EXPECT_TRUE(r.contains("temperory")) << dumpJson(r);
      }
    }
  }
}

// "我的工资预提记录": an employee reads her own advances and no one else's; the advances page's
// right reads all of them.
TEST_F(MoneyRecordsTest, AnEmployeeReadsHerOwnSalaryAdvancesOnly) {
  const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
  const auto advances = [&](const QString& token, const QString& criteria) {
    QStringList names;
    const Json j = store(QStringLiteral("api/loan/querylist.do"), token,
                         {{"page", "1"}, {"criteria", criteria}, {"order", R"({"direction":1,"field":"cdate"})"}});
    for (const Json& r : j.value("items", Json::array()))
      names << QString::fromStdString(r["employee"].value("name", std::string()));
    names.sort();
    return names;
  };
  const QString ofMonth = CriterionUtils::eq(QStringLiteral("month"), month.toLongLong());
  const QString employee = signIn(demo::kEmployeeLogin);  // 刘芳, employee 4
  const struct {
    QString token;
    QString criteria;
    QStringList names;
  } cases[] = {
      {employee, CriterionUtils::and_({CriterionUtils::eq(QStringLiteral("employeeId"), 4), ofMonth}), {"刘芳"}},
      {employee, CriterionUtils::eq(QStringLiteral("employeeId"), 4), {"刘芳", "刘芳"}},  // "全部": last month's too
      {employee, ofMonth, {"刘芳"}},  // no employee named: still her own only
      {employee, CriterionUtils::eq(QStringLiteral("employeeId"), 5), {}},
      {boss, ofMonth, QStringList({"刘芳", "陈静"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criteria.toStdString());
    EXPECT_EQ(advances(c.token, c.criteria), c.names);
  }
}

}  // namespace tallora::standin::test
