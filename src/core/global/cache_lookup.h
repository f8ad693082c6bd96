#pragma once

// The id look-up every finder over the session's cached lists shares.

#include <QList>
#include <optional>

namespace tallora::cache_lookup {

// The first element of `list` whose id equals `id`; an absent id matches only an absent id.
template <class T>
const T* firstById(const QList<T>& list, std::optional<qint64> id) {
  for (const T& e : list)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace tallora::cache_lookup
