#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

#include <tuple>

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
  // Settled by the bill's only line, which then counts through the order alone.
  main["consumeId"] = 22;
  main["consumeLine"] = 0;
  main["consumeDetailId"] = 22;
  main["shouldPay"] = price;
  main["realPay"] = price;
  main["realMoney"] = price;
  main["customerId"] = 0;
  main["cname"] = "散客";
  order["cdate"] = started;
  order["orderDetail"] = Json::array({main, added});
  seed.ctx.records.replace(QStringLiteral("order"), 2, order);
}

// One bill of the data searches' days: `lines` are (employee id, name, service, price).
struct SearchBill {
  qint64 id;
  int day;
  QTime at;
  qint64 customerId;  // 0: a walk-in
  qint64 paymentId;
  const char* paymentName;
  double amount;
  QList<std::tuple<qint64, const char*, const char*, double>> lines;
};

Json searchBill(DemoSeed& seed, const SearchBill& b) {
  const Json member = b.customerId ? seed.record(QStringLiteral("customer"), b.customerId) : Json();
  Json lines = Json::array();
  for (const auto& [employee, ename, sname, price] : b.lines)
    lines.push_back(Json{{"id", b.id * 10 + qint64(lines.size())},
                         {"serviceId", 1},
                         {"sname", sname},
                         {"serviceCount", 1.0},
                         {"price", price},
                         {"realPay", price},
                         {"employeeId", employee},
                         {"ename", ename},
                         {"customerId", b.customerId},
                         {"cname", b.customerId ? member["name"] : Json("散客")}});
  return Json{{"id", b.id},
              {"storeId", demo::kStoreId},
              {"sn", QStringLiteral("XF%1").arg(b.id, 4, 10, QLatin1Char('0')).toStdString()},
              {"customerId", b.customerId},
              {"cname", b.customerId ? member["name"] : Json("散客")},
              {"serial", b.customerId ? member["serial"] : Json("")},
              {"operatorId", 3},
              {"oname", "张收银"},
              {"cdate", DemoSeed::ms(seed.onDay(b.day, b.at))},
              {"majorPaymentId", b.paymentId},
              {"majorPaymentName", b.paymentName},
              {"majorPaymentValue", b.amount},
              {"secondaryPaymentId", 0},
              {"secondaryPaymentValue", 0.0},
              {"pointPaymentValue", 0},
              {"shouldPay", b.amount},
              {"realPay", b.amount},
              {"debt", 0.0},
              {"gradeId", b.customerId ? member["grade"]["id"] : Json(1)},
              {"gradeName", b.customerId ? member["grade"]["name"] : Json("散客")},
              {"temperory", lines.empty() ? 1 : 0},
              {"settled", true},
              {"vs", "VALID"},
              {"consumeDetail", lines},
              {"supplys", Json::array()}};
}

// What the consumption searches show today (the audit seed's bills are the days before): a
// card bill of 吴婷 (member 3) served by 刘芳 and 陈静 with the remark "加钟", one paid partly
// with 300 points, a once-card bill of member 4, a cash bill with a goods sale of which 5 is
// owed; quick checkouts, one with the remark "团购".
void seedSearchBills(DemoSeed& seed) {
  Json both = searchBill(seed, {401, 0, QTime(10, 30), 3, -2, "会员卡支付", 236.0,
                                {{4, "刘芳", "泰式按摩", 138.0}, {5, "陈静", "足疗", 98.0}}});
  both["remark"] = "加钟";
  seed.add(QStringLiteral("consume"), both);
  Json points = searchBill(seed, {402, 0, QTime(11, 15), 8, -2, "会员卡支付", 68.0, {{6, "赵强", "足疗", 98.0}}});
  points["pointPaymentValue"] = 300;
  points["shouldPay"] = 98.0;
  seed.add(QStringLiteral("consume"), points);
  Json once = searchBill(seed, {403, 0, QTime(12, 0), 4, 0, "", 0.0, {{5, "陈静", "足疗", 98.0}}});
  once["pointGrade"] = "ONCE_CARD";
  once["shouldPay"] = 98.0;
  seed.add(QStringLiteral("consume"), once);
  Json goods = searchBill(seed, {404, 0, QTime(16, 40), 0, -1, "现金支付", 98.0, {{4, "刘芳", "足疗", 98.0}}});
  goods["supplys"] = Json::array({Json{{"id", 404}, {"storeId", demo::kStoreId}, {"customerId", 0},
                                       {"majorPaymentId", -1}, {"majorPaymentValue", 5.0}, {"shouldPay", 10.0},
                                       {"debt", 5.0}, {"cdate", goods["cdate"]},
                                       {"supplyExpenses", Json::array({Json{{"id", 404}, {"goodId", 1},
                                                                            {"gname", "矿泉水"}, {"goodCount", 2},
                                                                            {"shouldPay", 10.0}, {"realPay", 5.0}}})}}});
  seed.add(QStringLiteral("consume"), goods);
  Json group = searchBill(seed, {405, 0, QTime(13, 20), 0, -5, "公众号微信支付", 128.0, {}});
  group["remark"] = "团购";
  seed.add(QStringLiteral("consume"), group);
  seed.add(QStringLiteral("consume"), searchBill(seed, {406, 0, QTime(13, 50), 9, -2, "会员卡支付", 88.0, {}}));
}

}  // namespace

// For the checkout: 薰衣草精油 down to 2 in stock (矿泉水 keeps the catalogue's stock, which
// the work-order pages count on), a stored bill of member 1 (bill 21, a copy of bill 1) with
// a goods sale (sale 21) of one 矿泉水,
// and order 2 down to its added time. Needs the catalogue, the orders and the ledger.
void seedConsumes(DemoSeed& seed) {
  settleOrderTwoButItsAddedTime(seed);
  seedSearchBills(seed);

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
                         {"cname", bill["cname"]},
                         {"serial", bill["serial"]},
                         {"gradeId", bill["gradeId"]},
                         {"gradeName", bill["gradeName"]},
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
