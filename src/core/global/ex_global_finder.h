#pragma once

// Look-ups over the session's cached lists that live outside GlobalInfo: the payment record
// by id, and the assign types the store offers.

#include <QList>
#include <optional>

#include "core/entity/zelto/payment_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

class GlobalFinder {
 public:
  GlobalFinder() = delete;

  // None for 0; the last cached payment type with a positive id; the built-in type of a
  // negative id as a payment record (none for an id no built-in type has, such as -999).
  static std::optional<PaymentEntity> findPayment(std::optional<qint64> id);
};

// The assign types the store offers: the store option QUEUE_TURN_TYPE as a JSON list of
// names (unknown names read as QUEUE), or all types when it is empty or no list; never ADD.
// Reads the option at each call.
QList<AssignType> assignTypeFindNowAll();

}  // namespace tallora
