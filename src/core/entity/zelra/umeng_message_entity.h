#pragma once

// A push notification in the push service's message layout.

#include "core/entity/record_codec.h"

namespace tallora {

struct UmengMessageBody {
  TALLORA_RECORD(UmengMessageBody)
  std::optional<QString> title;
  std::optional<QString> text;
  std::optional<QString> after_open;
  std::optional<QString> ticker;
  std::optional<QString> custom;
};

struct UmengMessageExtra {
  TALLORA_RECORD(UmengMessageExtra)
  std::optional<QString> type;
};

struct UmengMessageEntity {
  TALLORA_RECORD(UmengMessageEntity)
  std::optional<QString> display_type;
  Box<UmengMessageExtra> extra;
  Box<UmengMessageBody> body;
  std::optional<QString> msg_id;
  std::optional<QString> agoo_msg_id;
};

}  // namespace tallora
