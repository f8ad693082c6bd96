// The factories of the payroll pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/payroll/payroll_main_page.h"
#include "ui/pages/payroll/payroll_record_edit_page.h"
#include "ui/pages/payroll/payroll_record_pages.h"

namespace tallora {

void registerPayrollPages(PageFactories& f) {
  f.add(QStringLiteral("PayRollMainPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollMainPage(v.integer(QStringLiteral("month")), v.args<QList<AuditEmployeeEntity>>());
  });
  f.add(QStringLiteral("PayRollLookPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollLookPage(v.flag(QStringLiteral("total")), v.integer(QStringLiteral("month")),
                               v.integer(QStringLiteral("index")), v.args<AuditEmployeeEntity>());
  });
  f.add(QStringLiteral("PayRollRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollRecordPage(v.integer(QStringLiteral("month")), v.integer(QStringLiteral("type")),
                                 v.args<PayRollItemData>());
  });
  f.add(QStringLiteral("PayRollRecordEditPage"), [](const RouteValues& v) -> QWidget* {
    return new PayRollRecordEditPage(static_cast<int>(v.integer(QStringLiteral("action"))),
                                     v.args<PayRollRecordEditData>());
  });
}

}  // namespace tallora
