// The factories of the payroll pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/payroll/balance_pages.h"
#include "ui/pages/payroll/duty_page.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/pages/payroll/payroll_main_page.h"
#include "ui/pages/payroll/payroll_record_edit_page.h"
#include "ui/pages/payroll/payroll_record_pages.h"

namespace tallora {

namespace {

// Reads the route's "action" as the int that the edit pages take for their mode. The value is
// handed on as it came, so a route must carry a number the page knows.
int actionOf(const RouteValues& v) { return static_cast<int>(v.integer(QStringLiteral("action"))); }

}  // namespace

// The front desk's till, the income and expense items and entries, the salary advances, and
// the payroll with its payments.
void registerPayrollPages(PageFactories& f) {
  // The factories capture nothing and read the route's values when called, so each call builds a
  // fresh page from that route alone.
  f.add(QStringLiteral("DutyMainPage"), [](const RouteValues&) -> QWidget* { return new DutyMainPage(); });
  f.add(QStringLiteral("BalanceMainPage"),
        [](const RouteValues& v) -> QWidget* { return new BalanceMainPage(v.flag(QStringLiteral("checkItem"))); });
  f.add(QStringLiteral("BalanceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new BalanceEditPage(actionOf(v), v.args<BalanceItemEntity>());
  });
  f.add(QStringLiteral("BalanceItemAddPage"), [](const RouteValues& v) -> QWidget* {
    // The route carries an item; the page books an entry on it.
    const BalanceItemEntity item = v.args<BalanceItemEntity>();
    // Only id, name and item are carried over; the other fields of the entry keep their defaults.
    // Anything else the form should start with has to be copied here.
    BalanceEntity entry;
    entry.id = item.id;
    entry.name = item.name;
    entry.item = item.item;
    return new BalanceEntryEditPage(BalanceEntryRoute::itemAdd(), actionOf(v), entry);
  });
  // The same form as for BalanceItemAddPage, but here the route already carries a whole entry, so
  // nothing is copied field by field. The ledgerEntry kind tells the form which of the two uses it
  // serves.
  f.add(QStringLiteral("BalanceEditPage1"), [](const RouteValues& v) -> QWidget* {
    return new BalanceEntryEditPage(BalanceEntryRoute::ledgerEntry(), actionOf(v), v.args<BalanceEntity>(),
                                    v.flag(QStringLiteral("isFromRecord")));
  });
  f.add(QStringLiteral("BalanceManagePage"), [](const RouteValues&) -> QWidget* { return new BalanceManagePage(); });
  f.add(QStringLiteral("LoanMainPage"), [](const RouteValues&) -> QWidget* { return new LoanMainPage(); });
  // Here the route chooses the mode. SalaryLoanEditPage builds the same class with the mode fixed
  // at 2, so an "action" in that route has no effect.
  f.add(QStringLiteral("LoanEditPage"),
        [](const RouteValues& v) -> QWidget* { return new LoanEditPage(actionOf(v), v.args<LoanEntity>()); });
  // The data search's advance detail: the same form, read only.
  f.add(QStringLiteral("SalaryLoanEditPage"),
        [](const RouteValues& v) -> QWidget* { return new LoanEditPage(2, v.args<LoanEntity>(), true); });
  f.add(QStringLiteral("PayRollMainPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollMainPage(v.integer(QStringLiteral("month")), v.args<QList<AuditEmployeeEntity>>());
  });
  // The type named in args has to match what the route was opened with: one row here, a
  // PayRollItemData for the records page.
  f.add(QStringLiteral("PayRollLookPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollLookPage(v.flag(QStringLiteral("total")), v.integer(QStringLiteral("month")),
                               v.integer(QStringLiteral("index")), v.args<AuditEmployeeEntity>());
  });
  f.add(QStringLiteral("PayRollRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollRecordPage(v.integer(QStringLiteral("month")), v.integer(QStringLiteral("type")),
                                 v.args<PayRollItemData>());
  });
  f.add(QStringLiteral("PayRollRecordEditPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollRecordEditPage(actionOf(v), v.args<PayRollRecordEditData>());
  });
}

}  // namespace tallora
