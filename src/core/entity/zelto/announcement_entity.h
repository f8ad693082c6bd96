#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// An announcement of the store. "cdate" travels as a number, "mdate" as text.
struct AnnouncementEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AnnouncementEntity)
  std::optional<qint64> storeId;
  OptionalText title;
  OptionalText content;
  std::optional<qint64> cdate;
  OptionalText mdate;

  // "创建于" and the creation time when it is set, else the description.
  QString getDescription() const override;
};

}  // namespace tallora
