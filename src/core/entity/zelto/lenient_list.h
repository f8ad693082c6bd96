#pragma once

// For the few list fields whose records stay usable when the list is broken: a value that is
// not a list of records gives no list (logged by key), the other keys decode as usual.

#include <QList>
#include <optional>

#include "core/entity/json_convert.h"

namespace tallora {

template <class E>
std::optional<QList<E>> lenientList(const Json& v, const char* key) {
  if (v.is_null()) return std::nullopt;
  try {
    return convert<QList<E>>(v, key);
  } catch (const JsonTypeError& e) {
    json_detail::logFailure("List", key, e.what());
    return std::nullopt;
  }
}

}  // namespace tallora
