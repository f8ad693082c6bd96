#pragma once

#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/finance.h"
#include "core/entity/zelto/store.h"
#include "core/enums/role.h"

namespace tallora {

// The store server's login answer: the whole answer of "api/auth/login.do", with its own
// `result` and `code` (not wrapped in the response envelope).
struct LoginResponseEntity {
  TALLORA_RECORD(LoginResponseEntity)
  OptionalText result;
  std::optional<qint64> code;
  std::optional<QList<Store>> stores;
  std::optional<RoleEnum> role;
  std::optional<qint64> serverDate;
  Box<Finance> finance;
  std::optional<qint64> miniProgram;
  Box<Store> store;
  Box<EmployeeItemEntity> employee;
  Box<ApplicationEntity> applicantSent;

  // Sets `employee` from generic page code (a JSON object or null); false otherwise.
  bool setByName(const QString& key, const Json& value);
};

}  // namespace tallora
