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

// One employee's audit row in her store: the services and clock units per assign type of the
// work lines she finished, her commissions, add and minus items, and her `refId` (her own id
// unless she is another store's employee working here). For a calendar month (`month`
// yyyyMM, `span` its days) also the salary parts: base salary, advances, paid and still to
// pay; with `month` 0 the span of days alone.
Json employeeAuditRow(const Call& c, const StoredRecord& e, qint64 month, const QPair<qint64, qint64>& span);

}  // namespace tallora::standin
