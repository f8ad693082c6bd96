#pragma once

// The columns of the home lists' grids (technicians, work orders, reservations, members,
// rooms): each cell's text from its record, in the order the grid shows them.

#include <QList>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::main_cells {

// The home list of T's records; the chain edition shows its technicians by rotation and place.
template <class T>
QList<ListColumn<T>> home(bool chainEdition);
template <>
QList<ListColumn<EmployeeItemEntity>> home(bool chainEdition);
template <>
QList<ListColumn<WorkOrderEntity>> home(bool chainEdition);
template <>
QList<ListColumn<ReservationEntity>> home(bool chainEdition);
template <>
QList<ListColumn<CustomerEntity>> home(bool chainEdition);
template <>
QList<ListColumn<RoomEntity>> home(bool chainEdition);

}  // namespace tallora::main_cells
