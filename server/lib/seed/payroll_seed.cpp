#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// 周会计 has no job title: her salary of 4000 is her own. (An employee of both stores is one
// copied to the other store with her reference, as "employee/dispatch" does; the demo's store
// lists stay as the other seeds made them.)
void seedPayroll(DemoSeed& seed) {
  for (const StoredRecord& e : seed.ctx.records.list(QStringLiteral("employee"),
                                                     {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId})) {
    if (e.json.value("name", "") != "周会计") continue;
    Json home = e.json;
    home["salary"] = 4000.0;
    seed.ctx.records.replace(QStringLiteral("employee"), e.id, home);
    return;
  }
}

}  // namespace tallora::standin
