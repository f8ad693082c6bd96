#pragma once

// The quick checkout by amount without widgets: the split of the typed amount between the
// member's card and the make-up payment, the checks and texts of the checkout, its form and
// receipt, and the text after success. The page "/TempConsumeAdd" shows it.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/utils/money.h"
#include "ui/framework/money_request.h"

namespace tallora {

struct TempConsumeForm {
  static constexpr qint64 kMemberCard = -2;
  static constexpr qint64 kDebt = -999;

  qint64 majorId = 0;
  QString majorName = QStringLiteral("请选择");
  qint64 secondId = 0;
  QString secondName = QStringLiteral("无");
  QString realPayText = QStringLiteral("0");
  QString majorText = QStringLiteral("0");
  QString secondText = QStringLiteral("0");
  QString remark;
  std::optional<CustomerEntity> customer;
  bool enableDebt = false;

  // A card that pays from its balance (stored-value or discount card).
  bool balanceCard() const;
  // What the card holds (0 for other card kinds when `balanceOnly`).
  Money balance(bool balanceOnly) const;
  Money realPay() const;  // 0 when empty or not a number
  Money major() const;
  Money second() const;

  void chooseMajor(qint64 id, const QString& name);
  // The split of the typed amount; `updateMajor` while typing.
  void split(const QString& text, bool updateMajor);

  // The checks before the member's part; the refusal, else the confirmation text so far.
  struct Start {
    std::optional<QString> refusal;
    QString text;
  };
  Start start() const;

  // The short balance of a member; none when the card covers the major amount.
  struct Offer {
    QString message;
    QStringList buttons;
    QList<int> choices;  // 0 recharge, 1 make-up, 2 debt
  };
  std::optional<Offer> shortBalance() const;
  void applyMakeUp();
  void applyDebt();

  // The member's part of the confirmation, or the refusal.
  std::optional<QString> memberRefusal() const;
  QString memberText() const;
  // "该会员…您确认要给他继续消费吗？" when the member owes or pays 0.
  std::optional<QString> warning() const;
  bool owes() const;

  Json form(const QString& password) const;
  // Where the bill of `form` shows afterwards: the quick checkouts of the member (of the
  // walk-ins without one), the bill of the same payment and amount.
  MoneyLedger ledger() const;
  Json receipt(qint64 nowMs) const;
  QString successText(std::optional<qint64> pointsAfter) const;
  CustomerEntity announcement() const;
};

// The correction of a stored quick-checkout record.
struct TempConsumeEdit {
  qint64 majorId = 0;
  QString majorName;
  QString majorText;
  qint64 secondId = 0;
  QString secondName;
  QString secondText;
  qint64 cdate = 0;
  QString remark;

  static TempConsumeEdit of(const ConsumeEntity& record);
  // The refusal of the save; amounts that are not numbers stop it too.
  std::optional<QString> check() const;
  // The record with the corrected values; should and real pay both the sum of the amounts.
  ConsumeEntity applyTo(ConsumeEntity record) const;
};

}  // namespace tallora
