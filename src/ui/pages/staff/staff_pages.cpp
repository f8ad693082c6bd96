// The staff pages' factories.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/staff/add_position_edit_page.h"
#include "ui/pages/staff/application_main_page.h"
#include "ui/pages/staff/employee_pages.h"
#include "ui/pages/staff/turn_queue_pages.h"
#include "ui/pages/staff/auth_manage_page.h"
#include "ui/pages/staff/boss_accounts_pages.h"
#include "ui/pages/staff/employee_title_main_page.h"
#include "ui/pages/staff/ladder_pages.h"
#include "ui/pages/staff/service_commission_pages.h"
#include "ui/pages/staff/whole_store_deduct_pages.h"

namespace tallora {

// Adds one factory per staff page, keyed by the page's class name (EmployeeMainPage without its
// namespace). Values are looked up by string, so a key spelled differently here and in the route's
// keys() in staff_routes.h still compiles; rename both together. No factory passes a parent
// widget, so the caller has to take over the page it gets.
void registerStaffPages(PageFactories& f) {
  // Fetches the working rules for the commission pages. workingRulesArgs supplies a shared pointer
  // to a DeductEntity, so a page edits the same object the title editor holds instead of a copy.
  // The factories capture this lambda by value, since a reference to this local would dangle once
  // the function returns.
  const auto rulesOf = [](const RouteValues& v) { return v.args<DeductRules>(); };
  f.add(QStringLiteral("EmployeeTitleMainPage"),
        [](const RouteValues&) -> QWidget* { return new EmployeeTitleMainPage(); });
  f.add(QStringLiteral("AddPositionEditPage"), [](const RouteValues& v) -> QWidget* {
    return new AddPositionEditPage(int(v.integer(QStringLiteral("action"))), v.args<TitleEntity>());
  });
  // The action here is not the usual 0, 1, 2 mode: 2 adds a step and the map holds the steps so
  // far, while 1 changes or deletes one step and the map is its "key" and "value".
  f.add(QStringLiteral("AddLadderPage"), [](const RouteValues& v) -> QWidget* {
    return new AddLadderPage(int(v.integer(QStringLiteral("action"))), v.text(QStringLiteral("per")),
                             v.flag(QStringLiteral("isPointsLadder")), v.args<QVariantMap>());
  });
  f.add(QStringLiteral("AllServiceLadderDeductEditPage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new AllServiceLadderDeductEditPage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
  // This constructor takes `per` before the action, unlike the other rules editors. It stays text:
  // "1" for one service's ladder, "0" for the single all-clocks ladder.
  f.add(QStringLiteral("LadderDeductPerServiceEditPage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new LadderDeductPerServiceEditPage(v.text(QStringLiteral("per")), int(v.integer(QStringLiteral("action"))),
                                              rulesOf(v));
  });
  f.add(QStringLiteral("FixPerHourDeductEditPage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new FixPerHourDeductEditPage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
  f.add(QStringLiteral("RatioDeductServiceEditPage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new RatioDeductServiceEditPage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
  // Action and type are both ints, so swapping them would compile unnoticed. The route demands the
  // rules object here, with no fresh set as a fallback.
  f.add(QStringLiteral("ServicePage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new ServicePage(int(v.integer(QStringLiteral("action"))), int(v.integer(QStringLiteral("type"))),
                           rulesOf(v));
  });
  f.add(QStringLiteral("FixedDeductPerServicePage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new FixedDeductPerServicePage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
  f.add(QStringLiteral("RatioDeductPerServicePage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new RatioDeductPerServicePage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
  // The route also sends a fixed action of 2, which this factory leaves unread.
  f.add(QStringLiteral("AuthManageMainPage"), [](const RouteValues&) -> QWidget* { return new AuthManageMainPage(); });
  f.add(QStringLiteral("AccountantManage"), [](const RouteValues&) -> QWidget* { return new AccountantManage(); });
  f.add(QStringLiteral("ShopleaderManage"), [](const RouteValues&) -> QWidget* { return new ShopleaderManage(); });
  f.add(QStringLiteral("AccountantManageEditPage"), [](const RouteValues& v) -> QWidget* {
    return new AccountantManageEditPage(int(v.integer(QStringLiteral("action"))), v.args<EmployeeItemEntity>());
  });
  f.add(QStringLiteral("ShopLeaderEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ShopLeaderEditPage(int(v.integer(QStringLiteral("action"))), v.args<EmployeeItemEntity>());
  });
  // The `select` flag also decides access: employeeListRight skips the employee manager's right
  // when it is set. The store id is passed without the int cast because ids are qint64, and its
  // key is all lower case.
  f.add(QStringLiteral("EmployeeMainPage"), [](const RouteValues& v) -> QWidget* {
    return new staff::EmployeeMainPage(v.flag(QStringLiteral("select")), v.integer(QStringLiteral("targetstoreid")));
  });
  f.add(QStringLiteral("EmployeeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeEditPage(int(v.integer(QStringLiteral("action"))), v.args<EmployeeItemEntity>());
  });
  f.add(QStringLiteral("EmployeeBindServicePage"),
        [](const RouteValues& v) -> QWidget* { return new EmployeeBindServicePage(v.args<EmployeeItemEntity>()); });
  f.add(QStringLiteral("EmployeeSortPage"), [](const RouteValues&) -> QWidget* { return new EmployeeSortPage(); });
  f.add(QStringLiteral("EmployeeCrossAddPage"), [](const RouteValues&) -> QWidget* { return new EmployeeCrossAddPage(); });
  f.add(QStringLiteral("EmployeeApplicationMainPage"),
        [](const RouteValues&) -> QWidget* { return new EmployeeApplicationMainPage(); });
  f.add(QStringLiteral("TurnQueueEditPage"), [](const RouteValues&) -> QWidget* { return new TurnQueueEditPage(); });
  f.add(QStringLiteral("TurnRefEmployeeSortPage"), [](const RouteValues&) -> QWidget* { return new TurnRefEmployeeSortPage(); });
  // The object is the list of employee ids to leave out of the picker; its element type must stay
  // qint64, as the route's listArgs declares it.
  f.add(QStringLiteral("TurnRefEmployeeAddMainPage"), [](const RouteValues& v) -> QWidget* {
    return new TurnRefEmployeeAddMainPage(v.args<QList<qint64>>());
  });
  f.add(QStringLiteral("RatioPairDeductEditPage"), [rulesOf](const RouteValues& v) -> QWidget* {
    return new RatioPairDeductEditPage(int(v.integer(QStringLiteral("action"))), rulesOf(v));
  });
}

}  // namespace tallora
