#include "lib/api/order_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerOrderApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("order"), {.changeBits = change::kOrders});
}

}  // namespace tallora::standin
