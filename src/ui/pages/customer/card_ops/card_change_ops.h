#pragma once

// The card itself: opening or changing the card number, the card type (with its validity
// follow-up) and the validity.

#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

class CardChangeOps : public CardOps {
 public:
  using CardOps::CardOps;
  void build(CardRows& rows) override;
  QCoro::Task<> save() override;

  // The validity's choices: forever, a period, a count of months or days, a date.
  void _showGradeVdateSelectDialog();

 private:
  void buildCard(CardRows& rows);
  void buildGrade(CardRows& rows);
  void buildVdate(CardRows& rows);
  void updateVtime(qint64 end, qint64 term, CustomerTerm kind);
  void _selectGradeType();
  QCoro::Task<> saveCard();
  QCoro::Task<> saveGrade();
  QCoro::Task<> saveVdate();
};

}  // namespace tallora
