#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// 周会计 works in both stores: her record of the demo store has a salary of 4000, the second
// store keeps a record of its own under her refId with 1500 more.
void seedPayroll(DemoSeed& seed) {
  for (const StoredRecord& e : seed.ctx.records.list(QStringLiteral("employee"),
                                                     {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId})) {
    if (e.json.value("name", "") != "周会计") continue;
    Json home = e.json;
    home["salary"] = 4000.0;
    seed.ctx.records.replace(QStringLiteral("employee"), e.id, home);
    Json branch = home;
    branch.erase("id");
    branch["storeId"] = kSecondStoreId;
    branch["refId"] = e.id;
    branch["salary"] = 1500.0;
    branch["login"] = nullptr;
    branch["cloudId"] = nullptr;
    seed.ctx.records.create(QStringLiteral("employee"), kSecondStoreId, demo::kCloudId, std::move(branch));
    return;
  }
}

}  // namespace tallora::standin
