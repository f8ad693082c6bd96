#include <tuple>

#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

Json activityRecord(DemoSeed& seed, const char* name, bool onceCard, qint64 gradeId, double chargeValue,
                    double addValue, const char* gifts, qint64 priority, qint64 storeId) {
  return Json{{"item", name},
              {"name", name},
              {"onceCard", onceCard},
              {"remark", ""},
              {"cdate", seed.openedMs},
              {"chargeValue", chargeValue},
              {"addValue", addValue},
              {"termType", "NONE"},
              {"term", 0},
              {"gradeId", gradeId},
              {"priority", priority},
              {"commission_money", 0.0},
              {"card_commission_money", 0.0},
              {"addOnceCardInfos", gifts ? Json(gifts) : Json()},
              {"storeId", storeId}};
}

void activity(DemoSeed& seed, qint64 id, const char* name, bool onceCard, qint64 gradeId, double chargeValue,
              double addValue, const char* gifts, qint64 priority) {
  Json r = activityRecord(seed, name, onceCard, gradeId, chargeValue, addValue, gifts, priority, demo::kStoreId);
  r["id"] = id;
  // The list names the card type an activity is limited to.
  if (gradeId != 0) r["gradeName"] = seed.record(QStringLiteral("grade"), gradeId).value("name", std::string());
  seed.add(QStringLiteral("chargeactivity"), std::move(r));
}

}  // namespace

// Four recharge activities in this order: "充值1000送200" for every stored-value grade,
// "充值500送50" with two foot-care times as a gift, "金卡充值2000送500" for 金卡 only, and
// the count-card package "足疗十次卡套餐" (ten foot-care times for 800); two more in the second
// store "Tallora二店" ("二店充值300送30", "二店充值800送120"). Debt recharges are
// allowed, and the store's cashiers may not recharge without an activity.
// Needs the grades, the services and the employees' rights.
void seedRecharges(DemoSeed& seed) {
  const char* twoFootCare =
      "[{\"serviceId\":1,\"num\":20,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":90,"
      "\"vTime\":0,\"newPrice\":0}]";
  const char* tenFootCare =
      "[{\"serviceId\":1,\"num\":100,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,"
      "\"vTime\":0,\"newPrice\":8000}]";
  activity(seed, 1, "充值1000送200", false, 0, 1000.0, 200.0, nullptr, 0);
  activity(seed, 2, "充值500送50", false, 0, 500.0, 50.0, twoFootCare, 1);
  activity(seed, 3, "金卡充值2000送500", false, 3, 2000.0, 500.0, nullptr, 2);
  activity(seed, 4, "足疗十次卡套餐", true, 5, 800.0, 0.0, tenFootCare, 3);
  for (const auto& [name, charge, bonus, priority] :
       {std::tuple{"二店充值300送30", 300.0, 30.0, 0}, std::tuple{"二店充值800送120", 800.0, 120.0, 1}})
    seed.ctx.records.create(QStringLiteral("chargeactivity"), kSecondStoreId, demo::kCloudId,
                            activityRecord(seed, name, false, 0, charge, bonus, nullptr, priority, kSecondStoreId));
  seed.option(OptionStore::Scope::Store, "enable_owe_charge", "true");
  const QString role = QStringLiteral("CASHIER");
  Json rights = seed.ctx.rights.get(demo::kStoreId, QStringLiteral("role"), role).value_or(Json::object());
  rights["c_al_dr"] = 0;
  seed.ctx.rights.set(demo::kStoreId, QStringLiteral("role"), role, rights);
}

}  // namespace tallora::standin
