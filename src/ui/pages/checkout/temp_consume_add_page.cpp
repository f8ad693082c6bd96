/*
 * Runs the quick checkout page: TempConsumeForm holds the figures and the widgets only show them.
 * A tap or a keystroke changes form_ and then calls redraw(), which writes the form back into the
 * rows and fields. checkout() is the long path: it first settles the outcome of the previous
 * request, then asks what the form requires, sends one bill and hands over to finish(). Dialogs
 * and requests suspend that path, so it checks a QPointer to the page before it goes on. saving_
 * and done_ keep a second bill from starting meanwhile.
 */
#include "ui/pages/checkout/temp_consume_add_page.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Drops the text that the speech task returns, so that finish() can detach the announcement as a
// task without a result.
QCoro::Task<> announceTemp(QCoro::Task<std::optional<QString>> speaking) { co_await speaking; }

QString tempPaymentTitle(const PaymentEntity& p) {
  return GlobalInfo::findPaymentName(p.id).value_or(p.name.value_or(QString()));
}

}  // namespace

TempConsumeAddPage::TempConsumeAddPage(QWidget* parent) : BaseUpdateChangeState<ConsumeEntity>(parent) {
  setObjectName(QStringLiteral("TempConsumeAddPage"));
}

void TempConsumeAddPage::initState() {
  BaseUpdateChangeState<ConsumeEntity>::initState();
  form_.enableDebt = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_ENABLE_DEBT_CONSUME).toBool();
  amountFocus_ = new FocusNode(this);
  // The controllers come before build(), whose fields take them; redraw() comes last because it
  // writes to the finished rows.
  realPayCtl_ = new TextEditController(QStringLiteral("realPay"), QStringLiteral("消费金额"),
                                       {.endSuffix = QStringLiteral("元"), .focusNode = amountFocus_,
                                        .keyboardType = KeyboardType::decimal,
                                        .maxLength = 9, .text = form_.realPayText},
                                       this);
  secondCtl_ = new TextEditController(QStringLiteral("secondvalue"), QStringLiteral("补差价支付"),
                                      {.enabled = false, .endSuffix = QStringLiteral("元"),
                                       .keyboardType = KeyboardType::decimal, .maxLength = 9, .text = form_.secondText},
                                      this);
  initControllerMap({realPayCtl_, secondCtl_});
  build();
  redraw();
}

// Opens the payment picker at the first frame only; firstFrameDone_ lets later calls pass without
// showing it again.
void TempConsumeAddPage::updateElementFrame() {
  BaseUpdateChangeState<ConsumeEntity>::updateElementFrame();
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  selectMajorType();
}

void TempConsumeAddPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  majorRow_ = new ClickItem(QStringLiteral("结账方式"), form_.majorName, [this] { selectMajorType(); });
  col->addWidget(majorRow_);
  memberLine_ = new QWidget();
  auto* ml = new QHBoxLayout(memberLine_);
  ml->setContentsMargins(0, 0, 0, 0);
  memberRow_ = new ClickItem(QStringLiteral("选择会员"), QStringLiteral("请选择"), [this] { selectCustomer(); });
  ml->addWidget(memberRow_, 1);
  memberQr_ = new MyButton(QStringLiteral("会员微信二维码"));
  memberQr_->setOnPressed([this] {
    if (form_.customer)
      pushRoute(this, CustomerInfoRoute{.action = 1, .member = *form_.customer});
  });
  ml->addWidget(memberQr_);
  col->addWidget(memberLine_);
  // Typing passes true to split(): on a balance card the full amount stays on the card even when
  // it exceeds the balance, so that checkout() can offer the ways to cover the gap.
  realPayField_ = new TextFieldItem(realPayCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                    if (syncing_) return;
                                                    form_.split(t, true);
                                                    redraw();
                                                  }});
  col->addWidget(realPayField_);
  secondBox_ = new QWidget();
  auto* sl = new QVBoxLayout(secondBox_);
  sl->setContentsMargins(0, 0, 0, 0);
  secondRow_ = new ClickItem(QStringLiteral("补差价支付方式"), form_.secondName, [this] { selectSecondType(); });
  sl->addWidget(secondRow_);
  secondField_ = new TextFieldItem(secondCtl_, {.enabled = false});
  sl->addWidget(secondField_);
  col->addWidget(secondBox_);
  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] {
    NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注"), form_.remark,
                                    [this](const QVariant& text) {
                                      // A result that is not text leaves the remark alone, while
                                      // an empty text clears it.
                                      if (!text.canConvert<QString>()) return;
                                      form_.remark = text.toString();
                                      redraw();
                                    });
  });
  col->addWidget(remarkRow_);
  col->addStretch(1);

  auto* bottom = new QWidget();
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(16, 8, 16, 8);
  confirm_ = new MyButton(StringEx::withCtrlS(QStringLiteral("结账")));
  confirm_->setOnPressed([this] { keyCtrlS2SaveData(); });
  bl->addWidget(confirm_);
  auto* page = new MyScrollView({body}, QMargins(), Qt::AlignLeft, bottom);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("快速结账"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
}

// Nothing repaints by itself: a change to form_, saving_ or done_ shows only once this has run.
void TempConsumeAddPage::redraw() {
  if (!majorRow_) return;
  // Marks the writes below as the page's own, so that a change reported by them is not taken for
  // typing and split again.
  syncing_ = true;
  // split() keeps the typed text as it is, so during typing the field and the form agree and the
  // field is not rewritten.
  if (realPayCtl_->getText() != form_.realPayText) realPayCtl_->setText(form_.realPayText);
  if (secondCtl_->getText() != form_.secondText) secondCtl_->setText(form_.secondText);
  syncing_ = false;
  majorRow_->setContent(form_.majorName);
  const bool card = form_.majorId == TempConsumeForm::kMemberCard;
  memberLine_->setVisible(card);
  memberRow_->setContent(form_.customer ? form_.customer->getViewTitle(2) : QStringLiteral("请选择"));
  memberQr_->setVisible(form_.customer && form_.customer->id.value_or(0) > 0 && !form_.customer->wx.value_or(false));
  secondBox_->setVisible(form_.second() > Money());
  secondRow_->setContent(form_.secondName);
  remarkRow_->setContent(form_.remark.isEmpty() ? QStringLiteral("请填写备注") : form_.remark);
  confirm_->setEnabled(!saving_ && !done_);
}

void TempConsumeAddPage::focusAmountLater(int ms) {
  QPointer<TempConsumeAddPage> self(this);
  TimerSource::instance().start(ms, false, [self] {
    if (!self || !self->amountFocus_) return;
    self->amountFocus_->requestFocus();
    // The focus may arrive while the payment picker is still closing, when the field does not
    // select its text itself: typing would then follow the "0" ("088").
    if (TextEditingController* tc = self->realPayCtl_->textController()) tc->selectAll();
  });
}

void TempConsumeAddPage::setCustomerInfo(std::optional<CustomerEntity> member) {
  form_.customer = std::move(member);
  redraw();
}

// No payment from the picker changes nothing. The member card leads straight on to the member
// picker, which sets the focus after a choice; other methods go to the amount field after 600 ms.
void TempConsumeAddPage::selectMajorType() {
  DialogSelectUtils::showPaymentSelectDialog(
      this,
      [this](std::optional<PaymentEntity> p) {
        if (!p) return;
        form_.chooseMajor(p->id.value_or(0), tempPaymentTitle(*p));
        redraw();
        if (form_.majorId == TempConsumeForm::kMemberCard)
          selectCustomer();
        else
          focusAmountLater(600);
      },
      {.hasCustomerPay = true});
}

// Needs an amount to make up, otherwise it only shows a toast. Debt is listed only for a balance
// card in a store that allows it, and id 0 is shown as no method, which memberRefusal() later
// refuses.
void TempConsumeAddPage::selectSecondType() {
  if (!(form_.second() > Money())) {
    Toast::show(QStringLiteral("此次消费无需补差价"));
    return;
  }
  DialogSelectUtils::showPaymentSelectDialog(
      this,
      [this](std::optional<PaymentEntity> p) {
        if (!p) return;
        form_.secondId = p->id.value_or(0);
        form_.secondName = form_.secondId == 0 ? QStringLiteral("无") : tempPaymentTitle(*p);
        redraw();
      },
      {.hasOwConsume = form_.balanceCard() && form_.enableDebt});
}

void TempConsumeAddPage::selectCustomer() {
  pushRouteResult(
      this,
      CustomerMainRoute{
          .selectType = 1, .notOnceCard = true, .consume = true, .needCheckPasswd = true, .removeOnceCard = true},
      [this](const QVariant& result) {
        // A result of another type, such as an empty one, leaves the earlier member in place.
        if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
        form_.customer = result.value<CustomerEntity>();
        // The new member's balance decides the split afresh: with false, 80 on a balance of 50
        // becomes 50 on the card and 30 for the second payment.
        form_.split(form_.realPayText, false);
        redraw();
        focusAmountLater(800);
      });
}

// Needs a chosen member; checkout() gets here only from an offer of shortBalance(), which requires
// one. That checkout ends without waiting for the recharge, so the user starts it again with the
// new balance.
void TempConsumeAddPage::openRecharge() {
  const CustomerEntity member = *form_.customer;
  NavigatorUtils::pushResult(
      this,
      QStringLiteral("/ChargeActivityAdd?action=0&customerId=") + QString::number(member.id.value_or(0)) +
          QStringLiteral("&tag=1&layer=1"),
      [this, member](const QVariant& result) {
        if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
        Toast::show(QStringLiteral("充值成功"));
        CustomerEntity fresh = result.value<CustomerEntity>();
        // Name and grade come from the copy, and the grade must be in place before split(), which
        // reads the card type from it.
        fresh.name = member.name;
        fresh.grade = member.grade;
        form_.customer = fresh;
        form_.split(form_.realPayText, false);
        redraw();
      },
      QVariant::fromValue(member));
}

void TempConsumeAddPage::onSaveOrUpdate() {
  if (saving_ || done_) return;
  whileOpen(this, checkout());
}

QCoro::Task<> TempConsumeAddPage::checkout() {
  if (saving_ || done_) co_return;
  QPointer<TempConsumeAddPage> self(this);
  saving_ = true;
  redraw();
  // Runs at every exit, also when the page closed during a wait, hence the check of self. After
  // finish() the button stays off because done_ is set.
  auto guard = qScopeGuard([self] {
    if (!self) return;
    self->saving_ = false;
    self->redraw();
  });
  auto* presenter = presenterAs<BasePagePresenter>();
  // Comes before any question about the new bill: an earlier request with an unknown outcome may
  // have been booked, and sending again would then charge twice.
  auto checking = checkout_.checkLast(*presenter, form_.ledger());
  const MoneyRequest::Last last = co_await checking;
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The bill stands: this page's is finished as it was sent; one of an earlier page is
    // not sent again.
    if (!last.mine || !sent_) co_return;
    // The form may have been edited since sending; the announcement and the summary must describe
    // the bill that was booked.
    form_ = sent_->form;
    redraw();
    auto finishing = finish(sent_->receipt, last.record);
    co_await finishing;
    co_return;
  }
  TempConsumeForm::Start start = form_.start();
  if (start.refusal) {
    Toast::show(*start.refusal);
    co_return;
  }
  QString text = start.text;
  QString password;
  const bool member = form_.majorId == TempConsumeForm::kMemberCard;
  if (member) {
    const qint64 secondAtStart = form_.secondId;
    if (const auto offer = form_.shortBalance()) {
      auto asking = Utils::showConfirmDialogWithMoreBtnsAwait(this, offer->message, offer->buttons);
      const int picked = co_await asking;
      // picked is a button position, and the buttons vary with card and store, so choices
      // translates it: with only make-up and debt offered, position 0 means choice 1.
      if (!self || picked < 0 || picked >= offer->choices.size()) co_return;
      switch (offer->choices.at(picked)) {
        case 0:
          openRecharge();
          co_return;
        case 1:
          form_.applyMakeUp();
          redraw();
          // With no method yet, the checkout ends at the picker. The applied split is kept, so at
          // the next press shortBalance() finds the card covered and makes no second offer.
          if (secondAtStart == 0) {
            selectSecondType();
            co_return;
          }
          break;
        default:
          form_.applyDebt();
          redraw();
          break;
      }
    }
    // Checked after the offer, because applyMakeUp() and applyDebt() change the second amount.
    if (const auto refused = form_.memberRefusal()) {
      Toast::show(*refused);
      co_return;
    }
    text += form_.memberText();
    password = form_.customer->passwd.value_or(QString());
    if (!form_.customer->noPassword.value_or(false) && !password.isEmpty()) {
      auto typing = Utils::showConsumeInputDialogAwait(this, text, false, form_.customer->id.value_or(0));
      const QString typed = co_await typing;
      if (!self || typed.isEmpty()) co_return;
      password = StringEx::md5String(typed);
    }
    if (const auto warning = form_.warning()) {
      auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), *warning);
      const bool goOn = co_await asking;
      if (!self || !goOn) co_return;
      // A bill of 0 also warns but needs only the confirmation; the pass phrase is asked when the
      // member has debts.
      if (form_.owes()) {
        auto phrase = askDebtPassPhrase(this);
        const bool allowed = co_await phrase;
        if (!self || !allowed) co_return;
      }
    }
  }
  auto confirming = Utils::showConfirmDialogAwait(this, QStringLiteral("确认结账"), text + QStringLiteral("您确认要结账吗？"));
  const bool yes = co_await confirming;
  if (!self || !yes) co_return;
  // Built before sending, from the balance the member had before this bill.
  const Json receipt = form_.receipt(Clock::currentMs());
  // Stored before the request goes out: if its outcome stays unknown, a later checkout finishes
  // from this copy once the server shows the bill.
  sent_ = Sent{form_, receipt};
  auto sending =
      checkout_.send(*presenter, endpoints::kConsumeTempconsume.url(), form_.form(password), form_.ledger());
  const MoneyRequest::Sent r = co_await sending;
  if (!self || !r.booked) co_return;
  auto finishing = finish(receipt, r.answer.object.value_or(Json::object()));
  co_await finishing;
}

QCoro::Task<> TempConsumeAddPage::finish(Json receipt, Json bill) {
  QPointer<TempConsumeAddPage> self(this);
  // Set before the first wait, so that no other checkout can start on this page once its bill is
  // booked.
  done_ = true;
  const bool member = form_.majorId == TempConsumeForm::kMemberCard;
  qint64 id = 0;
  std::optional<qint64> pointsAfter;
  // Without these fields the notice gets id 0 and the summary falls back to the points already
  // known for the member.
  if (bill.is_object()) {
    if (bill.contains("id") && bill["id"].is_number()) id = bill["id"].get<qint64>();
    if (bill.contains("pointsAfterConsume") && bill["pointsAfterConsume"].is_number())
      pointsAfter = bill["pointsAfterConsume"].get<qint64>();
  }
  const double amount = form_.realPay().toYuan();
  // The speech runs on its own, so the summary dialog does not wait for it.
  if (member)
    runDetached(announceTemp(AudioPlayerUtils::getInstance().reportConsume(amount, form_.announcement())), "bill announcement");
  else
    runDetached(announceTemp(AudioPlayerUtils::getInstance().reportConsume(amount)), "bill announcement");
  auto tip = Utils::showTipDialogAwait(this, form_.successText(pointsAfter));
  co_await tip;
  if (!self) co_return;
  if (member) {
    NoticeKind notice;
    auto noticing = presenterAs<BasePagePresenter>()->sendSmsOrWx(this, 0, id, form_.customer, notice);
    co_await noticing;
    if (!self) co_return;
  }
  // From here on the page may be destroyed: printing uses only the local flag and the receipt held
  // by the coroutine.
  NavigatorUtils::goBack(this);
  auto printing = BlePrinter::instance().printReceive(member ? QStringLiteral("customerConsume") : QStringLiteral("consume"),
                                                      receipt);
  co_await printing;
}

}  // namespace tallora
