#include "core/catalogue/good_utils.h"

#include "core/global/global_info.h"

namespace tallora {

QList<SupplyExpenseEntity> GoodUtils::getStoreGoods() {
  QList<SupplyExpenseEntity> out;
  for (const SupplyGoodEntity& goods : GlobalInfo::goods) {
    if (!goods.id || *goods.id == 0) continue;
    for (const SupplyExpenseEntity& status : GlobalInfo::allGoodsStatus) {
      if (status.id == goods.id) {
        // Through the record's JSON, so that nothing boxed is shared with the cache.
        out.append(SupplyExpenseEntity::fromJson(status.toJson()));
        break;
      }
    }
  }
  return out;
}

}  // namespace tallora
