#pragma once

// A payment type's fixed price for one service; a payment type keeps a JSON list of these in
// its `prices` text.

#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ServicePriceEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServicePriceEntity)
  std::optional<qint64> serviceId;
  std::optional<Money> price;  // whole fen on the wire
  OptionalText serviceName;

  // The service's current name in the catalogue, else the name stored with the price.
  QString getItem() const override;
  // The price as money: "58.5元".
  QString getDescription() const override;
};

}  // namespace tallora
