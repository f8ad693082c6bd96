#pragma once

// Setting one record field by name from generic page code: the value must already be of
// the field's type (no lenient conversion); null clears an optional field. A refused value
// changes nothing.

#include <optional>

#include "core/entity/json_convert.h"
#include "core/enums/enum_traits.h"

namespace tallora {

template <class T>
bool setOptionalField(std::optional<T>& field, const Json& value) {
  if (value.is_null()) {
    field.reset();
    return true;
  }
  if constexpr (std::is_same_v<T, QString>) {
    if (!value.is_string()) return false;
    field = toQString(value.get_ref<const std::string&>());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) return false;
    field = static_cast<T>(value.get<qint64>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return false;
    field = value.get<T>();
  } else if constexpr (IsEnum<T>) {
    if (!value.is_string()) return false;
    const auto e = enumByName<T>(std::string_view(value.get_ref<const std::string&>()));
    if (!e) return false;
    field = *e;
  } else if constexpr (json_detail::Record<T>) {
    if (!value.is_object()) return false;
    try {
      field = T::fromJson(value);
    } catch (const std::exception&) {
      return false;
    }
  } else {
    static_assert(sizeof(T) == 0, "no by-name setter for this type");
  }
  return true;
}

// A field that has a default and is never absent: null is refused too.
template <class T>
bool setDefaultedField(T& field, const Json& value) {
  if (value.is_null()) return false;
  std::optional<T> v;
  if (!setOptionalField(v, value)) return false;
  field = std::move(*v);
  return true;
}

inline bool setOptionalField(OptionalText& field, const Json& value) {
  std::optional<QString> v;
  if (!setOptionalField(v, value)) return false;
  field = std::move(v);
  return true;
}

template <class T>
bool setOptionalField(Box<T>& field, const Json& value) {
  if (value.is_null()) {
    field.reset();
    return true;
  }
  std::optional<T> v;
  if (!setOptionalField(v, value)) return false;
  field = std::move(*v);
  return true;
}

}  // namespace tallora
