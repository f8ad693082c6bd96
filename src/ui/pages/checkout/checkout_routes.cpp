// Checkout: the bill, its service and goods lines, the once-card bill and quick checkout: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/consume_add_goods_page.h"
#include "ui/pages/checkout/consume_add_service_page.h"
#include "ui/pages/checkout/consume_edit_page.h"
#include "ui/pages/checkout/consume_once_card_edit_page.h"
#include "ui/pages/checkout/temp_consume_add_page.h"
#include "ui/pages/checkout/temp_consume_edit_page.h"

namespace tallora {
namespace {

// A member's bill is always checked out as type 1.
void consumeEditType(const RouteContext&, RouteValues& v) {
  if (v.args<ConsumeEntity>().customerId > 0) v.set(QStringLiteral("type"), QVariant::fromValue<qint64>(1));
}

}  // namespace

void registerCheckoutRoutes(RouteTable& t) {
  addRoute<TempConsumeEditRoute>(t);
  addRoute<TempConsumeAddRoute>(t);
  addRoute<ConsumeEditRoute>(t, consumeEditType);
  addRoute<ConsumeAddServiceRoute>(t);
  addRoute<ConsumeAddGoodsRoute>(t);
  addRoute<ConsumeOnceCardEditRoute>(t);
}

}  // namespace tallora
