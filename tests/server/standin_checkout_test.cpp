// The stand-in's money roads as the desk meets them: the card charged by the chain's
// deduction mode and a deleted bill giving back what it took, a work order settled once,
// a quick checkout that the client can look up afterwards, recharges under an activity,
// and the demo store's members and options.

#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;
using tallora::serverTest::kDigest;  // 123456

class StandinCheckoutTest : public StandinFixture {
 protected:
  Json member(const QString& token, qint64 id) {
    return store(QStringLiteral("api/customer/query.do"), token, {{"id", QString::number(id)}})["object"];
  }
  // A bill of one line paid by the member card; `sn` makes each bill its own.
  static QString cardBill(qint64 customer, double amount, const std::string& sn) {
    return QString::fromStdString(dumpJson(Json{{"customerId", customer},
                                                {"majorPaymentId", -2},
                                                {"majorPaymentValue", amount},
                                                {"realPay", amount},
                                                {"shouldPay", amount},
                                                {"sn", sn},
                                                {"consumeDetail", Json::array({Json{{"serviceId", 1},
                                                                                    {"sname", "足疗"},
                                                                                    {"serviceCount", 1.0},
                                                                                    {"shouldPay", amount},
                                                                                    {"realPay", amount}}})}}));
  }
  void setOperatorOptions(const QString& boss, const Json& options) {
    const Json saved =
        store(QStringLiteral("api/op/setoptions.do"), boss, {{"cloudid", "1"}, {"option", toQString(options.dump())}});
    ASSERT_EQ(codeOf(saved), 200) << dumpJson(saved);
  }
};

Json option(const char* key, const char* value) { return Json{{"key", key}, {"value", value}, {"cloudId", 1}}; }

}  // namespace

// 陈晓梅 holds 1000 principal, 200 gift and 120 points; one point for every 10 yuan paid.
TEST_F(StandinCheckoutTest, TheCardPaysByTheDeductionModeAndADeletedBillGivesBothBackWithItsPoints) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  setOperatorOptions(boss, Json::array({option("vip_storedcard_consumepoints_turn_on", "true"),
                                        option("vip_storedcard_consumepoints_exchangevalue", "10")}));
  const struct {
    const char* mode;
    const char* ratio;
    double money;  // after a bill of 300
    double bonus;
  } cases[] = {
      {"0", "0", 700, 200},   // principal first
      {"1", "0", 900, 0},     // gift first: all 200 of it, the rest from principal
      {"2", "70", 790, 110},  // 70 % principal
      {"3", "0", 750, 150},   // in proportion, 1000 : 200
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    setOperatorOptions(boss,
                       Json::array({option("customer_pay_method", c.mode), option("customer_pay_ratio", c.ratio)}));
    const Json bill = store(QStringLiteral("api/consume/create.do"), cashier,
                            {{"consume", cardBill(1, 300, "mode-" + std::to_string(n++))}, {"password", kDigest}});
    ASSERT_EQ(codeOf(bill), 200) << dumpJson(bill);
    EXPECT_EQ(bill["object"]["realMoney"], 1000 - c.money);
    EXPECT_EQ(bill["object"]["csMoney"], 200 - c.bonus);
    EXPECT_EQ(bill["object"]["points"], 30);  // the stand-in's, not the client's
    Json m = member(cashier, 1);
    EXPECT_EQ(m["money"], c.money);
    EXPECT_EQ(m["bonus"], c.bonus);
    EXPECT_EQ(m["points"], 150);

    const Json gone = store(QStringLiteral("api/consume/delete.do"), cashier,
                            {{"id", QString::number(bill["object"]["id"].get<qint64>())}, {"remark", "录错"}});
    ASSERT_EQ(codeOf(gone), 200) << dumpJson(gone);
    m = member(cashier, 1);
    EXPECT_EQ(m["money"], 1000.0);
    EXPECT_EQ(m["bonus"], 200.0);
    EXPECT_EQ(m["points"], 120);
  }
}

// A rate of points the boss typed too small earns the most points a card holds, no count
// that wraps around.
TEST_F(StandinCheckoutTest, ATinyRateOfPointsEarnsAtMostTheLimit) {
  const QString boss = signIn(demo::kBossLogin);
  setOperatorOptions(
      boss, Json::array({option("vip_points_turn_on", "true"), option("vip_storedcard_consumepoints_turn_on", "true"),
                         option("vip_storedcard_consumepoints_exchangevalue", "1e-300"),
                         option("vip_storedcard_chargepoints_turn_on", "true"),
                         option("vip_storedcard_chargepoints_exchangevalue", "1e-300")}));
  const Json bill = store(QStringLiteral("api/consume/create.do"), boss, {{"consume", cardBill(1, 300, "tiny-rate")}});
  ASSERT_EQ(codeOf(bill), 200) << dumpJson(bill);
  EXPECT_EQ(bill["object"]["points"], 1'000'000'000);
  const Json charged =
      store(QStringLiteral("api/customer/charge.do"), boss, {{"id", "1"}, {"realpay", "100"}, {"paymentid", "-1"}});
  ASSERT_EQ(codeOf(charged), 200) << dumpJson(charged);
  EXPECT_EQ(member(boss, 1)["points"], 1'000'000'000);
}

TEST_F(StandinCheckoutTest, AWorkOrderSettledByItsCheckoutLeavesTheOpenOrdersAndASecondCheckoutBooksNothing) {
  const QString cashier = signIn(demo::kCashierLogin);
  auto openOrders = [&] {
    QList<qint64> ids;
    const Json list = store(QStringLiteral("api/order/querylist.do"), cashier, {{"page", "-1"}});
    for (const Json& o : list.value("items", Json::array())) ids << o["id"].get<qint64>();
    return ids;
  };
  auto bills = [&] {
    return store(QStringLiteral("api/consume/querylist.do"), cashier,
                 {{"page", "-1"}, {"criteria", "{alias}.customerId = 2"}});
  };
  ASSERT_EQ(openOrders(), (QList<qint64>{1, 2}));
  const size_t before = bills().value("items", Json::array()).size();

  // One line of order 1 first: the order stays open with its other line, the settled one
  // marked with its bill.
  const Json line = store(QStringLiteral("api/consume/create.do"), cashier,
                          {{"consume", cardBill(2, 100, "line-12")}, {"password", kDigest}, {"orderitemId", "12"}});
  ASSERT_EQ(codeOf(line), 200) << dumpJson(line);
  EXPECT_EQ(line.value("cn", 0) & 0x200, 0x200);
  const Json order1 = store(QStringLiteral("api/order/query.do"), cashier, {{"id", "1"}})["object"];
  ASSERT_EQ(order1["orderDetail"].size(), 2u);
  EXPECT_EQ(order1["orderDetail"][0]["id"], 11);
  EXPECT_EQ(order1["orderDetail"][0].value("consumeId", 0), 0);
  EXPECT_EQ(order1["orderDetail"][1]["id"], 12);
  EXPECT_EQ(order1["orderDetail"][1]["consumeId"], line["object"]["id"]);

  // The whole order: it leaves the open orders; settling it again is refused and books nothing.
  const Json settled =
      store(QStringLiteral("api/consume/create.do"), cashier,
            {{"consume", cardBill(2, 200, "order-1")}, {"password", kDigest}, {"ordercriteria", "[1]"}});
  ASSERT_EQ(codeOf(settled), 200) << dumpJson(settled);
  EXPECT_EQ(openOrders(), (QList<qint64>{2}));
  const Json balance = member(cashier, 2);
  EXPECT_EQ(balance["money"], 3200.0 - 300);
  const struct {
    const char* what;
    Fields fields;
  } again[] = {
      {"the same order", {{"ordercriteria", "[1]"}}},
      {"a line of the settled order", {{"orderitemId", "11"}}},
      {"the settled line", {{"orderitemId", "12"}}},
      {"an open order beside a settled one", {{"ordercriteria", "[2,1]"}}},
  };
  int n = 0;
  for (const auto& a : again) {
    SCOPED_TRACE(a.what);
    Fields fields = a.fields;
    fields.append({QStringLiteral("consume"), cardBill(2, 200, "again-" + std::to_string(n++))});
    fields.append({QStringLiteral("password"), kDigest});
    const Json refused = store(QStringLiteral("api/consume/create.do"), cashier, fields);
    EXPECT_EQ(codeOf(refused), 9003) << dumpJson(refused);
    EXPECT_EQ(refused["result"], "工单不存在或已结账");
  }
  EXPECT_EQ(member(cashier, 2), balance);
  EXPECT_EQ(bills()["items"].size(), before + 2);
  EXPECT_EQ(openOrders(), (QList<qint64>{2}));
  // A retried checkout (its serial again) still answers the bill it booked.
  const Json retried =
      store(QStringLiteral("api/consume/create.do"), cashier,
            {{"consume", cardBill(2, 200, "order-1")}, {"password", kDigest}, {"ordercriteria", "[1]"}});
  EXPECT_EQ(codeOf(retried), 200);
  EXPECT_EQ(retried["object"]["id"], settled["object"]["id"]);
}

// The quick checkout carries no serial: after an unknown outcome the client asks for the
// member's balance and latest bills, which show the one booked.
TEST_F(StandinCheckoutTest, AQuickCheckoutIsBookedOnceAndShowsInTheBalanceAndTheLatestBills) {
  const QString cashier = signIn(demo::kCashierLogin);
  const Json done = store(QStringLiteral("api/consume/tempconsume.do"), cashier,
                          {{"majorpaymentid", "-2"},
                           {"majorvalue", "100.0"},
                           {"sendWx", "false"},
                           {"remark", ""},
                           {"password", kDigest},
                           {"customerid", "2"}});
  ASSERT_EQ(codeOf(done), 200) << dumpJson(done);
  const qint64 id = done["object"]["id"];
  EXPECT_EQ(member(cashier, 2)["money"], 3100.0);
  // As the client asks after an unknown outcome.
  const Json latest = store(QStringLiteral("api/consume/querylist.do"), cashier,
                            {{"page", "1"},
                             {"criteria", "(({alias}.temperory = 1) and ({alias}.customerId = 2))"},
                             {"order", R"({"direction":1,"field":"cdate"})"}});
  ASSERT_EQ(codeOf(latest), 200) << dumpJson(latest);
  EXPECT_EQ(latest["page"]["total"], 1);
  EXPECT_EQ(latest["items"][0]["id"], 0);  // the totals row
  const Json& bill = latest["items"][1];
  EXPECT_EQ(bill["id"], id);
  EXPECT_EQ(bill["temperory"], 1);
  EXPECT_EQ(bill["majorPaymentValue"], 100.0);
  EXPECT_EQ(bill["realMoney"], 100.0);
  EXPECT_EQ(bill["moneyAfterConsume"], 3100.0 + 500);
}

// A recharge, a transfer and a repayment carry no serial either: each shows in the member's
// account log as the client looks it up, by the member and the operation's action.
TEST_F(StandinCheckoutTest, RechargesTransfersAndRepaymentsShowInTheMembersLogByTheirAction) {
  const QString boss = signIn(demo::kBossLogin);
  // The member's log as the client reads it, newest first.
  auto logOf = [&](qint64 customer) {
    const Json log = store(QStringLiteral("api/query/querylist.do"), boss,
                           {{"page", "1"},
                            {"criteria", QStringLiteral("({alias}.customerId = %1)").arg(customer)},
                            {"order", R"({"direction":1,"field":"cdate"})"}});
    EXPECT_TRUE(codeOf(log) == 200 || codeOf(log) == 9004) << dumpJson(log);  // 9004: none yet
    return log.value("items", Json::array());
  };
  // The one entry that came since `before`.
  auto added = [&](qint64 customer, const Json& before) {
    Json found;
    int n = 0;
    for (const Json& e : logOf(customer)) {
      bool old = false;
      for (const Json& b : before) old = old || b["id"] == e["id"];
      if (!old) {
        found = e;
        ++n;
      }
    }
    EXPECT_EQ(n, 1);
    return found;
  };
  Json before = logOf(2);
  const Json charged = store(QStringLiteral("api/customer/charge.do"), boss,
                             {{"id", "2"}, {"realpay", "100"}, {"bonus", "10"}, {"paymentid", "-1"}});
  ASSERT_EQ(codeOf(charged), 200) << dumpJson(charged);
  const Json entry = added(2, before);
  EXPECT_EQ(entry["id"], charged["logId"]);
  EXPECT_EQ(entry["action"], "RECHARGE");
  EXPECT_EQ(entry["fee1"], 100.0);
  EXPECT_EQ(entry["fee4"], 10.0);
  EXPECT_EQ(entry["customer"]["id"], 2);

  before = logOf(2);
  const Json otherBefore = logOf(1);
  const Json moved = store(QStringLiteral("api/customer/transfer.do"), boss,
                           {{"inid", "1"}, {"outid", "2"}, {"money", "50"}, {"bonus", "0"}, {"password", kDigest}});
  ASSERT_EQ(codeOf(moved), 200) << dumpJson(moved);
  const Json out = added(2, before);
  EXPECT_EQ(out["action"], "TRANSFEROUT");
  EXPECT_EQ(out["id"], moved["object"]["transOutLogId"]);
  EXPECT_EQ(added(1, otherBefore)["action"], "TRANSFERIN");

  before = logOf(5);
  const Json repaid = store(QStringLiteral("api/customer/repay.do"), boss,
                            {{"id", "5"}, {"ow", "0"}, {"money", "30"}, {"realpay", "30"}, {"paymentid", "-1"}});
  ASSERT_EQ(codeOf(repaid), 200) << dumpJson(repaid);
  EXPECT_EQ(added(5, before)["action"], "BACKCONSUME");
}

// 陈晓梅 again; the store's activities are "充值1000送200" and "充值500送50" with two
// foot-care times. The cashier lacks the right of direct charges, the boss holds it.
TEST_F(StandinCheckoutTest, WithoutTheDirectChargeRightARechargeMustBeOneOfTheStoresActivities) {
  const QString cashier = signIn(demo::kCashierLogin);
  const QString boss = signIn(demo::kBossLogin);
  const QString twoFootCare =
      R"([{"serviceId":1,"num":20,"shopName":null,"serviceName":"足疗","vDuration":90,"vTime":0,"newPrice":0}])";
  struct Case {
    const char* what;
    QString token;
    Fields fields;
    int code;
  };
  const Case cases[] = {
      {"the first activity", cashier, {{"realpay", "1000"}, {"bonus", "200"}}, 200},
      {"its gift raised", cashier, {{"realpay", "1000"}, {"bonus", "9999"}}, 4003},
      {"an amount of no activity", cashier, {{"realpay", "800"}, {"bonus", "0"}}, 4003},
      {"the second with its services",
       cashier,
       {{"realpay", "500"}, {"bonus", "50"}, {"addOnceCardInfos", twoFootCare}},
       200},
      {"the second without them", cashier, {{"realpay", "500"}, {"bonus", "50"}}, 4003},
      {"the boss charges directly", boss, {{"realpay", "1000"}, {"bonus", "9999"}}, 200},
      {"services that are not JSON", boss, {{"realpay", "1"}, {"addOnceCardInfos", "[{\"serviceId\":"}}, 4000},
      {"a service of no store",
       boss,
       {{"realpay", "1"}, {"addOnceCardInfos", R"([{"serviceId":999,"num":10}])"}},
       4000},
      {"a gift list of the wrong shape", boss, {{"realpay", "1"}, {"addOnceCardInfos", R"({"serviceId":1})"}}, 4000},
  };
  double money = 1000, bonus = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields fields = c.fields;
    fields.append({QStringLiteral("id"), QStringLiteral("1")});
    fields.append({QStringLiteral("paymentid"), QStringLiteral("-1")});
    const Json answer = store(QStringLiteral("api/customer/charge.do"), c.token, fields);
    EXPECT_EQ(codeOf(answer), c.code) << dumpJson(answer);
    if (codeOf(answer) == 200) {
      money += fields[0].second.toDouble();
      bonus += fields[1].second.toDouble();
    }
    const Json m = member(boss, 1);
    EXPECT_EQ(m["money"], money);
    EXPECT_EQ(m["bonus"], bonus);
  }
}

TEST_F(StandinCheckoutTest, TheDemoStoreOffersGoodsAndANewMemberIsFoundByItsInitialsValidAndOfTheSessionsStore) {
  const QString cashier = signIn(demo::kCashierLogin);
  bool goods = false;
  const Json options = store(QStringLiteral("api/store/getoptions.do"), cashier);
  for (const Json& o : options["items"])
    goods = goods || (o["key"] == "workorder_checkout_with_goods" && o["value"] == "true");
  EXPECT_TRUE(goods);

  // What the member form sends: the form's record with its grade, an id 0, no money.
  const Json sent{{"id", 0},
                  {"name", "赵新"},
                  {"tel", "13900139888"},
                  {"serial", "9200"},
                  {"gender", "MALE"},
                  {"month", 3},
                  {"day", 8},
                  {"smsPolicy", 1},
                  {"fee", "0"},
                  {"money", 5000},
                  {"vs", "LOSS"},
                  {"storeId", 3},
                  {"grade", {{"id", 2}, {"name", "普通会员卡"}, {"cardType", "POINTS"}}}};
  const Json made = store(QStringLiteral("api/customer/create.do"), cashier,
                          {{"customer", toQString(sent.dump())}, {"field", "FOREVER"}, {"term", "0"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const Json& m = made["object"];
  EXPECT_EQ(m["py"], "zx");
  EXPECT_EQ(m["vs"], "VALID");
  EXPECT_EQ(m["storeId"], demo::kStoreId);
  EXPECT_EQ(m["bossId"], demo::kCloudId);
  EXPECT_EQ(m["shopName"], toStd(demo::kStoreName));
  EXPECT_EQ(m["money"], 0.0);
  EXPECT_EQ(m["grade"]["cardType"], "NORMAL");  // the chain's grade, not what was sent
  EXPECT_NE(m["id"], 0);
  const Json found = store(QStringLiteral("api/customer/querylist.do"), cashier,
                           {{"page", "-1"}, {"criteria", "({alias}.py like '?zx?')"}});
  ASSERT_EQ(codeOf(found), 200) << dumpJson(found);
  EXPECT_EQ(names(found), QStringList{QStringLiteral("赵新")});
}

}  // namespace tallora::standin::test
