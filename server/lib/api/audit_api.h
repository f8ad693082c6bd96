#pragma once

// The store's business audit of a period and its money flow by day ("api/audit2/*"),
// computed from the stored bills, sales, member logs, ledger, members and work lines.

#include <QPair>

#include "lib/api/call.h"

namespace tallora::standin {

class StoreRoutes;
void registerAuditApi(StoreRoutes& routes);

// The period a report asks for: `month` (yyyyMM, the settlement month from the store's
// `sdate` at 03:00 to the same day of the next month) or `start` and `end` (epoch ms).
Result<QPair<qint64, qint64>> auditPeriod(const Call& c);

}  // namespace tallora::standin
