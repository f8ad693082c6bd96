#include <algorithm>

#include "core/global/global_info.h"

namespace tallora {

void GlobalInfo::sortDiscountsEnabledFirst() {
  std::stable_sort(discounts.begin(), discounts.end(),
                   [](const StoreOfferActivityEntity& a, const StoreOfferActivityEntity& b) {
                     return a.enable && !b.enable;
                   });
}

void GlobalInfo::saveDiscount(const StoreOfferActivityEntity& offer, bool append) {
  if (!append) {
    for (auto& cached : discounts) {
      if (cached.id == offer.id) {
        cached = offer;
        return;
      }
    }
  }
  discounts.append(offer);
}

void GlobalInfo::removeDiscount(qint64 id) {
  discounts.removeIf([id](const StoreOfferActivityEntity& o) { return o.id.value_or(0) == id; });
}

void GlobalInfo::setDiscountEnabled(qint64 id, bool enable) {
  for (auto& o : discounts)
    if (o.id.value_or(0) == id) o.enable = enable;
}

void GlobalInfo::restoreDiscountsEnabled(const QList<qint64>& ids) {
  for (auto& o : discounts) o.enable = ids.contains(o.id.value_or(0));
}

QList<qint64> GlobalInfo::enabledDiscountIds() {
  QList<qint64> out;
  for (const auto& o : discounts)
    if (o.enable) out.append(o.id.value_or(0));
  return out;
}

}  // namespace tallora
