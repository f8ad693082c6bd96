// The checkout pages' factories.

#include "core/global/global_info.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/checkout/consume_add_goods_page.h"
#include "ui/pages/checkout/consume_add_service_page.h"
#include "ui/pages/checkout/consume_edit_page.h"
#include "ui/pages/checkout/consume_once_card_edit_page.h"
#include "ui/pages/checkout/temp_consume_add_page.h"
#include "ui/pages/checkout/temp_consume_edit_page.h"

namespace tallora {

namespace {

// The mode codes are narrowed to int, while the ids and orderTime are passed on as integer()
// returns them.
ConsumeEditArgs consumeEditArgs(const RouteValues& v) {
  ConsumeEditArgs a;
  a.action = int(v.integer(QStringLiteral("action")));
  a.type = int(v.integer(QStringLiteral("type")));
  a.model = int(v.integer(QStringLiteral("model")));
  // A boss checkout is the signed-in boss's only.
  a.boss = v.flag(QStringLiteral("boss")) && GlobalInfo::role == RoleEnum::BOSS;
  a.hideDelete = v.flag(QStringLiteral("hideDelete"));
  a.noPassword = v.flag(QStringLiteral("noPassword"));
  a.fromCustomerManager = v.flag(QStringLiteral("fromCustomerManager"));
  a.orderId = v.integer(QStringLiteral("orderId"));
  a.orderItemId = v.integer(QStringLiteral("orderItemId"));
  a.orderTime = v.integer(QStringLiteral("orderTime"));
  a.reservationId = v.integer(QStringLiteral("reservationId"));
  return a;
}

OnceCardEditArgs onceCardEditArgs(const RouteValues& v) {
  OnceCardEditArgs a;
  a.action = int(v.integer(QStringLiteral("action")));
  a.model = int(v.integer(QStringLiteral("model")));
  // A boss checkout is the signed-in boss's only.
  a.boss = v.flag(QStringLiteral("boss")) && GlobalInfo::role == RoleEnum::BOSS;
  // Together with a reservationId, pay fixes the member and skips the password dialog in
  // ConsumeOnceCardState. On its own it still selects the wording of prepaymentText().
  a.pay = v.flag(QStringLiteral("pay"));
  a.fromCustomerManager = v.flag(QStringLiteral("fromCustomerManager"));
  // An orderId or reservationId above zero makes open() treat the bill as new, even if the bill
  // passed along has an id.
  a.orderId = v.integer(QStringLiteral("orderId"));
  a.orderItemId = v.integer(QStringLiteral("orderItemId"));
  a.reservationId = v.integer(QStringLiteral("reservationId"));
  return a;
}

}  // namespace

// Ties page names to functions that build the page when called. The names are plain strings, so a
// renamed one has to change wherever it is looked up. The lambdas capture nothing and can outlive
// this call. Each returns a new widget without passing a parent, so the caller has to take
// ownership of it.
void registerCheckoutPages(PageFactories& f) {
  f.add(QStringLiteral("ConsumeAddGoodsPage"), [](const RouteValues& v) -> QWidget* {
    return new ConsumeAddGoodsPage(int(v.integer(QStringLiteral("action"))), v.args<SupplyDetailEntity>());
  });
  f.add(QStringLiteral("ConsumeAddServicePage"), [](const RouteValues& v) -> QWidget* {
    ServiceLineArgs a;
    a.action = int(v.integer(QStringLiteral("action")));
    // An absent flag has to be told apart from false here: a route without "deletable" gives true,
    // and an explicit false stays false.
    a.deletable = v.optionalFlag(QStringLiteral("deletable")).value_or(true);
    a.editType = int(v.integer(QStringLiteral("editType")));
    a.onceCard = v.flag(QStringLiteral("onceCard"));
    return new ConsumeAddServicePage(a, v.args<AddServiceBindData>());
  });
  f.add(QStringLiteral("ConsumeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ConsumeEditPage(consumeEditArgs(v), v.args<ConsumeEntity>());
  });
  f.add(QStringLiteral("ConsumeOnceCardEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ConsumeOnceCardEditPage(onceCardEditArgs(v), v.args<ConsumeEntity>());
  });
  // Route values are ignored, so this page opens the same way whatever the route carries.
  f.add(QStringLiteral("TempConsumeAddPage"), [](const RouteValues&) -> QWidget* { return new TempConsumeAddPage(); });
  f.add(QStringLiteral("TempConsumeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new TempConsumeEditPage(int(v.integer(QStringLiteral("action"))), v.args<ConsumeEntity>());
  });
}

}  // namespace tallora
