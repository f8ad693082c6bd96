// Payroll, the front desk's shift hand-over, income and expense entries and salary advances: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_rights.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/pages/payroll/duty_page.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/pages/payroll/payroll_main_page.h"
#include "ui/pages/payroll/payroll_record_edit_page.h"
#include "ui/pages/payroll/payroll_record_pages.h"
#include "ui/pages/payroll/payroll_routes.h"

namespace tallora {

// Routes added without needsRight() carry no condition here; a page that needs one must get it on
// its own line.
void registerPayrollRoutes(RouteTable& t) {
  addRoute<LoanMainRoute>(t);
  addRoute<LoanEditRoute>(t, needsRight(AllAuth::wppm));
  addRoute<PayrollMainRoute>(t);
  addRoute<PayrollDetailRoute>(t, needsRight(AllAuth::epr));
  // Keep this right equal to the editor's below: the records page opens that editor both to add
  // and to view a payment.
  addRoute<PayrollRecordRoute>(t, needsRight(AllAuth::epr));
  addRoute<PayrollRecordEditRoute>(t, needsRight(AllAuth::epr));
  addRoute<DutyMainRoute>(t);
  addRoute<BalanceListRoute>(t);
  addRoute<BalanceEditRoute>(t, needsRight(AllAuth::bm));
  addRoute<BalanceItemAddRoute>(t);
}

}  // namespace tallora
