#pragma once

// What the price engine (GlobalInfo's price operations) answers for one bill line.

#include <QString>

namespace tallora {

struct PriceQuote {
  double fullAmount = 0;  // yuan, before offers and payment-type discounts (the line's shouldPay)
  double payAmount = 0;   // yuan, to pay (realPay)
  QString label;          // shown on the line (payRemark)
  qint64 points = 0;      // member points the line earns

  bool operator==(const PriceQuote&) const = default;
};

}  // namespace tallora
