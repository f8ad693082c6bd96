/*
 * Pairs three gender values with names and Chinese titles by position, SECRET being value 0.
 */
#pragma once

#include "core/enums/enum_traits.h"

namespace tallora {

enum class Gender { SECRET, MALE, FEMALE };

template <>
struct EnumTraits<Gender> {
  static constexpr const char* typeName = "Gender";
  static constexpr EnumEntry entries[] = {{"SECRET", "保密"}, {"MALE", "男性"}, {"FEMALE", "女性"}};
};

}  // namespace tallora
