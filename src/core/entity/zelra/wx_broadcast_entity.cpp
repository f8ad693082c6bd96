#include "core/entity/zelra/wx_broadcast_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(WxBroadcastEntity,
  c.field("cloudId", &WxBroadcastEntity::cloudId)
   .field("month", &WxBroadcastEntity::month)
   .field("msgId", &WxBroadcastEntity::msgId)
   .field("content", &WxBroadcastEntity::content)
   .field("cdate", &WxBroadcastEntity::cdate)
   .field("data", &WxBroadcastEntity::data)
   .field("id", &WxBroadcastEntity::id)
   .field("vs", &WxBroadcastEntity::vs)
   .field("item", &WxBroadcastEntity::item)
   .field("description", &WxBroadcastEntity::description);
)

QString WxBroadcastEntity::getDescription() const {
  return intEx::toTime(cdate.value_or(0));
}

}  // namespace tallora
