#include "core/entity/zelra/sys_notice_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(SysNoticeEntity,
  c.field("title", &SysNoticeEntity::title)
   .field("content", &SysNoticeEntity::content)
   .field("cdate", &SysNoticeEntity::cdate)
   .field("expireTime", &SysNoticeEntity::expireTime)
   .field("id", &SysNoticeEntity::id)
   .field("vs", &SysNoticeEntity::vs)
   .field("item", &SysNoticeEntity::item)
   .field("description", &SysNoticeEntity::description);
)

QString SysNoticeEntity::getItem() const { return title.value_or(QString()); }

QString SysNoticeEntity::getDescription() const {
  return QStringLiteral("发布时间：") +
         intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日"));
}

}  // namespace tallora
