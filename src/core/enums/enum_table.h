#pragma once

// Helpers for the long constant enumerations whose values are listed once in an X-macro and
// whose further fields live in a table in the source file. The table rows repeat the value's
// name so that a compile-time check keeps rows and enumerators from drifting apart.

#include <cstddef>
#include <string_view>

#include "core/enums/enum_traits.h"

#define TALLORA_ENUMERATOR(name, ...) name,
#define TALLORA_ENUM_ENTRY_UNTITLED(name) {#name, nullptr},
#define TALLORA_ENUM_ENTRY_TITLED(name, title) {#name, title},
// For a value whose wire name is a C++ keyword: the enumerator is spelt differently.
#define TALLORA_ENUM_ENTRY_RENAMED(name, wire, title) {#wire, title},

namespace tallora {

// True when rows[i].name equals the i-th value's wire name for every value.
template <IsEnum E, class Row, std::size_t N>
constexpr bool rowsFollowEnum(const Row (&rows)[N]) {
  if (N != enumCount<E>()) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (std::string_view(rows[i].name) != std::string_view(EnumTraits<E>::entries[i].name))
      return false;
  return true;
}

}  // namespace tallora
