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
// Whether the record's `cdate` lies in [start, end).
bool auditWithin(const Json& r, const QPair<qint64, qint64>& period);
// A record that still counts: not deleted, not made invalid.
bool auditLive(const Json& r);

}  // namespace tallora::standin
