#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// A notice of the service to all shops.
struct SysNoticeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SysNoticeEntity)
  OptionalText title;
  OptionalText content;
  std::optional<qint64> cdate;
  std::optional<qint64> expireTime;
  std::optional<bool> vs;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
