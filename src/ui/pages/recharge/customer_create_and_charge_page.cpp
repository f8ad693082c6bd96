/*
 * Creates a member and, where the grade calls for it, charges the new card in the same save. Typed
 * texts live in the controllers of fields_, other member data in record_, and the charge in form_,
 * which works on a preview member until the real one exists. The save checks the inputs, looks for
 * the same phone number, creates the member and then either finishes or goes on to
 * chargeCustomer(). A points grade is paid inside the create request, so it has no separate
 * charge. Once the home page is opened, the remaining steps use copies and the shared charge_after
 * functions.
 */
#include "ui/pages/recharge/customer_create_and_charge_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/recharge/charge_choices.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/layout_pieces.h"

namespace tallora {

namespace {


}  // namespace

// --------------------------------------------------------------------------------- presenter

namespace member_create {

// Counts the members on the first page of the answer, which is enough to tell whether there are
// any. None means the request failed, 0 that nobody has the number. Loading and error displays are
// switched off, so the lookup stays in the background. The presenter must outlive the wait.
QCoro::Task<std::optional<int>> countByTel(BasePagePresenter* presenter, QString tel) {
  auto asking = presenter->pageRequest<Json>(
      endpoints::kCustomerQuerylist.url(),
      Json{{"criteria", CriterionUtils::eq(QStringLiteral("tel"), tel).toStdString()}, {"page", 1}},
      {.isShow = false, .showError = false});
  NetResult<BaseEntity<Json>> r = co_await asking;
  if (!r) co_return std::nullopt;
  co_return r.value().items ? int(r.value().items->size()) : 0;
}

// A failed request and an answer without a member both give none, so a value means there is a
// record to go on with.
QCoro::Task<std::optional<CustomerEntity>> create(BasePagePresenter* presenter, Json form) {
  auto creating = presenter->pageRequest<CustomerEntity>(endpoints::kCustomerCreate.url(), std::move(form));
  NetResult<BaseEntity<CustomerEntity>> r = co_await creating;
  if (!r || !r.value().object) co_return std::nullopt;
  co_return r.value().object;
}

namespace {
// The store option that switches both sides of the numbering: proposing the next number and
// storing the last one.
bool generatesCardNumbers() { return StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CID_AUTO_GENERATOR).toBool(); }
}  // namespace

// Advances the last stored number with Utils::addOne. The result is empty when numbering is off or
// no number has been stored yet, and the card field then starts blank.
QString nextCardNumber() {
  const QString last = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CID_LASTEST_CREATE).toString();
  return generatesCardNumbers() && !last.isEmpty() ? Utils::addOne(last) : QString();
}

// Stores the number that the next nextCardNumber() counts on from. An empty number is not stored,
// as it would end the sequence. The save runs detached and its result is dropped, so it neither
// delays nor fails the creation.
void rememberCardNumber(const QString& serial) {
  if (!generatesCardNumbers() || serial.isEmpty()) return;
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  runDetached(charge_after::ignoreResult(
                  StoreOptionUtils::saveOptionStringByKey(ZELKIOption::VIP_CID_LASTEST_CREATE, serial, save)),
              "last card number");
}

}  // namespace member_create

// Shows no error, because the caller can go on with the record from the create answer if this
// fails.
QCoro::Task<std::optional<CustomerEntity>> CustomerCreateAndChargePresenter::reload(qint64 id) {
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), Json{{"id", id}},
                                             {.showError = false});
  NetResult<BaseEntity<CustomerEntity>> r = co_await loading;
  if (!r) co_return std::nullopt;
  co_return r.value().object;
}

// ---------------------------------------------------------------------------------- the page

CustomerCreateAndChargePage::CustomerCreateAndChargePage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("CustomerCreateAndChargePage"));
}

// A key that is missing or not a boolean falls back to the default. With {"A3": false} the
// password row is hidden; with "A3" set to the number 1 it follows its default, true, and is
// shown.
bool CustomerCreateAndChargePage::shown(const char* key, bool byDefault) const {
  const auto it = display_.find(key);
  return it != display_.end() && it->is_boolean() ? it->get<bool>() : byDefault;
}

// Sets the state in the order the later steps read it: the display settings before build(),
// createPage before form_.open(), and record_ with its grade before the first preview.
void CustomerCreateAndChargePage::initState() {
  BasePage::initState();
  display_ = SpUtil::get(Prefs::pcAddCustomerDisplay);
  form_.createPage = true;
  form_.open(ChargeOptions::load());

  const QString serial = member_create::nextCardNumber();
  record_.clearMoney();
  record_.gender = Gender::SECRET;
  record_.smsPolicy = 1;
  // Without a default grade record_ stays without one, and the user has to choose before payments
  // can be set or the member saved.
  if (const auto g = ChargeForm::findDefaultGrade()) record_.grade = *g;

  // Registers each controller under its key, where text(), build() and the save look it up. They
  // are made for hidden fields too, so reading one of those gives its starting text instead of
  // failing.
  auto field = [this](const char* key, const QString& title, TextEditOptions o) {
    auto* c = new TextEditController(QString::fromUtf8(key), title, std::move(o), this);
    fields_.insert(QString::fromUtf8(key), c);
    return c;
  };
  const auto secret = [](const QString&) {
    return TextEditOptions{.keyboardType = KeyboardType::visiblePassword, .maxLength = 20, .obscureText = true};
  };
  field("name", QStringLiteral("会员姓名"), {.check = true, .maxLength = 30});
  field("tel", QStringLiteral("联系方式"), {.keyboardType = KeyboardType::phone, .maxLength = 20});
  field("serial", QStringLiteral("会员卡号"),
        {.keyboardType = KeyboardType::number, .maxLength = 20, .serial = true, .text = serial});
  field("passwd", QStringLiteral("会员密码"), secret({}));
  field("againpasswd", QStringLiteral("确认密码"), secret({}));
  field("wxpasswd", QStringLiteral("微信绑定密码"), secret({}));
  field("againwxpasswd", QStringLiteral("确认微信绑定密码"), secret({}));
  field("identity", QStringLiteral("身份证号"), {.maxLength = 19});
  field("organization", QStringLiteral("单位名称"), {.maxLength = 30});
  const auto amount = [](const QString& text) {
    return TextEditOptions{.keyboardType = KeyboardType::decimal, .maxLength = 8, .text = text};
  };
  field("money", QStringLiteral("充值金额"), amount(QStringLiteral("0")));
  field("bonus", QStringLiteral("赠送金额"), amount(QStringLiteral("0")));
  field("majorPaymentValue", QStringLiteral("主支付金额"), amount(QStringLiteral("0")));
  field("secondPaymentValue", QStringLiteral("次支付金额"), amount(QStringLiteral("0")));
  // The debt starts blank, while the other amounts start at 0.
  field("owCharge", QStringLiteral("充值欠款"), amount(QString()));
  field("deduct", QStringLiteral("提成金额"), amount(QStringLiteral("0")));
  // Written as two padded numbers, so month 3 and day 7 give "03-07". A missing or zero month
  // leaves the text empty, which counts as no birthday.
  if (record_.month.value_or(0) != 0)
    birthday_ = QStringLiteral("%1-%2").arg(*record_.month, 2, 10, QLatin1Char('0')).arg(record_.day.value_or(0), 2, 10,
                                                                                       QLatin1Char('0'));
  // The preview has to be in form_ before the charge is refreshed by grade, as the grade reaches
  // the form through it. setGrade() keeps the same order.
  updatePreview();
  form_.refreshChargeByGrade();
  build();
  redraw();
}

// Trims the text and gives an empty one for an unknown key. Passwords are read through getText()
// instead, so spaces at their ends count.
QString CustomerCreateAndChargePage::text(const char* key) const {
  const auto* c = fields_.value(QString::fromUtf8(key));
  return c ? c->getText().trimmed() : QString();
}

void CustomerCreateAndChargePage::updatePreview() {
  CustomerEntity preview = CustomerEntity::fromJson(record_.toJson());
  preview.name = text("name");
  preview.tel = text("tel");
  preview.serial = text("serial");
  if (!preview.vdate) preview.vdate = 0;
  if (!preview.canGetCardCommission) preview.canGetCardCommission = true;
  if (record_.grade)
    form_.customer = preview;
  else
    form_.customer.reset();
}

// Changes the grade and rebuilds what hangs on it: preview, charge figures and visible rows.
void CustomerCreateAndChargePage::setGrade(const CustomerGradeEntity& grade) {
  record_.grade = grade;
  updatePreview();
  form_.refreshChargeByGrade();
  redraw();
}

// ------------------------------------------------------------------------------ the screen

void CustomerCreateAndChargePage::build() {
  // Optional rows are created when their setting is on; the pointers of the others stay null,
  // which is why redraw() tests them.
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  const auto line = chargeLine;
  auto item = [this](const char* key) { return new TextFieldItem(fields_.value(QString::fromUtf8(key))); };
  auto heading = new QLabel(QStringLiteral("新增会员"));
  col->addWidget(heading);
  col->addWidget(line({item("name"), item("tel")}));
  gradeRow_ = new ClickItem(QStringLiteral("会员卡类型"), QString(), [this] { showGradeSelectDialog(); });
  // Hiding the card number removes just its field. The controller keeps the proposed number, and
  // buildCreateParams() still sends it.
  col->addWidget(line({gradeRow_, shown("A10", true) ? item("serial") : nullptr}));
  if (shown("A3", true)) col->addWidget(line({item("passwd"), item("againpasswd")}));
  // The box starts ticked because initState() sets smsPolicy to 1. It writes straight to record_
  // and needs no redraw.
  if (shown("A9", true))
    col->addWidget(new CheckBoxButton(QStringLiteral("是否接受短信"), record_.smsPolicy.value_or(0) > 0,
                                      [this](bool on) { record_.smsPolicy = on ? 1 : 0; }));
  if (shown("A4", false)) col->addWidget(line({item("wxpasswd"), item("againwxpasswd")}));
  if (shown("A2", true)) {
    genderRow_ = new ClickItem(QStringLiteral("性别"), QString(), [this] {
      DialogSelectUtils::showGenderSelectDialog(this, [this](std::optional<Gender> g) {
        if (!g) return;
        record_.gender = *g;
        redraw();
      });
    });
    col->addWidget(genderRow_);
  }
  if (shown("A1", false)) {
    // There is no dialog here: a click flips between solar and lunar. Unset counts as solar, so
    // the first click gives lunar.
    lunarRow_ = new ClickItem(QStringLiteral("生日类型"), QString(), [this] {
      record_.lunar = !record_.lunar.value_or(false);
      redraw();
    });
    birthdayRow_ = new ClickItem(QStringLiteral("生日"), QString(), [this] {
      Utils::showDateInputDialog(
          this, 2, Clock::now(),
          [this](const QDateTime& d) {
            // The year is dropped. The hyphen matters, since buildCreateParams() splits the text
            // there into month and day.
            birthday_ = d.toString(QStringLiteral("MM-dd"));
            redraw();
          },
          {.title = QStringLiteral("设置生日")});
    });
    col->addWidget(line({lunarRow_, birthdayRow_}));
  }
  if (shown("A5", false)) col->addWidget(item("identity"));
  if (shown("A6", false)) {
    addressRow_ = new ClickItem(QStringLiteral("家庭住址"), QString(), [this] {
      NavigatorUtils::goInputTextPage(this, QStringLiteral("家庭住址"), QStringLiteral("请填写家庭住址…"),
                                      record_.address.value_or(QString()), [this](const QVariant& t) {
                                        // A result that is not text, such as none at all, leaves
                                        // the address as it was.
                                        if (!t.canConvert<QString>()) return;
                                        record_.address = t.toString();
                                        redraw();
                                      });
    });
    col->addWidget(addressRow_);
  }
  if (shown("A7", false)) col->addWidget(item("organization"));
  if (shown("A8", true)) {
    memberRemarkRow_ = new ClickItem(QStringLiteral("备注"), QString(), [this] {
      NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写会员备注…"),
                                      record_.remark.value_or(QString()), [this](const QVariant& t) {
                                        if (!t.canConvert<QString>()) return;
                                        record_.remark = t.toString();
                                        redraw();
                                      });
    });
    col->addWidget(memberRemarkRow_);
  }

  // The charge section.
  chargeSection_ = new QWidget();
  // The charge rows have a container of their own, so redraw() can hide them together for grades
  // without a charge.
  auto* cs = new QVBoxLayout(chargeSection_);
  cs->setContentsMargins(0, 0, 0, 0);
  cs->setSpacing(8);
  const auto field = [this](const char* key) { return fields_.value(QString::fromUtf8(key)); };
  // The controllers go in by position, in the same order as on the recharge page: money, bonus,
  // debt, major, second, commission.
  charge_.build(cs,
                {field("money"), field("bonus"), field("owCharge"), field("majorPaymentValue"),
                 field("secondPaymentValue"), field("deduct")},
                {.activity = [this] { selectChargeActivity(); },
                 .package = [this] { settingOnceCardInfoDialog(); },
                 .payment = [this] { selectPayment(); },
                 .major = [this] { selectPaymentWithOther(0); },
                 .second = [this] { selectPaymentWithOther(1); },
                 .term = [this] { showChargeTermTypeDialog(); },
                 .referrers = [this] { updateSaler(); },
                 .remark = [this] {
                   bill_parts::editRemark(this, QStringLiteral("请填写充值备注…"), form_.remark, [this](QString text) {
                     form_.remark = std::move(text);
                     redraw();
                   });
                 }},
                false);
  col->addWidget(chargeSection_);
  col->addStretch(1);

  auto* bottom = new QWidget();
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(16, 8, 16, 8);
  saveButton_ = new MyButton(StringEx::withCtrlS(QStringLiteral("确定")));
  saveButton_->setOnPressed([this] { keyCtrlS2SaveData(); });
  bl->addWidget(saveButton_);

  auto* page = new MyScrollView({body}, QMargins(), Qt::AlignLeft, bottom);
  BaseScaffold::Options so;
  MyAppBarOptions bar;
  bar.title = QStringLiteral("新增并充值");
  so.appBar = new MyAppBar(bar);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(page, so));
}

// Shows record_, birthday_ and form_ in the widgets, with a prompt in place of an empty value.
// Callers change the data first and then call this.
void CustomerCreateAndChargePage::redraw() {
  const auto grade = record_.grade ? std::optional<CustomerGradeEntity>(*record_.grade) : std::nullopt;
  gradeRow_->setContent(grade ? grade->name.value_or(QString()) : QStringLiteral("点击选择"));
  if (genderRow_)
    genderRow_->setContent(record_.gender ? enumTitle(*record_.gender) : QStringLiteral("点击设置"));
  if (lunarRow_) lunarRow_->setContent(record_.lunar.value_or(false) ? QStringLiteral("农历") : QStringLiteral("公历"));
  if (birthdayRow_) birthdayRow_->setContent(birthday_.isEmpty() ? QStringLiteral("点击设置") : birthday_);
  if (addressRow_)
    addressRow_->setContent(record_.address.value_or(QString()).isEmpty() ? QStringLiteral("请填写家庭住址")
                                                                          : *record_.address);
  if (memberRemarkRow_)
    memberRemarkRow_->setContent(record_.remark.value_or(QString()).isEmpty() ? QStringLiteral("请填写会员备注")
                                                                              : *record_.remark);
  // Called with no grade as well, so showsChargeSection() also decides what is shown before a
  // choice.
  chargeSection_->setVisible(ChargeForm::showsChargeSection(grade));
  const bool points = form_.pointsGrade();
  charge_.show();
  // A renewal or a points grade takes no activity and no bonus. These lines follow charge_.show(),
  // so this rule is applied on top of it.
  charge_.activityRow->setVisible(!form_.renewal && !points);
  charge_.bonusField->setVisible(!form_.renewal && !points);
  charge_.remarkRow->setContent(form_.remark.isEmpty() ? QStringLiteral("请填写充值备注") : form_.remark);
  saveButton_->setEnabled(!saving_);
  charge_.sync();
}

// ------------------------------------------------------------------------------ choices

bool CustomerCreateAndChargePage::needGrade() {
  // Tests record_.grade, which decides whether form_ has a customer, so the dialogs opened after
  // it have a member to work on.
  if (record_.grade) return true;
  Toast::show(QStringLiteral("请选择会员卡类型"));
  return false;
}

void CustomerCreateAndChargePage::selectChargeActivity() {
  // The same conditions that hide the activity row in redraw(), plus a missing grade; nothing is
  // said to the user. The preview is renewed below so that the choice works with the texts as
  // typed now.
  if (!record_.grade || form_.renewal || form_.pointsGrade()) return;
  updatePreview();
  charge_choices::chooseActivity(this, &form_, [this] { redraw(); });
}

void CustomerCreateAndChargePage::selectPayment() {
  if (!needGrade()) return;
  charge_choices::choosePayment(this, &form_, [this] { redraw(); });
}

void CustomerCreateAndChargePage::selectPaymentWithOther(int kind) {
  if (!needGrade()) return;
  charge_choices::choosePaymentWithOther(this, &form_, kind, [this] { redraw(); });
}

void CustomerCreateAndChargePage::showChargeTermTypeDialog() {
  if (!needGrade()) return;
  charge_choices::chooseTerm(this, &form_, false, [this] { redraw(); });
}

void CustomerCreateAndChargePage::updateSaler() { charge_choices::chooseReferrers(this, &form_, [this] { redraw(); }); }

void CustomerCreateAndChargePage::settingOnceCardInfoDialog() {
  charge_choices::choosePackage(this, &form_, [this] { redraw(); });
}

void CustomerCreateAndChargePage::showGradeSelectDialog() {
  DialogSelectUtils::showGradeSelectDialog(this, [this](std::optional<CustomerGradeEntity> g) {
    // Closing the dialog without a choice gives none and keeps the present grade.
    if (g) setGrade(*g);
  });
}

// ------------------------------------------------------------------------------ the save

Json CustomerCreateAndChargePage::buildCreateParams() const {
  // Puts together the create request: record_ as the base, the typed texts laid over it, and the
  // charge figures taken out. It reads the page and changes nothing, so it can be called when the
  // questions have been answered.
  Json m = record_.toJson();
  m["name"] = text("name").toStdString();
  m["tel"] = text("tel").toStdString();
  m["serial"] = text("serial").toStdString();
  m["identity"] = text("identity").toStdString();
  m["organization"] = text("organization").toStdString();
  m["gender"] = std::string(enumName(record_.gender.value_or(Gender::SECRET)));
  // "03-07" splits into two parts and gives month 3 and day 7. An empty birthday splits into a
  // single part, so both are sent as 0.
  const QStringList parts = birthday_.split(QLatin1Char('-'));
  m["month"] = parts.size() == 2 ? parts[0].toLongLong() : 0;
  m["day"] = parts.size() == 2 ? parts[1].toLongLong() : 0;
  // Passwords travel only as the MD5 digest of the typed text.
  for (const char* key : {"passwd", "wxpasswd"}) {
    // Read untrimmed, just as the two entries were compared. With an empty field the key is
    // removed altogether, so no digest of an empty text is sent as a password.
    const QString typed = fields_.value(QString::fromUtf8(key))->getText();
    if (typed.isEmpty())
      m.erase(key);
    else
      m[key] = StringEx::md5String(typed).toStdString();
  }
  // Balances and package data do not belong to the create request; money reaches the card through
  // the charge that follows, or through the points parameters below.
  for (const char* key : {"money", "bonus", "totalMoney", "totalBonus", "owCharge", "owConsume", "refund", "realRefund",
                          "totalDiscount", "onceCardInfos", "onceCardInfoDesc"})
    m.erase(key);
  // The member travels as JSON text inside the outer JSON, fixed at this moment; a change to m
  // after this line would not be sent.
  Json params{{"customer", m.dump()}};
  // For a points grade this request is also the payment, so amount and payment method go with it.
  // onSaveOrUpdate() relies on that when it skips the charge.
  if (form_.pointsGrade()) {
    params["money"] = form_.money().toJson();
    params["paymentid"] = form_.payment.value;
    // Referrers 3 and 8 are sent as the text "[3,8]". A commission goes along when there is a
    // referrer and the amount is above zero; without referrers it is left out even if typed.
    if (!form_.referrers.isEmpty()) {
      Json ids = Json::array();
      for (qint64 id : form_.referrers) ids.push_back(id);
      params["referid"] = ids.dump();
      if (form_.deduct() > Money()) params["commission"] = form_.deduct().toJson();
    }
  }
  return params;
}

void CustomerCreateAndChargePage::keyCtrlS2SaveData() {
  if (saving_) return;
  whileOpen(this, onSaveOrUpdate());
}

// Takes the save from the checks to the new member and, where needed, on to the charge. Whatever
// can be refused on the page is tested before the first request, because the member remains once
// created, even if the charge then fails.
QCoro::Task<> CustomerCreateAndChargePage::onSaveOrUpdate() {
  if (saving_) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::ac)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  // Brings the texts typed since the last preview into form_, which the charge check and the
  // confirmation use.
  updatePreview();
  const auto grade = record_.grade ? std::optional<CustomerGradeEntity>(*record_.grade) : std::nullopt;
  // The rules are tried in turn and the first one broken gives the message, so the user sees one
  // at a time.
  QString refusal;
  if (text("name").isEmpty()) refusal = QStringLiteral("会员姓名不能为空！");
  else if (text("tel").isEmpty()) refusal = QStringLiteral("会员联系方式不能为空！");
  else if (!grade) refusal = QStringLiteral("会员卡类型不能为空！");
  else if (fields_.value("passwd")->getText() != fields_.value("againpasswd")->getText())
    refusal = QStringLiteral("两次密码不一致！");
  else if (fields_.value("wxpasswd")->getText() != fields_.value("againwxpasswd")->getText())
    refusal = QStringLiteral("两次微信密码不一致！");
  if (!refusal.isEmpty()) {
    Toast::show(refusal);
    co_return;
  }
  const bool chargeShown = ChargeForm::showsChargeSection(grade);
  // 2 stands for nothing to charge and is the value kept by grades without a charge section.
  // checkCharge() can return 2 as well; 0 means refused, with the reason in refusal, and another
  // value leads to a charge after the creation.
  int chargeCheck = 2;
  if (chargeShown) {
    chargeCheck = form_.checkCharge(&refusal);
    if (chargeCheck == 0) {
      Toast::show(refusal);
      co_return;
    }
  }
  // Tested after the waits, as the page can be closed while a request or a question is open.
  QPointer<CustomerCreateAndChargePage> self(this);
  // Set before the first wait, so another press returns at the top. The refusals above return
  // without having set it.
  saving_ = true;
  redraw();
  // Runs on every way out from here, declined questions and failed requests included, so the
  // button cannot stay disabled. The page may have been destroyed by then, hence the test of self.
  auto done = qScopeGuard([self] {
    if (!self) return;
    self->saving_ = false;
    self->redraw();
  });
  auto* presenter = presenterAs<CustomerCreateAndChargePresenter>();
  auto counting = member_create::countByTel(presenter, text("tel"));
  const std::optional<int> same = co_await counting;
  if (!self) co_return;
  // A failed lookup counts as 0 here: creation goes on without the question. An existing number is
  // a warning the user can override, not a refusal.
  if (same.value_or(0) > 0) {
    auto asking = Utils::showConfirmDialogAwait(this, QString(), QStringLiteral("该号码系统中已有会员，是否继续创建会员?"),
                                                {.cancelBtnText = QStringLiteral("取消创建"),
                                                 .confirmBtnText = QStringLiteral("继续创建会员")});
    const bool go = co_await asking;
    if (!self || !go) co_return;
  }
  if (form_.options.confirm) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), form_.createConfirmText(text("name")));
    const bool go = co_await asking;
    if (!self || !go) co_return;
  }
  auto creating = member_create::create(presenter, buildCreateParams());
  const std::optional<CustomerEntity> created = co_await creating;
  // Without a created member the save ends with the page still open and its inputs kept.
  if (!self || !created) co_return;
  // Uses the number in the server's answer rather than the typed one, so the next proposal follows
  // what was really given.
  member_create::rememberCardNumber(created->serial);
  // Nothing is left to charge: a points grade was paid with the creation, and 2 means there was no
  // charge.
  if (form_.pointsGrade() || chargeCheck == 2) {
    auto back = goBackWithTips(*created);
    co_await back;
    co_return;
  }
  auto reloading = presenter->reload(created->id.value_or(0));
  const std::optional<CustomerEntity> reloaded = co_await reloading;
  if (!self) co_return;
  // Prefers the reloaded record and falls back to the one from the create answer, so a failed
  // reload does not stop the charge.
  auto charging = chargeCustomer(reloaded.value_or(*created));
  co_await charging;
}

// Charges the member just created and carries out the follow-up. It runs inside onSaveOrUpdate(),
// whose guard keeps saving_ set until this ends.
QCoro::Task<> CustomerCreateAndChargePage::chargeCustomer(CustomerEntity member) {
  QPointer<CustomerCreateAndChargePage> self(this);
  // Fills gaps in the server's record before form_ takes it: the grade chosen on the page, and the
  // same commission default as in the preview.
  if (!member.grade && record_.grade) member.grade = *record_.grade;
  if (!member.canGetCardCommission) member.canGetCardCommission = true;
  // Replaces the preview, so the address, parameters and ledger of the charge are made for the
  // created member.
  form_.customer = member;
  QString refusal;
  // Checked again because the customer has changed since the first check. Just 0 stops it here;
  // the member then exists without a charge.
  if (form_.checkCharge(&refusal) == 0) {
    Toast::show(refusal);
    co_return;
  }
  // Made from the form before sending; the balance and validity follow after the reload.
  Json receipt = form_.receiptData(Clock::currentMs());
  auto* presenter = presenterAs<CustomerCreateAndChargePresenter>();
  // Unlike the recharge page, this sends without asking about an earlier charge, as the member was
  // created a moment ago in the same save.
  auto charging = presenter->requestCharge(form_.chargeUrl(), form_.chargeParams(), form_.chargeLedger());
  const CustomerChargeAddPresenter::Charged charged = co_await charging;
  if (!self) co_return;
  // Tests for a value, not for nonzero: a booked charge whose answer names no log has id 0 and
  // goes on as accepted.
  if (!charged.logId) {
    auto failed = handleChargeFailed(member, charged.unknown);
    co_await failed;
    co_return;
  }
  const qint64 logId = *charged.logId;
  // Accepted: the charge is never sent again; a failed reload shows its message and leaves.
  auto reloading = presenter->requestCustomerInfo(member.id.value_or(0));
  const std::optional<CustomerEntity> reloaded = co_await reloading;
  if (!self) co_return;
  if (!reloaded) {
    GlobalInfo::goHome();
    co_return;
  }
  const CustomerEntity fresh = *reloaded;
  // Runs on its own, so the speech does not hold up the message or the way home.
  runDetached(AudioPlayerUtils::getInstance().reportCharge(form_.money().toYuan(), form_.bonus().toYuan(), fresh),
              "recharge announcement");
  // The new balance and validity come from the reloaded member; the receipt was built before the
  // charge changed them.
  receipt["left"] = fresh.getTotalMoney().toJson();
  receipt["validate"] = fresh.getVdateDesc().toStdString();
  const QString onceText = form_.receiptOnceCardText(fresh);
  auto notifying = presenter->sendChargeSmsOrWx(form_.noticeText(fresh), this, logId, fresh, {});
  co_await notifying;
  if (!self) co_return;
  // Read before goHome(), after which the page may be gone; from there on the code uses local
  // copies.
  const bool wasBound = record_.wx.value_or(false);
  GlobalInfo::goHome();
  CustomerEntity shown = fresh;
  // The binding code is shown when neither the page's record nor the reloaded member is bound and
  // the store has the option on. It is awaited, so the receipt and the checkout question come
  // after it closes.
  if (!wasBound && !fresh.wx.value_or(false) &&
      StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_SHOW_QRCODE_AFTER_CREATE).toBool()) {
    auto qr = charge_after::showMemberQr(fresh);
    co_await qr;
  }
  // The offer is always made here, so the receipt prints alongside the question instead of before
  // it.
  auto rest = charge_after::receiptAndOffer(receipt, onceText, shown, true);
  co_await rest;
}

// The member already exists, so the way on is the recharge page and not another creation. Agreeing
// opens it with the new member's id, which it then loads; an id of 0 would make it open the member
// picker instead. Putting it off goes to the home page.
QCoro::Task<> CustomerCreateAndChargePage::handleChargeFailed(CustomerEntity member, bool unknown) {
  QPointer<CustomerCreateAndChargePage> self(this);
  // After an unknown outcome the recharge page asks the server before it charges again.
  auto asking = Utils::showConfirmDialogAwait(
      this, QStringLiteral("温馨提示"),
      unknown ? QStringLiteral("会员已创建，但充值结果未知。是否立即前往会员充值页面核对？")
              : QStringLiteral("会员已创建，但充值失败。是否立即前往会员充值页面继续处理？"),
      {.cancelBtnText = QStringLiteral("稍后处理"), .confirmBtnText = QStringLiteral("去充值")});
  const bool go = co_await asking;
  if (!self) co_return;
  if (go)
    pushRoute(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0)});
  else
    GlobalInfo::goHome();
}

// Ends a save that has no separate charge. There is no receipt to print, so after the optional
// binding code it goes straight to the checkout question. The record is read before goHome(),
// because the page may not outlive that call.
QCoro::Task<> CustomerCreateAndChargePage::goBackWithTips(CustomerEntity member) {
  const bool wasBound = record_.wx.value_or(false);
  GlobalInfo::goHome();
  if (!wasBound && !member.wx.value_or(false) &&
      StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_SHOW_QRCODE_AFTER_CREATE).toBool()) {
    auto qr = charge_after::showMemberQr(member);
    co_await qr;
  }
  auto offer = charge_after::offerCheckout(member);
  co_await offer;
}

}  // namespace tallora
