#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// One contact of the service.
struct ContractMeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ContractMeEntity)
  OptionalText name;
  OptionalText tel;
  std::optional<bool> vs;
  std::optional<qint64> type;
  OptionalText content;

  // The content, else the telephone number.
  QString getDescription() const override;
};

}  // namespace tallora
