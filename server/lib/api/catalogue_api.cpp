#include "lib/api/catalogue_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerCatalogueApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("service"), {.changeBits = change::kServices | change::kStoreCatalogue});
  routes.describe(QStringLiteral("good"),
                  {.changeBits = change::kAllGoods | change::kStoreCatalogue, .textCdate = true});
  // The demo store has no stock movements yet.
  routes.add(QStringLiteral("expense/querystatus"), [](Call&) { return emptyEnvelope(); });
}

}  // namespace tallora::standin
