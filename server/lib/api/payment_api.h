#pragma once

// Payment types ("api/paytype/*").

namespace tallora::standin {

class StoreRoutes;
void registerPaymentApi(StoreRoutes& routes);

}  // namespace tallora::standin
