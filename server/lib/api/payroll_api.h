#pragma once

// Payroll: the month's salary audit per employee and store, and the salary payments
// ("api/audit2/queryemployeeaudit.do", "api/employeePayRoll/*").

#include <QPair>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
struct StoredRecord;

class StoreRoutes;
void registerPayrollApi(StoreRoutes& routes);

// One employee's row of the span [first, second) in her store: the services, clock units and
// commission per assign type of the lines she finished, her `refId` (her own id unless she
// is another store's employee working here).
Json employeeSpanRow(const Call& c, const StoredRecord& e, const QPair<qint64, qint64>& span);

}  // namespace tallora::standin
