#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// For the checkout: 薰衣草精油 down to 2 in stock (矿泉水 keeps the catalogue's stock), and a
// stored bill of member 1 (bill 21, a copy of bill 1) with a goods sale (sale 21) of one
// 矿泉水. Needs the catalogue and the ledger.
void seedConsumes(DemoSeed& seed) {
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
