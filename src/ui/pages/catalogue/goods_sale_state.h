#pragma once

// One settlement of the goods counter or of the points exchange page, without widgets: what
// the page settles (its mode, lines, member, payment, amounts and remark), the checks before
// it settles, the next step of the settlement, and the settlement the steps carry: the form,
// the expense record and the receipt of the sale ("api/expense/sell.do"), with what each step
// has answered so far. The pages run the steps with their dialogs; tests drive the state.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/utils/money.h"
#include "ui/pages/checkout/consume_checkout.h"

namespace tallora {

// The payment ids the counter gives its own choices: the member card, and the points
// exchange, whose id also stands for "欠费结账" among the make-up payments.
inline constexpr qint64 kGoodsMemberCard = -2;
inline constexpr qint64 kGoodsPointsExchange = -999;

enum class GoodsSaleMode { Sale, Points };

// The steps of a settlement, in the order they come.
enum class GoodsSettleStep {
  LookUpLast,    // a sale whose answer never came is looked for first
  DebtPhrase,    // a member who pays nothing confirms with the debt pass phrase
  ShortBalance,  // the card holds less than the real pay: recharge, make-up or debt
  Password,      // the member's card password
  Confirm,       // the question before the sale
  Sell,          // the sale goes to the server
};

// A check that stops the settlement before it starts.
struct GoodsSaleRefusal {
  QString message;
  bool dialog = false;  // a message box rather than a toast
};

// One settlement, carried from step to step.
struct GoodsSettlement {
  Json form = Json::object();
  Json expense = Json::object();
  Json receipt = Json::object();
  Money due, real;
  Money balance;      // what the member's card holds
  Money shortfall;    // what it lacks of the real pay
  qint64 points = 0;  // what a points sale takes
  // How the shortfall is paid: a make-up payment, or "欠费结账".
  ObjectItemEntity secondary{kGoodsPointsExchange, QStringLiteral("欠费结账"), QString()};

  // What the steps have answered.
  bool lastLookedUp = false;
  bool phrasePassed = false;
  bool shortfallPaid = false;
  std::optional<QString> digest;  // the card password's digest (empty when none is stored)
  bool confirmed = false;
};

struct GoodsSaleState {
  GoodsSaleMode mode = GoodsSaleMode::Sale;
  // The counter, not the points exchange page: its points sale asks the server for no notice.
  bool counter = true;
  QList<SupplyExpenseEntity> lines;
  std::optional<CustomerEntity> member;
  PaymentEntity payment;
  QString remark;
  // The fields as shown: "196", "12.5元"; the points as a whole number.
  QString shouldPayText, realPayText, pointsText;
  bool debtAllowed = false;  // the store lets a member settle on debt
  bool byRealPay = false;    // commissions of the real pay rather than of the price

  // The first check that refuses the settlement, or none.
  std::optional<GoodsSaleRefusal> check() const;
  // The settlement of a state that passed its checks.
  GoodsSettlement settlement() const;
  GoodsSettleStep nextStep(const GoodsSettlement& s) const;

  // The short balance's offer, and the choice of how the shortfall is paid: the make-up
  // payment, or debt (none, or "欠费结账").
  ShortBalanceOffer shortBalanceOffer() const;
  void payShortfall(GoodsSettlement& s, const std::optional<PaymentEntity>& makeUp) const;

  QString confirmTitle() const;
  QString confirmQuestion(const GoodsSettlement& s) const;
  // The form the sale sends, with the password the steps found.
  Json formToSend(const GoodsSettlement& s) const;
  qint64 customerId() const { return member ? member->id.value_or(0) : 0; }
  bool points() const { return mode == GoodsSaleMode::Points; }
};

// The receipt's start: the time and the lines.
Json goodsReceipt(const QList<SupplyExpenseEntity>& lines);
// The member's name, card number and card type on a receipt.
void addMemberToReceipt(Json& receipt, const CustomerEntity& member);
// A field's amount ("196", "12.5元"); none when it is not a number, 0 when it is empty.
std::optional<Money> goodsFieldAmount(const QString& text);
// A field's whole number; 0 when it is not one.
qint64 goodsFieldWhole(const QString& text);

}  // namespace tallora
