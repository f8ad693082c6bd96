#pragma once

// The member's points: giving some, and clearing some or all. Both count from the points
// the server holds when "确定" is pressed.

#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

class CardPointsOps : public CardOps {
 public:
  using CardOps::CardOps;
  // Gives or clears as the action says.
  QCoro::Task<> save() override;
  // Clearing shows the member's points above the field.
  void build(CardRows& rows) override;

 private:
  // The whole number of points typed, above 0; none once the fault was shown.
  std::optional<qint64> typedPoints() const;
  QCoro::Task<> saveGivePoints();
  QCoro::Task<> saveClearPoints();
};

}  // namespace tallora
