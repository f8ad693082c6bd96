#pragma once

// Members and their cards ("api/customer/*").

namespace tallora::standin {

class StoreRoutes;
void registerCustomerApi(StoreRoutes& routes);

}  // namespace tallora::standin
