#pragma once

// The role a user signs in with.

#include "core/enums/enum_traits.h"

namespace tallora {

enum class RoleEnum { EMPLOYEE, CASHIER, MANAGER, BOSS, ACCOUNTING, GOODMANAGER, unkonw };

template <>
struct EnumTraits<RoleEnum> {
  static constexpr const char* typeName = "RoleEnum";
  static constexpr EnumEntry entries[] = {
      {"EMPLOYEE", "员工"},      {"CASHIER", "收银员"},        {"MANAGER", "店长"},
      {"BOSS", "老板"},          {"ACCOUNTING", "会计"},       {"GOODMANAGER", "商品管理员"},
      {"unkonw", "unkonw"},
  };
};

// The role with that name; `unkonw` for a missing or unknown role name.
inline RoleEnum roleFromName(const QString& name) {
  return enumByName<RoleEnum>(name).value_or(RoleEnum::unkonw);
}

}  // namespace tallora
