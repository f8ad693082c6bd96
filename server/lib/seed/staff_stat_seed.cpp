#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

constexpr qint64 kStaffStatCopyId = 9100;   // 孙丽 in Tallora二店
constexpr qint64 kStaffStatOrderId = 9101;  // her finished hour there
constexpr qint64 kStaffStatHomeId = 7;      // 孙丽 of the demo store

}  // namespace

// 孙丽 (employee 7 of the demo store) also works in Tallora二店 under her reference, where an
// appointed hour of hers ended twenty minutes before the data was made: the employee
// statistics merge her two stores into one row. Needs the employees, the services and the
// orders.
void seedStaffStat(DemoSeed& seed) {
  const Json home = seed.record(QStringLiteral("employee"), kStaffStatHomeId);
  Json copy = Json::object();
  for (const char* key : {"name", "item", "tel", "gender", "title", "subscribable"})
    if (home.contains(key)) copy[key] = home[key];
  copy["id"] = kStaffStatCopyId;
  copy["role"] = "EMPLOYEE";
  copy["refId"] = kStaffStatHomeId;
  copy["sn"] = "05";
  copy["storeId"] = kSecondStoreId;
  copy["cloudId"] = nullptr;
  copy["leaved"] = false;
  copy["lv"] = 1;
  copy["cdate"] = seed.openedMs;
  const Json her = seed.ctx.records.create(QStringLiteral("employee"), kSecondStoreId, demo::kCloudId, copy);

  const Json service = seed.record(QStringLiteral("service"), 1);
  const qint64 ended = DemoSeed::ms(seed.made.addSecs(-20 * 60));
  const qint64 started = ended - 60 * 60'000;
  const Json line{{"id", kStaffStatOrderId * 10 + 1},
                  {"orderId", kStaffStatOrderId},
                  {"storeId", kSecondStoreId},
                  {"goodId", 0},
                  {"gname", service.value("name", "")},
                  {"serviceCount", 1.0},
                  {"price", service.value("price", 0.0)},
                  {"cdate", started},
                  {"fdate", ended},
                  {"assignType", "APPOINT"},
                  {"duration", service.value("duration", 60)},
                  {"service", service},
                  {"employee", her}};
  seed.ctx.records.create(QStringLiteral("order"), kSecondStoreId, demo::kCloudId,
                          Json{{"id", kStaffStatOrderId},
                               {"storeId", kSecondStoreId},
                               {"cdate", started},
                               {"remark", ""},
                               {"orderDetail", Json::array({line})}});
}

}  // namespace tallora::standin
