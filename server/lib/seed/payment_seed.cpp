#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void payment(DemoSeed& seed, qint64 id, const char* name, int lv) {
  seed.add(QStringLiteral("paytype"),
           Json{{"name", name}, {"remark", ""}, {"cdate", seed.openedMs}, {"ratio", 100.0}, {"category", "OTHERS"},
                {"prices", "[]"}, {"lv", lv}, {"id", id}, {"storeId", demo::kStoreId}, {"item", name},
                {"description", name}, {"fee", 0.0}});
}

}  // namespace

// Three payment types of the "other" kind (ids 1–3: 美团团购, 抖音团购, 代金券).
void seedPayments(DemoSeed& seed) {
  payment(seed, 1, "美团团购", 1);
  payment(seed, 2, "抖音团购", 2);
  payment(seed, 3, "代金券", 3);
}

}  // namespace tallora::standin
