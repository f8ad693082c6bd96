#pragma once

// The work-order lines the room tiles and the queue colours are drawn from: a line in a room,
// on a bed when it has one.

#include <optional>

#include "core/entity/zelto/work_order_detail_entity.h"

namespace tallora::test {

inline WorkOrderDetailEntity roomLine(qint64 id, qint64 room, std::optional<qint64> bed) {
  WorkOrderDetailEntity d;
  d.id = id;
  RoomEntity r;
  r.id = room;
  d.room = r;
  if (bed) {
    WorkBedEntity b;
    b.id = *bed;
    d.bed = b;
  }
  return d;
}

}  // namespace tallora::test
