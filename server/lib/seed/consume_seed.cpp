#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// Order 2's service ran its hour and was paid in walk-in bill 22; 陈静 is now on ten minutes of
// added time, the order's only open row, so checking out order 1 finds nothing to merge.
void settleOrderTwoButItsAddedTime(DemoSeed& seed) {
  Json order = seed.record(QStringLiteral("order"), 2);
  Json main = order["orderDetail"][0];
  const qint64 started = DemoSeed::ms(seed.made.addSecs(-70 * 60));
  const qint64 ended = DemoSeed::ms(seed.made.addSecs(-10 * 60));
  const double price = main.value("price", 0.0);
  seed.add(QStringLiteral("consume"),
           Json{{"id", 22},
                {"storeId", demo::kStoreId},
                {"sn", "XF0022"},
                {"customerId", 0},
                {"cname", "散客"},
                {"operatorId", 1},
                {"cdate", ended},
                {"majorPaymentId", -1},
                {"majorPaymentName", "现金支付"},
                {"majorPaymentValue", price},
                {"secondaryPaymentId", 0},
                {"secondaryPaymentValue", 0.0},
                {"pointPaymentValue", 0},
                {"shouldPay", price},
                {"realPay", price},
                {"debt", 0.0},
                {"gradeId", 1},
                {"gradeName", "散客"},
                {"settled", true},
                {"vs", "VALID"},
                {"orderId", 2},
                {"consumeDetail", Json::array({Json{{"id", 22},
                                                    {"serviceId", main["service"]["id"]},
                                                    {"sname", main["gname"]},
                                                    {"serviceCount", 1.0},
                                                    {"price", price},
                                                    {"realPay", price},
                                                    {"employeeId", main["employee"]["id"]},
                                                    {"customerId", 0},
                                                    {"cname", "散客"}}})},
                {"supplys", Json::array()}});
  Json added = main;
  added["id"] = 23;
  added["detailId"] = main["id"];
  added["assignType"] = "ADD";
  added["cdate"] = ended;
  added["fdate"] = 0;
  main["cdate"] = started;
  main["fdate"] = ended;
  main["consumeId"] = 22;
  order["cdate"] = started;
  order["orderDetail"] = Json::array({main, added});
  seed.ctx.records.replace(QStringLiteral("order"), 2, order);
}

}  // namespace

// For the checkout: 薰衣草精油 down to 2 in stock (矿泉水 keeps the catalogue's stock, which
// the work-order pages count on), a stored bill of member 1 (bill 21, a copy of bill 1) with
// a goods sale (sale 21) of one 矿泉水,
// and order 2 down to its added time. Needs the catalogue, the orders and the ledger.
void seedConsumes(DemoSeed& seed) {
  settleOrderTwoButItsAddedTime(seed);

  Json lavender = seed.record(QStringLiteral("goodstatus"), 2);
  lavender["goodCount"] = 2;
  seed.ctx.records.replace(QStringLiteral("goodstatus"), 2, lavender);

  Json bill = seed.record(QStringLiteral("consume"), 1);
  const Json water = Json{{"id", 21},
                          {"storeId", demo::kStoreId},
                          {"goodId", 1},
                          {"gname", "矿泉水"},
                          {"goodCount", 1},
                          {"shouldPay", 5.0},
                          {"realPay", 5.0},
                          {"employeeId", 0},
                          {"ename", "不指定"},
                          {"points", 0}};
  const Json sale = Json{{"id", 21},
                         {"storeId", demo::kStoreId},
                         {"customerId", 1},
                         {"majorPaymentId", -2},
                         {"majorPaymentValue", 5.0},
                         {"secondaryPaymentId", 0},
                         {"secondaryPaymentValue", 0.0},
                         {"pointPaymentValue", 0},
                         {"shouldPay", 5.0},
                         {"cdate", bill["cdate"]},
                         {"debt", 0.0},
                         {"supplyExpenses", Json::array({water})}};
  seed.add(QStringLiteral("expense"), sale);
  bill["id"] = 21;
  bill["sn"] = "XF0021";
  bill["shouldPay"] = 93.0;
  bill["realPay"] = 93.0;
  bill["consumeDetail"][0]["id"] = 21;
  bill["supplys"] = Json::array({sale});
  seed.add(QStringLiteral("consume"), bill);
}

}  // namespace tallora::standin
