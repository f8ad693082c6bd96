/*
 * Fills the data searches with goods sales, purchases, cross-chain bills and recommended-service
 * sales that share one moment of yesterday. Demo store rows go through DemoSeed::add, while the
 * bills are written straight to the record store because one of them belongs to the partner's
 * store and chain. The lambdas for purchases, bills and service sales capture the shared
 * timestamp, so it is computed first. Ids start at 9401 again in each module, which works because
 * a record is addressed by module and id together. Member 1 must be seeded before this runs.
 */
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// Ids 9400–9499, all dated yesterday: today's figures that other tests count stay as they were.
constexpr qint64 kGsPartnerCloudId = 8;
// Store 30 in chain 8 is the one seedPartners creates. The ids are repeated here, so a change
// there must be made here too, or bill 9403 belongs to a store that has no record.
constexpr qint64 kGsPartnerStoreId = 30;
constexpr qint64 kGsGoneType = 9499;  // a payment type deleted since

// An employeeId of 0 with an empty name credits nobody, as in the points sale 9403. The commission
// is an amount typed in by the caller, not worked out from the count or a price.
Json gsLine(qint64 goodId, const char* name, qint64 count, qint64 employeeId, const char* ename, double commission) {
  return Json{{"storeId", demo::kStoreId}, {"goodId", goodId}, {"gname", name},     {"goodCount", count},
              {"employeeId", employeeId},  {"ename", ename},    {"commission", commission}, {"points", 0}};
}

}  // namespace

// The data searches' goods and partner records: yesterday's goods sales (a member's card
// sale, a cash sale, a points sale and a walk-in's on 九折券), two purchases (one paid with a
// payment type deleted since), the partner's members' bills here and ours there with the
// settle price of 足疗, and two recommended-service sales.
void seedGoodsSearch(DemoSeed& seed) {
  const qint64 yesterday = DemoSeed::ms(seed.onDay(-1, QTime(15, 0)));
  // Her name, serial and grade are copied into the sales as they stand now. The defaults in
  // value() only cover a missing key.
  const Json member = seed.record(QStringLiteral("customer"), 1);
  // Each entry holds only what sets that sale apart. In 9401 the 994.0 left after paying 6.0 is a
  // typed figure, and her own record is not changed to match. In 9403 the money fields are 0 and
  // 16 points pay instead. In 9404 the voucher takes 98.0 down to 98.0 × 0.9 = 88.2, so the paid
  // value differs from shouldPay while debt stays 0.
  const Json sales[] = {
      Json{{"id", 9401}, {"customerId", 1}, {"cname", member.value("name", Json(""))},
           {"serial", member.value("serial", Json(""))}, {"gradeId", member.value("gradeId", Json(0))},
           {"majorPaymentId", -2}, {"majorPaymentValue", 6.0}, {"secondaryPaymentId", 0},
           {"secondaryPaymentValue", 0.0}, {"pointPaymentValue", 0}, {"shouldPay", 6.0}, {"debt", 0.0},
           {"moneyAfterConsume", 994.0}, {"remark", ""},
           {"supplyExpenses", Json::array({gsLine(1, "矿泉水", 2, 5, "陈静", 0.0)})}},
      Json{{"id", 9402}, {"customerId", 0}, {"majorPaymentId", -1}, {"majorPaymentValue", 98.0},
           {"secondaryPaymentId", 0}, {"secondaryPaymentValue", 0.0}, {"pointPaymentValue", 0}, {"shouldPay", 98.0},
           {"debt", 0.0}, {"remark", "前台代售"},
           {"supplyExpenses", Json::array({gsLine(2, "薰衣草精油", 1, 6, "赵强", 10.0)})}},
      Json{{"id", 9403}, {"customerId", 1}, {"cname", member.value("name", Json(""))},
           {"gradeId", member.value("gradeId", Json(0))}, {"majorPaymentId", -2}, {"majorPaymentValue", 0.0},
           {"secondaryPaymentId", 0}, {"secondaryPaymentValue", 0.0}, {"pointPaymentValue", 16}, {"shouldPay", 0.0},
           {"debt", 0.0}, {"supplyExpenses", Json::array({gsLine(2, "薰衣草精油", 1, 0, "", 0.0)})}},
      Json{{"id", 9404}, {"customerId", 0}, {"majorPaymentId", 6}, {"majorPaymentValue", 88.2},
           {"secondaryPaymentId", 0}, {"secondaryPaymentValue", 0.0}, {"pointPaymentValue", 0}, {"shouldPay", 98.0},
           {"debt", 0.0}, {"supplyExpenses", Json::array({gsLine(2, "薰衣草精油", 1, 7, "孙丽", 10.0)})}},
  };
  // Iterates by value because the array is const: the copy can take the shared fields and then be
  // moved into the store.
  for (Json sale : sales) {
    sale["storeId"] = demo::kStoreId;
    sale["cdate"] = yesterday;
    sale["operator"] = Json{{"id", 3}, {"name", "张收银"}};
    seed.add(QStringLiteral("expense"), std::move(sale));
  }

  // The operator is given by name alone. seedMoneyStamps does not go through `_stockin`, so the
  // row keeps it that way.
  const auto purchase = [&](qint64 id, qint64 goodId, const char* name, qint64 count, double price, qint64 payment) {
    seed.add(QStringLiteral("_stockin"),
             Json{{"id", id}, {"goodId", goodId}, {"gname", name}, {"goodCount", count}, {"totalCount", count},
                  {"price", price}, {"paymentId", payment}, {"remark", ""}, {"type", "BUY"}, {"console", "前台电脑"},
                  {"operator", Json{{"name", "王老板"}}}, {"cdate", yesterday}});
  };
  purchase(9401, 1, "矿泉水", 24, 48.0, -1);
  purchase(9402, 2, "薰衣草精油", 5, 120.5, kGsGoneType);

  // 足疗 (service 1) settles at 30 yuan a time between the two stores.
  seed.add(QStringLiteral("settleprice"),
           Json{{"id", 9401}, {"serviceId", 1}, {"name", "足疗"}, {"benefit", 30.0}, {"bossId", kGsPartnerCloudId},
                {"storeId", demo::kStoreId}});
  // `storeId` and `cloudId` say where the bill is kept, `bossOfMember` whose member paid. The two
  // chains differ in each call below, which is what makes a bill a cross-chain one. The single
  // detail line reuses the bill's id.
  const auto bill = [&](qint64 id, qint64 storeId, qint64 cloudId, qint64 bossOfMember, const char* name, bool settled) {
    seed.ctx.records.create(
        QStringLiteral("consume"), storeId, cloudId,
        Json{{"id", id}, {"storeId", storeId}, {"sn", QStringLiteral("XF%1").arg(id).toStdString()}, {"cname", name},
             {"customerBossId", bossOfMember}, {"settled", settled}, {"temperory", 0}, {"gradeName", "合作储值卡"},
             {"serial", "H001"}, {"shouldPay", 98.0}, {"realPay", 98.0}, {"majorPaymentId", -2},
             {"majorPaymentValue", 98.0}, {"cdate", yesterday},
             {"consumeDetail", Json::array({Json{{"id", id}, {"serviceId", 1}, {"sname", "足疗"}, {"serviceCount", 1},
                                                 {"storeId", storeId}, {"shouldPay", 98.0}, {"realPay", 98.0}}})}});
  };
  bill(9401, demo::kStoreId, demo::kCloudId, kGsPartnerCloudId, "合作会员甲", false);
  bill(9402, demo::kStoreId, demo::kCloudId, kGsPartnerCloudId, "合作会员乙", true);
  // The opposite direction: kept in store 30 of chain 8, with the demo chain as the member's boss.
  bill(9403, kGsPartnerStoreId, kGsPartnerCloudId, demo::kCloudId, "本店会员丙", false);

  // The employee is stored twice, as a flat id and as an embedded object with the name, and both
  // come from the same argument.
  const auto bvSale = [&](qint64 id, qint64 employeeId, const char* ename, const char* service, double deduct) {
    seed.add(QStringLiteral("bvsale"),
             Json{{"id", id}, {"employeeId", employeeId}, {"employee", Json{{"id", employeeId}, {"name", ename}}},
                  {"serviceId", 1}, {"serviceName", service}, {"serviceCount", 1}, {"deduct", deduct},
                  {"storeId", demo::kStoreId}, {"cdate", yesterday}});
  };
  bvSale(9401, 5, "陈静", "足疗", 8.0);
  bvSale(9402, 7, "孙丽", "推拿", 12.0);
}

}  // namespace tallora::standin
