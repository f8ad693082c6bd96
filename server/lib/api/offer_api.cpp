#include "lib/api/offer_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerOfferApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("offer"), {.changeBits = change::kOffers});
}

}  // namespace tallora::standin
