#pragma once

// The member's points: giving some, and clearing some or all. Both count from the points
// the server holds when "确定" is pressed.

#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

class CardPointsOps : public CardOps {
 public:
  using CardOps::CardOps;
  void fill() override;
  void build(CardRows& rows) override;
  QCoro::Task<> save() override;

 private:
  QCoro::Task<> saveGivePoints();
  QCoro::Task<> saveClearPoints();
};

}  // namespace tallora
