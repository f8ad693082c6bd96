#pragma once

// What the price engine (GlobalInfo's price operations) answers for one bill line.

#include <QString>

#include "core/utils/money.h"

namespace tallora {

struct PriceQuote {
  Money fullAmount;  // before offers and payment-type discounts (the line's shouldPay)
  Money payAmount;   // to pay (realPay)
  QString label;          // shown on the line (payRemark)
  qint64 points = 0;      // member points the line earns

  bool operator==(const PriceQuote&) const = default;
};

}  // namespace tallora
