// The statistics and the chain exports: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "core/entity/zelto/staff_stat_entity.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerStatisticsRoutes(RouteTable& t) {
  t.add("/AuditBusiness", "AuditBusinessMainPage");
  t.add("/employeeFlow", "EmployeeFlowPage", {textKey("timeStr"), intKey("start"), intKey("end")},
        listArgs<AuditEmployeeEntity>());
  // Without rows the page gets none, not an empty list. It opens from its report only.
  t.add("/employeeFlowCashier", "EmployeeFlowCashierPage",
        {intKey("employeeId"), textKey("timeStr"), intKey("start"), intKey("end"), textKey("employeeName")},
        listOrNone<EmployeeAuditCashier>(), needsRight(AllAuth::vstat));
  t.add("/flowRank", "RankDailyPage");
  t.add("/customerCount", "CustomerCountPage");
  t.add("/cashierCount", "CashierCountPage");
  // The detail pages open only from their report, so they ask the report's right themselves.
  t.add("/cashierCountDetail", "CashierCountDetailPage", {}, listArgs<AuditCashierEntity>(), needsRight(AllAuth::vstat));
  t.add("/employeeIncome", "EmployeeIncomePage");
  t.add("/statusDay", "StatusDayPage");
  t.add("/consumeRechargeGroupStore", "ConsumeRechargeGroupStorePage");
  t.add("/customerLog", "CustomerLogPage");
  t.add("/customerStat", "BvAuditCustomerPage");
  t.add("/cashierStat", "CashierAuditPage", {fixedValue("daily", true)});
  t.add("/cashierAllStat", "CashierAuditPage", {fixedValue("daily", false)});
  t.add("/serviceStat", "BvAuditServicePage");
  t.add("/saleLog", "BvSellPage");
  t.add("/goodLog", "BvAuditSupplyPage");
  t.add("/serviceCountLog", "BvServiceCountPage");
  t.add("/serviceCountDetail", "BvServiceCountDetailPage", {}, listArgs<BvServiceCountEntity>(),
        needsRight(AllAuth::vstat));
  // The chain's exports: every entry reaches them with the reports' right only.
  t.add("bvExportData", "BvExportDataPage", {}, {}, needsRight(AllAuth::vstat));
}

}  // namespace tallora
