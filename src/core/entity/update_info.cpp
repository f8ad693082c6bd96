#include "core/entity/update_info.h"

namespace tallora {

TALLORA_RECORD_CODEC(UpdateInfo,
  c.field("id", &UpdateInfo::id)
   .field("vc", &UpdateInfo::vc)
   .field("version", &UpdateInfo::version)
   .field("url", &UpdateInfo::url)
   .field("note", &UpdateInfo::note)
   .field("ut", &UpdateInfo::ut)
   .field("md5", &UpdateInfo::md5)
   .field("forced", &UpdateInfo::forced)
   .field("deployed", &UpdateInfo::deployed)
   .field("item", &UpdateInfo::item)
   .field("description", &UpdateInfo::description);
)

QString UpdateInfo::getItem() const {
  return QStringLiteral("版本号：") + version.value_or(QString());
}

QString UpdateInfo::getDescription() const { return QStringLiteral("点击查看更新内容"); }

}  // namespace tallora
