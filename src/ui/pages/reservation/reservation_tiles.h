#pragma once

// The reservation tiles of the shop floor (the turn queue's reservation tab and the home
// list): "操作菜单" with the handling page, a work order made from the reservation (then
// finished, with clock-on), checkout, and the edit page. The list that shows the tile is
// told through `onRow`: 0 with the changed reservation to redraw the tile, -1 to drop it.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_order_entity.h"

namespace tallora {

class BasePagePresenter;

namespace reservation {

struct TileActions {
  QPointer<QWidget> context;
  QPointer<BasePagePresenter> presenter;
  std::function<void(int change, const ReservationEntity& reservation)> onRow;
  std::function<void()> onEdit;
  // The list again from the server.
  std::function<void()> reload;
};

// The tile's menu: "处理预约", "生成工单", "预约结账", "查看与修改预约", always all four.
void openTileMenu(TileActions actions, const ReservationEntity& reservation);
void dealTile(TileActions actions, const ReservationEntity& reservation);
void makeOrder(TileActions actions, const ReservationEntity& reservation);
QCoro::Task<> beginMakeOrder(TileActions actions, WorkOrderEntity order, ReservationEntity reservation);

}  // namespace reservation
}  // namespace tallora
