#include "ui/pages/childs/employee_childs_router.h"

namespace tallora {

void EmployeeChildRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/myWorkOrder"), p);  // EmpWorkOrderMainPage
  router.define(QStringLiteral("/myWorkOrderEdit"), p);  // EmpOrderEditPage
  router.define(QStringLiteral("/myQueue"), p);  // QueueStatePage
  router.define(QStringLiteral("/myAppointMent"), p);  // EmplyeeReservePage
  router.define(QStringLiteral("/myServices"), p);  // EmpSvcCountPage
  router.define(QStringLiteral("/empSvcDeduct"), p);  // EmplyeeSvcDeductPage
  router.define(QStringLiteral("/empAddMinus"), p);  // EmpAddMinusPage
  router.define(QStringLiteral("/empCommision"), p);  // EmpCommisionPage
  router.define(QStringLiteral("/goodsSellingDeduct"), p);  // EmpSellingDeductPage
  router.define(QStringLiteral("/salaryPrepay"), p);  // SalaryLoanRecordPage
  router.define(QStringLiteral("/salaryPayRecord"), p);  // EmpPayRollPage
}

}  // namespace tallora
