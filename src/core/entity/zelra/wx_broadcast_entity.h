#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// One mass message sent to the account's followers.
struct WxBroadcastEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxBroadcastEntity)
  std::optional<qint64> cloudId;
  std::optional<qint64> month;
  OptionalText msgId;
  OptionalText content;
  std::optional<qint64> cdate;  // time of sending
  OptionalText data;
  std::optional<bool> vs;

  QString getDescription() const override;
};

}  // namespace tallora
