#pragma once

// The room and bed tiles of the chain edition: a tile's open work order (found through the
// session's cached orders), and "操作菜单" on it: a new work order for the room, or checkout
// of the room's order as a normal or member bill, or a service or goods row added to it.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_entity.h"

namespace tallora {

class BasePagePresenter;

namespace work_queue {

// The open order of the tile: the first cached order with a row on the tile's bed, else the
// first with a row in the tile's room; none when the room has no row.
std::optional<WorkOrderEntity> roomOrder(const RoomEntity& tile, const QList<WorkOrderEntity>& orders);
// The bill checkout starts from for a room's order: its unsettled service rows as bill lines,
// its unsettled goods rows as sales of the one payment record.
ConsumeEntity roomBill(const WorkOrderEntity& order);
// The "workorder" text of a row added to a room's order: id, rows, token (its id only), remark.
QString roomOrderText(const WorkOrderEntity& order);

struct RoomActions {
  QPointer<QWidget> context;
  QPointer<BasePagePresenter> presenter;
  // The list again from the server.
  std::function<void()> reload;
};
// The actions of a tile of a list whose presenter reloads through requestDataWithForced.
template <class P>
RoomActions roomActions(QWidget* context, P* presenter) {
  RoomActions a;
  a.context = context;
  a.presenter = presenter;
  QPointer<P> p(presenter);
  a.reload = [p] {
    if (p) p->requestDataWithForced(true);
  };
  return a;
}
// Outside the chain edition nothing happens.
void onTapRoomBed(RoomActions actions, const RoomEntity& tile);
void settleRoomItem(RoomActions actions, int kind, const WorkOrderEntity& order);
void addWorkByRoom(RoomActions actions, const RoomEntity& tile, bool service, std::optional<WorkOrderEntity> order);

}  // namespace work_queue
}  // namespace tallora
