#pragma once

// The employee statistics: an employee's days, the rankings and the work summary
// ("api/query/queryemployeeworkauditcashier.do", "api/audit2/rank*.do",
// "api/query/queryworksummarylist.do").

#include <QList>
#include <QPair>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
class StoreRoutes;
void registerStaffStatApi(StoreRoutes& routes);

// The service lines of the store's work orders finished within [first, second), each with
// its `fdate`, `employee`, `service`, `serviceCount`, `assignType` and `deduct` (yuan).
QList<Json> finishedLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period);
// A line's clock units: its count × its service's hours (1 when the service has none).
double lineHours(const Json& line);

}  // namespace tallora::standin
