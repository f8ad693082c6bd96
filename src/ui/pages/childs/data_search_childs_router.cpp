#include "ui/pages/childs/data_search_childs_router.h"

namespace tallora {

void DateSearchChildsRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/QuickConsume"), p);  // QuickConsumePage
  router.define(QStringLiteral("/ConsumeRecord"), p);  // ConsumeRecordPage
  router.define(QStringLiteral("/SupplyExpense"), p);  // ExpenseStorePage
  router.define(QStringLiteral("/ServiceRecord"), p);  // ServiceRecordPage
  router.define(QStringLiteral("/RechargeCreateCard"), p);  // RechargeCreatePage
  router.define(QStringLiteral("/CashierMain"), p);  // CashierMainPage
  router.define(QStringLiteral("/SupplyConsumeRecord"), p);  // SupplyConsumeRecordPage
  router.define(QStringLiteral("/EmployeeService"), p);  // EmployeeServiceRecordPage
  router.define(QStringLiteral("/ReservationLog"), p);  // ReservationLogPage
  router.define(QStringLiteral("/CustomerRecharge"), p);  // CustomerRechargePage
  router.define(QStringLiteral("/SalaryLoanRecord"), p);  // SalaryLoanRecordPage
  router.define(QStringLiteral("/CreatCardRecord"), p);  // CreateCardRecordPage
  router.define(QStringLiteral("/ExchangeCashier"), p);  // CashierExchangeRecordPage
  router.define(QStringLiteral("/RecommentBvSale"), p);  // BvSaleRecordPage
  router.define(QStringLiteral("/StoreAction"), p);  // StoreActionLogPage
  router.define(QStringLiteral("/ChangeCard"), p);  // ExchangeCardPage
  router.define(QStringLiteral("/ConsumeDetail"), p);  // ConsumeDetailPage
  router.define(QStringLiteral("/finishedServices"), p);  // FinishedWorkOrderPage
  router.define(QStringLiteral("/CustomerLog"), p);  // CustomerLogPage1
  router.define(QStringLiteral("/CustomerLogDetail"), p);  // CustomerLogLookPage
  router.define(QStringLiteral("/JumpConsume"), p);  // JumpShopConsumePage
  router.define(QStringLiteral("/OtherJumpConsume"), p);  // JumpShopConsumePage
  router.define(QStringLiteral("/SalaryLoanDetail"), p);  // SalaryLoanEditPage
  router.define(QStringLiteral("/CustomerRechargeEdit"), p);  // CustomerRechargeEditPage
  router.define(QStringLiteral("/WxhRecharge"), p);  // WXHRechargePage
  router.define(QStringLiteral("/WxhConsume"), p);  // WXHRechargePage
  router.define(QStringLiteral("/OnceCardLog"), p);  // OnceCardLogPage
  router.define(QStringLiteral("/CashierType"), p);  // CashierTypePage
  router.define(QStringLiteral("/AddRechargeRefer"), p);  // AddRechargeReferPage
  router.define(QStringLiteral("/RechargeRefer"), p);  // RechargeCommisionPage
  router.define(QStringLiteral("/EmployeeWorkSumary"), p);  // WorkSummaryPage
  router.define(QStringLiteral("/EmployeeConsumeRecord"), p);  // EmployeeConsumeRecordPage
  router.define(QStringLiteral("/EmployeeConsumeDetail"), p);  // EmployeeServiceDetailPage
  router.define(QStringLiteral("/EditSupplyConsume"), p);  // SupplyConsumeEditPage
  router.define(QStringLiteral("/EditRechargeDetail"), p);  // RechargeCreateCardEditPage
  router.define(QStringLiteral("/BalanceEdit1"), p);  // BalanceEditPage1
  router.define(QStringLiteral("/AddMinus"), p);  // AddMinusPage
  router.define(QStringLiteral("/AddMinusEdit"), p);  // AddMinusLogItemsEditPage
  router.define(QStringLiteral("/BalanceSummary"), p);  // BalanceRecordPage
  router.define(QStringLiteral("/SellCommision"), p);  // SellCommisionPage
  router.define(QStringLiteral("/TranslateMoney"), p);  // TranslateMoneyPage
  router.define(QStringLiteral("/SellCommisionDetail"), p);  // SupplySellCommissionDetailPage
  router.define(QStringLiteral("/RechargeDetail"), p);  // RechargeCreateDetailPage
  router.define(QStringLiteral("/BalanceQuery"), p);  // BalanceQueryPage
  router.define(QStringLiteral("/SupplyExpenseDetail"), p);  // ExpenseStoreDetailPage
  router.define(QStringLiteral("/WorkRecord"), p);  // WorkPage
}

}  // namespace tallora
