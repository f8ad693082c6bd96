#pragma once

// The columns of the work-order area's grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>

#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::work_order_cells {

// 手牌预约: a token, its state, when it was recorded and what it is booked for ("无" without).
QList<ListColumn<WorkTokenEntity>> tokens();
// An open work order: its first line's service, technician, state and times, its token, room
// and bed where the store uses them, and the reservation's payment.
QList<ListColumn<WorkOrderEntity>> orders();

}  // namespace tallora::work_order_cells
