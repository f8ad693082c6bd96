#pragma once

// The front desk's money: the till of the employee on duty ("api/cashier/duty|take|supply"),
// the income and expense items and entries ("api/balanceitem/*", "api/balance/*") and the
// salary advances ("api/loan/*").

namespace tallora::standin {

class StoreRoutes;
void registerCashApi(StoreRoutes& routes);

}  // namespace tallora::standin
