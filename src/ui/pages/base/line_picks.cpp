/*
 * Holds the rules for a line's room and bed, the check made before a row is saved, and the reading
 * of ticked rows.
 */
#include "ui/pages/base/line_picks.h"

namespace tallora::line_picks {

bool RoomAndBed::setRoom(std::optional<RoomEntity> chosen) {
  const qint64 before = room ? room->id.value_or(0) : 0;
  const qint64 after = chosen ? chosen->id.value_or(0) : 0;
  room = std::move(chosen);
  // Choosing room 3 again renews its record and keeps the bed; going from 3 to 5 drops it. No room
  // and a room without an id both count as 0.
  if (after == before) return false;
  const bool dropped = bed.has_value();
  bed.reset();
  return dropped;
}

std::optional<QString> countAndAssignRefusal(double count, const std::optional<AssignType>& assign) {
  // Written as a negation so that a NaN count is refused too.
  if (!(count > 0)) return QStringLiteral("请选择服务次数");
  if (!assign) return QStringLiteral("请选择排钟方式");
  return std::nullopt;
}

// A ticked row without text gives an empty string, so positions match those of tickedIds.
QStringList tickedTexts(const QList<ObjectItemEntity>& rows, bool descriptions) {
  QStringList out;
  for (const ObjectItemEntity& e : rows)
    if (e.selected()) out << (descriptions ? e.description : e.item).value_or(QString());
  return out;
}

QList<qint64> tickedIds(const QList<ObjectItemEntity>& rows) {
  QList<qint64> out;
  for (const ObjectItemEntity& e : rows)
    if (e.selected()) out << e.id.value_or(0);
  return out;
}

QList<ObjectItemEntity> tickedRows(const QList<ObjectItemEntity>& rows) {
  QList<ObjectItemEntity> out;
  for (const ObjectItemEntity& e : rows)
    if (e.selected()) out.append(e);
  return out;
}

void tickAll(QList<ObjectItemEntity>& rows) {
  for (ObjectItemEntity& e : rows) e.entity = true;
}

}  // namespace tallora::line_picks
