/*
 * Turns the fields of a goods sale into the form, the expense record and the receipt, and decides
 * which step is due before it can be sent. check() refuses unsuitable input, settlement() builds
 * the starting values, and nextStep() names the first step still open according to the marks on
 * the GoodsSettlement. payShortfall() rewrites the payment when the card falls short, so it
 * belongs before the confirm question, which reads the amounts back from the expense record.
 * formToSend() adds the password digest last.
 */
#include "ui/pages/catalogue/goods_sale_state.h"

#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "ui/pages/catalogue/goods_sale.h"

namespace tallora {

namespace {

GoodsSettlement pointsSettlement(const GoodsSaleState& sale) {
  GoodsSettlement s;
  // Taken from the points field and not from the lines, so the field must be up to date when the
  // sale state is made.
  s.points = goodsFieldWhole(sale.pointsText);
  s.form["cash"] = 1;
  // The form carries an empty text here; the record itself is kept apart in s.expense.
  s.form["expense"] = "";
  s.form["customerid"] = sale.customerId();
  if (sale.counter) s.form["sendWx"] = false;
  s.expense = goods_sale::pointsExpense(sale.lines, s.points, sale.remark);
  s.receipt = goodsReceipt(sale.lines);
  return s;
}

}  // namespace

Json goodsReceipt(const QList<SupplyExpenseEntity>& lines) {
  Json r = Json::object();
  // The time at which the settlement is built, not the time of the server's answer.
  r["date"] = Clock::now().toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")).toStdString();
  r["supplyDetail"] = goods_sale::receiptLines(lines);
  return r;
}

void addMemberToReceipt(Json& receipt, const CustomerEntity& member) {
  receipt["name"] = member.name.toStdString();
  receipt["cardNumber"] = member.serial.toStdString();
  // A missing grade or item gives an empty text, so the key is there in any case.
  receipt["cardType"] = (member.grade ? member.grade->item.value_or(QString()) : QString()).toStdString();
}

// "12.50元" reads as 12.50 and an empty field as zero. A result without a value therefore means
// text that Money::fromText() could not read, which check() relies on for the real pay.
std::optional<Money> goodsFieldAmount(const QString& text) {
  QString t = text;
  t.remove(QStringLiteral("元"));
  t = t.trimmed();
  if (t.isEmpty()) return Money();
  return Money::fromText(t);
}

// Text that is not a whole number in the qint64 range, such as "12.5" or an empty field, gives 0.
qint64 goodsFieldWhole(const QString& text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// The member is tested first because the points comparison below dereferences it. One line worth 0
// points refuses the whole exchange, and a balance equal to the price passes: 300 points pay for
// 300.
std::optional<GoodsSaleRefusal> GoodsSaleState::check() const {
  if (points()) {
    if (!member) return GoodsSaleRefusal{QStringLiteral("请先选择会员")};
    if (lines.isEmpty()) return GoodsSaleRefusal{QStringLiteral("请先添加商品后再结账")};
    for (const SupplyExpenseEntity& l : lines)
      if (l.points.value_or(0) == 0)
        return GoodsSaleRefusal{QStringLiteral("包含不允许使用积分消费的商品，无法进行积分消费！")};
    if (member->points.value_or(0) < goodsFieldWhole(pointsText))
      return GoodsSaleRefusal{QStringLiteral("会员积分余额不足，无法进行积分消费！")};
    return std::nullopt;
  }
  if (lines.isEmpty()) return GoodsSaleRefusal{QStringLiteral("请先添加商品后再结账")};
  // An unreadable amount due counts as zero and gets the same refusal.
  if (goodsFieldAmount(shouldPayText).value_or(Money()).isZero())
    return GoodsSaleRefusal{QStringLiteral("商品应收总价为0，不允许结账！"), true};
  // Only unreadable text is refused here. A real pay of zero passes, and for a member nextStep()
  // then asks for the debt phrase.
  if (!goodsFieldAmount(realPayText)) return GoodsSaleRefusal{QStringLiteral("实收金额输入有误")};
  return std::nullopt;
}

// Call it after check(): an unreadable amount silently becomes zero here.
GoodsSettlement GoodsSaleState::settlement() const {
  if (points()) return pointsSettlement(*this);
  GoodsSettlement s;
  s.due = goodsFieldAmount(shouldPayText).value_or(Money());
  s.real = goodsFieldAmount(realPayText).value_or(Money());
  s.form["cash"] = 1;
  s.form["expense"] = "";
  s.expense["majorPaymentId"] = payment.id.value_or(0);
  s.expense["majorPaymentValue"] = s.real.toYuan();
  s.expense["pointPaymentValue"] = 0;
  s.expense["points"] = 0;
  s.expense["remark"] = remark.toStdString();
  s.expense["secondaryPaymentId"] = 0;
  s.expense["secondaryPaymentValue"] = 0;
  s.expense["shouldPay"] = s.due.toYuan();
  s.expense["supplyExpenses"] = goods_sale::saleLines(lines, s.due, s.real, byRealPay);
  s.receipt = goodsReceipt(lines);
  // The receipt takes the amount due as the text of the field, whereas its other amounts are
  // numbers in yuan.
  s.receipt["shouldPay"] = shouldPayText.toStdString();
  s.receipt["realPay"] = s.real.toYuan();
  s.receipt["majorPayment"] = s.real.toYuan();
  s.receipt["majorPaymentName"] = payment.name.value_or(QString()).toStdString();
  s.receipt["secondaryPayment"] = 0;
  s.receipt["points"] = 0;
  // A walk-in sale ends here, without a "customerid" and with the chosen payment type as the major
  // payment.
  if (!member) return s;
  s.balance = member->getTotalMoney();
  // A balance equal to the real pay counts as covered.
  if (s.balance >= s.real) {
    // The card covers it: nothing is left to choose.
    s.form["customerid"] = customerId();
    s.expense["majorPaymentId"] = kGoodsMemberCard;
    s.receipt["preConsumeRemainSum"] = s.balance.toYuan();
  } else {
    // With 50.00 on the card and 80.00 to pay, the shortfall is 30.00. The customer id and the
    // card as major payment are left to payShortfall().
    s.shortfall = s.real - s.balance;
  }
  return s;
}

// The order of the tests is the order of the questions. A member's password comes after the
// payment is settled; in a points sale it follows the confirmation, in a money sale it precedes
// it.
GoodsSettleStep GoodsSaleState::nextStep(const GoodsSettlement& s) const {
  if (!s.lastLookedUp) return GoodsSettleStep::LookUpLast;
  if (points()) {
    if (!s.confirmed) return GoodsSettleStep::Confirm;
    if (!s.digest) return GoodsSettleStep::Password;
    return GoodsSettleStep::Sell;
  }
  if (member) {
    if (s.real.isZero() && !s.phrasePassed) return GoodsSettleStep::DebtPhrase;
    if (s.balance < s.real && !s.shortfallPaid) return GoodsSettleStep::ShortBalance;
    // Only the presence of a digest is tested. An empty one passes this step, and formToSend()
    // then sends no "password".
    if (!s.digest) return GoodsSettleStep::Password;
  }
  if (!s.confirmed) return GoodsSettleStep::Confirm;
  return GoodsSettleStep::Sell;
}

ShortBalanceOffer GoodsSaleState::shortBalanceOffer() const {
  // Without a member, recharging is not offered.
  return goods_sale::shortBalanceOffer(member && goods_sale::rechargeable(*member), debtAllowed);
}

void GoodsSaleState::payShortfall(GoodsSettlement& s, const std::optional<PaymentEntity>& makeUp) const {
  s.receipt["realPay"] = 0;
  s.receipt["majorPayment"] = 0;
  s.receipt["preConsumeRemainSum"] = 0;
  // No make-up payment means debt, marked by kGoodsPointsExchange as the id.
  const qint64 id = makeUp ? makeUp->id.value_or(0) : kGoodsPointsExchange;
  if (id == kGoodsPointsExchange) {
    s.secondary = ObjectItemEntity(kGoodsPointsExchange, QStringLiteral("欠费结账"), QString());
    s.receipt["secondaryPayment"] = 0;
  } else {
    const QString label = goods_sale::payLabel(makeUp->name.value_or(QString()));
    s.secondary = ObjectItemEntity(id, QStringLiteral("补差价") + label, QString());
    s.receipt["secondaryPayment"] = id;
    s.receipt["secondaryPaymentName"] = label.toStdString();
  }
  s.form["customerid"] = customerId();
  s.expense["majorPaymentId"] = kGoodsMemberCard;
  const qint64 second = id == kGoodsPointsExchange ? 0 : id;
  s.expense["secondaryPaymentId"] = second;
  // With a balance of 50.00 and 80.00 to pay, a make-up payment splits the record into 50.00 from
  // the card and 30.00 from the second payment. For debt the second value is 0 and
  // majorPaymentValue keeps the 80.00 set by settlement().
  if (second == 0) {
    s.expense["secondaryPaymentValue"] = 0;
  } else {
    s.expense["majorPaymentValue"] = s.balance.toYuan();
    s.expense["secondaryPaymentValue"] = s.shortfall.toYuan();
    s.receipt["secondaryPayment"] = second;
    s.receipt["secondaryPaymentValue"] = s.shortfall.toYuan();
  }
  // Lets nextStep() move past ShortBalance; the balance itself is still below the real pay.
  s.shortfallPaid = true;
}

QString GoodsSaleState::confirmTitle() const {
  return member && !points() ? QStringLiteral("温馨提示") : QStringLiteral("确认结账");
}

QString GoodsSaleState::confirmQuestion(const GoodsSettlement& s) const {
  if (points())
    return QStringLiteral("本次消费") + QString::number(s.points) + QStringLiteral("积分，确认要进行积分结账吗");
  QString pay;
  if (!member) {
    pay = goods_sale::payLabel(payment.name.value_or(QString()));
  } else {
    // Read back from the expense record, so the question names the split that will be sent. The
    // second part is left out when it is 0, as it is with debt.
    const Money major = Money::fromJson(s.expense["majorPaymentValue"], "majorPaymentValue").value_or(Money());
    const Money second = Money::fromJson(s.expense["secondaryPaymentValue"], "secondaryPaymentValue").value_or(Money());
    pay = QStringLiteral("会员卡支付") + doubleEx::toMoney(major);
    if (second.fen() > 0) pay += QStringLiteral("，") + goods_sale::payLabel(s.secondary.getItem()) + doubleEx::toMoney(second);
  }
  return QStringLiteral("应收") + doubleEx::toMoney(s.due) + QStringLiteral("，实收") + doubleEx::toMoney(s.real) + QStringLiteral("，") + pay +
         QStringLiteral("，确认要结账吗？");
}

Json GoodsSaleState::formToSend(const GoodsSettlement& s) const {
  // Works on a copy, so the digest does not end up in the settlement's own form.
  Json form = s.form;
  if (!member) return form;
  if (s.digest && !s.digest->isEmpty()) form["password"] = s.digest->toStdString();
  // For a points sale this key was already decided by counter in pointsSettlement().
  if (!points()) form["sendWx"] = false;
  return form;
}

}  // namespace tallora
