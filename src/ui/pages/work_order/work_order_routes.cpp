// Work orders, their service and goods rows, and the chain edition's pre-assigned tokens: the route table.

#include "ui/pages/areas.h"

#include "core/global/global_info.h"
#include "ui/pages/work_order/appoint_token_page.h"
#include "ui/pages/work_order/bv_token_change_service_page.h"
#include "ui/pages/work_order/bv_work_order_edit_page.h"
#include "ui/pages/work_order/reserve_add_service_page.h"
#include "ui/pages/work_order/work_order_add_goods_page.h"
#include "ui/pages/work_order/work_order_add_service_page.h"
#include "ui/pages/work_order/work_order_bv_add_service_page.h"
#include "ui/pages/work_order/work_order_bv_muti_add_service_page.h"
#include "ui/pages/work_order/work_order_edit_page.h"
#include "ui/pages/work_order/work_order_main_page.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {
namespace {

// The hand token of "tokenId" (the first cached one with that id; the id kept as "tokenId") and the room of "roomId"
// (absent: 0; empty: none).
void workOrderTokenAndRoom(const RouteContext& c, RouteValues& v) {
  const QString tokenKey = QStringLiteral("tokenId");
  if (c.params.contains(tokenKey)) {
    const QString text = c.text(tokenKey);
    if (!text.trimmed().isEmpty()) {
      const qint64 id = routeDecimal(c, tokenKey, text);
      v.set(tokenKey, QVariant::fromValue(id));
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
  addRoute<AppointTokenRoute>(t);
  addRoute<BvUpdateServiceRoute>(t);
  addRoute<WorkOrderEditRoute>(t, workOrderTokenAndRoom);
  addRoute<BvWorkOrderEditRoute>(t);
  addRoute<ReserveAddServiceRoute>(t);
  addRoute<WorkOrderAddServiceRoute>(t, workOrderServiceRows);
  addRoute<WorkOrderAddBvServiceRoute>(t);
  addRoute<WorkOrderAddBvMultiServiceRoute>(t);
  addRoute<WorkOrderAddGoodsRoute>(t);
  addRoute<WorkOrderMainRoute>(t);
}

}  // namespace tallora
