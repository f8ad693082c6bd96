#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

struct AuditBill {
  qint64 id;
  int day;
  QTime at;
  qint64 operatorId;
  const char* oname;
  qint64 paymentId;
  const char* paymentName;
  double amount;
  qint64 customerId;  // 0: a walk-in
};

Json auditBillRecord(DemoSeed& seed, const AuditBill& b) {
  const Json member = b.customerId ? seed.record(QStringLiteral("customer"), b.customerId) : Json();
  const char* sname = b.amount >= 128 ? "泰式按摩" : "足疗";
  Json bill{{"id", b.id},
            {"storeId", demo::kStoreId},
            {"sn", QStringLiteral("XF%1").arg(b.id, 4, 10, QLatin1Char('0')).toStdString()},
            {"customerId", b.customerId},
            {"cname", b.customerId ? member["name"] : Json("散客")},
            {"operatorId", b.operatorId},
            {"oname", b.oname},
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
            {"settled", true},
            {"vs", "VALID"},
            {"consumeDetail", Json::array({Json{{"id", b.id},
                                                {"serviceId", b.amount >= 128 ? 3 : 1},
                                                {"sname", sname},
                                                {"serviceCount", 1.0},
                                                {"price", b.amount},
                                                {"realPay", b.amount},
                                                {"customerId", b.customerId}}})},
            {"supplys", Json::array()}};
  return bill;
}

}  // namespace

// What the business reports count over the week before the file is made: each day a bill by
// 张收银 in cash and one by 李店长 by WeChat, every other day a card bill of 周建国 (member 2)
// that took 8 of its 88 from the gift; a goods sale of two 矿泉水 in cash two days back; a
// recharge of 1000 with 100 bonus by WeChat for 吴婷 (member 3) three days back; a once-card
// bill of 郑伟 (member 4) using one 足疗 four days back (his held counts stay as the once-card
// seed left them); 林芳's (member 6) card reported lost five days back; an income of 300
// and an expense of 200 in the ledger yesterday. The salary payment is the employees'
// (employee work seed). Needs the members, the grades and the income and expense items.
void seedAudit(DemoSeed& seed) {
  qint64 id = 301;
  for (int day = -6; day <= -1; ++day) {
    seed.add(QStringLiteral("consume"),
             auditBillRecord(seed, {id++, day, QTime(11, 0), 3, "张收银", -1, "现金支付", 128.0 + day, 0}));
    seed.add(QStringLiteral("consume"), auditBillRecord(seed, {id++, day, QTime(15, 30), 2, "李店长", -5, "公众号微信支付", 98.0, 0}));
    if (day % 2 == 0) {
      Json card = auditBillRecord(seed, {id++, day, QTime(19, 10), 3, "张收银", -2, "会员卡支付", 88.0, 2});
      card["realMoney"] = 80.0;
      card["csMoney"] = 8.0;
      seed.add(QStringLiteral("consume"), card);
    }
  }

  Json once = auditBillRecord(seed, {id++, -4, QTime(13, 0), 2, "李店长", 0, "", 0.0, 4});
  once["consumeDetail"][0]["onceCardInfos"] =
      Json::array({Json{{"serviceId", 1}, {"num", 10}, {"newPrice", 8800}, {"vTime", 0}}}).dump();
  seed.add(QStringLiteral("consume"), once);

  const qint64 sold = DemoSeed::ms(seed.onDay(-2, QTime(17, 45)));
  seed.add(QStringLiteral("expense"),
           Json{{"id", 301}, {"storeId", demo::kStoreId}, {"customerId", 0}, {"oname", "李店长"},
                {"majorPaymentId", -1}, {"majorPaymentValue", 10.0}, {"secondaryPaymentId", 0},
                {"secondaryPaymentValue", 0.0}, {"pointPaymentValue", 0}, {"shouldPay", 10.0}, {"cdate", sold},
                {"debt", 0.0},
                {"supplyExpenses", Json::array({Json{{"id", 301}, {"storeId", demo::kStoreId}, {"goodId", 1},
                                                     {"gname", "矿泉水"}, {"goodCount", 2}, {"shouldPay", 10.0},
                                                     {"realPay", 10.0}, {"employeeId", 0}, {"ename", "不指定"},
                                                     {"points", 0}}})}});

  const Json wu = seed.record(QStringLiteral("customer"), 3);
  seed.add(QStringLiteral("query"),
           Json{{"id", 301}, {"storeId", demo::kStoreId}, {"customerId", 3},
                {"customer", Json{{"id", 3}, {"name", wu["name"]}, {"serial", wu["serial"]}}},
                {"customerName", wu["name"]}, {"action", "RECHARGE"}, {"type", "CHARGE"}, {"fee1", 1000.0},
                {"fee2", 1000.0}, {"fee3", 1900.0}, {"fee4", 100.0}, {"fee5", 0.0}, {"paymentId", -5},
                {"paymentName", "微信"}, {"oname", "张收银"}, {"cdate", DemoSeed::ms(seed.onDay(-3, QTime(16, 20)))}});
  const Json lin = seed.record(QStringLiteral("customer"), 6);
  seed.add(QStringLiteral("query"),
           Json{{"id", 302}, {"storeId", demo::kStoreId}, {"customerId", 6},
                {"customer", Json{{"id", 6}, {"name", lin["name"]}, {"serial", lin["serial"]}}},
                {"customerName", lin["name"]}, {"action", "LOSS"}, {"oname", "张收银"},
                {"cdate", DemoSeed::ms(seed.onDay(-5, QTime(10, 15)))}});

  const qint64 booked = DemoSeed::ms(seed.onDay(-1, QTime(20, 0)));
  seed.add(QStringLiteral("balance"), Json{{"id", 301}, {"storeId", demo::kStoreId}, {"money", 300.0}, {"paymentId", -1},
                                           {"balanceItem", seed.record(QStringLiteral("balanceitem"), 2)},
                                           {"remark", "场地转租"}, {"cdate", booked}});
  seed.add(QStringLiteral("balance"), Json{{"id", 302}, {"storeId", demo::kStoreId}, {"money", 200.0}, {"paymentId", -1},
                                           {"balanceItem", seed.record(QStringLiteral("balanceitem"), 3)},
                                           {"remark", ""}, {"cdate", booked}});
}

}  // namespace tallora::standin
