// The data searches: the route table.

#include "ui/pages/areas.h"

#include "core/global/global_info.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/data_search/balance_record_pages.h"
#include "ui/pages/data_search/business_search_pages.h"
#include "ui/pages/data_search/card_log_pages.h"
#include "ui/pages/data_search/cashier_record_pages.h"
#include "ui/pages/data_search/consume_record_pages.h"
#include "ui/pages/data_search/customer_log_pages.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/data_search/employee_service_pages.h"
#include "ui/pages/data_search/goods_sale_pages.h"
#include "ui/pages/data_search/jump_consume_page.h"
#include "ui/pages/data_search/member_money_pages.h"
#include "ui/pages/data_search/payroll_record_searches.h"
#include "ui/pages/data_search/recharge_commission_pages.h"
#include "ui/pages/data_search/recharge_edit_page.h"
#include "ui/pages/data_search/recharge_record_pages.h"
#include "ui/pages/data_search/sale_commission_pages.h"
#include "ui/pages/data_search/service_record_pages.h"
#include "ui/pages/data_search/stock_in_pages.h"
#include "ui/pages/data_search/store_log_pages.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/pages/payroll/payroll_routes.h"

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
  addRoute<BalanceManageRoute>(t);
  // Business money, export and import, help, the account and the goods-sale counter.
  addRoute<BusinessSearchRoute>(t);
  // The take moves the staff's money: the boss's alone, as the search that leads to it.
  addRoute<BusinessSearchExtractRoute>(t, onlyWhen([] { return GlobalInfo::role == RoleEnum::BOSS; }));
  addRoute<WorkDetailOrderRoute>(t);
  addRoute<QuickConsumeRoute>(t);
  addRoute<ConsumeRecordRoute>(t);
  addRoute<SupplyExpenseRoute>(t);
  addRoute<ServiceRecordRoute>(t);
  addRoute<RechargeCreateCardRoute>(t);
  addRoute<CashierMainRoute>(t);
  addRoute<SupplyConsumeRecordRoute>(t);
  addRoute<EmployeeServiceRoute>(t, employeeServicePeriod);
  addRoute<ReservationLogRoute>(t);
  addRoute<CustomerRechargeRoute>(t);
  addRoute<SalaryLoanRecordRoute>(t, needsRight(AllAuth::wppm));
  addRoute<CreatCardRecordRoute>(t);
  addRoute<ExchangeCashierRoute>(t);
  addRoute<RecommentBvSaleRoute>(t);
  addRoute<StoreActionRoute>(t);
  addRoute<ChangeCardRoute>(t, needsRight(AllAuth::el_tc));
  addRoute<ConsumeDetailRoute>(t);
  addRoute<FinishedServicesRoute>(t);
  addRoute<CustomerLogRoute>(t, customerLogRight);
  addRoute<CustomerLogDetailRoute>(t);
  addRoute<JumpConsumeRoute>(t, partnerBillsRoute(AllAuth::e_fs));
  addRoute<OtherJumpConsumeRoute>(t, partnerBillsRoute(AllAuth::e_fm));
  addRoute<SalaryLoanDetailRoute>(t);
  addRoute<CustomerRechargeEditRoute>(t);
  addRoute<WxhRechargeRoute>(t);
  addRoute<WxhConsumeRoute>(t);
  addRoute<OnceCardLogRoute>(t);
  addRoute<CashierTypeRoute>(t);
  addRoute<AddRechargeReferRoute>(t, rechargeReferCommission);
  addRoute<RechargeReferRoute>(t);
  addRoute<EmployeeWorkSumaryRoute>(t);
  addRoute<EmployeeConsumeRecordRoute>(t);
  addRoute<EmployeeConsumeDetailRoute>(t);
  addRoute<EditSupplyConsumeRoute>(t);
  addRoute<EditRechargeDetailRoute>(t);
  addRoute<BalanceEntryRoute>(t);
  addRoute<AddMinusRoute>(t);
  addRoute<AddMinusEditRoute>(t);
  addRoute<BalanceSummaryRoute>(t, needsRight(AllAuth::el_bl));
  addRoute<SellCommissionRoute>(t);
  addRoute<TranslateMoneyRoute>(t);
  addRoute<SellCommissionDetailRoute>(t);
  addRoute<RechargeDetailRoute>(t);
  addRoute<BalanceQueryRoute>(t);
  addRoute<SupplyExpenseDetailRoute>(t);
  addRoute<WorkRecordRoute>(t);
}

}  // namespace tallora
