// The statistics and the chain exports: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_rights.h"
#include "ui/pages/statistics/audit_business_page.h"
#include "ui/pages/statistics/bv_export_page.h"
#include "ui/pages/statistics/cashier_stat_pages.h"
#include "ui/pages/statistics/member_stat_pages.h"
#include "ui/pages/statistics/service_count_pages.h"
#include "ui/pages/statistics/staff_stat_pages.h"
#include "ui/pages/statistics/statistics_routes.h"
#include "ui/pages/statistics/status_day_page.h"

namespace tallora {

void registerStatisticsRoutes(RouteTable& t) {
  addRoute<AuditBusinessRoute>(t);
  addRoute<EmployeeFlowRoute>(t);
  // Without rows the page gets none, not an empty list. It opens from its report only.
  addRoute<EmployeeFlowCashierRoute>(t, needsRight(AllAuth::vstat));
  addRoute<FlowRankRoute>(t);
  addRoute<CustomerCountRoute>(t);
  addRoute<CashierCountRoute>(t);
  // The detail pages open only from their report, so they ask the report's right themselves.
  addRoute<CashierCountDetailRoute>(t, needsRight(AllAuth::vstat));
  addRoute<EmployeeIncomeRoute>(t);
  addRoute<StatusDayRoute>(t);
  addRoute<ConsumeRechargeGroupStoreRoute>(t);
  addRoute<CustomerLogStatRoute>(t);
  addRoute<CustomerStatRoute>(t);
  addRoute<CashierStatRoute>(t);
  addRoute<CashierAllStatRoute>(t);
  addRoute<ServiceStatRoute>(t);
  addRoute<SaleLogRoute>(t);
  addRoute<GoodLogRoute>(t);
  addRoute<ServiceCountLogRoute>(t);
  addRoute<ServiceCountDetailRoute>(t, needsRight(AllAuth::vstat));
  // The chain's exports: every entry reaches them with the reports' right only.
  addRoute<BvExportDataRoute>(t, needsRight(AllAuth::vstat));
}

}  // namespace tallora
