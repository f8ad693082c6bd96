#pragma once

// A push notification in the push service's message layout.

#include "core/entity/record_codec.h"

namespace tallora {

struct UmengMessageBody {
  TALLORA_RECORD(UmengMessageBody)
  OptionalText title;
  OptionalText text;
  OptionalText after_open;
  OptionalText ticker;
  OptionalText custom;
};

struct UmengMessageExtra {
  TALLORA_RECORD(UmengMessageExtra)
  OptionalText type;
};

struct UmengMessageEntity {
  TALLORA_RECORD(UmengMessageEntity)
  OptionalText display_type;
  Box<UmengMessageExtra> extra;
  Box<UmengMessageBody> body;
  OptionalText msg_id;
  OptionalText agoo_msg_id;
};

}  // namespace tallora
