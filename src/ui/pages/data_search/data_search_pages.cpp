// The factories of the data searches.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/data_search/balance_record_pages.h"
#include "ui/pages/data_search/business_search_pages.h"
#include "ui/pages/data_search/card_log_pages.h"
#include "ui/pages/data_search/cashier_record_pages.h"
#include "ui/pages/data_search/consume_record_pages.h"
#include "ui/pages/data_search/customer_log_pages.h"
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

namespace tallora {

void registerDataSearchPages(PageFactories& f) {
  f.add(QStringLiteral("ConsumeRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new ConsumeRecordPage(v.integer(QStringLiteral("customerId")), v.args<QString>());
  });
  f.add(QStringLiteral("QuickConsumePage"), [](const RouteValues&) -> QWidget* { return new QuickConsumePage(); });
  f.add(QStringLiteral("CreateCardRecordPage"), [](const RouteValues&) -> QWidget* { return new CreateCardRecordPage(); });
  f.add(QStringLiteral("ExchangeCardPage"), [](const RouteValues&) -> QWidget* { return new ExchangeCardPage(); });
  f.add(QStringLiteral("OnceCardLogPage"), [](const RouteValues&) -> QWidget* { return new OnceCardLogPage(); });
  f.add(QStringLiteral("CustomerRechargePage"),
        [](const RouteValues& v) -> QWidget* { return new CustomerRechargePage(v.flag(QStringLiteral("isRenew"))); });
  f.add(QStringLiteral("CustomerRechargeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerRechargeEditPage(int(v.integer(QStringLiteral("model"))), int(v.integer(QStringLiteral("action"))),
                                        int(v.integer(QStringLiteral("renew"))), v.args<SecureLogEntity>());
  });
  f.add(QStringLiteral("RechargeCommisionPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeCommisionPage(v.text(QStringLiteral("secureId")));
  });
  f.add(QStringLiteral("AddRechargeReferPage"), [](const RouteValues& v) -> QWidget* {
    return new AddRechargeReferPage(int(v.integer(QStringLiteral("action"))), int(v.integer(QStringLiteral("index"))),
                                    v.integer(QStringLiteral("secureId")), v.args<QList<CommissionEntity>>(),
                                    v.value(QStringLiteral("commission")).value<CommissionEntity>());
  });
  f.add(QStringLiteral("RechargeCreatePage"), [](const RouteValues&) -> QWidget* { return new RechargeCreatePage(); });
  f.add(QStringLiteral("RechargeCreateDetailPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeCreateDetailPage(v.integer(QStringLiteral("start")), v.integer(QStringLiteral("end")),
                                        v.args<AuditRecommendCardEmployeeEntity>());
  });
  f.add(QStringLiteral("RechargeCreateCardEditPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeCreateCardEditPage(v.text(QStringLiteral("referId")), v.args<CommissionEntity>());
  });
  f.add(QStringLiteral("ConsumeDetailPage"), [](const RouteValues&) -> QWidget* { return new ConsumeDetailPage(); });
  f.add(QStringLiteral("EmployeeConsumeRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeConsumeRecordPage(v.text(QStringLiteral("start")), v.text(QStringLiteral("end")),
                                         v.text(QStringLiteral("employeeid")));
  });
  // The ledger's and the payroll's searches (their entry pages are the payroll's and the
  // catalogue's editors).
  f.add(QStringLiteral("BalanceRecordPage"), [](const RouteValues&) -> QWidget* { return new BalanceRecordPage(); });
  f.add(QStringLiteral("BalanceQueryPage"),
        [](const RouteValues& v) -> QWidget* { return new BalanceQueryPage(v.args<BalanceSummaryEntity>()); });
  f.add(QStringLiteral("SalaryLoanRecordPage"),
        [](const RouteValues& v) -> QWidget* { return new SalaryLoanRecordPage(v.flag(QStringLiteral("isEmp"))); });
  f.add(QStringLiteral("AddMinusPage"), [](const RouteValues&) -> QWidget* { return new AddMinusPage(); });
  f.add(QStringLiteral("AddMinusLogItemsEditPage"), [](const RouteValues& v) -> QWidget* {
    return new AddMinusItemsEditPage(
        AddMinusItemEditRoute{.action = static_cast<int>(v.integer(QStringLiteral("action"))),
                              .item = v.args<AddMinusItemEntity>()},
        true);
  });
  // Service and clock records, employees' work, the store's logs, the business takings.
  f.add(QStringLiteral("ServiceRecordPage"), [](const RouteValues&) -> QWidget* { return new ServiceRecordPage(); });
  f.add(QStringLiteral("WorkPage"),
        [](const RouteValues& v) -> QWidget* { return new WorkPage(v.args<ServiceRecordEntity>()); });
  f.add(QStringLiteral("WorkOrderPage"), [](const RouteValues&) -> QWidget* { return new WorkOrderPage(); });
  f.add(QStringLiteral("FinishedWorkOrderPage"), [](const RouteValues&) -> QWidget* { return new FinishedWorkOrderPage(); });
  f.add(QStringLiteral("EmployeeServiceRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeServiceRecordPage(v.integer(QStringLiteral("start")), v.integer(QStringLiteral("end")),
                                         v.args<QList<AuditEmployeeEntity>>());
  });
  f.add(QStringLiteral("WorkSummaryPage"), [](const RouteValues& v) -> QWidget* {
    return new WorkSummaryPage(v.text(QStringLiteral("start")), v.text(QStringLiteral("end")),
                               v.args<AuditEmployeeEntity>());
  });
  f.add(QStringLiteral("EmployeeServiceDetailPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeServiceDetailPage(v.text(QStringLiteral("criteria")));
  });
  f.add(QStringLiteral("StoreActionLogPage"), [](const RouteValues&) -> QWidget* { return new StoreActionLogPage(); });
  f.add(QStringLiteral("ReservationLogPage"), [](const RouteValues&) -> QWidget* { return new ReservationLogPage(); });
  f.add(QStringLiteral("BusinessSearchPage"), [](const RouteValues&) -> QWidget* { return new BusinessSearchPage(); });
  f.add(QStringLiteral("BusinessSearchEditPage"), [](const RouteValues& v) -> QWidget* {
    return new BusinessSearchEditPage(v.args<EmployeeItemEntity>());
  });
  f.add(QStringLiteral("SupplyConsumeRecordPage"), [](const RouteValues&) -> QWidget* { return new SupplyConsumeRecordPage(); });
  f.add(QStringLiteral("SupplyConsumeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new SupplyConsumeEditPage(int(v.integer(QStringLiteral("action"))), v.args<SupplyEntity>());
  });
  f.add(QStringLiteral("ExpenseStorePage"), [](const RouteValues&) -> QWidget* { return new ExpenseStorePage(); });
  f.add(QStringLiteral("ExpenseStoreDetailPage"),
        [](const RouteValues& v) -> QWidget* { return new ExpenseStoreDetailPage(v.args<SupplyExpenseEntity>()); });
  f.add(QStringLiteral("SellCommisionPage"), [](const RouteValues&) -> QWidget* { return new SellCommisionPage(); });
  f.add(QStringLiteral("SupplySellCommissionDetailPage"), [](const RouteValues& v) -> QWidget* {
    return new SupplySellCommissionDetailPage(v.integer(QStringLiteral("employeeid")), v.args<DateEntity>());
  });
  f.add(QStringLiteral("JumpShopConsumePage"),
        [](const RouteValues& v) -> QWidget* { return new JumpShopConsumePage(int(v.integer(QStringLiteral("type")))); });
  // The member logs, transfers and WeChat payments, the desk's records.
  f.add(QStringLiteral("CustomerLogPage1"), [](const RouteValues& v) -> QWidget* {
    return new CustomerLogPage1(v.flag(QStringLiteral("all")), int(v.integer(QStringLiteral("type"))),
                                v.integer(QStringLiteral("customerid")), v.args<QString>());
  });
  f.add(QStringLiteral("CustomerLogLookPage"),
        [](const RouteValues& v) -> QWidget* { return new CustomerLogLookPage(v.args<SecureLogEntity>()); });
  f.add(QStringLiteral("TranslateMoneyPage"), [](const RouteValues&) -> QWidget* { return new TranslateMoneyPage(); });
  f.add(QStringLiteral("WXHRechargePage"),
        [](const RouteValues& v) -> QWidget* { return new WXHRechargePage(v.text(QStringLiteral("kind"))); });
  f.add(QStringLiteral("CashierMainPage"), [](const RouteValues&) -> QWidget* { return new CashierMainPage(); });
  f.add(QStringLiteral("CashierTypePage"),
        [](const RouteValues& v) -> QWidget* { return new CashierTypePage(v.args<ObjectItemEntity>()); });
  f.add(QStringLiteral("CashierExchangeRecordPage"),
        [](const RouteValues&) -> QWidget* { return new CashierExchangeRecordPage(); });
  f.add(QStringLiteral("BvSaleRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new BvSaleRecordPage(v.integer(QStringLiteral("employeeId")), v.args<DateEntity>());
  });
}

}  // namespace tallora
