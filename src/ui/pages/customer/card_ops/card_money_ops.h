#pragma once

// Money on the card: a transfer to another member, a repayment of the member's debts, and
// deleting the member or refunding him. A transfer or repayment goes once per "确定"; after
// an unknown outcome the next "确定" asks the member's log first (MoneyRequest).

#include <QPointer>

#include "core/utils/money.h"
#include "ui/pages/customer/card_ops/card_ops.h"

namespace tallora {

class CheckBoxButton;

class CardMoneyOps : public CardOps {
 public:
  using CardOps::CardOps;
  void build(CardRows& rows) override;
  QCoro::Task<> save() override;

  CheckBoxButton* clearBox() const { return clear_; }

 private:
  void buildTransfer(CardRows& rows);
  void buildRepay(CardRows& rows);
  void buildRefund(CardRows& rows);
  void buildPayment(CardRows& rows);
  void editRemark(const QString& key);
  void _selectPaymentType();
  void _selectRepaymentType();
  void _selectCustomer();

  QCoro::Task<> saveTransfer();
  // What follows a booked transfer; `answer` carries the vouchers' lines.
  struct SentTransfer {
    qint64 target = 0;
    QString money, bonus;
    qint64 notify = 0;
  };
  QCoro::Task<> afterTransfer(SentTransfer sent, CustomerEntity answer);
  QCoro::Task<> saveRepay();
  QCoro::Task<> saveDelete();

  // Vouchers. `needBack`: the page and the one beneath it close afterwards.
  QCoro::Task<> backMoneyPrint(CustomerEntity member, Money amount, QString method, QString remark,
                               bool fix = false, bool needBack = false, std::optional<qint64> time = std::nullopt);
  QCoro::Task<> transferPrint(CustomerEntity answer);

  QPointer<CheckBoxButton> clear_;
  // The last transfer or repayment sent, to finish it when the server shows it booked.
  std::optional<SentTransfer> sentTransfer_;
  std::optional<Json> sentRepayment_;
};

}  // namespace tallora
