/*
 * Edits the session's offer list GlobalInfo::discounts in place and derives the pricing terms from
 * it. An id that matches no cached offer has no effect, except in save, which then appends the
 * offer.
 */
#include "core/global/global_offers.h"

#include <algorithm>

#include "core/global/global_info.h"
#include "core/utils/read_beside.h"

namespace tallora {

void GlobalOffers::sortEnabledFirst() {
  std::stable_sort(GlobalInfo::discounts.begin(), GlobalInfo::discounts.end(),
                   [](const StoreOfferActivityEntity& a, const StoreOfferActivityEntity& b) {
                     // Equal flags compare false both ways, as the strict ordering of
                     // std::stable_sort requires.
                     return a.enable && !b.enable;
                   });
}

void GlobalOffers::save(const StoreOfferActivityEntity& offer, bool append) {
  if (!append) {
    for (auto& cached : GlobalInfo::discounts) {
      // Ids are optional here: an offer without one replaces the first cached offer without one,
      // while the other methods read a missing id as 0.
      if (cached.id == offer.id) {
        cached = offer;
        return;
      }
    }
  }
  GlobalInfo::discounts.append(offer);
}

void GlobalOffers::remove(qint64 id) {
  GlobalInfo::discounts.removeIf([id](const StoreOfferActivityEntity& o) { return o.id.value_or(0) == id; });
}

void GlobalOffers::setEnabled(qint64 id, bool enable) {
  for (auto& o : GlobalInfo::discounts)
    if (o.id.value_or(0) == id) o.enable = enable;
}

void GlobalOffers::restoreEnabled(const QList<qint64>& ids) {
  for (auto& o : GlobalInfo::discounts) o.enable = ids.contains(o.id.value_or(0));
}

const QList<OfferTerms>& GlobalOffers::terms() {
  static QList<OfferTerms> read;
  return readBeside(GlobalInfo::discounts, read);
}

QList<qint64> GlobalOffers::enabledIds() {
  QList<qint64> out;
  for (const auto& o : GlobalInfo::discounts)
    if (o.enable) out.append(o.id.value_or(0));
  return out;
}

}  // namespace tallora
