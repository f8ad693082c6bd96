/*
 * Writes three separate histories: member log entries two days back, WeChat payments of today and
 * till records of today. Each group has a lambda that fills the common fields, and the log entries
 * then get their own figures through update(). Only log rows are written: balances, card numbers
 * and names in the member records stay as they are. Members 1, 2 and 9 must be seeded first,
 * because each log entry embeds a copy of its member.
 */
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// What the member log, the WeChat payments and the till's records show (ids 9701–9799).
// Two days back: 陈晓梅 (member 1) opens her card, gets points (her log still names her as
// she was called then), pays bill 1 (98 due, 88 paid) and buys goods (sale 21), moves 50 to
// 周建国 (member 2), who changes his card and is refunded; 马超 (member 9) renews. Today: a WeChat recharge and two WeChat
// consumptions, and one cash record of each kind the till's records page shows.
void seedMemberLogs(DemoSeed& seed) {
  // The embedded member is a fresh copy on each call, so an entry can alter it without touching
  // the member list or other entries. The nested braces of `operator` become an object because
  // each inner pair starts with a string.
  const auto logOf = [&](qint64 id, qint64 memberId, const char* action, QTime at) {
    const Json member = seed.record(QStringLiteral("customer"), memberId);
    return Json{{"id", id},
                {"storeId", demo::kStoreId},
                {"customerId", memberId},
                {"customer", member},
                {"action", action},
                {"operator", {{"id", 2}, {"name", "李店长"}}},
                {"operatorName", "李店长"},
                {"shopName", "演示店"},
                {"cdate", DemoSeed::ms(seed.onDay(-2, at))}};
  };
  seed.add(QStringLiteral("query"), logOf(9701, 1, "OPEN", QTime(9, 0)));
  Json points = logOf(9702, 1, "POINTS", QTime(9, 10));
  // Changes the copy in this entry only. seedMoneyStamps replaces an embedded member that has no
  // `cdate`, so the old name lasts only if the member record carries one.
  points["customer"]["name"] = "陈晓梅（旧名）";
  points.update(Json{{"consume", "赠送积分100分"}, {"console", "前台电脑"}});
  seed.add(QStringLiteral("query"), points);
  Json bill = logOf(9703, 1, "CONSUME", QTime(10, 0));
  // 700.0 before minus the 88.0 paid, not the 98.0 due, leaves 612.0.
  bill.update(Json{{"consumeId", 1}, {"fee0", 700.0}, {"fee1", 98.0}, {"fee2", 88.0}, {"fee3", 612.0},
                   {"paymentId", -2}, {"paymentName", "会员卡"}, {"console", "前台电脑"}});
  seed.add(QStringLiteral("query"), bill);
  Json sale = logOf(9704, 1, "SELL", QTime(10, 30));
  sale.update(Json{{"sellId", 21}, {"fee1", 30.0}, {"fee2", 30.0}});
  seed.add(QStringLiteral("query"), sale);
  Json out = logOf(9705, 1, "TRANSFEROUT", QTime(11, 0));
  // The target's card is still 8002 here, since the change to 8102 is logged two hours later. The
  // printed 50元 must match `transMoney` by hand.
  out.update(Json{{"transMoney", 50.0},
                  {"targetName", "周建国"},
                  {"targetSerial", "8002"},
                  {"transferPrintData", Json::array({"会员转账凭证", "转出会员：陈晓梅", "转入会员：周建国",
                                                     "转账金额：50元"})}});
  seed.add(QStringLiteral("query"), out);
  Json change = logOf(9706, 2, "CHANGE", QTime(13, 0));
  // 3750.0 minus the 20.0 charged leaves 3730.0.
  change.update(Json{{"serialOld", "8002"}, {"serialNew", "8102"}, {"fee0", 3750.0}, {"fee1", 20.0}, {"fee3", 3730.0}});
  seed.add(QStringLiteral("query"), change);
  Json refund = logOf(9707, 2, "BACKMONEY", QTime(14, 0));
  refund.update(Json{{"fee1", -100.0}, {"fee2", 100.0}, {"fee4", -20.0}, {"paymentId", -1}, {"paymentName", "现金"}});
  seed.add(QStringLiteral("query"), refund);
  Json renew = logOf(9708, 9, "RENEW", QTime(15, 0));
  renew.update(Json{{"fee1", 300.0}, {"fee2", 300.0}, {"remark", "续一个月"}});
  seed.add(QStringLiteral("query"), renew);

  const auto today = [&](int hour, int minute) { return DemoSeed::ms(seed.onDay(0, QTime(hour, minute))); };
  // The member's name, card, phone and grade are typed in rather than read from her record, so a
  // change to member 1's seed has to be repeated here.
  const auto pay = [&](qint64 id, const char* style, double money, const char* summary, qint64 at) {
    seed.add(QStringLiteral("wxhpayorder"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"style", style}, {"customerId", 1},
                  {"customerName", "陈晓梅"}, {"customerSerial", "8001"}, {"customerTel", "13900000001"},
                  {"gradeName", "金卡"}, {"payMoney", money}, {"summary", summary}, {"cdate", at}});
  };
  pay(9711, "Activity", 200.0, "充200送20", today(9, 30));
  pay(9712, "Order", 98.5, "足疗", today(10, 30));
  pay(9713, "Order", 30.0, "精油", today(11, 30));

  // `employee` is the person the cash movement concerns, while the operator is the same cashier in
  // each row.
  const auto cash = [&](qint64 id, const char* action, qint64 employee, const char* name, double moved,
                        double left, double kept, qint64 at) {
    seed.add(QStringLiteral("cashierlog"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"action", action}, {"employeeId", employee},
                  {"name", name}, {"cash", moved}, {"cash1", left}, {"cash2", kept}, {"remark", ""},
                  {"console", "前台电脑"}, {"operator", {{"id", 3}, {"name", "张收银"}}}, {"cdate", at}});
  };
  cash(9721, "ONDUTY", 2, "李店长", 200.0, 300.0, 200.0, today(9, 0));
  // The figures run on from here: 400.0 in this row, 400.0 + 50.0 = 450.0 after the supply, then
  // 450.0 − 80.0 = 370.0 in the last row. Changing one amount means changing the rows after it.
  cash(9722, "TAKE", 2, "李店长", 100.0, 400.0, 0.0, today(12, 0));
  cash(9723, "SUPPLY", 2, "李店长", 50.0, 0.0, 450.0, today(13, 0));
  cash(9724, "TAKEBY", 2, "李店长", 80.0, 450.0, 370.0, today(16, 0));
}

}  // namespace tallora::standin
