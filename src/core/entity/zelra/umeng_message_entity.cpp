#include "core/entity/zelra/umeng_message_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(UmengMessageBody,
  c.field("title", &UmengMessageBody::title)
   .field("text", &UmengMessageBody::text)
   .field("after_open", &UmengMessageBody::after_open)
   .field("ticker", &UmengMessageBody::ticker)
   .field("custom", &UmengMessageBody::custom);
)

TALLORA_RECORD_CODEC(UmengMessageExtra, c.field("type", &UmengMessageExtra::type);)

TALLORA_RECORD_CODEC(UmengMessageEntity,
  c.field("display_type", &UmengMessageEntity::display_type)
   .field("extra", &UmengMessageEntity::extra)
   .field("body", &UmengMessageEntity::body)
   .field("msg_id", &UmengMessageEntity::msg_id)
   .field("agoo_msg_id", &UmengMessageEntity::agoo_msg_id);
)

}  // namespace tallora
