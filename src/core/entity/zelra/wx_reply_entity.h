#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// One keyword auto reply; without a keyword it is the universal reply.
struct WxReplyEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxReplyEntity)
  std::optional<bool> vs;
  std::optional<qint64> cloudId;
  OptionalText content;
  OptionalText keyWord;

  bool isUniversal() const { return !keyWord || keyWord->isEmpty(); }

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
