#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// A member copied from member 1 with another id, name, card number, grade and balance.
void member(DemoSeed& seed, qint64 id, const char* name, const char* serial, qint64 gradeId, double money,
            qint64 points) {
  Json m = seed.record(QStringLiteral("customer"), 1);
  m["id"] = id;
  m["name"] = name;
  m["serial"] = serial;
  m["tel"] = std::string("1390000") + serial;
  m["money"] = money;
  m["totalMoney"] = money;
  m["bonus"] = 0.0;
  m["totalBonus"] = 0.0;
  m["points"] = points;
  m["owConsume"] = 0.0;
  m["onceCardInfos"] = nullptr;
  m["passwd"] = nullptr;
  m["grade"] = seed.record(QStringLiteral("grade"), gradeId);
  seed.add(QStringLiteral("customer"), m);
}

Json orderLine(DemoSeed& seed, qint64 id, qint64 orderId, qint64 serviceId, qint64 employeeId, const char* assign,
               qint64 on, qint64 consumeId) {
  const Json service = seed.record(QStringLiteral("service"), serviceId);
  return Json{{"id", id},
              {"orderId", orderId},
              {"storeId", demo::kStoreId},
              {"goodId", 0},
              {"gname", service.value("name", "")},
              {"serviceCount", 1.0},
              {"price", service.value("price", 0.0)},
              {"cdate", on},
              {"fdate", 0},
              {"assignType", assign},
              {"duration", service.value("duration", 60)},
              {"service", service},
              {"employee", seed.record(QStringLiteral("employee"), employeeId)},
              {"consumeId", consumeId}};
}

}  // namespace

// For the checkout: 薰衣草精油 down to 2 in stock (矿泉水 keeps the catalogue's stock); the
// time card 足疗月卡 (grade 11, covering 足疗) held by 周晓 (member 21); the points card
// 积分兑换卡 (grade 12) held by 吴敏 (member 22, 360 points); two more open work orders on
// tokens 004 and 005, the second with only added time left unsettled; and a stored bill of
// member 1 (bill 21) with a goods sale (sale 21) of one 矿泉水. Needs the catalogue, grades,
// members, employees and tokens.
void seedConsumes(DemoSeed& seed) {
  Json lavender = seed.record(QStringLiteral("goodstatus"), 2);
  lavender["goodCount"] = 2;
  seed.ctx.records.replace(QStringLiteral("goodstatus"), 2, lavender);

  Json timeCard = seed.record(QStringLiteral("grade"), 2);
  timeCard["id"] = 11;
  timeCard["name"] = timeCard["item"] = timeCard["description"] = "足疗月卡";
  timeCard["cardType"] = "TIME_CARD";
  timeCard["timeCardServices"] = "1";
  seed.add(QStringLiteral("grade"), timeCard);
  Json pointsCard = seed.record(QStringLiteral("grade"), 2);
  pointsCard["id"] = 12;
  pointsCard["name"] = pointsCard["item"] = pointsCard["description"] = "积分兑换卡";
  pointsCard["cardType"] = "POINTS";
  seed.add(QStringLiteral("grade"), pointsCard);
  member(seed, 21, "周晓", "8021", 11, 0.0, 0);
  member(seed, 22, "吴敏", "8022", 12, 200.0, 360);

  const qint64 on = DemoSeed::ms(seed.made.addSecs(-40 * 60));
  auto order = [&](qint64 id, qint64 tokenId, Json lines) {
    Json token = seed.record(QStringLiteral("token"), tokenId);
    token["item"] = token.value("name", "");
    seed.add(QStringLiteral("order"), Json{{"id", id},
                                           {"storeId", demo::kStoreId},
                                           {"cdate", on},
                                           {"remark", ""},
                                           {"token", token},
                                           {"orderDetail", std::move(lines)}});
  };
  order(21, 4, Json::array({orderLine(seed, 211, 21, 2, 4, "QUEUE", on, 0)}));
  // The service line is settled already; only its added time is left.
  order(22, 5, Json::array({orderLine(seed, 221, 22, 1, 5, "QUEUE", on, 1),
                            orderLine(seed, 222, 22, 1, 5, "ADD", on, 0)}));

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
