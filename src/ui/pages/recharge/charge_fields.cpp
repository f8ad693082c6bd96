/*
 * Binds a set of rows and text fields to a ChargeForm, which holds the values. build() creates the
 * widgets once and connects typing to the form's text members; show() then sets visibility, titles
 * and row texts from the form, and sync() copies the amounts back into the controllers. Typing
 * runs form first, then derived values, then sync(), with `syncing_` keeping the copy back from
 * counting as typing. build() has to come first, since show() and sync() use its widgets
 * unchecked.
 */
#include "ui/pages/recharge/charge_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/utils/number_ex.h"
#include "ui/pages/recharge/charge_form.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

// The parts share the width equally through stretch 1, and the new widget becomes their parent. A
// null part takes no space.
QWidget* chargeLine(std::initializer_list<QWidget*> parts) {
  auto* w = new QWidget();
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* p : parts)
    if (p) l->addWidget(p, 1);
  return w;
}

void ChargeFields::build(QVBoxLayout* col, Controllers controllers, Actions a, bool wrapGifts) {
  // Kept because show() and sync() reach the fields through these controllers later on.
  c_ = controllers;
  activityRow = new ClickItem(QStringLiteral("充值活动"), QString(), std::move(a.activity));
  giftLabel = new QLabel();
  // Plain text, so that characters such as "<" in a service name appear as they are and are not
  // read as markup.
  giftLabel->setTextFormat(Qt::PlainText);
  if (wrapGifts) giftLabel->setWordWrap(true);
  giftLabel->setAccessibleName(QStringLiteral("赠送服务次数"));
  activityLine = chargeLine({activityRow, giftLabel});
  col->addWidget(activityLine);

  // The title is empty because show() writes both the price and the services into the content.
  packageRow = new ClickItem(QString(), QString(), std::move(a.package));
  col->addWidget(packageRow);
  // A typed amount: into the form, the money also proposes the commission; the second
  // payment follows.
  const auto onAmount = [this](QString* target, bool proposeCommission) {
    // `target` points into the form, so the form has to outlive these widgets.
    return [this, target, proposeCommission](const QString& t) {
      // setText() in sync() can end up here again; without this test the copy back would start a
      // new round of calculation.
      if (syncing_) return;
      *target = t;
      // The order matters: the commission and the second payment are both worked out from the text
      // stored just above.
      if (proposeCommission) form_->updateDeduct();
      form_->updateSecondPaymentValue();
      sync();
    };
  };
  const auto onText = [this](QString* target) {
    return [this, target](const QString& t) {
      // Nothing else is derived from the bonus or the second amount, so neither recalculation nor
      // sync() is needed.
      if (!syncing_) *target = t;
    };
  };
  moneyField = new TextFieldItem(c_.money, {.focusSelectAll = true, .onChanged = onAmount(&form_->moneyText, true)});
  bonusField = new TextFieldItem(c_.bonus, {.focusSelectAll = true, .onChanged = onText(&form_->bonusText)});
  amountLine = chargeLine({moneyField, bonusField});
  col->addWidget(amountLine);

  paymentRow = new ClickItem(QStringLiteral("支付方式"), QString(), std::move(a.payment));
  col->addWidget(paymentRow);
  majorRow = new ClickItem(QStringLiteral("主支付方式"), QString(), std::move(a.major));
  majorField = new TextFieldItem(c_.major, {.focusSelectAll = true, .onChanged = onAmount(&form_->majorText, false)});
  majorLine = chargeLine({majorRow, majorField});
  col->addWidget(majorLine);
  secondRow = new ClickItem(QStringLiteral("次支付方式"), QString(), std::move(a.second));
  secondField = new TextFieldItem(c_.second, {.focusSelectAll = true, .onChanged = onText(&form_->secondText)});
  secondLine = chargeLine({secondRow, secondField});
  col->addWidget(secondLine);
  owChargeField =
      new TextFieldItem(c_.owCharge, {.focusSelectAll = true, .onChanged = onAmount(&form_->owChargeText, false)});
  col->addWidget(owChargeField);

  termRow = new ClickItem(QStringLiteral("会员有效期"), QString(), std::move(a.term));
  col->addWidget(termRow);
  salerRow = new ClickItem(QStringLiteral("推荐员工"), QString(), std::move(a.referrers));
  col->addWidget(salerRow);
  // A typed commission replaces the proposed one; sync() then refreshes each referrer's share.
  deductField = new TextFieldItem(c_.deduct, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                if (syncing_) return;
                                                form_->deductText = t;
                                                sync();
                                              }});
  col->addWidget(deductField);
  eachLabel = new QLabel();
  eachLabel->setAccessibleName(QStringLiteral("各自提成"));
  col->addWidget(eachLabel);
  remarkRow = new ClickItem(QStringLiteral("备注"), QString(), std::move(a.remark));
  col->addWidget(remarkRow);
}

void ChargeFields::show() {
  const ChargeForm& f = *form_;
  activityRow->setContent(f.activityText);
  // Tests whether a gift text is present, not whether it lists anything: an activity without gifts
  // still shows the label.
  giftLabel->setVisible(!f.onceCard && f.giftServices.has_value());
  giftLabel->setText(QStringLiteral("赠送服务次数：") + f.giftDescription());
  packageRow->setVisible(f.onceCard);
  packageRow->setContent(QStringLiteral("购买金额：") + doubleEx::toStrWithSuffix(std::optional<Money>(f.money())) +
                         QStringLiteral("元\n可获服务：") + f.giftDescription());
  amountLine->setVisible(!f.onceCard);
  c_.money->setTitle(f.moneyLabel);
  // An activity fixes both amounts, so they can be typed for other charges only.
  c_.money->setEnabled(!f.activityChosen);
  c_.bonus->setEnabled(!f.activityChosen);
  paymentRow->setContent(f.payment.text);
  majorLine->setVisible(f.multiPayment());
  secondLine->setVisible(f.multiPayment());
  majorRow->setContent(f.majorPayment.text);
  secondRow->setContent(f.secondPayment.text);
  // Off while no second payment is chosen, the same flag that stops updateSecondPaymentValue()
  // from filling the field.
  c_.second->setEnabled(f.secondEnabled);
  owChargeField->setVisible(f.debtShown());
  termRow->setContent(f.termText);
  salerRow->setVisible(f.showReferCommission());
  salerRow->setContent(f.salerText);
  deductField->setVisible(f.showReferCommission());
}

void ChargeFields::sync() {
  // Set around the whole copy, since each setText() may call a change handler.
  syncing_ = true;
  auto set = [](TextEditController* c, const QString& t) {
    // Equal text is skipped, so the field being typed in is not rewritten under the cursor: the
    // form already holds "12." just as typed.
    if (c && c->getText() != t) c->setText(t);
  };
  set(c_.money, form_->moneyText);
  set(c_.bonus, form_->bonusText);
  set(c_.owCharge, form_->owChargeText);
  set(c_.major, form_->majorText);
  set(c_.second, form_->secondText);
  set(c_.deduct, form_->deductText);
  syncing_ = false;
  // Read after the copy; it is empty for fewer than two referrers, which hides the label.
  const QString each = form_->eachCommission();
  eachLabel->setVisible(form_->showReferCommission() && !each.isEmpty());
  eachLabel->setText(QStringLiteral("各自提成：") + each);
}

}  // namespace tallora
