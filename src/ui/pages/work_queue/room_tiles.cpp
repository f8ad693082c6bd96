/*
 * Links a room tile to a cached work order and acts on it. A tap looks the order up in
 * GlobalInfo::orders through roomOrder; with none it offers a new order for the room, otherwise a
 * menu leads to checkout, on a bill drawn up by roomBill, or to a route that returns one new row.
 * That row is appended to a copy of the order, which is posted whole as the text from
 * roomOrderText. The cache itself is not edited here: ordersChanged announces the change after a
 * save or a checkout.
 */
#include "ui/pages/work_queue/room_tiles.h"

#include <algorithm>

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora::work_queue {

namespace {

constexpr qint64 kOrdersChanged = 0x200;

void ordersChanged() { ClientCacheHelper::instance().onDataChange(kOrdersChanged); }

// The row's room id must be set, because two empty optionals compare equal and a row without an id
// would otherwise match a tile without one.
bool inRoom(const WorkOrderDetailEntity& row, const RoomEntity& tile) {
  return row.room && row.room->id && row.room->id == tile.id;
}

// Only the tile's first bed counts. The row's bed id must be set for the same reason as in inRoom,
// and roomOrder asks inRoom first, so a bed is compared only within its own room.
bool onBed(const WorkOrderDetailEntity& row, const RoomEntity& tile) {
  if (!row.bed || !row.bed->id || !tile.bedList || tile.bedList->isEmpty()) return false;
  return row.bed->id == tile.bedList->first().id;
}

// Both parameters are taken by value because the coroutine runs on after the callback that started
// it has returned.
QCoro::Task<> saveRoomOrder(RoomActions a, WorkOrderEntity order) {
  if (a.presenter) {
    Json form = Json::object();
    form["id"] = order.id.value_or(0);
    form["workorder"] = roomOrderText(order).toStdString();
    auto saving = a.presenter->pageRequest<Json>(endpoints::kOrderUpdate.url(), std::move(form));
    co_await saving;
  }
  // Saved or not, the cached orders come again so that the tiles show the server's state.
  ordersChanged();
}

}  // namespace

// The first pass notes the first matching row of each sort, the second finds the order that holds
// it. With order A holding row 11 (this room, bed 2) and order B row 12 (this room, bed 1), a tile
// of bed 1 notes 11 for the room and 12 for the bed, and gets B.
std::optional<WorkOrderEntity> roomOrder(const RoomEntity& tile, const QList<WorkOrderEntity>& orders) {
  std::optional<qint64> inRoomRow, onBedRow;
  for (const WorkOrderEntity& o : orders) {
    for (const WorkOrderDetailEntity& row : o.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
      if (!inRoom(row, tile)) continue;
      if (!inRoomRow) inRoomRow = row.id.value_or(0);
      if (!onBedRow && onBed(row, tile)) onBedRow = row.id.value_or(0);
    }
  }
  // A match on the bed wins even when a match on the room alone came earlier in the list.
  const std::optional<qint64> wanted = onBedRow ? onBedRow : inRoomRow;
  if (!wanted) return std::nullopt;
  for (const WorkOrderEntity& o : orders)
    for (const WorkOrderDetailEntity& row : o.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
      if (row.id.value_or(0) == *wanted) return o;
  return std::nullopt;
}

// A settled row, a service row and a goods row give one bill line and one sale: the settled row is
// skipped, and the goods row goes to the payment record instead of the lines.
ConsumeEntity roomBill(const WorkOrderEntity& order) {
  ConsumeEntity bill;
  SupplyEntity supply;
  supply.debt = Money();
  bill.rid = order.rid;
  bill.wxhPayMoney = order.wxhPayMoney;
  for (const WorkOrderDetailEntity& row : order.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
    if (row.settled()) continue;  // paid already: billing it again would charge twice
    if (row.isGoodsLine()) {
      SupplyDetailEntity sale;
      sale.goodId = row.goodId;
      sale.gname = row.gname;
      if (row.employee) sale.ename = row.employee->item;
      sale.goodCount = static_cast<qint64>(row.serviceCount);
      sale.points = 0;
      sale.employeeId = 0;
      supply.supplyExpenses.append(sale);
      continue;
    }
    ConsumeDetailEntity line;
    line.assignType = row.assignType;
    if (row.service) {
      line.sname = row.service->name;
      line.serviceId = row.service->id.value_or(0);
    }
    if (row.employee) {
      line.ename = row.employee->item;
      line.employeeId = row.employee->id.value_or(0);
    }
    line.points = 0;
    line.serviceCount = row.serviceCount;
    line.shouldPay = Money();
    bill.consumeDetail.append(line);
  }
  // The record is copied into the bill here, so this has to follow the loop that fills it. It is
  // attached even when no goods row was found.
  bill.supplys = {supply};
  return bill;
}

QString roomOrderText(const WorkOrderEntity& order) {
  Json o = Json::object();
  o["id"] = order.id.value_or(0);
  Json rows = Json::array();
  // Every row is written, settled ones included, not just the one that was added.
  for (const WorkOrderDetailEntity& row : order.orderDetail.value_or(QList<WorkOrderDetailEntity>())) rows.push_back(row.toJson());
  o["orderDetail"] = std::move(rows);
  // The key is present either way: an order without a token id sends an explicit null.
  if (order.token && order.token->id)
    o["token"] = Json{{"id", *order.token->id}};
  else
    o["token"] = nullptr;
  o["remark"] = order.remark.value_or(QString()).toStdString();
  return toQString(dumpJson(o));
}

// The order is looked up once, at the tap. The menu callbacks run later and so hold copies of the
// tile and the order.
void onTapRoomBed(RoomActions a, const RoomEntity& tile) {
  if (!GlobalInfo::isBv() || !a.context) return;
  const std::optional<WorkOrderEntity> order = roomOrder(tile, GlobalInfo::orders);
  if (!order) {
    DialogSelectUtils::showListSelectWithItemDialog(
        a.context, QStringLiteral("操作菜单"), {ObjectItemEntity(0, QStringLiteral("添加工单"))},
        [a, tile](const ObjectItemEntity&) {
          // The page may have closed while the menu was open; the QPointer then reads null.
          if (!a.context) return;
          pushRouteResult(a.context, WorkOrderEditRoute{.roomId = tile.id.value_or(0)}, [a](const QVariant& r) {
            if (r.isValid() && !r.isNull() && a.reload) a.reload();
          });
        });
    return;
  }
  const QList<ObjectItemEntity> menu{ObjectItemEntity(3, QStringLiteral("普通结账")), ObjectItemEntity(4, QStringLiteral("会员结账")),
                                     ObjectItemEntity(1, QStringLiteral("添加服务项目")), ObjectItemEntity(2, QStringLiteral("添加商品"))};
  DialogSelectUtils::showListSelectWithItemDialog(a.context, QStringLiteral("操作菜单"), menu,
                                                  [a, tile, order](const ObjectItemEntity& row) {
                                                    // An entry without an id becomes -1 and matches no
                                                    // branch. The order can be dereferenced below
                                                    // because the empty case has already returned.
                                                    const qint64 code = row.id.value_or(-1);
                                                    if (code == 3 || code == 4) settleRoomItem(a, int(code), *order);
                                                    if (code == 1 || code == 2) addWorkByRoom(a, tile, code == 1, order);
                                                  });
}

void settleRoomItem(RoomActions a, int kind, const WorkOrderEntity& order) {
  if (!a.context) return;
  const QList<WorkOrderDetailEntity> rows = order.orderDetail.value_or(QList<WorkOrderDetailEntity>());
  // all_of is true for an empty list, so an order without rows is turned away here too. One
  // unsettled row is enough to go on.
  if (std::all_of(rows.begin(), rows.end(), [](const WorkOrderDetailEntity& r) { return r.settled(); })) {
    Toast::show(QStringLiteral("本条工单已经结账过了，不允许重复结账"));
    return;
  }
  // Menu code 4 becomes type 1 and code 3 becomes type 0.
  pushRouteResult(a.context,
                  ConsumeEditRoute{.orderId = order.id.value_or(0), .type = kind == 4 ? 1 : 0, .bill = roomBill(order)},
                  [](const QVariant& r) {
                    if (r.isValid() && !r.isNull()) ordersChanged();
                  });
}

void addWorkByRoom(RoomActions a, const RoomEntity& tile, bool service, std::optional<WorkOrderEntity> order) {
  if (!order) {
    Toast::show(QStringLiteral("没找到该房间对应的工单"));
    return;
  }
  if (!a.context) return;
  // The service row keeps to the tile's room (locked there) and offers its beds.
  auto onRow = [a, tile, service, o = *order](const QVariant& r) mutable {
    // A route left without a result yields a variant of another type, and nothing is saved.
    if (r.metaType() != QMetaType::fromType<WorkOrderDetailEntity>()) return;
    WorkOrderDetailEntity row = r.value<WorkOrderDetailEntity>();
    // The tile's room replaces whatever room the row came back with. The goods route is given no
    // room, and roomOrder finds rows by their room.
    RoomEntity room = tile;
    row.room = room;
    // A service row may bring another token. It replaces the id only when the order already has a
    // token; id 0 counts as none.
    if (service && row.tokenId.value_or(0) != 0 && o.token) o.token->id = row.tokenId;
    // The list may be absent, and it must exist before the append below dereferences it.
    if (!o.orderDetail) o.orderDetail = QList<WorkOrderDetailEntity>();
    o.orderDetail->append(row);
    runDetached(saveRoomOrder(a, o), "room order save");
  };
  if (service)
    pushRouteResult(a.context,
                    WorkOrderAddServiceRoute{.roomId = tile.id.value_or(0), .addService = true, .create = true, .roomAdd = true},
                    std::move(onRow));
  else
    pushRouteResult(a.context, WorkOrderAddGoodsRoute{}, std::move(onRow));
}

}  // namespace tallora::work_queue
