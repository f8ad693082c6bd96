#pragma once

// The kinds of payroll add-or-minus items that the user picks: a scope (AddminusType) with
// a sign, in the order of every kind menu. The add kind of the scope at position p is at
// 2p, its minus kind at 2p + 1.

#include "core/enums/enum_traits.h"
#include "core/enums/zelto.h"

namespace tallora {

enum class AddminusMoreType {
  ALL_STUFF_PER_MONTH_ADD,
  ALL_STUFF_PER_MONTH_MINUS,
  ALL_STUFF_CURRENT_MONTH_ADD,
  ALL_STUFF_CURRENT_MONTH_MINUS,
  SINGLE_STUFF_CURRENT_MONTH_ADD,
  SINGLE_STUFF_CURRENT_MONTH_MINUS,
  SINGLE_STUFF_PER_MONTH_ADD,
  SINGLE_STUFF_PER_MONTH_MINUS,
};

template <>
struct EnumTraits<AddminusMoreType> {
  static constexpr const char* typeName = "AddminusMoreType";
  static constexpr EnumEntry entries[] = {
      {"ALL_STUFF_PER_MONTH_ADD", "所有员工每月加项"},
      {"ALL_STUFF_PER_MONTH_MINUS", "所有员工每月减项"},
      {"ALL_STUFF_CURRENT_MONTH_ADD", "所有员工单月加项"},
      {"ALL_STUFF_CURRENT_MONTH_MINUS", "所有员工单月减项"},
      {"SINGLE_STUFF_CURRENT_MONTH_ADD", "个别员工单月加项"},
      {"SINGLE_STUFF_CURRENT_MONTH_MINUS", "个别员工单月减项"},
      {"SINGLE_STUFF_PER_MONTH_ADD", "个别员工每月加项"},
      {"SINGLE_STUFF_PER_MONTH_MINUS", "个别员工每月减项"},
  };
};

// The scope of a kind.
constexpr AddminusType addminusMoreTypeScope(AddminusMoreType t) {
  return static_cast<AddminusType>(enumIndex(t) / 2);
}
// Whether a kind adds to the pay (a bonus).
constexpr bool addminusMoreTypeIsAddition(AddminusMoreType t) { return enumIndex(t) % 2 == 0; }
// The one-month scopes need a date.
constexpr bool addminusMoreTypeNeedsDate(AddminusMoreType t) {
  const AddminusType s = addminusMoreTypeScope(t);
  return s == AddminusType::ALL_STUFF_CURRENT_MONTH || s == AddminusType::SINGLE_STUFF_CURRENT_MONTH;
}
// The scopes of single employees need an employee.
constexpr bool addminusMoreTypeNeedsEmployee(AddminusMoreType t) {
  const AddminusType s = addminusMoreTypeScope(t);
  return s == AddminusType::SINGLE_STUFF_CURRENT_MONTH || s == AddminusType::SINGLE_STUFF_PER_MONTH;
}

}  // namespace tallora
