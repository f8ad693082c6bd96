#pragma once

// A small map from key text to value that keeps its entries in the order they were added, as
// the embedded rule and price texts list them (service ids, ladder thresholds, grade ids).

#include <QList>
#include <QPair>
#include <QString>

namespace tallora {

template <class V>
struct KeyedMap {
  QList<QPair<QString, V>> entries;

  const V* find(const QString& key) const {
    for (const auto& e : entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* find(const QString& key) {
    for (auto& e : entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  // Replaces the value of an existing key in place, or appends the entry.
  void insert(const QString& key, V value) {
    if (V* v = find(key)) *v = std::move(value);
    else entries.push_back({key, std::move(value)});
  }
  bool contains(const QString& key) const { return find(key) != nullptr; }
  bool isEmpty() const { return entries.isEmpty(); }
  qsizetype size() const { return entries.size(); }
  bool operator==(const KeyedMap&) const = default;
};

}  // namespace tallora
