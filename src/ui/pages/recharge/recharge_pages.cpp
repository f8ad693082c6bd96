// The recharge pages' factories.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/recharge/card_deduct_edit_page.h"
#include "ui/pages/recharge/customer_charge_add_page.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/pages/recharge/recharge_activity_copy_page.h"
#include "ui/pages/recharge/recharge_activity_edit_page.h"
#include "ui/pages/recharge/recharge_activity_main_page.h"
#include "ui/pages/recharge/recharge_activity_service_pages.h"

namespace tallora {

// Each factory returns a new page without passing it a parent, so the caller has to take
// ownership. The value names read here must be spelled as in the matching keys() of
// recharge_routes.h: they are plain strings, and the compiler does not notice a mismatch.
void registerRechargePages(PageFactories& f) {
  f.add(QStringLiteral("CardDeductEditPage"), [](const RouteValues&) -> QWidget* { return new CardDeductEditPage(); });
  f.add(QStringLiteral("CustomerChargeAddPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerChargeAddPage(v.integer(QStringLiteral("customerId")), v.integer(QStringLiteral("tag")));
  });
  f.add(QStringLiteral("RechargeActivityCopyPage"),
        [](const RouteValues&) -> QWidget* { return new RechargeActivityCopyPage(); });
  // Only the action travels as a named value; the activity comes as the route's object argument.
  f.add(QStringLiteral("RechargeActivityEditPage"), [](const RouteValues& v) -> QWidget* {
    ChargeActivityEntity a = v.args<ChargeActivityEntity>();
    return new RechargeActivityEditPage(int(v.integer(QStringLiteral("action"))), a);
  });
  f.add(QStringLiteral("RechargeActivityMainPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeActivityMainPage(v.flag(QStringLiteral("sort")));
  });
  // This page and the editor below take the same struct, which carries the whole list, the
  // onceCard switch and the line to edit. Only this one is also given an action.
  f.add(QStringLiteral("RechargeActivityServiceMainPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeActivityServiceMainPage(int(v.integer(QStringLiteral("action"))),
                                               v.args<ChargeActivityServiceArguments>());
  });
  f.add(QStringLiteral("RechargeActivityServiceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new RechargeActivityServiceEditPage(v.args<ChargeActivityServiceArguments>());
  });
  f.add(QStringLiteral("CustomerCreateAndChargePage"),
        [](const RouteValues&) -> QWidget* { return new CustomerCreateAndChargePage(); });
}

}  // namespace tallora
