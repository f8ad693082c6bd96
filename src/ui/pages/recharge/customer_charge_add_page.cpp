#include "ui/pages/recharge/customer_charge_add_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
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
#include "ui/framework/utils.h"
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
  auto loading = pageRequest<CustomerEntity>(QStringLiteral("api/customer/query.do"), Json{{"id", id}});
  NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r) co_return std::nullopt;
  co_return r.value().object;
}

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

QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await task; }

namespace {
QPointer<QWidget> rootWindow() {
  Navigator* root = Navigator::root();
  return root ? root->window() : nullptr;
}
}  // namespace

QCoro::Task<> showMemberQr(CustomerEntity member) {
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  auto showing = NavigatorUtils::pushAndWait(overlay, QStringLiteral("/CustomerInfo?action=1"),
                                             {.arguments = QVariant::fromValue(member)});
  co_await showing;
}

QCoro::Task<> offerCheckout(CustomerEntity member) {
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  auto asking = Utils::showConfirmDialogAwait(overlay, QStringLiteral("温馨提示"), kCheckoutQuestion);
  const bool yes = co_await asking;
  if (!yes || !overlay) co_return;
  ConsumeEntity bill;
  bill.customerId = member.id.value_or(0);
  NavigatorUtils::push(overlay, checkoutRoute(member), {.arguments = QVariant::fromValue(bill)});
}

QString checkoutRoute(const CustomerEntity& member) {
  const bool once = member.grade && member.grade->cardType == CardType::ONCE_CARD;
  return once ? QStringLiteral("/ConsumeOnceCardEdit?action=0") : QStringLiteral("/ConsumeEdit?action=0&type=1");
}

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

void CustomerChargeAddPage::updateElementFrame() {
  BasePage::updateElementFrame();
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (!GlobalInfo::hasAuth(AllAuth::cr)) {
    Toast::show(QStringLiteral("无此权限"));
    NavigatorUtils::goBack(this);
    return;
  }
  if (customerId_ < 1)
    selectCustomer();
  else
    runDetached(loadMember(), "recharge member");
}

QCoro::Task<> CustomerChargeAddPage::loadMember() {
  QPointer<CustomerChargeAddPage> self(this);
  auto loading = presenterAs<CustomerChargeAddPresenter>()->requestCustomerInfo(customerId_);
  const std::optional<CustomerEntity> member = co_await loading;
  if (!self || !member) co_return;
  setCustomerInfo(*member);
}

void CustomerChargeAddPage::setCustomerInfo(const CustomerEntity& member) {
  form_.setCustomerInfo(member);
  redraw();
}

// ------------------------------------------------------------------------------ the screen

void CustomerChargeAddPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  auto line = [](std::initializer_list<QWidget*> parts) {
    auto* w = new QWidget();
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* p : parts) l->addWidget(p, 1);
    return w;
  };

  memberRow_ = new ClickItem(QStringLiteral("会员信息"), form_.customerRow.text, [this] { selectCustomer(); });
  qrButton_ = new MyButton(QStringLiteral("会员微信二维码"));
  qrButton_->setOnPressed([this] {
    if (form_.customer)
      NavigatorUtils::push(this, QStringLiteral("/CustomerInfo?action=1"),
                           {.arguments = QVariant::fromValue(*form_.customer)});
  });
  col->addWidget(line({memberRow_, qrButton_}));
  gradeRow_ = new ClickItem(QStringLiteral("修改会员卡类型"), QString(), [this] { updateCustomerGradeType(); });
  col->addWidget(gradeRow_);

  activityRow_ = new ClickItem(QStringLiteral("充值活动"), QString(), [this] { selectChargeActivity(); });
  giftLabel_ = new QLabel();
  giftLabel_->setTextFormat(Qt::PlainText);
  giftLabel_->setWordWrap(true);
  giftLabel_->setAccessibleName(QStringLiteral("赠送服务次数"));
  activityLine_ = line({activityRow_, giftLabel_});
  col->addWidget(activityLine_);

  packageRow_ = new ClickItem(QString(), QString(), [this] { settingOnceCardInfoDialog(); });
  col->addWidget(packageRow_);
  const auto onAmount = [this](QString* target) {
    return [this, target](const QString& t) {
      if (syncing_) return;
      *target = t;
      if (target == &form_.moneyText) form_.updateDeduct();
      form_.updateSecondPaymentValue();
      syncFields();
    };
  };
  moneyField_ = new TextFieldItem(moneyCtl_, {.focusSelectAll = true, .onChanged = onAmount(&form_.moneyText)});
  bonusField_ = new TextFieldItem(bonusCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                if (!syncing_) form_.bonusText = t;
                                              }});
  amountLine_ = line({moneyField_, bonusField_});
  col->addWidget(amountLine_);

  paymentRow_ = new ClickItem(QStringLiteral("支付方式"), QString(), [this] { selectPayment(); });
  col->addWidget(paymentRow_);
  majorRow_ = new ClickItem(QStringLiteral("主支付方式"), QString(), [this] { selectPaymentWithOther(0); });
  majorField_ = new TextFieldItem(majorCtl_, {.focusSelectAll = true, .onChanged = onAmount(&form_.majorText)});
  majorLine_ = line({majorRow_, majorField_});
  col->addWidget(majorLine_);
  secondRow_ = new ClickItem(QStringLiteral("次支付方式"), QString(), [this] { selectPaymentWithOther(1); });
  secondField_ = new TextFieldItem(secondCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                 if (!syncing_) form_.secondText = t;
                                               }});
  secondLine_ = line({secondRow_, secondField_});
  col->addWidget(secondLine_);
  owChargeField_ = new TextFieldItem(owChargeCtl_, {.focusSelectAll = true, .onChanged = onAmount(&form_.owChargeText)});
  col->addWidget(owChargeField_);

  termRow_ = new ClickItem(QStringLiteral("会员有效期"), QString(), [this] { showCardTermTypeDialog(); });
  col->addWidget(termRow_);
  salerRow_ = new ClickItem(QStringLiteral("推荐员工"), QString(), [this] { updateSaler(); });
  col->addWidget(salerRow_);
  deductField_ = new TextFieldItem(deductCtl_, {.focusSelectAll = true, .onChanged = [this](const QString& t) {
                                                 if (syncing_) return;
                                                 form_.deductText = t;
                                                 syncFields();
                                               }});
  col->addWidget(deductField_);
  eachLabel_ = new QLabel();
  eachLabel_->setAccessibleName(QStringLiteral("各自提成"));
  col->addWidget(eachLabel_);
  remarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] { openRemark(); });
  col->addWidget(remarkRow_);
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

void CustomerChargeAddPage::syncFields() {
  syncing_ = true;
  auto set = [](TextEditController* c, const QString& t) {
    if (c && c->getText() != t) c->setText(t);
  };
  set(moneyCtl_, form_.moneyText);
  set(bonusCtl_, form_.bonusText);
  set(owChargeCtl_, form_.owChargeText);
  set(majorCtl_, form_.majorText);
  set(secondCtl_, form_.secondText);
  set(deductCtl_, form_.deductText);
  syncing_ = false;
  const QString each = form_.eachCommission();
  eachLabel_->setVisible(form_.showReferCommission() && !each.isEmpty());
  eachLabel_->setText(QStringLiteral("各自提成：") + each);
}

void CustomerChargeAddPage::redraw() {
  const bool member = form_.customer.has_value();
  memberRow_->setContent(form_.customerRow.text);
  qrButton_->setVisible(member && form_.customer->id.value_or(0) > 0 && !form_.customer->wx.value_or(false));
  gradeRow_->setVisible(!form_.onceCard && !form_.renewal);
  activityLine_->setVisible(!form_.renewal);
  activityRow_->setContent(form_.activityText);
  giftLabel_->setVisible(!form_.onceCard && form_.giftServices.has_value());
  giftLabel_->setText(QStringLiteral("赠送服务次数：") + form_.giftDescription());
  packageRow_->setVisible(form_.onceCard);
  packageRow_->setContent(QStringLiteral("购买金额：") + doubleEx::toStrWithSuffix(std::optional<Money>(form_.money())) +
                          QStringLiteral("元\n可获服务：") + form_.giftDescription());
  amountLine_->setVisible(!form_.onceCard);
  moneyCtl_->setTitle(form_.moneyLabel);
  moneyCtl_->setEnabled(!form_.activityChosen);
  bonusCtl_->setEnabled(!form_.activityChosen);
  bonusField_->setVisible(!form_.renewal);
  paymentRow_->setContent(form_.payment.text);
  majorLine_->setVisible(form_.multiPayment());
  secondLine_->setVisible(form_.multiPayment());
  majorRow_->setContent(form_.majorPayment.text);
  secondRow_->setContent(form_.secondPayment.text);
  secondCtl_->setEnabled(form_.secondEnabled);
  owChargeField_->setVisible(form_.debtShown());
  termRow_->setContent(form_.termText);
  salerRow_->setVisible(form_.showReferCommission());
  salerRow_->setContent(form_.salerText);
  deductField_->setVisible(form_.showReferCommission());
  remarkRow_->setContent(form_.remark);
  saveButton_->setText(StringEx::withCtrlS(form_.renewal ? QStringLiteral("续费") : QStringLiteral("充值")));
  saveButton_->setEnabled(!saving_ && !charged_);
  syncFields();
}

// ------------------------------------------------------------------------------ choices

bool CustomerChargeAddPage::needMember() {
  if (form_.customer) return true;
  Toast::show(QStringLiteral("请选择会员"));
  return false;
}

void CustomerChargeAddPage::selectCustomer() {
  QPointer<CustomerChargeAddPage> self(this);
  NavigatorUtils::pushResult(this, QStringLiteral("/CustomerMain?selectType=1&charge=true"),
                             [self](const QVariant& result) {
                               if (!self || result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
                               self->setCustomerInfo(result.value<CustomerEntity>());
                             });
}

void CustomerChargeAddPage::selectChargeActivity() {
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
  if (!needMember()) return;
  QPointer<CustomerChargeAddPage> self(this);
  NavigatorUtils::pushResult(
      this, QStringLiteral("/CustomerInfo?action=9&type=1"),
      [self](const QVariant& result) {
        if (!self || result.metaType() != QMetaType::fromType<CustomerEntity>()) return;
        self->setCustomerInfo(result.value<CustomerEntity>());
      },
      QVariant::fromValue(*form_.customer));
}

void CustomerChargeAddPage::openRemark() {
  QPointer<CustomerChargeAddPage> self(this);
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注…"), form_.remark,
                                  [self](const QVariant& text) {
                                    if (!self || !text.canConvert<QString>()) return;
                                    self->form_.remark = text.toString();
                                    self->redraw();
                                  });
}

// ------------------------------------------------------------------------------ the save

void CustomerChargeAddPage::keyCtrlS2SaveData() {
  if (saving_ || charged_) return;
  runDetached(saveOrUpdate(), "recharge save");
}

QCoro::Task<> CustomerChargeAddPage::saveOrUpdate() {
  if (saving_ || charged_) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::cr)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  QPointer<CustomerChargeAddPage> self(this);
  saving_ = true;
  redraw();
  auto done = qScopeGuard([self] {
    if (!self) return;
    self->saving_ = false;
    self->redraw();
  });
  auto* presenter = presenterAs<CustomerChargeAddPresenter>();
  auto checking = presenter->checkLastCharge(form_.chargeLedger());
  const MoneyRequest::Last last = co_await checking;
  if (!self || last.state == MoneyRequest::Last::unknown) co_return;
  if (last.state == MoneyRequest::Last::booked) {
    // The charge stands: this page's is finished as it was sent; one of an earlier page
    // is not sent again.
    if (!last.mine || !sent_) co_return;
    form_ = sent_->form;
    charged_ = true;
    redraw();
    auto after = afterCharge(SecureLogEntity::fromJson(last.record).id.value_or(0), sent_->receipt);
    co_await after;
    co_return;
  }
  if (const ChargeRefusal refused = form_.check()) {
    Toast::show(*refused);
    co_return;
  }
  const Json receipt = form_.receiptData(Clock::currentMs());
  if (form_.customer->owConsume.value_or(Money()) > Money()) {
    auto warning = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"),
                                                 QStringLiteral("当前卡内有欠款，充值后将无法修改和删除，请谨慎操作。"));
    const bool go = co_await warning;
    if (!self || !go) co_return;
  }
  if (form_.options.confirm) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), form_.confirmText());
    const bool go = co_await asking;
    if (!self || !go) co_return;
  }
  sent_ = Sent{form_, receipt};
  auto charging = presenter->requestCharge(form_.chargeUrl(), form_.chargeParams(), form_.chargeLedger());
  const CustomerChargeAddPresenter::Charged charged = co_await charging;
  if (!self || !charged.logId) co_return;
  charged_ = true;
  auto after = afterCharge(*charged.logId, receipt);
  co_await after;
}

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
  const std::optional<QString> onceInfos =
      form_.onceCard && form_.giftServices ? std::optional(form_.giftDescription()) : std::nullopt;
  runDetached(AudioPlayerUtils::getInstance().reportCharge(form_.money().toYuan(), form_.bonus().toYuan(), member, onceInfos),
              "recharge announcement");
  const QString text = form_.noticeText(member);
  receipt["left"] = member.getTotalMoney().toJson();
  receipt["validate"] = member.getVdateDesc().toStdString();
  const QString onceText = form_.receiptOnceCardText(member);
  auto notifying = presenterAs<CustomerChargeAddPresenter>()->sendChargeSmsOrWx(text, this, logId, member, {});
  co_await notifying;
  if (!self) co_return;
  const bool offer = tag_ != 1;
  leave(member);
  auto rest = charge_after::receiptAndOffer(receipt, onceText, member, offer);
  co_await rest;
}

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
