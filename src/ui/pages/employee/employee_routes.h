#pragma once

// The routes of the technician's own pages (typed_route.h). The record lists take the period
// of the statistics row they open from.

#include <QString>

#include "core/entity/date_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class EmpAddMinusPage;
class EmpCommissionPage;
class EmpOrderEditPage;
class EmpPayRollPage;
class EmpSellingDeductPage;
class EmpSvcCountPage;
class EmpWorkOrderMainPage;
class EmplyeeReservePage;
class EmplyeeSvcDeductPage;
class QueueStatePage;
class SalaryLoanRecordPage;

struct EmpWorkOrderRoute {
  static constexpr const char* path = "/myWorkOrder";
  using Page = EmpWorkOrderMainPage;
};

// The line `id` of the order; `action` 0 adds, 2 shows.
struct EmpOrderEditRoute {
  static constexpr const char* path = "/myWorkOrderEdit";
  using Page = EmpOrderEditPage;
  qint64 id = 0;
  PageMode action = PageMode::kAdd;
  WorkOrderEntity order{};
  static QList<RouteField<EmpOrderEditRoute>> keys() {
    return {routeKey(requiredInt("id"), &EmpOrderEditRoute::id), routeKey(requiredInt("action"), &EmpOrderEditRoute::action)};
  }
  static RouteObject<EmpOrderEditRoute> object() { return routeObject(&EmpOrderEditRoute::order); }
};

struct QueueStateRoute {
  static constexpr const char* path = "/myQueue";
  using Page = QueueStatePage;
};

struct EmployeeReserveRoute {
  static constexpr const char* path = "/myAppointMent";
  using Page = EmplyeeReservePage;
};

struct EmpSvcCountRoute {
  static constexpr const char* path = "/myServices";
  using Page = EmpSvcCountPage;
  PageMode action = PageMode::kViewing;  // always shown
  static QList<RouteField<EmpSvcCountRoute>> keys() {
    return {routeKey(fixedValue("action", 2), &EmpSvcCountRoute::action)};
  }
};

// The service commissions of one assignment kind; -1: every kind.
struct EmpSvcDeductRoute {
  static constexpr const char* path = "/empSvcDeduct";
  using Page = EmplyeeSvcDeductPage;
  qint64 assignType = -1;
  DateEntity period{};
  static QList<RouteField<EmpSvcDeductRoute>> keys() {
    return {routeKey(requiredInt("assignType"), &EmpSvcDeductRoute::assignType)};
  }
  static RouteObject<EmpSvcDeductRoute> object() { return routeObject(&EmpSvcDeductRoute::period); }
};

// The add items (`add`) or the minus items; the row names the title.
struct EmpAddMinusRoute {
  static constexpr const char* path = "/empAddMinus";
  using Page = EmpAddMinusPage;
  bool add = false;
  DateEntity period{};
  QString title{};
  static QList<RouteField<EmpAddMinusRoute>> keys() {
    return {routeKey(requiredJsonBool("add"), &EmpAddMinusRoute::add), routeStepValue("title", &EmpAddMinusRoute::title)};
  }
  static RouteObject<EmpAddMinusRoute> object() { return routeObject(&EmpAddMinusRoute::period); }
};

// The card (`type` 1) or top-up (0) recommendation commissions; the row names the title.
struct EmpCommissionRoute {
  static constexpr const char* path = "/empCommision";
  using Page = EmpCommissionPage;
  qint64 type = 0;
  DateEntity period{};
  QString title{};
  static QList<RouteField<EmpCommissionRoute>> keys() {
    return {routeKey(requiredInt("type"), &EmpCommissionRoute::type), routeStepValue("title", &EmpCommissionRoute::title)};
  }
  static RouteObject<EmpCommissionRoute> object() { return routeObject(&EmpCommissionRoute::period); }
};

struct EmpSellingDeductRoute {
  static constexpr const char* path = "/goodsSellingDeduct";
  using Page = EmpSellingDeductPage;
};

struct EmpPayRollRoute {
  static constexpr const char* path = "/salaryPayRecord";
  using Page = EmpPayRollPage;
};

// The advances list of the data search; `isEmp`: the signed-in employee's own.
struct SalaryPrepayRoute {
  static constexpr const char* path = "/salaryPrepay";
  // The data search's own row builds the class without a key.
  static constexpr const char* pageName = "EmpSalaryLoanRecordPage";
  using Page = SalaryLoanRecordPage;
  bool isEmp = false;
  static QList<RouteField<SalaryPrepayRoute>> keys() { return {routeKey(jsonBool("isEmp"), &SalaryPrepayRoute::isEmp)}; }
};

}  // namespace tallora
