#pragma once

// The charge of one member card as the recharge page and the create-and-charge page edit
// it, without widgets: the activity, amounts, payments, debt, validity change, referrers and
// commission, the checks of a save, its confirmation text, the form it sends, the receipt
// data and the notice text. The two pages differ on purpose; the differences are flags of
// the form (`createPage`) and stay visible where they apply.
//
// Amounts are Money; a field's amount is its text read as yuan, 0 when it is empty or not a
// number. Once-card counts are whole tenths.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"
#include "core/utils/money.h"
#include "ui/framework/money_request.h"

namespace tallora {

// The store's, the operator's and the user's settings a charge reads when its page opens.
struct ChargeOptions {
  qint64 validityMethod = 0;  // 1: a change extends from the card's expiry ("延期")
  bool deductEnable = false;       // referral commission on recharges
  bool deductCardEnable = false;   // referral commission on card opening
  qint64 chargeMode = 0;           // 0: a percentage of the amount; else a fixed amount
  double chargeValue = 0;
  qint64 createMode = 0;
  double createValue = 0;
  bool debtRecharge = false;       // the debt field is offered
  bool confirm = true;             // ask before the charge is sent
  bool directAllowed = false;      // a charge without an activity is allowed
  bool pointsOn = false;           // stored-value recharges earn points
  double pointsExchangeValue = 0;  // yuan per point

  static ChargeOptions load();
};

// A choice row: its shown text and its value.
struct ChargeChoice {
  QString text;
  qint64 value = 0;
};

// The outcome of a check: empty when it passed, else the message to show.
using ChargeRefusal = std::optional<QString>;

// The multiple payment, which splits one amount into a major and a secondary payment.
inline constexpr qint64 kMultiPaymentId = paymentTypeId(PaymentType::MULTI);

class ChargeForm {
 public:
  ChargeOptions options;
  bool createPage = false;  // the create-and-charge page's rules

  std::optional<CustomerEntity> customer;
  ChargeChoice customerRow{QStringLiteral("请选择"), 0};
  QList<ChargeActivityEntity> activities;
  std::optional<ChargeActivityEntity> activity;  // none: a direct charge
  bool activityChosen = false;
  QString activityText = QStringLiteral("请选择");
  bool onceCard = false;  // the grade is a once card: a package purchase
  bool renewal = false;   // a time or equity card: the fee renews the card
  std::optional<QString> giftServices;  // the items text the charge grants
  QList<OnceCardInfoEntity> packageServices;  // chosen item by item for a direct package
  QList<qint64> referrers;
  QString salerText = QStringLiteral("请选择");

  // The validity change.
  QString termText = QStringLiteral("永久有效");
  CustomerTerm termType = CustomerTerm::FOREVER;
  qint64 term = 0;

  ChargeChoice payment, majorPayment, secondPayment{QStringLiteral("无"), 0};
  bool secondEnabled = true;
  QString remark;

  // The field texts.
  QString moneyText = QStringLiteral("0"), bonusText = QStringLiteral("0"), owChargeText,
          majorText = QStringLiteral("0"), secondText = QStringLiteral("0"), deductText = QStringLiteral("0");
  QString moneyLabel = QStringLiteral("充值金额");

  // The first payment of the store's order (the multiple payment offered) in `payment` and
  // `majorPayment`, else "请选择" and 0.
  void open(const ChargeOptions& o);

  // --- the member and its grade
  // Applies a member: its cached grade, the payment against the grade's unsupported types,
  // the modes, the activities on offer and the first of them, or the direct charge.
  void setCustomerInfo(CustomerEntity member);
  CardType cardKind() const;
  std::optional<CustomerGradeEntity> grade() const;
  // The activities a member of that grade may take, the grade's own package first.
  static QList<ChargeActivityEntity> findAllChargeActivityByGrade(const std::optional<CustomerGradeEntity>& grade);
  // Whether the debt field counts for the member's card kind.
  bool debtCounts() const;
  bool debtShown() const { return options.debtRecharge && debtCounts(); }

  // --- choices
  // The rows of the activity dialog: the activities, then "直充" when allowed (no payload).
  void chooseActivity(const std::optional<ChargeActivityEntity>& chosen);
  // Applies a validity choice; `amount` is months, days or epoch ms by the kind.
  void updateVtime(qint64 amount, std::optional<CustomerTerm> kind, const QString& text, qint64 nowMs);
  // Takes the validity of an activity or a grade.
  void takeTerm(CustomerTerm kind, qint64 amount, qint64 nowMs);
  // A custom expiry date chosen in the date dialog.
  void setCustomDate(qint64 dateMs);
  // Proposes the referrers' commission into the commission field.
  void updateDeduct();
  bool showReferCommission() const;
  // "各自提成": the commission shared by two or more referrers; empty otherwise.
  QString eachCommission() const;
  void setReferrers(const QList<qint64>& ids, const QStringList& names);
  // The package chosen item by item: its amount, its items text, the commission.
  void setPackageServices(const QList<OnceCardInfoEntity>& items);

  // --- payments
  // The grade's unsupported payment ids.
  QList<qint64> unsupportedPayments() const;
  // The main payment; the multiple payment brings a default secondary payment.
  void choosePayment(const PaymentEntity& p);
  // The major (kind 0) or secondary (kind 1) payment; none on the secondary is "无".
  void choosePaymentWithOther(int kind, const std::optional<PaymentEntity>& p);
  // The secondary amount: amount − major − debt, not below 0, while a secondary payment is
  // chosen and its field enabled.
  void updateSecondPaymentValue();
  bool multiPayment() const { return payment.value == kMultiPaymentId; }
  bool secondaryUsed() const { return multiPayment() && secondPayment.value != 0; }

  // --- the save
  Money money() const { return amountOf(moneyText); }
  Money bonus() const { return amountOf(bonusText); }
  Money debt() const { return debtCounts() ? amountOf(owChargeText) : Money(); }
  Money deduct() const { return amountOf(deductText); }
  Money major() const { return amountOf(majorText); }
  Money second() const { return amountOf(secondText); }
  bool hasGiftServices() const;
  // The checks of a save in their order; the first refusal, or none.
  ChargeRefusal check() const;
  // The payment id sent: the major payment's under the multiple payment.
  qint64 paymentIdSent() const { return multiPayment() ? majorPayment.value : payment.value; }
  // The question asked before the charge is sent.
  QString confirmText() const;
  // The gift services described ("足疗3次，推拿2.5次"; "无" when none).
  QString giftDescription() const;
  // Points earned by the recharge.
  qint64 points() const;
  // Whether the validity change travels with the charge.
  bool sendsTerm() const;
  // "api/customer/chargeoncecard.do" for a package purchase, else "api/customer/charge.do".
  QString chargeUrl() const;
  // The form of the charge, in the order the fields are set.
  Json chargeParams() const;
  // Where the charge shows afterwards: a recharge or renewal in the member's account log.
  MoneyLedger chargeLedger() const;
  // The receipt data before the charge ("date" in local time at `nowMs`).
  Json receiptData(qint64 nowMs) const;
  // The receipt's once-card text: the services granted and the reloaded balance.
  QString receiptOnceCardText(const CustomerEntity& reloaded) const;
  // The notice text after the charge, with the reloaded member.
  QString noticeText(const CustomerEntity& reloaded) const;

  // --- the create-and-charge page (`createPage`); `customer` is the member as it would be
  // created, with the chosen grade.
  // The first visible, non-read-only grade that can be charged, else the first of them.
  static std::optional<CustomerGradeEntity> findDefaultGrade();
  // "请选择会员卡类型", "该会员卡类型不可充值！" or none.
  static ChargeRefusal gradeChargeError(const std::optional<CustomerGradeEntity>& grade);
  static bool showsChargeSection(const std::optional<CustomerGradeEntity>& grade);
  bool pointsGrade() const;
  // Applies the grade of `customer` to the charge: modes, activities, payments, amounts,
  // validity, referrers and commission.
  void refreshChargeByGrade();
  void applyGradeDefaultValidity();
  void resetPaymentByGrade();
  // The major amount follows the amount; the secondary amount is recomputed or "0".
  void syncPaymentAmount();
  // The charge check of a save: 0 refused (`refusal` set), 1 charge, 2 nothing to charge.
  int checkCharge(QString* refusal) const;
  // The question before the member is created and charged; `name` the typed name.
  QString createConfirmText(const QString& name) const;

  static Money amountOf(const QString& text);

 private:
  void applyActivity(const ChargeActivityEntity& a, qint64 nowMs);
  void resetDirect();
};

// floor(amount ÷ value) with the quotient snapped to millionths first, so that 2.3 ÷ 0.1
// gives 23 and not 22; 0 when the value is not above 0.
qint64 floorPoints(Money amount, double value);
// The date text of the validity preview: "2025-03-02".
QString chargeDateText(qint64 ms);

}  // namespace tallora
