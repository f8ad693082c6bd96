// The factories of the technician's own pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/employee/emp_order_edit_page.h"
#include "ui/pages/employee/emp_record_pages.h"
#include "ui/pages/employee/emp_svc_count_page.h"
#include "ui/pages/employee/emp_work_order_main_page.h"
#include "ui/pages/employee/employee_main_page.h"
#include "ui/pages/employee/queue_state_page.h"

namespace tallora {

void registerEmployeePages(PageFactories& f) {
  f.add(QStringLiteral("EmployeeRoleMainPage"), [](const RouteValues&) -> QWidget* { return new EmployeeMainPage(); });
  f.add(QStringLiteral("EmpWorkOrderMainPage"), [](const RouteValues&) -> QWidget* { return new EmpWorkOrderMainPage(); });
  f.add(QStringLiteral("EmpOrderEditPage"), [](const RouteValues& v) -> QWidget* {
    return new EmpOrderEditPage(int(v.integer(QStringLiteral("action"))), v.integer(QStringLiteral("id")),
                                v.args<WorkOrderEntity>());
  });
  f.add(QStringLiteral("EmpSvcCountPage"), [](const RouteValues& v) -> QWidget* {
    return new EmpSvcCountPage(int(v.integer(QStringLiteral("action"))));
  });
  f.add(QStringLiteral("EmplyeeSvcDeductPage"), [](const RouteValues& v) -> QWidget* {
    return new EmplyeeSvcDeductPage(v.optionalInteger(QStringLiteral("assignType")), v.args<DateEntity>());
  });
  f.add(QStringLiteral("EmpAddMinusPage"), [](const RouteValues& v) -> QWidget* {
    return new EmpAddMinusPage(v.flag(QStringLiteral("add")), v.text(QStringLiteral("title")), v.args<DateEntity>());
  });
  f.add(QStringLiteral("EmpCommisionPage"), [](const RouteValues& v) -> QWidget* {
    return new EmpCommisionPage(v.integer(QStringLiteral("type")), v.text(QStringLiteral("title")), v.args<DateEntity>());
  });
  f.add(QStringLiteral("EmpSellingDeductPage"), [](const RouteValues&) -> QWidget* { return new EmpSellingDeductPage(); });
  f.add(QStringLiteral("EmpPayRollPage"), [](const RouteValues&) -> QWidget* { return new EmpPayRollPage(); });
  f.add(QStringLiteral("EmplyeeReservePage"), [](const RouteValues&) -> QWidget* { return new EmplyeeReservePage(); });
  f.add(QStringLiteral("QueueStatePage"), [](const RouteValues&) -> QWidget* { return new QueueStatePage(); });
}

}  // namespace tallora
