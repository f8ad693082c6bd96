// Work orders, their service and goods rows, and the chain edition's pre-assigned tokens: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

// The hand token of "tokenId" (the first cached one with that id) and the room of "roomId"
// (absent: 0; empty: none).
void workOrderTokenAndRoom(const RouteContext& c, RouteValues& v) {
  const QString tokenKey = QStringLiteral("tokenId");
  if (c.params.contains(tokenKey)) {
    const QString text = c.text(tokenKey);
    if (!text.trimmed().isEmpty()) {
      const qint64 id = routeDecimal(c, tokenKey, text);
      auto order = v.args<WorkOrderEntity>();
      for (const WorkTokenEntity& token : GlobalInfo::tokens) {
        if (token.id && *token.id == id) {
          order.token = token;
          v.arguments = QVariant::fromValue(order);
          break;
        }
      }
    }
  }
  const QString roomKey = QStringLiteral("roomId");
  if (!c.params.contains(roomKey)) v.set(roomKey, QVariant::fromValue<qint64>(0));
  else if (c.text(roomKey).isEmpty()) v.set(roomKey, QVariant());
  else v.set(roomKey, QVariant::fromValue(routeDecimal(c, roomKey, c.text(roomKey))));
}

// A list of rows gives the list and a new row; a row gives itself and an empty list.
void workOrderServiceRows(const RouteContext&, RouteValues& v) {
  if (const auto list = v.argsIfAny<QList<WorkOrderDetailEntity>>()) {
    v.set(QStringLiteral("list"), QVariant::fromValue(*list));
    v.arguments = QVariant::fromValue(WorkOrderDetailEntity{});
  } else {
    v.set(QStringLiteral("list"), QVariant::fromValue(QList<WorkOrderDetailEntity>{}));
    v.arguments = QVariant::fromValue(v.args<WorkOrderDetailEntity>());
  }
}

}  // namespace

void registerWorkOrderRoutes(RouteTable& t) {
  t.add("/yuYueShouPai", "AppointTokenPage");
  t.add("/BvUpdateService", "BvTokenChangeServicePage", {}, objectArgs<AppointProEntity>());
  // Values: "customerId", "action", "isBvBatch", "fromReserve", "roomId" (none for an empty
  // value); the order's token is set from "tokenId".
  t.add("/WorkWorkEdit", "WorkOrderEditPage",
        {intKey("customerId"), intKey("action"), boolKey("isBvBatch"), boolKey("fromReserve")},
        objectArgs<WorkOrderEntity>(), workOrderTokenAndRoom);
  t.add("/BvWorkWorkEdit", "BvWorkOrderEditPage", {intKey("action")}, objectArgs<WorkTokenEntity>());
  t.add("/ReserveAddService", "ReserveAddServicePage1", {intKey("action")}, objectArgs<WorkOrderDetailEntity>());
  // The arguments become the row; "list" holds the list of rows.
  t.add("/WorkOrderAddService", "WorkOrderAddServicePage",
        {intKey("action"), intKey("roomId"), intKey("employeeId"), boolKey("fromReserve"), jsonBool("isAdd"),
         jsonBool("changeAdd"), jsonBool("batchChange"), jsonBool("addService"), jsonBool("create"),
         jsonBool("mutiChoose"), strictJsonBool("onceCardReservation"), jsonBool("roomAdd")},
        orAny(objectArgs<WorkOrderDetailEntity>(), {routeTypeName<QList<WorkOrderDetailEntity>>()}),
        workOrderServiceRows);
  t.add("/WorkOrderAddBvService", "WorkOrderBvAddServicePage");
  t.add("/WorkOrderAddBvMutiService", "WorkOrderBvMutiAddServicePage", {intKey("action")},
        listOrNone<AppointProEntity>());
  t.add("/WorkOrderAddGoods", "WorkOrderAddGoodsPage", {intKey("action"), intKey("gradeId")},
        objectArgs<WorkOrderDetailEntity>());
  t.add("/WorkOrderMain", "WorkOrderMainPage", {intKey("customerId")});
}

}  // namespace tallora
