/*
 * Handles a member's money: a transfer to another member, a repayment of debt, and a refund or
 * deletion, which share one form. The build step fills keyed rows, and the save method of the same
 * action reads them back. Transfer and repayment first ask what became of the member's last
 * request; if it was booked and came from this page, they finish from the kept sentTransfer_ or
 * sentRepayment_ instead of posting again. Events go out after success, then come messages and an
 * optional voucher, and leaving the page is the last step.
 */
#include "ui/pages/customer/card_ops/card_money_ops.h"

#include "core/audio/audio_player_utils.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

// A plain decimal for a field's first text: a whole amount keeps ".0" (100.0).
QString plain(const std::optional<Money>& m) { return m ? doubleEx::toStr(m) : QString(); }
// A missing amount gives the text of zero here, where plain() gives an empty text.
QString plainOrZero(const std::optional<Money>& m) { return doubleEx::toStr(m.value_or(Money())); }

// Missing, zero and negative amounts all count as no debt.
bool positive(const std::optional<Money>& m) { return m && *m > Money(); }

}  // namespace

// Refund and deletion are the fallback here and in save(); both methods must test the actions
// alike, or a form would be read by the wrong save.
void CardMoneyOps::build(CardRows& rows) {
  if (route().action == kTransfer) buildTransfer(rows);
  else if (route().action == kRepay) buildRepay(rows);
  else buildRefund(rows);
}

void CardMoneyOps::buildTransfer(CardRows& rows) {
  const CustomerEntity& m = member();
  const TextEditOptions password{.check = true, .keyboardType = KeyboardType::visiblePassword, .maxLength = 20,
                                 .obscureText = true};
  // With a preset target the row shows that member and can't be tapped; otherwise the user picks
  // one. The id 0 stands for "no target yet", which saveTransfer() refuses.
  const bool preset = static_cast<bool>(m.transCustomer);
  ObjectItemEntity in(std::nullopt, s("转入账户"), preset ? m.transCustomer->getViewTitle(2) : QString());
  in.entity = preset ? m.transCustomer->id.value_or(0) : qint64(0);
  addRow(s("in"), in);
  // Principal and bonus start with the member's whole balances, so an untouched form transfers
  // everything. An amount the member doesn't have leaves its field empty.
  addField(s("out_money"), s("转入本金"),
           {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7, .text = plain(m.money)});
  addField(s("out_bonus"), s("转入赠金"),
           {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7, .text = plain(m.bonus)});
  // Also with a preset target: the password is typed here (or was typed on the linked
  // PC), the stored digest never sent.
  if (m.passwd && !m.passwd->isEmpty() && !route().passwordDigest) addField(s("passwd"), s("会员密码"), password);
  addRow(s("remark"), ObjectItemEntity(std::nullopt, s("备注"), QString()));

  rows.value(s("转出账户"), m.getViewTitle(2), 0);
  rows.tap(s("in"), [this] { _selectCustomer(); }, !m.transCustomer);
  rows.field(s("out_money"));
  rows.field(s("out_bonus"));
  rows.field(s("passwd"), CardRows::prompt(&AudioPlayerUtils::reportInputPassword));
  rows.tap(s("remark"), [this] { editRemark(s("remark")); });
}

// Starts with the consumption debt if there is one, otherwise with the recharge debt. The type's
// payload is 0 for consumption and 1 for recharge, the same codes the picker sets and saveRepay()
// sends. With no consumption debt and a recharge debt of 80, the type is 1 and both amount fields
// start at 80.
void CardMoneyOps::buildRepay(CardRows& rows) {
  const CustomerEntity& m = member();
  const bool consume = positive(m.owConsume);
  ObjectItemEntity t(std::nullopt, s("还款类型"), consume ? s("还消费欠款") : s("还充值欠款"));
  t.entity = qint64(consume ? 0 : 1);
  addRow(s("type"), t);
  const QString debt = consume ? plainOrZero(m.owConsume) : plainOrZero(m.owCharge);
  // Disabled for the user but still read: saveRepay() takes the debt from this field.
  addField(s("owMoney"), s("欠款金额"),
           {.enabled = false, .endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 8, .text = debt});
  addField(s("money"), s("本次还款"), {.check = true, .keyboardType = KeyboardType::decimal, .maxLength = 8, .text = debt});

  rows.tap(s("type"), [this] { _selectRepaymentType(); });
  rows.field(s("owMoney"));
  rows.field(s("money"));
  auto* box = new CheckBoxButton(s("是否结清欠款"), false, [](bool) {});
  // Its callback does nothing; saveRepay() reads the box through clear_ when saving.
  clear_ = box;
  rows.add(box, s("是否结清欠款"));
  buildPayment(rows);
}

// The amount starts at the suggested refund, or at zero if there is none, and may be changed. The
// same form serves refund and deletion, which saveDelete() tells apart by onlyBackMoney.
void CardMoneyOps::buildRefund(CardRows& rows) {
  const CustomerEntity& m = member();
  auto money = [](const std::optional<Money>& v) { return doubleEx::toMoney(v); };
  addField(s("realPay"), s("实退金额"),
           {.keyboardType = KeyboardType::signedDecimal, .text = doubleEx::toStrWithSuffix(m.realRefund.value_or(Money()))});

  rows.value(s("充值欠款"), money(m.owCharge));
  rows.value(s("消费欠款"), money(m.owConsume));
  rows.value(s("账户余额"), m.findFinance(), 0);
  rows.value(s("累计优惠金额"), money(m.totalDiscount));
  rows.value(s("剩余本金金额"), money(m.money));
  rows.value(s("剩余赠金金额"), money(m.bonus));
  rows.value(s("建议应退金额（仅供参考）"), money(m.realRefund));
  rows.field(s("realPay"));
  buildPayment(rows);
}

// The payment row (the store's first payment method to start with) and the remark row.
void CardMoneyOps::buildPayment(CardRows& rows) {
  // The row must have a payload even when the store has no payment methods: the id 0 then means
  // none, and saveDelete() leaves the method out of its form.
  const QList<PaymentEntity> pays = GlobalInfo::findPaymentBySort();
  ObjectItemEntity p(std::nullopt, s("支付方式"), pays.isEmpty() ? s("请选择") : pays.first().name.value_or(QString()));
  p.entity = pays.isEmpty() ? qint64(0) : pays.first().id.value_or(0);
  addRow(s("payment"), p);
  addRow(s("remark"), ObjectItemEntity(std::nullopt, s("备注"), QString()));
  rows.tap(s("payment"), [this] { _selectPaymentType(); });
  rows.tap(s("remark"), [this] { editRemark(s("remark")); });
}

QCoro::Task<> CardMoneyOps::save() {
  auto saving = route().action == kTransfer ? saveTransfer() : route().action == kRepay ? saveRepay() : saveDelete();
  co_await saving;
}

// ---- pickers and input pages

void CardMoneyOps::editRemark(const QString& key) {
  NavigatorUtils::goInputTextPage(page(), s("备注"), s("请填写备注…"), rowText(key), [this, key](const QVariant& r) {
    // A result that isn't text leaves the old remark in place. The payload stays empty because the
    // remark is read as the row's text.
    if (r.canConvert<QString>()) setRow(key, r.toString(), std::any());
  });
}

void CardMoneyOps::_selectPaymentType() {
  // An empty answer is written too: it clears the name and sets the id to 0, that is, no payment
  // method.
  DialogSelectUtils::showPaymentSelectDialog(page(), [this](std::optional<PaymentEntity> p) {
    setRow(s("payment"), p ? p->name.value_or(QString()) : QString(), p ? p->id.value_or(0) : qint64(0));
  });
}

// Offers only debts above zero. A choice refills both the debt and the payment field with that
// debt, so an amount typed before is replaced.
void CardMoneyOps::_selectRepaymentType() {
  const CustomerEntity& m = route().member;
  QList<ObjectItemEntity> items;
  if (positive(m.owConsume)) {
    ObjectItemEntity e(0, s("还消费欠款"));
    e.entity = qint64(0);
    items << e;
  }
  if (positive(m.owCharge)) {
    ObjectItemEntity e(1, s("还充值欠款"));
    e.entity = qint64(1);
    items << e;
  }
  DialogSelectUtils::showListSelectWithItemDialog(page(), s("还款类型"), items, [this](const ObjectItemEntity& e) {
    const qint64 kind = payloadAs<qint64>(e.entity).value_or(0);
    setRow(s("type"), e.item.value_or(QString()), kind);
    const QString debt = plainOrZero(kind == 0 ? member().owConsume : member().owCharge);
    if (auto* c = field(s("owMoney"))) c->setText(debt);
    if (auto* c = field(s("money"))) c->setText(debt);
  });
}

void CardMoneyOps::_selectCustomer() {
  const CustomerEntity& m = route().member;
  // A preset target must not be replaced, whichever way this method is reached.
  if (m.transCustomer) return;
  pushRouteResult(
      page(), CustomerMainRoute{.selectType = 1, .removeOnceCard = true, .withoutId = m.id.value_or(0)},
      [this](const QVariant& r) {
        if (!r.canConvert<CustomerEntity>()) return;
        const CustomerEntity picked = r.value<CustomerEntity>();
        // A customer without an id can't be a target, since 0 already means that none was picked.
        if (!picked.id) return;
        setRow(s("in"), picked.getViewTitle(2), picked.id.value_or(0));
      });
}

// ---- saving

QCoro::Task<> CardMoneyOps::saveTransfer() {
  QPointer<CardMoneyOps> self(this);
  auto checking = presenter()->checkLastTransfer(route().member.id.value_or(0));
  const MoneyRequest::Last last = co_await checking;
  // As long as it isn't known whether the last transfer was booked, nothing is sent: a second
  // posting could move the money twice.
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  // Finishing needs both a record of this page's own and the values kept when it was sent. A
  // booked transfer from elsewhere, or one without kept values, ends the save here with nothing
  // posted.
  if (last.state == MoneyRequest::Last::booked) {
    // The transfer stands: this page's is finished with the voucher of its log entry.
    if (!last.mine || !sentTransfer_) co_return;
    // Only the voucher data of the log record is filled in; target and amounts come from
    // sentTransfer_, as the fields may have been edited since.
    CustomerEntity answer;
    answer.transOutPrintData = SecureLogEntity::fromJson(last.record).transferPrintData;
    auto finishing = afterTransfer(*sentTransfer_, answer);
    co_await finishing;
    co_return;
  }
  const CustomerEntity& m = route().member;
  const QString money = fieldText(s("out_money")).trimmed(), bonus = fieldText(s("out_bonus")).trimmed();
  const QString remark = rowText(s("remark"));
  const qint64 target = rowId(s("in"));
  if (target == 0) {
    Toast::show(s("请先选择转入账户"));
    co_return;
  }
  // One of the two amounts is enough; the other may stay empty and is then left out of the events.
  if (money.isEmpty() && bonus.isEmpty()) {
    Toast::show(s("请输入转出本金或赠金"));
    co_return;
  }
  // Unlike the amounts, the password isn't trimmed, because a space changes the digest. A digest
  // on the route goes before typed text. When nothing was typed the digest stays empty rather than
  // being that of an empty text, so the check below can see that it is missing.
  const QString typed = fieldText(s("passwd"));
  // A preset target (the linked phone) sends the digest of what was typed, never the
  // stored digest; the server checks it.
  QString digest = route().passwordDigest ? *route().passwordDigest
                                         : typed.isEmpty() ? QString() : StringEx::md5String(typed);
  const bool hasDigest = m.passwd && !m.passwd->isEmpty();
  if (hasDigest && digest.isEmpty()) {
    Toast::show(s("请输入会员密码"));
    co_return;
  }
  // 0 sends the message without asking, 1 asks after the transfer, and other values send none.
  const qint64 notify = optionInt(ZELKIOption::SMS_NOTIFY_TRANSFER);
  auto asking = pageAsk(page(), s("会员转账"), s("确定要进行会员转账吗？"));
  if (!co_await asking) co_return;
  const qint64 id = m.id.value_or(0);
  // Kept before posting: if the answer gets lost, the next save can find the transfer booked and
  // finish with exactly these values.
  sentTransfer_ = SentTransfer{target, money, bonus, notify};
  auto posting = presenter()->transfer(id, target, money, bonus, digest, remark, notify == 0);
  const std::optional<CustomerEntity> answer = co_await posting;
  if (!answer) co_return;
  auto finishing = afterTransfer(*sentTransfer_, *answer);
  co_await finishing;
}

// Shared by a fresh transfer and one found booked later. The arguments are taken by value, since
// the coroutine waits on dialogs and the network and references could be dead by then.
QCoro::Task<> CardMoneyOps::afterTransfer(SentTransfer sent, CustomerEntity answer) {
  QPointer<CardMoneyOps> self(this);
  const qint64 id = route().member.id.value_or(0), target = sent.target, notify = sent.notify;
  const QString money = sent.money, bonus = sent.bonus;
  Json payload = Json::object();
  if (!money.isEmpty()) payload["money"] = toStd(money);
  if (!bonus.isEmpty()) payload["bonus"] = toStd(bonus);
  // With a picked target both members change, so each gets an event of its own with the amounts.
  // With a preset target only a refresh of the paying member is announced.
  if (!route().member.transCustomer) {
    fire(CustomerInfoEvent{OperationType::TRANSFER_OUT, id, payload});
    fire(CustomerInfoEvent{OperationType::TRANSFER_IN, target, payload});
  } else {
    fire(CustomerInfoEvent{OperationType::REFRESH, id, {}});
  }
  bool send = notify == 0;
  if (notify == 1) {
    auto sms = Utils::showConfirmDialogAwait(page(), s("温馨提示"), s("是否发送短信通知？"));
    send = co_await sms;
    // The page may close while the question is open; presenter() must not be reached through a
    // dead object.
    if (!self) co_return;
  }
  if (send) {
    auto sending = presenter()->transfersms(id, target, money, bonus);
    co_await sending;
    if (!self) co_return;
  }
  // Comes last because transferPrint() also leaves the page.
  auto printing = transferPrint(answer);
  co_await printing;
}

QCoro::Task<> CardMoneyOps::saveRepay() {
  QPointer<CardMoneyOps> self(this);
  auto checking = presenter()->checkLastRepayment(member().id.value_or(0));
  const MoneyRequest::Last last = co_await checking;
  // As with the transfer, an unknown outcome stops here so that the same debt isn't paid twice.
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The repayment stands: this page's ends as it would have.
    if (last.mine && sentRepayment_)
      finishByType(CustomerInfoEvent{OperationType::CONSUME_CHARGE_RE_PAY, member().id.value_or(0), *sentRepayment_});
    co_return;
  }
  const double debt = fieldValue(s("owMoney"));
  const double pay = fieldValue(s("money"));
  const Money debtM = Money::fromYuan(debt), payM = Money::fromYuan(pay);
  // Settling closes the whole debt whatever is paid, so it turns the limits below into questions.
  // For a debt of 100, paying 60 or 0 asks whether to settle anyway, 120 warns of the excess, and
  // 100 goes through without a question.
  const bool clear = clear_ && clear_->value();
  if (clear) {
    std::optional<QString> question;
    if (payM > Money() && debtM > payM) question = s("还款额小于欠款金额，您确定要直接结清欠款吗？");
    else if (payM <= Money()) question = s("您确定不还款而直接结清欠款吗？");
    if (question) {
      auto asking = pageAsk(page(), s("温馨提示"), *question);
      if (!co_await asking) co_return;
    }
    if (payM > debtM) {
      ConfirmAwaitOptions o;
      o.cancelBtnText = s("取消还款");
      o.confirmBtnText = s("继续还款");
      auto asking = pageAsk(page(), s("温馨提示"), s("您的还款金额大于欠款金额，还款后无法修改，请谨慎操作"), o);
      if (!co_await asking) co_return;
    }
  } else if (payM <= Money()) {
    // Without settling, the amount must be above zero and at most the debt: of a debt of 100, 60
    // passes while 0 and 120 are refused.
    auto tip = Toast::showTipDialog(s("还款金额必须大于0"), {}, page());
    co_await tip;
    co_return;
  } else if (payM > debtM) {
    auto tip = Toast::showTipDialog(s("还款金额不能大于欠款金额"), {}, page());
    co_await tip;
    co_return;
  }
  const qint64 kind = rowId(s("type"));
  // "realpay" is what the member pays, "money" the part of the debt it stands for. Paying 60 on a
  // debt of 100 sends 60 and 60, or 60 and 100 when settling.
  Json form{{"ow", kind},
            {"realpay", payM.toJson()},
            {"money", (clear ? debtM : payM).toJson()},
            {"paymentid", rowId(s("payment"))},
            {"remark", toStd(rowText(s("remark")))},
            {"id", member().id.value_or(0)}};
  // Kept before posting for the same reason as sentTransfer_; the form is also the payload of the
  // closing event.
  sentRepayment_ = form;
  auto posting = presenter()->repayment(form, kind);
  const bool ok = co_await posting;
  if (!ok) co_return;
  finishByType(CustomerInfoEvent{OperationType::CONSUME_CHARGE_RE_PAY, member().id.value_or(0), form});
}

QCoro::Task<> CardMoneyOps::saveDelete() {
  QPointer<CardMoneyOps> self(this);
  const bool refund = route().onlyBackMoney;
  const QString word = refund ? s("退费") : s("删除");
  // A copy, so that the message and the voucher show the member as he was before the event below,
  // whatever its listeners change on the route's member.
  const CustomerEntity m = route().member;
  // A debt of either kind blocks both refund and deletion; the word chosen above fits the message
  // to the action.
  if (positive(m.owConsume)) {
    Toast::show(s("消费欠款未结清，无法") + word);
    co_return;
  }
  if (positive(m.owCharge)) {
    Toast::show(s("充值欠款未结清，无法") + word);
    co_return;
  }
  const Money amount = Money::fromYuan(fieldValue(s("realPay")));
  Json form{{"money", amount.toJson()}};
  const qint64 payment = rowId(s("payment"));
  // The key is left out when no method is chosen, rather than sent as 0.
  if (payment != 0) form["paymentid"] = payment;
  form["remark"] = toStd(rowText(s("remark")));
  form["id"] = m.id.value_or(0);
  // Marks the request as a refund that keeps the member; a deletion goes without the key.
  if (refund) form["onlyBackMoney"] = true;
  auto asking = pageAsk(page(), QString(), refund ? s("确定要对该会员退费吗？") : s("确定要删除该会员吗？"));
  if (!co_await asking) co_return;
  auto posting = presenter()->deleteMember(form);
  const std::optional<qint64> logId = co_await posting;
  if (!self || !logId) co_return;
  fire(CustomerInfoEvent{refund ? OperationType::BACK_MONEY : OperationType::DELETE_SINGLE, m.id.value_or(0), {}});
  // A deletion ends here, without a message or a voucher.
  if (!refund) {
    NavigatorUtils::goBackWithMoreLayer(page(), 2);
    co_return;
  }
  auto notice = presenter()->fixBackMoneySendSmsOrWx(page(), m, *logId, false);
  co_await notice;
  if (!self) co_return;
  // Without a method the row may show the prompt "请选择", which must not get onto the voucher as a
  // name.
  const QString method = payment != 0 ? rowText(s("payment")) : QString();
  auto printing = backMoneyPrint(m, amount, method, rowText(s("remark")), false, true);
  co_await printing;
}

// ---- vouchers

QCoro::Task<> CardMoneyOps::backMoneyPrint(CustomerEntity member, Money amount, QString method, QString remark,
                                               bool fix, bool needBack, std::optional<qint64> time) {
  // With needBack the page is left even if the user declines to print. A voucher without a given
  // time carries the present moment.
  QPointer<CardMoneyOps> self(this);
  auto asking = Utils::showConfirmDialogAwait(page(), s("温馨提示"), s("是否打印退费凭证？"));
  const bool yes = co_await asking;
  if (!self) co_return;
  if (yes) {
    const qint64 now = Clock::currentMs();
    auto printing = BlePrinter::instance().printNormalReceive(
        refundVoucher(member, amount, method, remark, time.value_or(now), now), fix);
    co_await printing;
    auto pause = pagePause(page(), 2000);
    // A false answer from the pause ends the method without leaving the page from here.
    if (!co_await pause) co_return;
  }
  if (needBack) NavigatorUtils::goBackWithMoreLayer(page(), 2);
}

QCoro::Task<> CardMoneyOps::transferPrint(CustomerEntity answer) {
  QPointer<CardMoneyOps> self(this);
  // Read once at the start, because leave() clears transCustomer.
  const bool preset = static_cast<bool>(route().member.transCustomer);
  // The handler may be unset, so it is tested before the call. It hears of the success before the
  // question about printing, whatever the answer to that will be.
  if (preset && CustomerInfoPage::linkedModeMessage())
    CustomerInfoPage::linkedModeMessage()(Json{{"msg", "会员转账成功"}, {"request", "speakTips"}});
  // A preset target is cleared before leaving, so that it doesn't stay on the route's member, and
  // the page goes back by one step; otherwise by two layers.
  auto leave = [this, preset] {
    if (preset) {
      route().member.transCustomer.reset();
      NavigatorUtils::goBack(page());
    } else {
      NavigatorUtils::goBackWithMoreLayer(page(), 2);
    }
  };
  const QList<PrintDataEntity> lines = transferVoucher(answer);
  // With nothing to print there is no question, and the page is left at once.
  if (lines.isEmpty()) {
    leave();
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(page(), s("温馨提示"), s("是否打印转账凭证？"));
  const bool yes = co_await asking;
  // leave() uses this object, so it may run only while the object still exists.
  if (!self) co_return;
  if (yes) {
    auto printing = BlePrinter::instance().printNormalReceive(lines, false);
    co_await printing;
    auto pause = pagePause(page(), 2000);
    if (!co_await pause) co_return;
  }
  leave();
}

}  // namespace tallora
