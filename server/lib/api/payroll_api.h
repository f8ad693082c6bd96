#pragma once

// Payroll: the month's salary audit per employee and store, and the salary payments
// ("api/audit2/queryemployeeaudit.do", "api/employeePayRoll/*").

namespace tallora::standin {

class StoreRoutes;
void registerPayrollApi(StoreRoutes& routes);

}  // namespace tallora::standin
