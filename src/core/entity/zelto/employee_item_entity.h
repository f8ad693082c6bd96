#pragma once

// Shell: the records issue completes these records in place.

#include "core/entity/base_item_entity.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"

namespace tallora {

struct EmployeeItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(EmployeeItemEntity)
  std::optional<QString> name;
  std::optional<RoleEnum> role;
  std::optional<Gender> gender;
};

}  // namespace tallora
