#include "lib/api/catalogue_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerCatalogueApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("service"), {.changeBits = change::kServices | change::kStoreCatalogue, .writePage = Functions::serviceMain});
  routes.describe(QStringLiteral("good"),
                  {.changeBits = change::kAllGoods | change::kStoreCatalogue, .textCdate = true, .writePage = Functions::GoodsMain});
  // The stock of this store's goods, one status row per goods.
  routes.add(
      QStringLiteral("expense/querystatus"),
      [](Call& c) { return itemsAnswer(jsonOf(visibleRows(c, QStringLiteral("goodstatus")))); }, kAnyMember);
}

}  // namespace tallora::standin
