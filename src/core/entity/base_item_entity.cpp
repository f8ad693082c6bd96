/*
 * Supplies the base record's JSON field table and its time-of-day formatter.
 */
#include "core/entity/base_item_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(BaseItemEntity,
  c.field("item", &BaseItemEntity::item)
   .field("description", &BaseItemEntity::description)
   .field("id", &BaseItemEntity::id)
   .field("item_tag", &BaseItemEntity::item_tag);
)

QString BaseItemEntity::getTime(qint64 seconds) {
  qint64 minutes = (seconds / 60) % 60;
  // A C++ remainder keeps the dividend's sign, so -30 becomes 30 here.
  if (minutes < 0) minutes += 60;
  const qint64 hours = seconds / 3600;
  const QString mm = minutes == 0 ? QStringLiteral("00")
                     : minutes < 10 ? QStringLiteral("0") + QString::number(minutes)
                                    : QString::number(minutes);
  // 30600 seconds give 8 hours and 30 minutes; 86400 is already the next day, shown as hour 0 with
  // minutes "00".
  if (hours < 24) return QString::number(hours) + QStringLiteral("时") + mm + QStringLiteral("分");
  return QStringLiteral("次日") + QString::number(hours - 24) + QStringLiteral("时") + mm +
         QStringLiteral("分");
}

}  // namespace tallora
