#include "lib/api/recharge_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerRechargeApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("chargeactivity"), {.changeBits = change::kChargeActivities});
}

}  // namespace tallora::standin
