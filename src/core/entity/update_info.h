#pragma once

#include "core/entity/base_item_entity.h"
#include "core/enums/zelra.h"

namespace tallora {

// An available client update (also carried in the `update` field of every envelope).
struct UpdateInfo : BaseItemEntity {
  TALLORA_ITEM_RECORD(UpdateInfo)
  qint64 vc = 0;
  OptionalText version;
  OptionalText url;
  OptionalText note;
  std::optional<UpdateType> ut;
  OptionalText md5;
  bool forced = false;
  bool deployed = false;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
