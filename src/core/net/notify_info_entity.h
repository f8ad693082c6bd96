#pragma once

// The detail of a change notice: whom a notice about changed roles or rights concerns.

#include "core/entity/record_codec.h"
#include "core/enums/role.h"

namespace tallora {

struct NotifyInfoEntity {
  TALLORA_RECORD(NotifyInfoEntity)
  // Absent or not positive: every employee.
  std::optional<qint64> employee;
  // Absent: every role.
  std::optional<RoleEnum> role;
};

}  // namespace tallora
