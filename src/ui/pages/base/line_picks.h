#pragma once

// The widget-free part of the line pages' picks: a room with its bed, and the ticked rows of a
// check-box list (`entity` the tick).

#include <QList>
#include <QStringList>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/room_entity.h"
#include "core/enums/zelto.h"

namespace tallora::line_picks {

// The room and bed of a line. A bed belongs to its room: one of the room left behind would be
// saved with the new one.
struct RoomAndBed {
  std::optional<RoomEntity> room;
  std::optional<WorkBedEntity> bed;

  // Takes `chosen` (none: no room); true when that dropped the bed.
  bool setRoom(std::optional<RoomEntity> chosen);
};

// What keeps a row of `count` times in `assign` from being saved, the count first ("请选择服务次数",
// "请选择排钟方式"); none when nothing does.
std::optional<QString> countAndAssignRefusal(double count, const std::optional<AssignType>& assign);

// The ticked rows' names (`item`), or their `description`s, in list order.
QStringList tickedTexts(const QList<ObjectItemEntity>& rows, bool descriptions = false);
// The ticked rows' ids in list order (0 for a row without one).
QList<qint64> tickedIds(const QList<ObjectItemEntity>& rows);
QList<ObjectItemEntity> tickedRows(const QList<ObjectItemEntity>& rows);
// Ticks every row: what a check-box picker hands back is what was ticked.
void tickAll(QList<ObjectItemEntity>& rows);

}  // namespace tallora::line_picks
