// The factory of the technician's home page, which the shell's "/empMain" row names.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/employee/employee_main_page.h"

namespace tallora {

void registerEmployeePages(PageFactories& f) {
  f.add(QStringLiteral("EmployeeRoleMainPage"), [](const RouteValues&) -> QWidget* { return new EmployeeMainPage(); });
}

}  // namespace tallora
