// The factories of the data searches.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/data_search/card_log_pages.h"
#include "ui/pages/data_search/consume_record_pages.h"
#include "ui/pages/data_search/goods_sale_pages.h"
#include "ui/pages/data_search/jump_consume_page.h"
#include "ui/pages/data_search/recharge_record_pages.h"
#include "ui/pages/data_search/sale_commission_pages.h"
#include "ui/pages/data_search/stock_in_pages.h"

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
  f.add(QStringLiteral("ConsumeDetailPage"), [](const RouteValues&) -> QWidget* { return new ConsumeDetailPage(); });
  f.add(QStringLiteral("EmployeeConsumeRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeConsumeRecordPage(v.text(QStringLiteral("start")), v.text(QStringLiteral("end")),
                                         v.text(QStringLiteral("employeeid")));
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
  f.add(QStringLiteral("BvSaleRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new BvSaleRecordPage(v.integer(QStringLiteral("employeeId")), v.args<DateEntity>());
  });
}

}  // namespace tallora
