// The technician's own pages: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/data_search/payroll_record_searches.h"
#include "ui/pages/employee/emp_order_edit_page.h"
#include "ui/pages/employee/emp_record_pages.h"
#include "ui/pages/employee/emp_svc_count_page.h"
#include "ui/pages/employee/emp_work_order_main_page.h"
#include "ui/pages/employee/employee_routes.h"
#include "ui/pages/employee/queue_state_page.h"

namespace tallora {

// Adds one table row per route struct; where a lambda is given, it adjusts the route's values.
void registerEmployeeRoutes(RouteTable& t) {
  addRoute<EmpWorkOrderRoute>(t);
  addRoute<EmpOrderEditRoute>(t);
  addRoute<QueueStateRoute>(t);
  addRoute<EmployeeReserveRoute>(t);
  addRoute<EmpSvcCountRoute>(t);
  // "assignType" -1: every kind (no value).
  addRoute<EmpSvcDeductRoute>(t, [](const RouteContext&, RouteValues& v) {
    // Turns -1 into an empty value so that it is not taken for a real kind: -1 becomes empty, 2
    // stays 2.
    if (v.integer(QStringLiteral("assignType")) == -1) v.set(QStringLiteral("assignType"), QVariant());
  });
  addRoute<EmpAddMinusRoute>(t, [](const RouteContext&, RouteValues& v) {
    // The title follows from the flag, so a caller passes only "add".
    v.set(QStringLiteral("title"), v.flag(QStringLiteral("add")) ? QStringLiteral("加项总额") : QStringLiteral("减项总额"));
  });
  addRoute<EmpCommissionRoute>(t, [](const RouteContext&, RouteValues& v) {
    // Any type other than 0 gets the card title: 1 is card, 0 top-up.
    v.set(QStringLiteral("title"), v.integer(QStringLiteral("type")) != 0 ? QStringLiteral("推荐办卡提成")
                                                                          : QStringLiteral("推荐充值提成"));
  });
  addRoute<EmpSellingDeductRoute>(t);
  addRoute<SalaryPrepayRoute>(t);
  addRoute<EmpPayRollRoute>(t);
}

}  // namespace tallora
