#pragma once

// The columns of the reservation lists' grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>
#include <optional>

#include "core/entity/zelto/reservation_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::reservation_cells {

// A reservation: who, when, how many, what, its state and source, the message. The phone
// column shows to a session holding `phoneRight` (every session without one).
QList<ListColumn<ReservationEntity>> reservations(std::optional<AllAuth> phoneRight = std::nullopt);

}  // namespace tallora::reservation_cells
