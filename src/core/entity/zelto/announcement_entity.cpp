/*
 * Maps a store announcement to and from its record form and chooses the description text to show.
 */
#include "core/entity/zelto/announcement_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(AnnouncementEntity,
  c.field("id", &AnnouncementEntity::id)
   .field("storeId", &AnnouncementEntity::storeId)
   .field("title", &AnnouncementEntity::title)
   .field("content", &AnnouncementEntity::content)
   .field("cdate", &AnnouncementEntity::cdate)
   .field("mdate", &AnnouncementEntity::mdate)
   .field("item", &AnnouncementEntity::item)
   .field("description", &AnnouncementEntity::description);
)

QString AnnouncementEntity::getDescription() const {
  // Zero and negative times count as not set, so a `cdate` of 0 shows the stored description
  // instead of a date.
  if (cdate && *cdate > 0) return QStringLiteral("创建于") + intEx::toTime(*cdate);
  return description.value_or(QString());
}

}  // namespace tallora
