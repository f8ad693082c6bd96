// Payroll, the front desk's shift hand-over, income and expense entries and salary advances: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/payroll/payroll_rows.h"

namespace tallora {

void registerPayrollRoutes(RouteTable& t) {
  t.add("/LoanMain", "LoanMainPage");
  t.add("/LoanEdit", "LoanEditPage", {intKey("action")}, objectArgs<LoanEntity>(), needsRight(AllAuth::wppm));
  t.add("/PayrollMain", "PayRollMainPage", {intKey("month")}, listArgs<AuditEmployeeEntity>());
  t.add("/PayrollDetail", "PayRollLookPage", {boolKey("total"), intKey("month"), intKey("index")},
        objectArgs<AuditEmployeeEntity>(), needsRight(AllAuth::epr));
  t.add("/PayrollRecord", "PayRollRecordPage", {intKey("month"), intKey("index"), intKey("type")},
        objectArgs<PayRollItemData>(), needsRight(AllAuth::epr));
  t.add("/PayrollRecordEdit", "PayRollRecordEditPage", {intKey("action")}, objectArgs<PayRollRecordEditData>(),
        needsRight(AllAuth::epr));
  t.add("/DutyMain", "DutyMainPage");
  t.add("/BalanceList", "BalanceMainPage", {boolKey("checkItem")});
  t.add("/BalanceEdit", "BalanceEditPage", {intKey("action")}, objectArgs<BalanceItemEntity>(), needsRight(AllAuth::bm));
  t.add("/BalanceItemAdd", "BalanceItemAddPage", {intKey("action")}, objectArgs<BalanceItemEntity>());
}

}  // namespace tallora
