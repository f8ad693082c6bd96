#pragma once

// Recharge activities ("api/chargeactivity/*").

namespace tallora::standin {

class StoreRoutes;
void registerRechargeApi(StoreRoutes& routes);

}  // namespace tallora::standin
