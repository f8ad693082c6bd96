#pragma once

// The checkout of a bill without widgets: what the save checks, how a short balance is
// offered and settled, what the cashier is asked, the request it sends, and the result
// texts and receipt after the server accepted it. The page runs the dialogs and requests
// in this order; tests drive these steps directly.
//
// What the request needs of the amounts (the debt merge, a reservation's prepayment, the
// service and goods shares, fresh goods line ids, commissions) is worked out on copies:
// a save that fails leaves the bill as it was.

#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "ui/framework/money_request.h"
#include "ui/pages/checkout/consume_edit_state.h"

class QWidget;

namespace tallora {

// What a save settles: the bill paid as it stands, or its lines exchanged for the member's points.
enum class CheckoutMode { Pay, Points };

// The choices of a short member balance, in the order they are offered.
enum class ShortBalanceChoice { Recharge, MakeUp, Debt };

struct ShortBalanceOffer {
  QString message;
  QStringList buttons;
  QList<ShortBalanceChoice> choices;  // one per button
};

// How the member agrees to the bill.
struct CheckoutConsent {
  bool storedPassword = false;  // "password" = the member's stored digest
  bool askPassword = false;     // the password dialog; its MD5 digest goes into "password"
  bool confirm = false;         // the confirmation alone
  bool shortBalance = false;    // shown by the password dialog (the balance is below the bill)
};

// One request of the save: its operation and form, and what the completion needs.
struct CheckoutRequest {
  QString url;  // "api/consume/create.do", "api/expense/sell.do" or "api/consume/updatev2.do"
  Json form = Json::object();
  Json consume = Json::object();  // the service bill sent as "consume" (empty: not sent)
  Json expense = Json::object();  // the goods sale sent as "expense" (empty: not sent)
  Json receipt = Json::object();
  ConsumeSendAmounts amounts;
  bool pointsExchange = false;
  qint64 neededPoints = 0;
};

class ConsumeCheckout {
 public:
  explicit ConsumeCheckout(ConsumeEditState& s) : s_(s) {}

  // A stored bill paid with points is saved again as a points exchange.
  CheckoutMode modeFor(CheckoutMode mode) const;
  // The checks before anything is asked; the refusal's message (every check has one).
  std::optional<QString> check(CheckoutMode mode);
  // The serial of a new bill: the bill's own, else one made once per page by `make`.
  void takeSerial(const std::function<QString()>& make);

  // A member's short balance on a new bill in normal mode; none when the card covers it.
  std::optional<ShortBalanceOffer> shortBalance(CheckoutMode mode) const;
  // "补差价结账" / "按非会员价格补差价": the card pays its balance, the make-up the rest.
  void applyMakeUp();
  // "欠费结账": the rest becomes debt.
  void applyDebt();

  // Without the right to change the real pay, main + make-up must come to the bill's total.
  std::optional<QString> amountCheck() const;

  // The request of this save (a stored bill: the bill update; its sale step apart).
  CheckoutRequest build(CheckoutMode mode, qint64 nowMs) const;

  // "检测到当前实收为0，是否取消结账？" is asked first.
  bool asksZeroPay(const CheckoutRequest& r) const;
  // "该会员存在…您确认要给他继续消费吗？" when the member owes money.
  std::optional<QString> debtWarning() const;
  // The confirmation text of a new bill.
  QString confirmationText(const CheckoutRequest& r) const;
  CheckoutConsent consent(const CheckoutRequest& r, bool bossCheckout) const;

  // --- after the server accepted a new bill
  struct Completion {
    QString text;                   // the result text (shown when announcements are off)
    CustomerEntity announcement;    // the figures the announcement speaks
    double total = 0;
  };
  Completion memberCompletion(const CheckoutRequest& r, CheckoutMode mode) const;
  // The member's part of the receipt, with the saved real pay and the bill's debt.
  void completeMemberReceipt(Json& receipt, Money savedRealPay, Money debtOfBill) const;
  static QString receiptKind(const Json& receipt, bool member);
  // A goods sale alone ("api/expense/sell.do") carries no serial: where it shows afterwards,
  // the member's (the walk-ins') sales, the one of the same payment and amount. Known from
  // the member alone when the sale is not given (a pending one's check needs no more).
  static MoneyLedger saleLedger(qint64 customerId, const Json& expense = Json::object());

  // The goods line commission unrounded, from the first goods record of the id: per unit for
  // a fixed amount, else the percentage of the line's money, or of its unrounded share of the
  // real pay when `byRealPay`. 0 for goods not in the list, and for a bill that should pay 0
  // when the commission follows the real pay.
  static double goodsCommissionValue(qint64 goodId, qint64 count, Money lineAmount, Money billShould, Money billReal,
                                     bool byRealPay);
  // The same to the fen, as a bill's goods line carries it.
  static Money goodsCommission(const SupplyDetailEntity& line, Money billShould, Money billReal, bool byRealPay);

 private:
  ConsumeEditState& s_;
};

// The store's pass phrase for members who owe money, when the store asks for one: an
// obscured input, compared in constant time, never shown or logged. True when the checkout
// may go on (also when the store asks for none); a refusal is told by its toast.
QCoro::Task<bool> askDebtPassPhrase(QWidget* context);

// A JSON object without its null members, also inside nested objects and arrays.
Json withoutNulls(Json v);
// Equal texts, compared without leaking where they differ.
bool sameSecret(const QString& a, const QString& b);

}  // namespace tallora
