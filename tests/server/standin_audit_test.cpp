// The business audit and the money flow by day, on the demo data of a file made at 10:00 on
// 2024-03-05.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/entity/zelto/audit_business_entity.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "server_test_text.h"
#include "standin_fixture.h"
#include "support/test_util.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

qint64 stamp(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); }

class StandinAuditTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [this] { return now; };
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // The week before the day the file was made: 2024-02-28 03:00 to 2024-03-05 03:00.
  Fields week() const {
    return {{"start", QString::number(stamp(2024, 2, 28, 3))}, {"end", QString::number(stamp(2024, 3, 5, 3))}};
  }
  static const Json* payment(const Json& audit, const char* name) {
    for (const Json& p : audit["payments"])
      if (p["name"] == name) return &p;
    return nullptr;
  }
  QString token;
  qint64 now = stamp(2024, 3, 5, 10);  // the servers' clock
};

}  // namespace

TEST_F(StandinAuditTest, TheWeeksAuditCountsBillsSalesRechargesCardActionsAndTheLedger) {
  const Json answer = store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, week());
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  const Json& a = answer["object"];
  // Services of the week's bills: six cash, six WeChat and three card bills, a once-card use.
  EXPECT_EQ(a["shouldPay"], 747.0 + 6 * 98 + 3 * 88);
  EXPECT_EQ(a["sellShouldPay"], 10.0);
  const Json* card = payment(a, "会员卡");
  ASSERT_TRUE(card);
  EXPECT_EQ((*card)["paymentId"], -2);
  EXPECT_EQ((*card)["total"], 264.0);
  EXPECT_EQ((*card)["consume"], 264.0);
  EXPECT_EQ((*card)["realMoney"], 240.0);
  const Json* wechat = payment(a, "微信");
  ASSERT_TRUE(wechat);
  EXPECT_EQ((*wechat)["charge"], 1000.0);
  EXPECT_EQ((*wechat)["total"], 6 * 98 + 1000.0);
  const Json* cash = payment(a, "现金");
  ASSERT_TRUE(cash);
  EXPECT_EQ((*cash)["sell"], 10.0);
  EXPECT_EQ((*cash)["item"], "现金：1257元");  // bills 747, the sale 10, the older recharge of 500

  EXPECT_EQ(a["chargeCount"], 2);
  EXPECT_EQ(a["chargeBonus"], 150.0);
  // A loss, and the refund of 周建国's card two days before the file was made.
  EXPECT_EQ(a["actionCount"], Json::parse(R"([{"name":"LOSS","value":1},{"name":"BACKMONEY","value":1}])"));
  ASSERT_EQ(a["balances"].size(), 2u);
  ASSERT_EQ(a["onceCardBusinesses"].size(), 1u);
  EXPECT_EQ(a["onceCardBusinesses"][0]["grade"]["name"], "足疗十次卡");
  EXPECT_EQ(a["onceCardBusinesses"][0]["consume_infos"][0]["num"], 10);
  EXPECT_EQ(a["onceCardBusinesses"][0]["consume_infos"][0]["newPrice"], 8800);
  // Every record names its cashier, the boss's own bills too: their receipts are what the
  // payment types took.
  QStringList cashiers;
  double received = 0, taken = 0;
  for (const Json& c : a["cashierBuinesses"]) {
    cashiers << QString::fromStdString(c["operator"]["name"].get<std::string>());
    received += c.value("receipt_money", 0.0);
  }
  for (const Json& p : a["payments"]) taken += p.value("total", 0.0);
  EXPECT_EQ(cashiers, (QStringList{"张收银", "李店长", "王老板"}));
  EXPECT_EQ(received, taken) << dumpJson(a["cashierBuinesses"]);
  // The salary paid today is outside the week.
  EXPECT_EQ(a["salaryTotalMoney"], 0);
}

TEST_F(StandinAuditTest, AMonthRunsFromTheSettlementDayAndAPeriodIsRequired) {
  const Json month = store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, {{"month", "202403"}});
  ASSERT_EQ(month.value("code", 0), 200) << dumpJson(month);
  EXPECT_EQ(month["object"]["startDate"], stamp(2024, 3, 1, 3));
  EXPECT_EQ(month["object"]["endDate"], stamp(2024, 4, 1, 3));
  EXPECT_EQ(month["object"]["salaryTotalMoney"], 300000);  // this month's payment, in fen

  EXPECT_EQ(store(QStringLiteral("api/audit2/querybusinessaudit.do"), token).value("code", 0), 4001);
  EXPECT_EQ(store(QStringLiteral("api/audit2/auditbusinessbyday.do"), token, {{"start", "1"}}).value("code", 0), 4001);
  EXPECT_EQ(store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, {{"month", "202413"}}).value("code", 0), 4000);
}

TEST_F(StandinAuditTest, TheMoneyFlowHasOneRowPerDayThatTookMoney) {
  Fields fields = week();
  fields.append({QStringLiteral("page"), QStringLiteral("-1")});
  const Json answer = store(QStringLiteral("api/audit2/auditbusinessbyday.do"), token, fields);
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  ASSERT_EQ(answer["items"].size(), 6u);
  const Json& first = answer["items"][0];
  EXPECT_EQ(first["time"], "2024-02-28");
  EXPECT_EQ(first["count"], 3);  // cash, WeChat and a card bill
  EXPECT_EQ(first["payments"]["-1"]["item"], "现金：122元");
  EXPECT_EQ(first["payments"]["-5"]["item"], "微信：98元");
  EXPECT_EQ(first["allSale"], 122.0 + 98 + 88);
}

// A day of the servers' own making, four days after the demo data: every figure of the
// business report is what the payment types took, and the money flow's day agrees with it.
TEST_F(StandinAuditTest, ADaysReportIsTheMoneyTakenByPaymentTypeAndAgreesWithTheMoneyFlow) {
  now = stamp(2024, 3, 9, 10);
  const Fields day{{"start", QString::number(stamp(2024, 3, 9, 3))}, {"end", QString::number(stamp(2024, 3, 10, 3))}};
  const auto audit = [&] { return store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, day)["object"]; };
  ASSERT_TRUE(audit()["payments"].empty());  // nothing of the demo data on that day

  const auto ok = [](const Json& answer) { EXPECT_EQ(answer.value("code", 0), 200) << dumpJson(answer); };
  const auto text = [](const Json& j) { return QString::fromStdString(dumpJson(j)); };
  // 周建国 (member 2) recharges 500 in cash with 50 given, and pays a bill of 140 by card.
  ok(store(QStringLiteral("api/customer/charge.do"), token,
           {{"id", "2"}, {"realpay", "500"}, {"bonus", "50"}, {"paymentid", "-1"}}));
  const Json footCare{{"serviceId", 1}, {"sname", "足疗"},  {"serviceCount", 1}, {"employeeId", 4},
                      {"price", 140},   {"shouldPay", 140}, {"realPay", 140}};
  ok(store(QStringLiteral("api/consume/create.do"), token,
           {{"consume", text(Json{{"sn", "d1"},
                                  {"customerId", 2},
                                  {"majorPaymentId", -2},
                                  {"majorPaymentValue", 140},
                                  {"shouldPay", 140},
                                  {"realPay", 140},
                                  {"consumeDetail", Json::array({footCare})}})},
            {"password", tallora::serverTest::kDigest}}));
  // A walk-in's bill of 166, 100 in cash made up by 66 by WeChat, with 20 of goods in cash.
  const Json water{{"goodId", 1}, {"goodCount", 4}, {"shouldPay", 20}, {"realPay", 20}};
  ok(store(QStringLiteral("api/consume/create.do"), token,
           {{"consume", text(Json{{"sn", "d2"},
                                  {"customerId", 0},
                                  {"majorPaymentId", -1},
                                  {"majorPaymentValue", 100},
                                  {"secondaryPaymentId", -5},
                                  {"secondaryPaymentValue", 66},
                                  {"shouldPay", 166},
                                  {"realPay", 166},
                                  {"consumeDetail", Json::array({footCare})}})},
            {"expense", text(Json{{"customerId", 0},
                                  {"majorPaymentId", -1},
                                  {"majorPaymentValue", 20},
                                  {"shouldPay", 20},
                                  {"supplyExpenses", Json::array({water})}})}}));
  // A goods sale of 30 in cash, a purchase of 50 and two incomes of one ledger item.
  ok(store(QStringLiteral("api/expense/sell.do"), token,
           {{"expense", text(Json{{"customerId", 0},
                                  {"majorPaymentId", -1},
                                  {"majorPaymentValue", 30},
                                  {"shouldPay", 30},
                                  {"supplyExpenses",
                                   Json::array({Json{{"goodId", 1}, {"goodCount", 6}, {"shouldPay", 30}}})}})}}));
  ok(store(QStringLiteral("api/expense/create.do"), token,
           {{"goodid", "1"}, {"expense", R"({"goodCount":10,"price":50,"paymentId":-1})"}}));
  ok(store(QStringLiteral("api/balance/create.do"), token, {{"itemid", "1"}, {"money", "260"}, {"paymentid", "-1"}}));
  ok(store(QStringLiteral("api/balance/create.do"), token, {{"itemid", "1"}, {"money", "120"}, {"paymentid", "-5"}}));
  // A new member's card with a fee of 20 in cash.
  ok(store(QStringLiteral("api/customer/create.do"), token,
           {{"customer", text(Json{{"id", 0},
                                   {"name", "赵新"},
                                   {"tel", "13900139888"},
                                   {"serial", "9200"},
                                   {"grade", Json{{"id", 2}}}})},
            {"money", "20"},
            {"paymentid", "-1"}}));
  // 刘芳 (employee 4) clocks off the running line 11 of work order 1.
  ok(store(QStringLiteral("api/order/off.do"), token, {{"detailid", "11"}, {"id", "1"}}));

  const Json a = audit();
  EXPECT_EQ(a["shouldPay"], 306.0);
  EXPECT_EQ(a["realPay"], 306.0);
  EXPECT_EQ(a["sellShouldPay"], 50.0);
  EXPECT_EQ(a["sellRealPay"], 50.0);
  EXPECT_EQ(a["chargeMoney"], 500.0);
  EXPECT_EQ(a["expreseBuyTotalMoney"], 50.0);
  EXPECT_EQ(a["memberFee"], 20.0);
  // Each type's total is its parts; the parts add up to the services, goods and recharges.
  double services = 0, goods = 0, charges = 0, fees = 0;
  QStringList totals;
  for (const Json& p : a["payments"]) {
    const double parts = p.value("consume", 0.0) + p.value("secondaryConsume", 0.0) + p.value("sell", 0.0) +
                         p.value("secondarySell", 0.0) + p.value("charge", 0.0) + p.value("memberFee", 0.0);
    EXPECT_EQ(p["total"].get<double>(), parts) << dumpJson(p);
    services += p.value("consume", 0.0) + p.value("secondaryConsume", 0.0);
    goods += p.value("sell", 0.0) + p.value("secondarySell", 0.0);
    charges += p.value("charge", 0.0);
    fees += p.value("memberFee", 0.0);
    totals << QString::fromStdString(p["item"].get<std::string>());
  }
  EXPECT_EQ(totals, (QStringList{"会员卡：140元", "现金：670元", "微信：66元"}));
  EXPECT_EQ(services, a["realPay"].get<double>());
  EXPECT_EQ(goods, a["sellRealPay"].get<double>());
  EXPECT_EQ(charges, a["chargeMoney"].get<double>());
  EXPECT_EQ(fees, a["memberFee"].get<double>());

  // What the boss reads.
  QStringList lines;
  for (const ObjectItemEntity& l : stat_cells::businessLines(AuditBusinessEntity::fromJson(a), true))
    lines << l.item.value_or(QString()) + " / " + l.description.value_or(QString());
  for (const char* expected :
       {"会员卡支付金额140元 / 会员消费服务140元(其中本金140元，赠金0元)",
        "现金支付金额670元 / 非会员消费服务100元，非会员购买商品50元，充值500元，会员缴纳会费20元",
        "微信支付金额66元 / 服务补差价66元", "会员会费缴纳1次 / 累计缴纳会费20元", "新增会员1人 / 其中普通会员卡1人",
        "消费总应收356元，总实收356元，除去赠金后总实收356元 / ", "收支总收入380元 / 包括：商品销售收入380元",
        "商品采购金额50元 / "})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << lines.join('\n').toStdString();

  // The money flow's day: its sales are the payments' sales, recharges aside.
  Fields byDay = day;
  byDay.append(QPair<QString, QString>{"page", "-1"});
  const Json flow = store(QStringLiteral("api/audit2/auditbusinessbyday.do"), token, byDay);
  ASSERT_EQ(flow["items"].size(), 1u) << dumpJson(flow);
  const Json& d = flow["items"][0];
  EXPECT_EQ(d["count"], 2);
  EXPECT_EQ(d["serviceSale"], a["realPay"]);
  EXPECT_EQ(d["supplySale"], a["sellRealPay"]);
  EXPECT_EQ(d["allSale"].get<double>(), services + goods);
  QStringList dayPayments;
  for (const Json& p : d["payments"]) dayPayments << QString::fromStdString(p["item"].get<std::string>());
  EXPECT_EQ(dayPayments, (QStringList{"会员卡：140元", "现金：150元", "微信：66元"}));

  // The service line's commission is the one the staff reports read.
  const Json worked = store(QStringLiteral("api/query/queryemployeeworkauditcashier.do"), token,
                            {{"employeeid", "4"}, day[0], day[1], {"page", "-1"}});
  double count = 0, commission = 0;
  for (const Json& row : worked.value("items", Json::array()))
    for (const std::string stem : {"queue", "appoint", "condition", "temp", "add", "addWork"}) {
      count += row.value(stem + "Count", 0.0);
      commission += row.value(stem + "Commission", 0.0);
    }
  EXPECT_GE(count, 1.0);
  EXPECT_EQ(a["serviceCount"].get<double>(), count);
  EXPECT_EQ(a["deduct"].get<double>(), commission);
}
