#pragma once

// The service-count, sale-commission and cashier reports of a period ("api/excel/*",
// "api/query/querycashierstat"), read from the stored bills, sales, recharges and work lines.

namespace tallora::standin {

class StoreRoutes;
void registerSalesStatApi(StoreRoutes& routes);

}  // namespace tallora::standin
