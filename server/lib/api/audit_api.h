#pragma once

// The store's business audit of a period and its money flow by day ("api/audit2/*"),
// computed from the stored bills, sales, member logs, ledger, members and work lines.

namespace tallora::standin {

class StoreRoutes;
void registerAuditApi(StoreRoutes& routes);

}  // namespace tallora::standin
