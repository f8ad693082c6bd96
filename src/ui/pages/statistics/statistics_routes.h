#pragma once

// The routes of the reports and the chain's exports (typed_route.h). The detail pages open
// from their report with its rows.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "core/entity/zelto/staff_stat_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AuditBusinessMainPage;
class BvAuditCustomerPage;
class BvAuditServicePage;
class BvAuditSupplyPage;
class BvExportDataPage;
class BvSellPage;
class BvServiceCountDetailPage;
class BvServiceCountPage;
class CashierAuditPage;
class CashierCountDetailPage;
class CashierCountPage;
class ConsumeRechargeGroupStorePage;
class CustomerCountPage;
class CustomerLogPage;
class EmployeeFlowCashierPage;
class EmployeeFlowPage;
class EmployeeIncomePage;
class RankDailyPage;
class StatusDayPage;

struct AuditBusinessRoute {
  static constexpr const char* path = "/AuditBusiness";
  using Page = AuditBusinessMainPage;
};

// The employees' flow; with a folded row's store rows, those rows for the period `timeStr` names.
struct EmployeeFlowRoute {
  static constexpr const char* path = "/employeeFlow";
  using Page = EmployeeFlowPage;
  QString timeStr{};
  qint64 start = 0;
  qint64 end = 0;
  QList<AuditEmployeeEntity> rows{};
  static QList<RouteField<EmployeeFlowRoute>> keys() {
    return {routeKey("timeStr", &EmployeeFlowRoute::timeStr),
            routeKey("start", &EmployeeFlowRoute::start),
            routeKey("end", &EmployeeFlowRoute::end)};
  }
  static RouteObject<EmployeeFlowRoute> object() {
    return routeObject(&EmployeeFlowRoute::rows, listArgs<AuditEmployeeEntity>());
  }
};

// One employee's days; with a day's services, those (none: asked for the period).
struct EmployeeFlowCashierRoute {
  static constexpr const char* path = "/employeeFlowCashier";
  using Page = EmployeeFlowCashierPage;
  qint64 employeeId = 0;
  QString timeStr{};
  qint64 start = 0;
  qint64 end = 0;
  QString employeeName{};
  std::optional<QList<EmployeeAuditCashier>> services{};
  static QList<RouteField<EmployeeFlowCashierRoute>> keys() {
    return {routeKey("employeeId", &EmployeeFlowCashierRoute::employeeId),
            routeKey("timeStr", &EmployeeFlowCashierRoute::timeStr),
            routeKey("start", &EmployeeFlowCashierRoute::start),
            routeKey("end", &EmployeeFlowCashierRoute::end),
            routeKey("employeeName", &EmployeeFlowCashierRoute::employeeName)};
  }
  static RouteObject<EmployeeFlowCashierRoute> object() {
    return routeObject(&EmployeeFlowCashierRoute::services, listOrNone<EmployeeAuditCashier>());
  }
};

struct FlowRankRoute {
  static constexpr const char* path = "/flowRank";
  using Page = RankDailyPage;
};

struct CustomerCountRoute {
  static constexpr const char* path = "/customerCount";
  using Page = CustomerCountPage;
};

struct CashierCountRoute {
  static constexpr const char* path = "/cashierCount";
  using Page = CashierCountPage;
};

struct CashierCountDetailRoute {
  static constexpr const char* path = "/cashierCountDetail";
  using Page = CashierCountDetailPage;
  QList<AuditCashierEntity> rows{};
  static RouteObject<CashierCountDetailRoute> object() {
    return routeObject(&CashierCountDetailRoute::rows, listArgs<AuditCashierEntity>());
  }
};

struct EmployeeIncomeRoute {
  static constexpr const char* path = "/employeeIncome";
  using Page = EmployeeIncomePage;
};

struct StatusDayRoute {
  static constexpr const char* path = "/statusDay";
  using Page = StatusDayPage;
};

struct ConsumeRechargeGroupStoreRoute {
  static constexpr const char* path = "/consumeRechargeGroupStore";
  using Page = ConsumeRechargeGroupStorePage;
};

struct CustomerLogStatRoute {
  static constexpr const char* path = "/customerLog";
  using Page = CustomerLogPage;
};

struct CustomerStatRoute {
  static constexpr const char* path = "/customerStat";
  using Page = BvAuditCustomerPage;
};

// The cashiers' takings by day (`daily`) and, below, by payment kind.
struct CashierStatRoute {
  static constexpr const char* path = "/cashierStat";
  using Page = CashierAuditPage;
  bool daily = true;
  static QList<RouteField<CashierStatRoute>> keys() {
    return {routeKey(fixedValue("daily", true), &CashierStatRoute::daily)};
  }
};

struct CashierAllStatRoute : CashierStatRoute {
  static constexpr const char* path = "/cashierAllStat";
  using Page = CashierAuditPage;
  static QList<RouteField<CashierAllStatRoute>> keys() {
    return {routeKey<CashierAllStatRoute, bool>(fixedValue("daily", false), &CashierAllStatRoute::daily)};
  }
};

struct ServiceStatRoute {
  static constexpr const char* path = "/serviceStat";
  using Page = BvAuditServicePage;
};

struct SaleLogRoute {
  static constexpr const char* path = "/saleLog";
  using Page = BvSellPage;
};

struct GoodLogRoute {
  static constexpr const char* path = "/goodLog";
  using Page = BvAuditSupplyPage;
};

struct ServiceCountLogRoute {
  static constexpr const char* path = "/serviceCountLog";
  using Page = BvServiceCountPage;
};

struct ServiceCountDetailRoute {
  static constexpr const char* path = "/serviceCountDetail";
  using Page = BvServiceCountDetailPage;
  QList<BvServiceCountEntity> rows{};
  static RouteObject<ServiceCountDetailRoute> object() {
    return routeObject(&ServiceCountDetailRoute::rows, listArgs<BvServiceCountEntity>());
  }
};

struct BvExportDataRoute {
  static constexpr const char* path = "bvExportData";
  using Page = BvExportDataPage;
};

}  // namespace tallora
