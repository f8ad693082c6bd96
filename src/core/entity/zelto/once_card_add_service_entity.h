#pragma once

// A service of a once card with its number of uses.

#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct OnceCardAddServiceEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(OnceCardAddServiceEntity)
  std::optional<qint64> num;  // uses
  std::optional<qint64> serviceId;
  OptionalText serviceName;
};

}  // namespace tallora
