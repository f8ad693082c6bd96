#pragma once

// Who may use the card: the member's password and WeChat password (compared and sent as
// digests only), loss and unloss.

#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

class CardAccessOps : public CardOps {
 public:
  using CardOps::CardOps;
  void build(CardRows& rows) override;
  QCoro::Task<> save() override;

 private:
  // The digest the member holds for this password; none when he has none.
  std::optional<QString> storedDigest() const;
  QCoro::Task<> savePassword();
  QCoro::Task<> saveLoss();
};

}  // namespace tallora
