#pragma once

// The named operations on the session's cached offers (GlobalInfo::discounts): pages change
// the cache only through these, so that who changes it is always visible and the checkout's
// prices follow at once.

#include <QList>

#include "core/entity/zelto/store_offer_activity_entity.h"

namespace tallora {

class GlobalOffers {
 public:
  GlobalOffers() = delete;

  // Enabled offers first; offers with the same flag keep their order.
  static void sortEnabledFirst();
  // A saved offer: replaces the cached one with its id, or is appended (`append`, or no
  // cached offer has the id).
  static void save(const StoreOfferActivityEntity& offer, bool append);
  // Removes every cached offer with that id.
  static void remove(qint64 id);
  // Sets the flag of the cached offers with that id.
  static void setEnabled(qint64 id, bool enable);
  // Every cached offer's flag becomes whether its id (0 when it has none) is in `ids`.
  static void restoreEnabled(const QList<qint64>& ids);
  // The ids (0 when missing) of the enabled cached offers, in cache order.
  static QList<qint64> enabledIds();

  // The cached offers as pricing reads them, one per offer in cache order. Each offer's
  // texts are read once; an offer is read again only when the cache no longer holds what
  // its terms were read from (a new list, an offer saved, switched or edited in place).
  static const QList<OfferTerms>& terms();
};

}  // namespace tallora
