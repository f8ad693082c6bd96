#pragma once

// Work orders ("api/order/*").

namespace tallora::standin {

class StoreRoutes;
void registerOrderApi(StoreRoutes& routes);

}  // namespace tallora::standin
