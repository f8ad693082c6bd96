// Checkout: the bill, its service and goods lines, the once-card bill and quick checkout: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

// A member's bill is always checked out as type 1.
void consumeEditType(const RouteContext&, RouteValues& v) {
  if (v.args<ConsumeEntity>().customerId > 0) v.set(QStringLiteral("type"), QVariant::fromValue<qint64>(1));
}

}  // namespace

void registerCheckoutRoutes(RouteTable& t) {
  t.add("/TempConsumeEdit", "TempConsumeEditPage", {intKey("action")}, objectArgs<ConsumeEntity>());
  t.add("/TempConsumeAdd", "TempConsumeAddPage");
  t.add("/ConsumeEdit", "ConsumeEditPage",
        {intKey("action"), intKey("model"), intKey("orderId"), intKey("orderItemId"), intKey("orderTime"),
         intKey("reservationId"), boolKey("boss"), boolKey("fromCustomerManager"), boolKey("hideDelete"),
         boolKey("noPassword"), intKey("type")},
        objectArgs<ConsumeEntity>(), consumeEditType);
  // Without arguments the page gets a new detail line and an empty list of ids.
  t.add("/ConsumeAddService", "ConsumeAddServicePage",
        {intKey("action"), boolKey("deletable", true), intKey("editType"), boolKey("onceCard")},
        namedObject("AddServiceBindData"));
  t.add("/ConsumeAddGoods", "ConsumeAddGoodsPage", {intKey("action")}, objectArgs<SupplyDetailEntity>());
  t.add("/ConsumeOnceCardEdit", "ConsumeOnceCardEditPage",
        {intKey("action"), intKey("orderId"), intKey("reservationId"), intKey("model"), intKey("orderItemId"),
         boolKey("boss"), boolKey("fromCustomerManager"), boolKey("pay")},
        objectArgs<ConsumeEntity>());
}

}  // namespace tallora
