#pragma once

// The goods the current store holds in stock, read from the session's caches.

#include <QList>

#include "core/entity/zelto/supply_entity.h"

namespace tallora {

class GoodUtils {
 public:
  GoodUtils() = delete;

  // For each goods of the catalogue cache, in its order, a copy of its first stock status
  // record (matched by id); goods without one are left out. Changing an entry changes
  // neither cache.
  static QList<SupplyExpenseEntity> getStoreGoods();
};

}  // namespace tallora
