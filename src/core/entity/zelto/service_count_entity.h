#pragma once

// A service with a price and a number, a row of the card-type service lists.

#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ServiceCountEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServiceCountEntity)
  OptionalText serviceName;
  std::optional<Money> price;
  std::optional<qint64> points;  // points, or uses in tenths on once-card rows

  QString getItem() const override { return serviceName.value_or(QString()); }
  QString getDescription() const override;
};

}  // namespace tallora
