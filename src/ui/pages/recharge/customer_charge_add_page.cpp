/*
 * Charges an existing member and then finishes the charge: reload, spoken announcement, message,
 * closing the page, receipt and an optional checkout. The presenter wraps the server requests; the
 * page keeps the figures in form_, which the choice dialogs change before redraw() carries them to
 * the widgets. A save first settles a charge whose outcome was left unknown, then checks, asks,
 * sends and hands over to afterCharge(). The charge_after functions take copies of their data and
 * work on the root window, because the page may already have closed when they run.
 */
#include "ui/pages/recharge/customer_charge_add_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/recharge/charge_choices.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

// --------------------------------------------------------------------------------- presenter

QCoro::Task<std::optional<CustomerEntity>> CustomerChargeAddPresenter::requestCustomerInfo(qint64 id) {
  // A successful answer may still carry no object, so callers get none for that as well as for a
  // failed request.
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), Json{{"id", id}});
  NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r) co_return std::nullopt;
  co_return r.value().object;
}

// Acceptance is told by logId having a value, not by the value: booked without an id gives {0,
// false}, a refusal {none, false}, an unclear outcome {none, true}. A caller that tested for a
// nonzero id would take a booked charge for a failed one.
QCoro::Task<CustomerChargeAddPresenter::Charged> CustomerChargeAddPresenter::requestCharge(QString url, Json params,
                                                                                           MoneyLedger ledger) {
  auto charging = charge_.send(*this, std::move(url), std::move(params), std::move(ledger));
  const MoneyRequest::Sent r = co_await charging;
  if (!r.booked) co_return Charged{std::nullopt, r.unknown};
  co_return Charged{r.answer.logId.value_or(0), false};
}

QCoro::Task<MoneyRequest::Last> CustomerChargeAddPresenter::checkLastCharge(MoneyLedger ledger) {
  return charge_.checkLast(*this, std::move(ledger));
}

// ---------------------------------------------------------------------- after the charge

namespace charge_after {

// Takes the task by value, so the coroutine frame owns it until it ends, even when the caller has
// long returned.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await task; }

namespace {
// The QPointer turns null if the window is destroyed during a wait, which lets callers test it
// again after a co_await.
QPointer<QWidget> rootWindow() {
  Navigator* root = Navigator::root();
  return root ? root->window() : nullptr;
}
}  // namespace

QCoro::Task<> showMemberQr(CustomerEntity member) {
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  const CustomerInfoRoute qr{.action = 1, .member = std::move(member)};
  auto showing = NavigatorUtils::pushAndWait(overlay, routeText(qr), {.arguments = routeArguments(qr)});
  co_await showing;
}

// The window is tested twice: once before asking, and again after the answer, since it can close
// while the question is open.
QCoro::Task<> offerCheckout(CustomerEntity member) {
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  auto asking = Utils::showConfirmDialogAwait(overlay, QStringLiteral("温馨提示"), kCheckoutQuestion);
  const bool yes = co_await asking;
  if (!yes || !overlay) co_return;
  openCheckout(overlay, member);
}

// A member without a grade falls to the ordinary member checkout.
QString checkoutRoute(const CustomerEntity& member) {
  const bool once = member.grade && member.grade->cardType == CardType::ONCE_CARD;
  return once ? routeText(ConsumeOnceCardEditRoute{}) : routeText(ConsumeEditRoute{.type = 1});
}

// The bill takes nothing but the member's id; a member without one gives customerId 0.
void openCheckout(QWidget* overlay, const CustomerEntity& member) {
  ConsumeEntity bill;
  bill.customerId = member.id.value_or(0);
  NavigatorUtils::push(overlay, checkoutRoute(member), {.arguments = QVariant::fromValue(bill)});
}

// Without a root window neither the receipt nor the offer happens. With an offer the two run side
// by side; without one the caller waits for the print to end.
QCoro::Task<> receiptAndOffer(Json receipt, QString onceCardText, CustomerEntity member, bool offer) {
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  PrintReceiveOptions print;
  print.onceCardDesc = onceCardText;
  auto printing = BlePrinter::instance().printReceive(QStringLiteral("recharge"), std::move(receipt), print);
  if (!offer) {
    co_await printing;
    co_return;
  }
  // Detached so that the checkout question does not wait for the printer. The print's result is
  // dropped here.
  runDetached(ignoreResult(std::move(printing)), "recharge receipt");
  auto offering = offerCheckout(std::move(member));
  co_await offering;
}

}  // namespace charge_after

// ---------------------------------------------------------------------------------- the page

CustomerChargeAddPage::CustomerChargeAddPage(qint64 customerId, qint64 tag, QWidget* parent)
    : BasePage(parent), customerId_(customerId), tag_(tag) {
  setObjectName(QStringLiteral("CustomerChargeAddPage"));
}

// The order matters: form_.open() fills the texts the controllers start with, build() needs the
// controllers, and redraw() uses the widgets that build() creates.
void CustomerChargeAddPage::initState() {
  BasePage::initState();
  form_.open(ChargeOptions::load());
  auto money = [this](const char* key, const QString& title, const QString& text) {
    return new TextEditController(QString::fromUtf8(key), title,
                                  {.keyboardType = KeyboardType::decimal, .maxLength = 8, .text = text}, this);
  };
  moneyCtl_ = money("money", QStringLiteral("充值金额"), form_.moneyText);
  bonusCtl_ = money("bonus", QStringLiteral("赠送金额"), form_.bonusText);
  owChargeCtl_ = money("owCharge", QStringLiteral("充值欠款"), form_.owChargeText);
  majorCtl_ = money("majorPaymentValue", QStringLiteral("主支付金额"), form_.majorText);
  secondCtl_ = money("secondPaymentValue", QStringLiteral("次支付金额"), form_.secondText);
  deductCtl_ = money("deduct", QStringLiteral("提成金额"), form_.deductText);
  build();
  redraw();
}

// May be called for many frames, so the flag is set before anything else and the start-up below
// runs once. Without the right the page closes before it loads a member or opens the picker.
void CustomerChargeAddPage::updateElementFrame() {
  BasePage::updateElementFrame();
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (!GlobalInfo::hasAuth(AllAuth::cr)) {
    Toast::show(QStringLiteral("无此权限"));
    NavigatorUtils::goBack(this);
    return;
  }
  // An id below 1 means no member was given: 0 opens the picker, 57 loads member 57.
  if (customerId_ < 1)
    selectCustomer();
  else
    whileOpen(this, loadMember());
}

// On failure the form stays without a member, and the choices guarded by needMember() keep asking
// for one.
QCoro::Task<> CustomerChargeAddPage::loadMember() {
  auto loading = presenterAs<CustomerChargeAddPresenter>()->requestCustomerInfo(customerId_);
  const std::optional<CustomerEntity> member = co_await loading;  // none for a page closed meanwhile
  if (!member) co_return;
  setCustomerInfo(*member);
}

// The one way a member enters the form, used by the load, the picker and the grade page alike, so
// the form can adjust to the new member before the widgets are drawn.
void CustomerChargeAddPage::setCustomerInfo(const CustomerEntity& member) {
  form_.setCustomerInfo(member);
  redraw();
}

// ------------------------------------------------------------------------------ the screen

void CustomerChargeAddPage::build() {
  // Creates the widgets once; texts and visibility that depend on the form are set later by
  // redraw().
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);

  member_ = MemberLine::build(this, QStringLiteral("会员信息"), [this] { selectCustomer(); },
                              [this]() -> const auto& { return form_.customer; });
  member_.row->setContent(form_.customerRow.text);
  col->addWidget(member_.line);
  gradeRow_ = new ClickItem(QStringLiteral("修改会员卡类型"), QString(), [this] { updateCustomerGradeType(); });
  col->addWidget(gradeRow_);

  // The controllers are passed by position, in the order money, bonus, debt, major, second,
  // commission; swapping two would tie a field to the wrong figure. The two partial payments share
  // one handler and differ by kind, 0 for major and 1 for second.
  charge_.build(col, {moneyCtl_, bonusCtl_, owChargeCtl_, majorCtl_, secondCtl_, deductCtl_},
                {.activity = [this] { selectChargeActivity(); },
                 .package = [this] { settingOnceCardInfoDialog(); },
                 .payment = [this] { selectPayment(); },
                 .major = [this] { selectPaymentWithOther(0); },
                 .second = [this] { selectPaymentWithOther(1); },
                 .term = [this] { showCardTermTypeDialog(); },
                 .referrers = [this] { updateSaler(); },
                 .remark = [this] { openRemark(); }},
                true);
  col->addStretch(1);

  auto* bottom = new QWidget();
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(16, 8, 16, 8);
  saveButton_ = new MyButton(StringEx::withCtrlS(QStringLiteral("充值")));
  saveButton_->setOnPressed([this] { keyCtrlS2SaveData(); });
  bl->addWidget(saveButton_);

  auto* page = new MyScrollView({body}, QMargins(), Qt::AlignLeft, bottom);

  BaseScaffold::Options so;
  MyAppBarOptions bar;
  bar.title = QStringLiteral("会员充值");
  so.appBar = new MyAppBar(bar);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
}

// Brings the widgets in line with form_ and save_. Code that changes either must call it
// afterwards, as the dialogs do through their callbacks.
void CustomerChargeAddPage::redraw() {
  member_.show(form_.customerRow.text, form_.customer);
  // Changing the grade is offered for a plain stored-value charge, not for a once card or a
  // renewal.
  gradeRow_->setVisible(!form_.onceCard && !form_.renewal);
  charge_.show();
  // Set after charge_.show(), so the renewal rule of this page is applied on top of what show()
  // decides.
  charge_.activityLine->setVisible(!form_.renewal);
  charge_.bonusField->setVisible(!form_.renewal);
  charge_.remarkRow->setContent(form_.remark);
  saveButton_->setText(StringEx::withCtrlS(form_.renewal ? QStringLiteral("续费") : QStringLiteral("充值")));
  saveButton_->setEnabled(save_.open());
  charge_.sync();
}

// ------------------------------------------------------------------------------ choices

bool CustomerChargeAddPage::needMember() {
  if (form_.customer) return true;
  Toast::show(QStringLiteral("请选择会员"));
  return false;
}

void CustomerChargeAddPage::selectCustomer() {
  pushRouteResult(this, CustomerMainRoute{.selectType = 1, .charge = true},
                             [this](const QVariant& result) {
                               // Leaving the picker without a choice brings back no
                               // CustomerEntity; the member chosen before then stays.
                               if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
                               setCustomerInfo(result.value<CustomerEntity>());
                             });
}

void CustomerChargeAddPage::selectChargeActivity() {
  // Returns without a message, unlike the payment and term choices, which tell the user to pick a
  // member.
  if (!form_.customer) return;
  charge_choices::chooseActivity(this, &form_, [this] { redraw(); });
}

void CustomerChargeAddPage::selectPayment() {
  if (!needMember()) return;
  charge_choices::choosePayment(this, &form_, [this] { redraw(); });
}

void CustomerChargeAddPage::selectPaymentWithOther(int kind) {
  if (!needMember()) return;
  charge_choices::choosePaymentWithOther(this, &form_, kind, [this] { redraw(); });
}

void CustomerChargeAddPage::showCardTermTypeDialog() {
  if (!needMember()) return;
  charge_choices::chooseTerm(this, &form_, form_.options.validityMethod == 1, [this] { redraw(); });
}

void CustomerChargeAddPage::updateSaler() { charge_choices::chooseReferrers(this, &form_, [this] { redraw(); }); }

void CustomerChargeAddPage::settingOnceCardInfoDialog() {
  charge_choices::choosePackage(this, &form_, [this] { redraw(); });
}

void CustomerChargeAddPage::updateCustomerGradeType() {
  // Must come before the route is built, because that copies *form_.customer.
  if (!needMember()) return;
  pushRouteResult(this, CustomerInfoRoute{.action = 9, .type = 1, .member = *form_.customer},
                  [this](const QVariant& result) {
                    if (result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
                    setCustomerInfo(result.value<CustomerEntity>());
                  });
}

void CustomerChargeAddPage::openRemark() {
  bill_parts::editRemark(this, QStringLiteral("请填写备注…"), form_.remark, [this](QString text) {
    form_.remark = std::move(text);
    redraw();
  });
}

// ------------------------------------------------------------------------------ the save

void CustomerChargeAddPage::keyCtrlS2SaveData() {
  // A second press while a save runs, or after a charge was accepted, stops here.
  if (!save_.open()) return;
  whileOpen(this, saveOrUpdate());
}

// Runs one charge from start to end: right, last unknown charge, form check, warnings, request,
// follow-up. The guard is repeated from keyCtrlS2SaveData() because this method is public and can
// be called directly.
QCoro::Task<> CustomerChargeAddPage::saveOrUpdate() {
  if (!save_.open()) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::cr)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  // The page can be destroyed during a co_await, so self is tested after the waits below before a
  // member is touched again.
  QPointer<CustomerChargeAddPage> self(this);
  // Kept until the coroutine ends, whichever return it takes; the callback redraws the page so
  // that the button follows save_.open().
  auto done = save_.start(this, [this] { redraw(); });
  auto* presenter = presenterAs<CustomerChargeAddPresenter>();
  // Comes before the form check, so a charge that was booked after all can be finished even if the
  // form as it stands now would be refused. While the last outcome is still unknown nothing new is
  // sent.
  auto checking = presenter->checkLastCharge(form_.chargeLedger());
  const MoneyRequest::Last last = co_await checking;
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The charge stands: this page's is finished as it was sent; one of an earlier page
    // is not sent again.
    if (!last.mine || !sent_) co_return;
    // The user may have edited the form since. If 100 was sent and the form now says 200, the
    // announcement, message and receipt must still speak of 100, and afterCharge() reads them from
    // form_.
    form_ = sent_->form;
    save_.taken();
    redraw();
    auto after = afterCharge(SecureLogEntity::fromJson(last.record).id.value_or(0), sent_->receipt);
    co_await after;
    co_return;
  }
  if (const ChargeRefusal refused = form_.check()) {
    Toast::show(*refused);
    co_return;
  }
  // Built before the questions and the request, so it bears the time of this step. The balance and
  // validity are added in afterCharge(), when the new ones are known.
  const Json receipt = form_.receiptData(Clock::currentMs());
  // A missing debt counts as zero and asks nothing; a debt of 5 asks first.
  if (form_.customer->owConsume.value_or(Money()) > Money()) {
    auto warning = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"),
                                                 QStringLiteral("当前卡内有欠款，充值后将无法修改和删除，请谨慎操作。"));
    const bool go = co_await warning;
    if (!self || !go) co_return;
  }
  // Independent of the debt warning: a member in debt gets both questions when the option is on,
  // and declining either ends the save before anything is sent.
  if (form_.options.confirm) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), form_.confirmText());
    const bool go = co_await asking;
    if (!self || !go) co_return;
  }
  // Stored before the request, since an answer may never arrive; the next save then needs this
  // copy to finish the charge. A save cancelled in a dialog leaves the earlier copy in place.
  sent_ = Sent{form_, receipt};
  auto charging = presenter->requestCharge(form_.chargeUrl(), form_.chargeParams(), form_.chargeLedger());
  const CustomerChargeAddPresenter::Charged charged = co_await charging;
  // Refused or unknown: save_ is not marked as taken, so the user can try again, and that try
  // begins with checkLastCharge().
  if (!self || !charged.logId) co_return;
  // Marked before the follow-up, so a failure in the steps after it cannot reopen the form for
  // sending.
  save_.taken();
  auto after = afterCharge(*charged.logId, receipt);
  co_await after;
}

// Needs form_ to hold the figures that were sent, and a member in it. Works from the member as
// reloaded after the charge, so the balance and validity it reports include it.
QCoro::Task<> CustomerChargeAddPage::afterCharge(qint64 logId, Json receipt) {
  QPointer<CustomerChargeAddPage> self(this);
  auto reloading = presenterAs<CustomerChargeAddPresenter>()->requestCustomerInfo(form_.customer->id.value_or(0));
  const std::optional<CustomerEntity> reloaded = co_await reloading;
  if (!self) co_return;
  if (!reloaded) {
    // The charge stands on the server: the page closes so that it is not sent twice.
    leave(std::nullopt);
    co_return;
  }
  const CustomerEntity member = *reloaded;
  // The package text is passed on for a once card with gift services; other charges are announced
  // without it.
  const std::optional<QString> onceInfos =
      form_.onceCard && form_.giftServices ? std::optional(form_.giftDescription()) : std::nullopt;
  // Detached, so the speech does not delay the message or the closing of the page.
  runDetached(AudioPlayerUtils::getInstance().reportCharge(form_.money().toYuan(), form_.bonus().toYuan(), member, onceInfos),
              "recharge announcement");
  const QString text = form_.noticeText(member);
  receipt["left"] = member.getTotalMoney().toJson();
  receipt["validate"] = member.getVdateDesc().toStdString();
  const QString onceText = form_.receiptOnceCardText(member);
  // Awaited before leaving because it is given this page.
  auto notifying = presenterAs<CustomerChargeAddPresenter>()->sendChargeSmsOrWx(text, this, logId, member, {});
  co_await notifying;
  if (!self) co_return;
  // Read before leave(), after which the page may be gone; the rest uses local copies. With tag 1
  // the member goes back to the opening page and no checkout is offered.
  const bool offer = tag_ != 1;
  leave(member);
  auto rest = charge_after::receiptAndOffer(receipt, onceText, member, offer);
  co_await rest;
}

// With tag 1 the page returns to its opener, and the charge event is published before the member
// is handed back. Without a member there is no event and no result. Other tags go to the home
// page.
void CustomerChargeAddPage::leave(const std::optional<CustomerEntity>& member) {
  if (tag_ == 1) {
    if (member) {
      EventBus::instance().publish(CustomerInfoEvent{OperationType::CHARGE, member->id.value_or(0), *member});
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(*member));
    } else {
      NavigatorUtils::goBack(this);
    }
    return;
  }
  GlobalInfo::goHome();
}

}  // namespace tallora
