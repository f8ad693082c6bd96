#include <algorithm>

#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// The partner of seedPartners: chain 8's store 30.
constexpr qint64 kTradePartnerCloud = 8;
constexpr qint64 kTradePartnerStore = 30;

// A moment of today before the file is made (a test's own records come after the seeded
// ones), at `time` when the file is made later in the day.
qint64 tradeToday(const DemoSeed& seed, QTime time, int minutesBack) {
  const QDateTime at = seed.onDay(0, time);
  if (at < seed.made) return DemoSeed::ms(at);
  return DemoSeed::ms(std::max(seed.made.addSecs(-60 * minutesBack), seed.onDay(0, QTime(0, 0))));
}

Json tradeEmployee(const DemoSeed& seed, qint64 id) {
  const Json e = seed.record(QStringLiteral("employee"), id);
  return Json{{"id", id}, {"name", e.value("name", "")}, {"sn", e.value("sn", "")}};
}

// One service line of a bill between the partner stores.
struct TradeLine {
  qint64 serviceId;
  const char* sname;
  double price;
  qint64 employeeId;
  const char* ename;
};

Json tradeBill(qint64 id, qint64 storeId, qint64 customerBossId, const Json& member, qint64 at, bool settled,
               const TradeLine& l) {
  const Json grade = member.value("grade", Json::object());
  return Json{{"id", id},
              {"storeId", storeId},
              {"sn", QStringLiteral("XF%1").arg(id).toStdString()},
              {"customerId", member["id"]},
              {"customerBossId", customerBossId},
              {"cname", member["name"]},
              {"serial", member["serial"]},
              {"operatorId", 2},
              {"oname", "李店长"},
              {"cdate", at},
              {"majorPaymentId", -2},
              {"majorPaymentName", "会员卡支付"},
              {"majorPaymentValue", l.price},
              {"secondaryPaymentId", 0},
              {"secondaryPaymentValue", 0.0},
              {"pointPaymentValue", 0},
              {"shouldPay", l.price},
              {"realPay", l.price},
              {"debt", 0.0},
              {"gradeId", grade.value("id", qint64(0))},
              {"gradeName", grade.value("name", "")},
              {"settled", settled},
              {"vs", "VALID"},
              {"consumeDetail", Json::array({Json{{"id", id},
                                                  {"storeId", storeId},
                                                  {"serviceId", l.serviceId},
                                                  {"sname", l.sname},
                                                  {"serviceCount", 1.0},
                                                  {"price", l.price},
                                                  {"realPay", l.price},
                                                  {"employeeId", l.employeeId},
                                                  {"ename", l.ename},
                                                  {"customerId", member["id"]},
                                                  {"cname", member["name"]}}})},
              {"supplys", Json::array()}};
}

// The bills between the demo store and 合作足道馆 and the settle prices they are settled by,
// both ways: 钱多多 (member 9850 of the partner) served here today twice, unsettled, and twelve
// days ago, settled; 陈晓梅 and 周建国 of the demo chain served there, today unsettled and
// twelve days ago settled.
void seedPartnerBills(DemoSeed& seed) {
  const Json partnerCard = seed.record(QStringLiteral("grade"), 201);
  const Json guest = seed.ctx.records.create(
      QStringLiteral("customer"), kTradePartnerStore, kTradePartnerCloud,
      Json{{"id", 9850}, {"bossId", kTradePartnerCloud}, {"storeId", kTradePartnerStore}, {"name", "钱多多"},
           {"serial", "H0001"}, {"tel", "13700009850"}, {"gender", "FEMALE"}, {"grade", partnerCard},
           {"money", 1500.0}, {"bonus", 0.0}, {"points", 0}, {"vs", "VALID"}, {"month", 6}, {"day", 1},
           {"lunar", false}, {"shopName", "合作足道馆"}, {"cdate", seed.openedMs}});

  // What this store settles with the partner's chain per time, and the partner with ours.
  const auto price = [&](qint64 id, qint64 storeId, qint64 cloudId, qint64 bossId, qint64 serviceId, const char* name,
                         double benefit, double cardPrice) {
    seed.ctx.records.create(QStringLiteral("settleprice"), storeId, cloudId,
                            Json{{"id", id}, {"storeId", storeId}, {"bossId", bossId}, {"serviceId", serviceId},
                                 {"name", name}, {"benefit", benefit},
                                 {"prices", Json{{"201", cardPrice}, {"202", cardPrice}}}, {"cdate", seed.openedMs}});
  };
  price(9851, demo::kStoreId, demo::kCloudId, kTradePartnerCloud, 1, "足疗", 60.0, 98.0);
  price(9852, demo::kStoreId, demo::kCloudId, kTradePartnerCloud, 3, "泰式按摩", 110.0, 158.0);
  price(9853, kTradePartnerStore, kTradePartnerCloud, demo::kCloudId, 1, "足疗", 65.0, 108.0);

  const qint64 older = DemoSeed::ms(seed.onDay(-12, QTime(15, 0)));
  seed.add(QStringLiteral("consume"), tradeBill(9855, demo::kStoreId, kTradePartnerCloud, guest,
                                                tradeToday(seed, QTime(9, 40), 50), false,
                                                {1, "足疗", 98.0, 4, "刘芳"}));
  seed.add(QStringLiteral("consume"), tradeBill(9856, demo::kStoreId, kTradePartnerCloud, guest,
                                                tradeToday(seed, QTime(10, 50), 45), false,
                                                {3, "泰式按摩", 158.0, 5, "陈静"}));
  seed.add(QStringLiteral("consume"),
           tradeBill(9857, demo::kStoreId, kTradePartnerCloud, guest, older, true, {1, "足疗", 98.0, 6, "赵强"}));

  const auto there = [&](Json bill) {
    seed.ctx.records.create(QStringLiteral("consume"), kTradePartnerStore, kTradePartnerCloud, std::move(bill));
  };
  there(tradeBill(9858, kTradePartnerStore, demo::kCloudId, seed.record(QStringLiteral("customer"), 1),
                  tradeToday(seed, QTime(11, 10), 40), false, {1, "足疗", 108.0, 0, "不指定"}));
  there(tradeBill(9859, kTradePartnerStore, demo::kCloudId, seed.record(QStringLiteral("customer"), 2), older, true,
                  {1, "足疗", 108.0, 0, "不指定"}));
}

// One goods line of a sale: `commission` per piece, `points` of a sale paid in points.
struct TradeGoods {
  qint64 goodId;
  const char* gname;
  qint64 count;
  double price;  // of one piece
  qint64 employeeId;
  double commission;
  qint64 points = 0;
};

Json tradeSale(DemoSeed& seed, qint64 id, qint64 at, qint64 memberId, qint64 paymentId, double paid,
               const QList<TradeGoods>& goods) {
  const Json member = memberId > 0 ? seed.record(QStringLiteral("customer"), memberId) : Json();
  Json lines = Json::array();
  double due = 0;
  qint64 points = 0;
  for (const TradeGoods& g : goods) {
    const double amount = g.price * double(g.count);
    due += amount;
    points += g.points;
    const Json seller = g.employeeId > 0 ? tradeEmployee(seed, g.employeeId) : Json{{"name", "不指定"}};
    lines.push_back(Json{{"id", id * 10 + qint64(lines.size())},
                         {"storeId", demo::kStoreId},
                         {"goodId", g.goodId},
                         {"gname", g.gname},
                         {"goodCount", g.count},
                         {"shouldPay", amount},
                         {"realPay", g.points > 0 ? 0.0 : amount},
                         {"employeeId", g.employeeId},
                         {"ename", seller["name"]},
                         {"commission", g.commission * double(g.count)},
                         {"points", g.points},
                         {"cdate", at}});
  }
  Json sale{{"id", id},
            {"storeId", demo::kStoreId},
            {"customerId", memberId},
            {"cname", memberId > 0 ? member["name"] : Json("")},
            {"serial", memberId > 0 ? member["serial"] : Json("")},
            {"gradeId", memberId > 0 ? member["grade"]["id"] : Json(1)},
            {"gradeName", memberId > 0 ? member["grade"]["name"] : Json("散客")},
            {"majorPaymentId", paymentId},
            {"majorPaymentValue", paid},
            {"secondaryPaymentId", 0},
            {"secondaryPaymentValue", 0.0},
            {"pointPaymentValue", points},
            {"shouldPay", due},
            {"debt", 0.0},
            {"operatorId", 3},
            {"oname", "张收银"},
            {"operator", Json{{"id", 3}, {"name", "张收银"}}},
            {"console", "前台电脑"},
            {"remark", ""},
            {"vs", "VALID"},
            {"cdate", at},
            {"supplyExpenses", lines}};
  if (memberId > 0 && paymentId == -2) sale["moneyAfterConsume"] = member.value("money", 0.0) - paid;
  if (points > 0) sale["pointsAfterConsume"] = member.value("points", qint64(0)) - points;
  return sale;
}

// Today's goods sales: 陈晓梅's by card (two lines of two sellers), a walk-in's in cash
// without a seller, 孙悦's paid with 300 points, and a walk-in's with the 九折券 (the store
// receives 90 %); today's stock-in lines, one paid with the payment type deleted since
// (旧代金券, id 90); and today's recommended-service sales of bills 401 and 402.
void seedGoodsTrade(DemoSeed& seed) {
  const qint64 cardAt = tradeToday(seed, QTime(10, 5), 35);
  seed.add(QStringLiteral("expense"),
           tradeSale(seed, 9860, cardAt, 1, -2, 138.0,
                     {{2, "薰衣草精油", 1, 88.0, 4, 10.0}, {3, "草本足浴包", 2, 25.0, 5, 5.0}}));
  seed.add(QStringLiteral("expense"),
           tradeSale(seed, 9861, tradeToday(seed, QTime(12, 20), 30), 0, -1, 15.0, {{1, "矿泉水", 3, 5.0, 0, 0.0}}));
  seed.add(QStringLiteral("expense"), tradeSale(seed, 9862, tradeToday(seed, QTime(14, 10), 25), 8, 0, 0.0,
                                                {{3, "草本足浴包", 1, 30.0, 6, 5.0, 300}}));
  Json discounted =
      tradeSale(seed, 9863, tradeToday(seed, QTime(15, 30), 20), 0, 6, 98.0, {{2, "薰衣草精油", 1, 98.0, 6, 10.0}});
  discounted["realMoney"] = 88.2;
  seed.add(QStringLiteral("expense"), discounted);

  const auto bought = [&](qint64 id, qint64 goodId, const char* name, qint64 count, double total, qint64 paymentId,
                          const char* remark, qint64 at) {
    seed.add(QStringLiteral("_stockin"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"goodId", goodId}, {"gname", name}, {"goodCount", count},
                  {"totalCount", count}, {"price", total}, {"paymentId", paymentId}, {"remark", remark},
                  {"type", "BUY"}, {"operator", Json{{"name", "李店长"}}}, {"cdate", at}});
  };
  bought(9865, 1, "矿泉水", 24, 72.0, -1, "", tradeToday(seed, QTime(8, 30), 58));
  bought(9866, 2, "薰衣草精油", 6, 480.0, -5, "厂家补货", tradeToday(seed, QTime(9, 0), 56));
  bought(9867, 3, "草本足浴包", 10, 150.0, 90, "", tradeToday(seed, QTime(9, 10), 55));

  const auto recommended = [&](qint64 id, qint64 billId, qint64 serviceId, const char* name, double price,
                               qint64 employeeId, double deduct, qint64 at) {
    seed.add(QStringLiteral("bvsale"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"consumeId", billId},
                  {"sn", QStringLiteral("XF%1").arg(billId, 4, 10, QLatin1Char('0')).toStdString()},
                  {"serviceId", serviceId}, {"serviceName", name}, {"serviceCount", 1.0}, {"servicePrice", price},
                  {"shouldPay", price}, {"realPay", price}, {"deduct", deduct}, {"money", deduct},
                  {"employeeId", employeeId}, {"employee", tradeEmployee(seed, employeeId)},
                  {"console", "前台电脑"}, {"cdate", at}});
  };
  const Json bill401 = seed.record(QStringLiteral("consume"), 401);
  const Json bill402 = seed.record(QStringLiteral("consume"), 402);
  recommended(9870, 401, 3, "泰式按摩", 138.0, 4, 15.0, bill401.value("cdate", qint64(0)));
  recommended(9871, 402, 1, "足疗", 98.0, 6, 10.0, bill402.value("cdate", qint64(0)));
}

}  // namespace

// The partner stores' bills and settle prices, goods sales, stock-in lines and recommended
// sales of the data searches (ids 9850–9899). Needs the partner, the members, the employees,
// the goods and the bills of the searches.
void seedTrade(DemoSeed& seed) {
  seedPartnerBills(seed);
  seedGoodsTrade(seed);
}

}  // namespace tallora::standin
