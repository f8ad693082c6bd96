// The data searches: the route table.

#include "ui/pages/areas.h"

#include "core/entity/date_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_recommend_card_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/global/global_info.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");

// The bills with partner stores: a manager's or boss's of a store with partners, with the tile's right.
RouteAdjust partnerBillsRoute(AllAuth right) {
  return onlyWhen([right] {
    return (GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::BOSS) &&
           !GlobalInfo::aliasStores.isEmpty() && GlobalInfo::hasAuth(right);
  });
}

// The period keys are read only with rows; without any the page opens empty, from 0 to 0.
void employeeServicePeriod(const RouteContext& c, RouteValues& v) {
  v.set(kStart, v.argumentsPassed ? c.intOr(kStart, 0) : 0);
  v.set(kEnd, v.argumentsPassed ? c.intOr(kEnd, 0) : 0);
}

// The commission to edit, as "commission": with action 1 the list's entry at "index" (a new
// one when the list is empty), otherwise a new one with an empty referring employee.
void rechargeReferCommission(const RouteContext& c, RouteValues& v) {
  const auto list = v.args<QList<CommissionEntity>>();
  CommissionEntity commission;
  if (v.integer(QStringLiteral("action")) == 1) {
    if (!list.isEmpty()) {
      const qint64 index = v.integer(QStringLiteral("index"));
      if (index < 0 || index >= list.size())
        throw RouteError(
            QStringLiteral("%1: \"index\" %2 is outside the %3 commissions").arg(c.path).arg(index).arg(list.size()));
      commission = list.at(index);
    }
  } else {
    commission.refer = EmployeeItemEntity{};
  }
  v.set(QStringLiteral("commission"), QVariant::fromValue(commission));
}

// The stores' log (no member) is the tile's, with its right; a member's page opens it for
// that member.
void customerLogRight(const RouteContext& c, RouteValues& v) {
  static const RouteAdjust tile = onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::el_vl); });
  if (!v.flag(QStringLiteral("all"))) tile(c, v);
}

}  // namespace

void registerDataSearchRoutes(RouteTable& t) {
  t.add("/balanceManage", "BalanceManagePage");
  // Business money, export and import, help, the account and the goods-sale counter.
  t.add("/businessSearch", "BusinessSearchPage");
  // The take moves the staff's money: the boss's alone, as the search that leads to it.
  t.add("/businessSearchExtract", "BusinessSearchEditPage", {}, objectArgs<EmployeeItemEntity>(),
        onlyWhen([] { return GlobalInfo::role == RoleEnum::BOSS; }));
  t.add("/workDetailOrder", "WorkOrderPage");
  t.add("/QuickConsume", "QuickConsumePage");
  t.add("/ConsumeRecord", "ConsumeRecordPage", {intKey("customerId")}, textArgs());  // the extra criteria
  t.add("/SupplyExpense", "ExpenseStorePage");
  t.add("/ServiceRecord", "ServiceRecordPage");
  t.add("/RechargeCreateCard", "RechargeCreatePage");
  t.add("/CashierMain", "CashierMainPage");
  t.add("/SupplyConsumeRecord", "SupplyConsumeRecordPage");
  t.add("/EmployeeService", "EmployeeServiceRecordPage", {}, namedList("AuditEmployeeEntity"), employeeServicePeriod);
  t.add("/ReservationLog", "ReservationLogPage");
  t.add("/CustomerRecharge", "CustomerRechargePage", {boolKey("isRenew")});
  t.add("/SalaryLoanRecord", "SalaryLoanRecordPage", {}, {}, needsRight(AllAuth::wppm));
  t.add("/CreatCardRecord", "CreateCardRecordPage");
  t.add("/ExchangeCashier", "CashierExchangeRecordPage");
  t.add("/RecommentBvSale", "BvSaleRecordPage", {intKey("employeeId")}, objectArgs<DateEntity>());
  t.add("/StoreAction", "StoreActionLogPage");
  t.add("/ChangeCard", "ExchangeCardPage", {}, {}, needsRight(AllAuth::el_tc));
  t.add("/ConsumeDetail", "ConsumeDetailPage");
  t.add("/finishedServices", "FinishedWorkOrderPage");
  t.add("/CustomerLog", "CustomerLogPage1", {boolKey("all"), intKey("type"), intKey("customerid")}, textArgs(),
        customerLogRight);
  t.add("/CustomerLogDetail", "CustomerLogLookPage", {}, objectArgs<SecureLogEntity>());
  t.add("/JumpConsume", "JumpShopConsumePage", {fixedValue("type", 0)}, {}, partnerBillsRoute(AllAuth::e_fs));
  t.add("/OtherJumpConsume", "JumpShopConsumePage", {fixedValue("type", 1)}, {}, partnerBillsRoute(AllAuth::e_fm));
  t.add("/SalaryLoanDetail", "SalaryLoanEditPage", {fixedValue("action", 1)}, objectArgs<LoanEntity>());
  t.add("/CustomerRechargeEdit", "CustomerRechargeEditPage", {intKey("action"), intKey("model"), intKey("renew")},
        requiredObject<SecureLogEntity>());
  t.add("/WxhRecharge", "WXHRechargePage", {fixedValue("kind", QStringLiteral("Activity"))});
  t.add("/WxhConsume", "WXHRechargePage", {fixedValue("kind", QStringLiteral("Order"))});
  t.add("/OnceCardLog", "OnceCardLogPage");
  t.add("/CashierType", "CashierTypePage", {}, objectArgs<ObjectItemEntity>());
  // Values: "action", "index", "secureId", then "commission"; the arguments are the list.
  t.add("/AddRechargeRefer", "AddRechargeReferPage", {requiredInt("action"), intKey("index"), intKey("secureId")},
        listArgs<CommissionEntity>(), rechargeReferCommission);
  t.add("/RechargeRefer", "RechargeCommisionPage", {requiredText("secureId")});
  // The page takes the row's employeeId as decimal text.
  t.add("/EmployeeWorkSumary", "WorkSummaryPage", {requiredText("start"), requiredText("end")},
        namedObject("AuditEmployeeEntity", RouteArgs::Rule::required));
  t.add("/EmployeeConsumeRecord", "EmployeeConsumeRecordPage",
        {requiredText("start"), requiredText("end"), requiredText("employeeid")});
  t.add("/EmployeeConsumeDetail", "EmployeeServiceDetailPage", {requiredText("criteria")});
  t.add("/EditSupplyConsume", "SupplyConsumeEditPage", {intKey("action")}, objectArgs<SupplyEntity>());
  t.add("/EditRechargeDetail", "RechargeCreateCardEditPage", {requiredText("referId"), fixedValue("action", 2)},
        objectArgs<CommissionEntity>());
  t.add("/BalanceEdit1", "BalanceEditPage1", {requiredInt("action"), boolKey("isFromRecord")},
        objectArgs<BalanceEntity>());
  t.add("/AddMinus", "AddMinusPage");
  t.add("/AddMinusEdit", "AddMinusLogItemsEditPage", {requiredInt("action")}, objectArgs<AddMinusItemEntity>());
  t.add("/BalanceSummary", "BalanceRecordPage", {}, {}, needsRight(AllAuth::el_bl));
  t.add("/SellCommision", "SellCommisionPage");
  t.add("/TranslateMoney", "TranslateMoneyPage");
  t.add("/SellCommisionDetail", "SupplySellCommissionDetailPage", {intKey("employeeid")}, objectArgs<DateEntity>());
  // The page takes the row's employeeId.
  t.add("/RechargeDetail", "RechargeCreateDetailPage", {intKey("start"), intKey("end")},
        objectArgs<AuditRecommendCardEmployeeEntity>());
  t.add("/BalanceQuery", "BalanceQueryPage", {}, objectArgs<BalanceSummaryEntity>());
  t.add("/SupplyExpenseDetail", "ExpenseStoreDetailPage", {fixedValue("action", 2)}, objectArgs<SupplyExpenseEntity>());
  t.add("/WorkRecord", "WorkPage", {}, objectArgs<ServiceRecordEntity>());
}

}  // namespace tallora
