#pragma once

// The routes of the data searches (typed_route.h). An editor's `action` is its mode: 0 adds,
// 1 changes, 2 shows.

#include <QList>
#include <QString>

#include "core/entity/date_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/audit_recommend_card_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AddMinusItemsEditPage;
class AddMinusPage;
class AddRechargeReferPage;
class BalanceQueryPage;
class BalanceRecordPage;
class BusinessSearchEditPage;
class BusinessSearchPage;
class BvSaleRecordPage;
class CashierExchangeRecordPage;
class CashierMainPage;
class CashierTypePage;
class ConsumeDetailPage;
class ConsumeRecordPage;
class CreateCardRecordPage;
class CustomerLogLookPage;
class CustomerLogPage1;
class CustomerRechargeEditPage;
class CustomerRechargePage;
class EmployeeConsumeRecordPage;
class EmployeeServiceDetailPage;
class EmployeeServiceRecordPage;
class ExchangeCardPage;
class ExpenseStoreDetailPage;
class ExpenseStorePage;
class FinishedWorkOrderPage;
class JumpShopConsumePage;
class OnceCardLogPage;
class QuickConsumePage;
class RechargeCommisionPage;
class RechargeCreateCardEditPage;
class RechargeCreateDetailPage;
class RechargeCreatePage;
class ReservationLogPage;
class SalaryLoanRecordPage;
class SellCommisionPage;
class ServiceRecordPage;
class StoreActionLogPage;
class SupplyConsumeEditPage;
class SupplyConsumeRecordPage;
class SupplySellCommissionDetailPage;
class TranslateMoneyPage;
class WXHRechargePage;
class WorkOrderPage;
class WorkPage;
class WorkSummaryPage;

struct BusinessSearchRoute {
  static constexpr const char* path = "/businessSearch";
  using Page = BusinessSearchPage;
};

// The take of one person's business money.
struct BusinessSearchExtractRoute {
  static constexpr const char* path = "/businessSearchExtract";
  using Page = BusinessSearchEditPage;
  EmployeeItemEntity person{};
  static RouteObject<BusinessSearchExtractRoute> object() { return routeObject(&BusinessSearchExtractRoute::person); }
};

struct WorkDetailOrderRoute {
  static constexpr const char* path = "/workDetailOrder";
  using Page = WorkOrderPage;
};

struct QuickConsumeRoute {
  static constexpr const char* path = "/QuickConsume";
  using Page = QuickConsumePage;
};

// The bills, of one member when `customerId` is set, with extra criteria.
struct ConsumeRecordRoute {
  static constexpr const char* path = "/ConsumeRecord";
  using Page = ConsumeRecordPage;
  qint64 customerId = 0;
  QString criteria{};
  static QList<RouteField<ConsumeRecordRoute>> keys() {
    return {routeKey("customerId", &ConsumeRecordRoute::customerId)};
  }
  static RouteObject<ConsumeRecordRoute> object() { return routeObject(&ConsumeRecordRoute::criteria, textArgs()); }
};

struct SupplyExpenseRoute {
  static constexpr const char* path = "/SupplyExpense";
  using Page = ExpenseStorePage;
};

struct ServiceRecordRoute {
  static constexpr const char* path = "/ServiceRecord";
  using Page = ServiceRecordPage;
};

struct RechargeCreateCardRoute {
  static constexpr const char* path = "/RechargeCreateCard";
  using Page = RechargeCreatePage;
};

struct CashierMainRoute {
  static constexpr const char* path = "/CashierMain";
  using Page = CashierMainPage;
};

struct SupplyConsumeRecordRoute {
  static constexpr const char* path = "/SupplyConsumeRecord";
  using Page = SupplyConsumeRecordPage;
};

// The employees' service figures; the period (ms) counts only with the rows handed over.
struct EmployeeServiceRoute {
  static constexpr const char* path = "/EmployeeService";
  using Page = EmployeeServiceRecordPage;
  qint64 start = 0;
  qint64 end = 0;
  QList<AuditEmployeeEntity> rows{};
  static QList<RouteField<EmployeeServiceRoute>> keys() {
    return {routeStepKey(intKey("start"), &EmployeeServiceRoute::start),
            routeStepKey(intKey("end"), &EmployeeServiceRoute::end)};
  }
  static RouteObject<EmployeeServiceRoute> object() {
    return routeObject(&EmployeeServiceRoute::rows, namedList("AuditEmployeeEntity"));
  }
};

struct ReservationLogRoute {
  static constexpr const char* path = "/ReservationLog";
  using Page = ReservationLogPage;
};

struct CustomerRechargeRoute {
  static constexpr const char* path = "/CustomerRecharge";
  using Page = CustomerRechargePage;
  bool isRenew = false;
  static QList<RouteField<CustomerRechargeRoute>> keys() {
    return {routeKey("isRenew", &CustomerRechargeRoute::isRenew)};
  }
};

struct SalaryLoanRecordRoute {
  static constexpr const char* path = "/SalaryLoanRecord";
  using Page = SalaryLoanRecordPage;
};

struct CreatCardRecordRoute {
  static constexpr const char* path = "/CreatCardRecord";
  using Page = CreateCardRecordPage;
};

struct ExchangeCashierRoute {
  static constexpr const char* path = "/ExchangeCashier";
  using Page = CashierExchangeRecordPage;
};

struct RecommentBvSaleRoute {
  static constexpr const char* path = "/RecommentBvSale";
  using Page = BvSaleRecordPage;
  qint64 employeeId = 0;
  DateEntity range{};
  static QList<RouteField<RecommentBvSaleRoute>> keys() {
    return {routeKey("employeeId", &RecommentBvSaleRoute::employeeId)};
  }
  static RouteObject<RecommentBvSaleRoute> object() { return routeObject(&RecommentBvSaleRoute::range); }
};

struct StoreActionRoute {
  static constexpr const char* path = "/StoreAction";
  using Page = StoreActionLogPage;
};

struct ChangeCardRoute {
  static constexpr const char* path = "/ChangeCard";
  using Page = ExchangeCardPage;
};

struct ConsumeDetailRoute {
  static constexpr const char* path = "/ConsumeDetail";
  using Page = ConsumeDetailPage;
};

struct FinishedServicesRoute {
  static constexpr const char* path = "/finishedServices";
  using Page = FinishedWorkOrderPage;
};

// The member logs; `all` with `customerid`: one member's, of one `type` of action.
struct CustomerLogRoute {
  static constexpr const char* path = "/CustomerLog";
  using Page = CustomerLogPage1;
  bool all = false;
  int type = 0;
  qint64 customerid = 0;
  QString criteria{};
  static QList<RouteField<CustomerLogRoute>> keys() {
    return {routeKey("all", &CustomerLogRoute::all),
            routeKey("type", &CustomerLogRoute::type),
            routeKey("customerid", &CustomerLogRoute::customerid)};
  }
  static RouteObject<CustomerLogRoute> object() { return routeObject(&CustomerLogRoute::criteria, textArgs()); }
};

struct CustomerLogDetailRoute {
  static constexpr const char* path = "/CustomerLogDetail";
  using Page = CustomerLogLookPage;
  SecureLogEntity record{};
  static RouteObject<CustomerLogDetailRoute> object() { return routeObject(&CustomerLogDetailRoute::record); }
};

// Our members' bills in partner stores (`type` 0) and, below, theirs in ours (1).
struct JumpConsumeRoute {
  static constexpr const char* path = "/JumpConsume";
  using Page = JumpShopConsumePage;
  int type = 0;
  static QList<RouteField<JumpConsumeRoute>> keys() {
    return {routeKey(fixedValue("type", 0), &JumpConsumeRoute::type)};
  }
};

struct OtherJumpConsumeRoute : JumpConsumeRoute {
  static constexpr const char* path = "/OtherJumpConsume";
  using Page = JumpShopConsumePage;
  static QList<RouteField<OtherJumpConsumeRoute>> keys() {
    return {routeKey<OtherJumpConsumeRoute, int>(fixedValue("type", 1), &OtherJumpConsumeRoute::type)};
  }
};

struct CustomerRechargeEditRoute {
  static constexpr const char* path = "/CustomerRechargeEdit";
  using Page = CustomerRechargeEditPage;
  PageMode action = PageMode::kAdd;
  int model = 0;
  int renew = 0;
  SecureLogEntity record{};
  static QList<RouteField<CustomerRechargeEditRoute>> keys() {
    return {routeKey("action", &CustomerRechargeEditRoute::action),
            routeKey("model", &CustomerRechargeEditRoute::model),
            routeKey("renew", &CustomerRechargeEditRoute::renew)};
  }
  static RouteObject<CustomerRechargeEditRoute> object() {
    return routeObject(&CustomerRechargeEditRoute::record, requiredObject<SecureLogEntity>());
  }
};

// The WeChat top-ups ("Activity") and, below, payments ("Order").
struct WxhRechargeRoute {
  static constexpr const char* path = "/WxhRecharge";
  using Page = WXHRechargePage;
  QString kind = QStringLiteral("Activity");
  static QList<RouteField<WxhRechargeRoute>> keys() {
    return {routeKey(fixedValue("kind", QStringLiteral("Activity")), &WxhRechargeRoute::kind)};
  }
};

struct WxhConsumeRoute : WxhRechargeRoute {
  static constexpr const char* path = "/WxhConsume";
  using Page = WXHRechargePage;
  static QList<RouteField<WxhConsumeRoute>> keys() {
    return {routeKey<WxhConsumeRoute, QString>(fixedValue("kind", QStringLiteral("Order")), &WxhConsumeRoute::kind)};
  }
};

struct OnceCardLogRoute {
  static constexpr const char* path = "/OnceCardLog";
  using Page = OnceCardLogPage;
};

struct CashierTypeRoute {
  static constexpr const char* path = "/CashierType";
  using Page = CashierTypePage;
  ObjectItemEntity item{};
  static RouteObject<CashierTypeRoute> object() { return routeObject(&CashierTypeRoute::item); }
};

// One referrer of a top-up: with action 1 the list's entry at `index`; the row picks the commission.
struct AddRechargeReferRoute {
  static constexpr const char* path = "/AddRechargeRefer";
  using Page = AddRechargeReferPage;
  PageMode action = PageMode::kAdd;
  int index = 0;
  qint64 secureId = 0;
  CommissionEntity commission{};
  QList<CommissionEntity> list{};
  static QList<RouteField<AddRechargeReferRoute>> keys() {
    return {routeKey(requiredInt("action"), &AddRechargeReferRoute::action),
            routeKey("index", &AddRechargeReferRoute::index),
            routeKey("secureId", &AddRechargeReferRoute::secureId),
            routeStepValue("commission", &AddRechargeReferRoute::commission)};
  }
  static RouteObject<AddRechargeReferRoute> object() {
    return routeObject(&AddRechargeReferRoute::list, listArgs<CommissionEntity>());
  }
};

struct RechargeReferRoute {
  static constexpr const char* path = "/RechargeRefer";
  using Page = RechargeCommisionPage;
  QString secureId{};
  static QList<RouteField<RechargeReferRoute>> keys() {
    return {routeKey(requiredText("secureId"), &RechargeReferRoute::secureId)};
  }
};

// One employee's work in the period (ms, as decimal text).
struct EmployeeWorkSumaryRoute {
  static constexpr const char* path = "/EmployeeWorkSumary";
  using Page = WorkSummaryPage;
  QString start{};
  QString end{};
  AuditEmployeeEntity row{};
  static QList<RouteField<EmployeeWorkSumaryRoute>> keys() {
    return {routeKey(requiredText("start"), &EmployeeWorkSumaryRoute::start),
            routeKey(requiredText("end"), &EmployeeWorkSumaryRoute::end)};
  }
  static RouteObject<EmployeeWorkSumaryRoute> object() {
    return routeObject(&EmployeeWorkSumaryRoute::row, namedObject("AuditEmployeeEntity", RouteArgs::Rule::required));
  }
};

struct EmployeeConsumeRecordRoute {
  static constexpr const char* path = "/EmployeeConsumeRecord";
  using Page = EmployeeConsumeRecordPage;
  QString start{};
  QString end{};
  QString employeeid{};
  static QList<RouteField<EmployeeConsumeRecordRoute>> keys() {
    return {routeKey(requiredText("start"), &EmployeeConsumeRecordRoute::start),
            routeKey(requiredText("end"), &EmployeeConsumeRecordRoute::end),
            routeKey(requiredText("employeeid"), &EmployeeConsumeRecordRoute::employeeid)};
  }
};

struct EmployeeConsumeDetailRoute {
  static constexpr const char* path = "/EmployeeConsumeDetail";
  using Page = EmployeeServiceDetailPage;
  QString criteria{};
  static QList<RouteField<EmployeeConsumeDetailRoute>> keys() {
    return {routeKey(requiredText("criteria"), &EmployeeConsumeDetailRoute::criteria)};
  }
};

struct EditSupplyConsumeRoute {
  static constexpr const char* path = "/EditSupplyConsume";
  using Page = SupplyConsumeEditPage;
  PageMode action = PageMode::kAdd;
  SupplyEntity sale{};
  static QList<RouteField<EditSupplyConsumeRoute>> keys() {
    return {routeKey("action", &EditSupplyConsumeRoute::action)};
  }
  static RouteObject<EditSupplyConsumeRoute> object() { return routeObject(&EditSupplyConsumeRoute::sale); }
};

struct EditRechargeDetailRoute {
  static constexpr const char* path = "/EditRechargeDetail";
  using Page = RechargeCreateCardEditPage;
  QString referId{};
  PageMode action = PageMode::kViewing;
  CommissionEntity commission{};
  static QList<RouteField<EditRechargeDetailRoute>> keys() {
    return {routeKey(requiredText("referId"), &EditRechargeDetailRoute::referId),
            routeKey(fixedValue("action", 2), &EditRechargeDetailRoute::action)};
  }
  static RouteObject<EditRechargeDetailRoute> object() { return routeObject(&EditRechargeDetailRoute::commission); }
};

struct AddMinusRoute {
  static constexpr const char* path = "/AddMinus";
  using Page = AddMinusPage;
};

// The log entry of an add or minus item.
struct AddMinusEditRoute {
  static constexpr const char* path = "/AddMinusEdit";
  static constexpr const char* pageName = "AddMinusLogItemsEditPage";
  using Page = AddMinusItemsEditPage;
  PageMode action = PageMode::kAdd;
  AddMinusItemEntity item{};
  static QList<RouteField<AddMinusEditRoute>> keys() {
    return {routeKey(requiredInt("action"), &AddMinusEditRoute::action)};
  }
  static RouteObject<AddMinusEditRoute> object() { return routeObject(&AddMinusEditRoute::item); }
};

struct BalanceSummaryRoute {
  static constexpr const char* path = "/BalanceSummary";
  using Page = BalanceRecordPage;
};

struct SellCommissionRoute {
  static constexpr const char* path = "/SellCommision";
  using Page = SellCommisionPage;
};

struct TranslateMoneyRoute {
  static constexpr const char* path = "/TranslateMoney";
  using Page = TranslateMoneyPage;
};

struct SellCommissionDetailRoute {
  static constexpr const char* path = "/SellCommisionDetail";
  using Page = SupplySellCommissionDetailPage;
  qint64 employeeid = 0;
  DateEntity range{};
  static QList<RouteField<SellCommissionDetailRoute>> keys() {
    return {routeKey("employeeid", &SellCommissionDetailRoute::employeeid)};
  }
  static RouteObject<SellCommissionDetailRoute> object() { return routeObject(&SellCommissionDetailRoute::range); }
};

struct RechargeDetailRoute {
  static constexpr const char* path = "/RechargeDetail";
  using Page = RechargeCreateDetailPage;
  qint64 start = 0;
  qint64 end = 0;
  AuditRecommendCardEmployeeEntity employee{};
  static QList<RouteField<RechargeDetailRoute>> keys() {
    return {routeKey("start", &RechargeDetailRoute::start),
            routeKey("end", &RechargeDetailRoute::end)};
  }
  static RouteObject<RechargeDetailRoute> object() { return routeObject(&RechargeDetailRoute::employee); }
};

struct BalanceQueryRoute {
  static constexpr const char* path = "/BalanceQuery";
  using Page = BalanceQueryPage;
  BalanceSummaryEntity total{};
  static RouteObject<BalanceQueryRoute> object() { return routeObject(&BalanceQueryRoute::total); }
};

struct SupplyExpenseDetailRoute {
  static constexpr const char* path = "/SupplyExpenseDetail";
  using Page = ExpenseStoreDetailPage;
  PageMode action = PageMode::kViewing;
  SupplyExpenseEntity line{};
  static QList<RouteField<SupplyExpenseDetailRoute>> keys() {
    return {routeKey(fixedValue("action", 2), &SupplyExpenseDetailRoute::action)};
  }
  static RouteObject<SupplyExpenseDetailRoute> object() { return routeObject(&SupplyExpenseDetailRoute::line); }
};

struct WorkRecordRoute {
  static constexpr const char* path = "/WorkRecord";
  using Page = WorkPage;
  ServiceRecordEntity row{};
  static RouteObject<WorkRecordRoute> object() { return routeObject(&WorkRecordRoute::row); }
};

}  // namespace tallora
