#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

Json paymentRecord(DemoSeed& seed, qint64 id, const char* name, int lv, qint64 storeId, double ratio = 100.0) {
  return Json{{"name", name},
              {"remark", ""},
              {"cdate", seed.openedMs},
              {"ratio", ratio},
              {"category", "OTHERS"},
              {"prices", "[]"},
              {"lv", lv},
              {"id", id},
              {"storeId", storeId},
              {"item", name},
              {"description", name},
              {"fee", 0.0}};
}

}  // namespace

// Four payment types of the "other" kind (ids 1–3: 美团团购, 抖音团购, 代金券; id 6: 九折券, which
// receives 90 % of the amount due), and two of the second store "Tallora二店" (ids 4–5: 团购券,
// 会员日券), for the copy from a branch.
void seedPayments(DemoSeed& seed) {
  seed.add(QStringLiteral("paytype"), paymentRecord(seed, 1, "美团团购", 1, demo::kStoreId));
  seed.add(QStringLiteral("paytype"), paymentRecord(seed, 2, "抖音团购", 2, demo::kStoreId));
  seed.add(QStringLiteral("paytype"), paymentRecord(seed, 3, "代金券", 3, demo::kStoreId));
  seed.ctx.records.create(QStringLiteral("paytype"), kSecondStoreId, demo::kCloudId,
                          paymentRecord(seed, 4, "团购券", 1, kSecondStoreId));
  seed.ctx.records.create(QStringLiteral("paytype"), kSecondStoreId, demo::kCloudId,
                          paymentRecord(seed, 5, "会员日券", 2, kSecondStoreId));
  seed.add(QStringLiteral("paytype"), paymentRecord(seed, 6, "九折券", 4, demo::kStoreId, 90.0));
}

}  // namespace tallora::standin
