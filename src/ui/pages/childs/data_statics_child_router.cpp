#include "ui/pages/childs/data_statics_child_router.h"

namespace tallora {

void StatisticsChildsRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/AuditBusiness"), p);  // AuditBusinessMainPage
  router.define(QStringLiteral("/employeeFlow"), p);  // EmployeeFlowPage
  router.define(QStringLiteral("/employeeFlowCashier"), p);  // EmployeeFlowCashierPage
  router.define(QStringLiteral("/flowRank"), p);  // RankDailyPage
  router.define(QStringLiteral("/customerCount"), p);  // CustomerCountPage
  router.define(QStringLiteral("/cashierCount"), p);  // CashierCountPage
  router.define(QStringLiteral("/cashierCountDetail"), p);  // CashierCountDetailPage
  router.define(QStringLiteral("/employeeIncome"), p);  // EmployeeIncomePage
  router.define(QStringLiteral("/statusDay"), p);  // StatusDayPage
  router.define(QStringLiteral("/consumeRechargeGroupStore"), p);  // ConsumeRechargeGroupStorePage
  router.define(QStringLiteral("/customerLog"), p);  // CustomerLogPage
  router.define(QStringLiteral("/customerStat"), p);  // BvAuditCustomerPage
  router.define(QStringLiteral("/cashierStat"), p);  // CashierAuditPage
  router.define(QStringLiteral("/cashierAllStat"), p);  // CashierAuditPage
  router.define(QStringLiteral("/serviceStat"), p);  // BvAuditServicePage
  router.define(QStringLiteral("/saleLog"), p);  // BvSellPage
  router.define(QStringLiteral("/goodLog"), p);  // BvAuditSupplyPage
  router.define(QStringLiteral("/serviceCountLog"), p);  // BvServiceCountPage
  router.define(QStringLiteral("/serviceCountDetail"), p);  // BvServiceCountDetailPage
}

}  // namespace tallora
