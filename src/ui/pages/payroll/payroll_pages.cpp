#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/pages/payroll/duty_page.h"
#include "ui/pages/payroll/loan_pages.h"

namespace tallora {

namespace {

int actionOf(const RouteValues& v) { return static_cast<int>(v.integer(QStringLiteral("action"))); }

}  // namespace

// The front desk's till, the income and expense items and entries, the salary advances.
void registerPayrollPages(PageFactories& f) {
  f.add(QStringLiteral("DutyMainPage"), [](const RouteValues&) -> QWidget* { return new DutyMainPage(); });
  f.add(QStringLiteral("BalanceMainPage"),
        [](const RouteValues& v) -> QWidget* { return new BalanceMainPage(v.flag(QStringLiteral("checkItem"))); });
  f.add(QStringLiteral("BalanceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new BalanceEditPage(actionOf(v), v.args<BalanceItemEntity>());
  });
  f.add(QStringLiteral("BalanceItemAddPage"), [](const RouteValues& v) -> QWidget* {
    // The route carries an item; the page books an entry on it.
    const BalanceItemEntity item = v.args<BalanceItemEntity>();
    BalanceEntity entry;
    entry.id = item.id;
    entry.name = item.name;
    entry.item = item.item;
    return new BalanceEntryEditPage(BalanceEntryRoute::itemAdd(), actionOf(v), entry);
  });
  f.add(QStringLiteral("LoanMainPage"), [](const RouteValues&) -> QWidget* { return new LoanMainPage(); });
  f.add(QStringLiteral("LoanEditPage"),
        [](const RouteValues& v) -> QWidget* { return new LoanEditPage(actionOf(v), v.args<LoanEntity>()); });
}

}  // namespace tallora
