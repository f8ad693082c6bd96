// Payroll, the front desk's shift hand-over, income and expense entries and salary advances: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerPayrollRoutes(RouteTable& t) {
  t.add("/LoanMain", "LoanMainPage");
  t.add("/LoanEdit", "LoanEditPage", {intKey("action")}, objectArgs<LoanEntity>(), needsRight(AllAuth::wppm));
  t.add("/PayrollMain", "PayRollMainPage", {intKey("month")}, namedList("AuditEmployeeEntity"));
  t.add("/PayrollDetail", "PayRollLookPage", {boolKey("total"), intKey("month"), intKey("index")},
        namedObject("AuditEmployeeEntity"));
  t.add("/PayrollRecord", "PayRollRecordPage", {intKey("month"), intKey("index"), intKey("type")},
        namedObject("PayRollItemData"));
  t.add("/PayrollRecordEdit", "PayRollRecordEditPage", {intKey("action")}, namedObject("PayRollRecordEditData"));
  t.add("/DutyMain", "DutyMainPage");
  t.add("/BalanceList", "BalanceMainPage", {boolKey("checkItem")});
  t.add("/BalanceEdit", "BalanceEditPage", {intKey("action")}, objectArgs<BalanceItemEntity>(), needsRight(AllAuth::bm));
  t.add("/BalanceItemAdd", "BalanceItemAddPage", {intKey("action")}, objectArgs<BalanceItemEntity>());
}

}  // namespace tallora
