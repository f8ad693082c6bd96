/*
 * Lets staff add, view and edit a member, or issue a new card from an old member's data.
 * initState() prepares item and the text controllers, build() lays out the rows for the page mode,
 * and redraw() copies the chosen values into them. Choices are kept in item or in fields such as
 * payment_ and term_. save() checks the input and sends it through the presenter; for a new member
 * it goes on to afterCreate(), which charges, leaves the page and asks what comes next. Both test
 * a QPointer after waiting, since the page may be gone by then.
 */
#include "ui/pages/customer/customer_edit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/tts/tts_utils.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/term_dialogs.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/recharge/customer_charge_add_page.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_text.h"

namespace tallora {

namespace {

using pageText::s;

// "03-07" → {3, 7}; anything else {0, 0}.
std::pair<qint64, qint64> monthDay(const QString& birthday) {
  // An unset birthday is an empty string, which splits into one part and so gives month 0 and day
  // 0. initState() reads month 0 back as no birthday.
  const QStringList parts = birthday.split(QLatin1Char('-'));
  if (parts.size() != 2) return {0, 0};
  return {parts[0].toLongLong(), parts[1].toLongLong()};
}

// The callers dump the result, so ids 3 and 8 travel as the text "[3,8]". Starting from
// Json::array() makes an empty list "[]" and not "null".
Json idList(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return a;
}

bool isOneOf(CardType t, std::initializer_list<CardType> kinds) {
  for (CardType k : kinds)
    if (k == t) return true;
  return false;
}

// One service with a count above zero is enough; an entry without a count is taken as zero.
// cardAmount() and afterCreate() both rely on this to decide whether a count card costs anything.
bool hasServiceCount(const CustomerGradeEntity& grade) {
  for (const OnceCardInfoEntity& i : OnceCardInfoEntity::findOnceInfos(grade.onceCardInfos))
    if (i.num.value_or(0) > 0) return true;
  return false;
}

// The QPointer turns null if the window is destroyed, so a caller can test it again after waiting
// for a dialog.
QPointer<QWidget> rootWindow() {
  Navigator* root = Navigator::root();
  return root ? root->window() : nullptr;
}

}  // namespace

// --------------------------------------------------------------------------------- presenter

QCoro::Task<bool> CustomerEditPresenter::update(Json form) {
  // Only success or failure reaches the caller. The body of the answer is dropped, so save()
  // builds the updated record itself.
  auto updating = pageRequest<Json>(endpoints::kCustomerUpdate.url(), std::move(form));
  NetResult<BaseEntity<Json>> r = co_await updating;
  co_return bool(r);
}

// Returns the id of the charge's log entry, or 0 when the charge was not booked or the answer
// holds no usable id. afterCreate() takes 0 as no charge.
QCoro::Task<qint64> CustomerEditPresenter::chargeOnceCard(Json form) {
  // The ledger reads the member id out of the form, so it must be built before the form is moved
  // into the request.
  MoneyLedger ledger = MoneyLedger::memberLog(form.value("id", qint64(0)), {CustomerActionType::RECHARGE});
  auto charging =
      charge_.send(*this, endpoints::kCustomerChargeoncecard.url(), std::move(form), std::move(ledger));
  const MoneyRequest::Sent r = co_await charging;
  if (!r.booked || !r.answer.object) co_return 0;
  const Json& o = *r.answer.object;
  // The id may come as a bare integer or inside an object: 42 and {"logId": 42} both give 42.
  if (o.is_number_integer()) co_return o.get<qint64>();
  if (o.is_object() && o.contains("logId") && o["logId"].is_number()) co_return o["logId"].get<qint64>();
  co_return 0;
}

// ---------------------------------------------------------------------------------- the page

CustomerEditPage::CustomerEditPage(CustomerEditRoute route, QWidget* parent) : route_(std::move(route)) {
  setParent(parent);
  setObjectName(QStringLiteral("CustomerEditPage"));
  // build() casts layout() to QVBoxLayout without a check, so the page's own layout must be of
  // this type and exist before build() runs.
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
}

CustomerEntity CustomerEditPage::getItem() {
  // A deep copy: the opener's record never changes.
  if (route_.member) return CustomerEntity::fromJson(route_.member->toJson());
  CustomerEntity fresh;
  return fresh;
}

// The stored display settings apply only while adding; the other modes show the row whatever is
// stored. A key that is missing or not a boolean falls back to byDefault, so without an "A1" entry
// the birthday rows stay out of the add form.
bool CustomerEditPage::shown(const char* key, bool byDefault) const {
  if (pageMode != kAdd) return true;
  const auto it = display_.find(key);
  return it != display_.end() && it->is_boolean() ? it->get<bool>() : byDefault;
}

// Gives empty text for an unknown key. The ends are trimmed, so a name of spaces fails the empty
// check in save(). Passwords are read from their controllers directly, where spaces count.
QString CustomerEditPage::text(const char* key) const {
  const TextEditController* c = controller(QString::fromUtf8(key));
  return c ? c->getText().trimmed() : QString();
}

// A missing grade and a grade without a type both count as NORMAL, so callers need no test of
// their own before comparing kinds.
CardType CustomerEditPage::cardType() const {
  return item.grade && item.grade->cardType ? *item.grade->cardType : CardType::NORMAL;
}

// True for the kinds whose fee and payment method are shown when a card is issued. NORMAL, which
// also stands for no grade, is not among them.
bool CustomerEditPage::feeCard() const {
  return item.grade && isOneOf(cardType(), {CardType::POINTS, CardType::ONCE_CARD, CardType::TIME_CARD, CardType::EQUITY_CARD});
}

QString CustomerEditPage::titleText() const {
  // Issuing a new card also runs in add mode, so it is tested before the mode; otherwise its title
  // would be that of a plain new member.
  if (route_.oldNew) return s("原资料办新卡");
  switch (pageMode) {
    case kAdd: return s("新增会员");
    case kEditing: return s("编辑会员");
    default: return s("查看会员");
  }
}

bool CustomerEditPage::menuHasDeleteAuth() const {
  // Without a store of the session there is nothing to delete the member from.
  return GlobalInfo::store.has_value() && BaseUpdateChangeState::menuHasDeleteAuth();
}

// The order matters. display_ and cardCommission_ are read by build() and redraw(); item must have
// its starting values before the controllers copy their texts from it; updateDeduct() writes to a
// controller, so it follows initControllerMap(); and build() comes last because its text rows look
// the controllers up.
void CustomerEditPage::initState() {
  display_ = SpUtil::get(Prefs::pcAddCustomerDisplay);
  cardCommission_ = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CARD_ENABLE).toBool();
  BaseUpdateChangeState::initState();
  // Outside add mode both rights are needed. Without them build() makes no phone row, but the
  // controller still holds the number, so an edit sends it back unchanged.
  canSeePhone_ = pageMode == kAdd || (GlobalInfo::hasAuth(AllAuth::cqp) && GlobalInfo::hasAuth(AllAuth::c_tel));
  QString serial = item.serial;
  shownVdate_ = item.vdate.value_or(0);
  QString fee = s("0");
  if (pageMode == kAdd) {
    // The old id is set aside before item.id is cleared, because the create form and the delete
    // event in afterCreate() still need it.
    oldId_ = item.id.value_or(0);
    item.id = 0;
    // If there is no next number, the record's own serial stays. For a new card that is the old
    // card's number, which save() asks about.
    if (const QString next = member_create::nextCardNumber(); !next.isEmpty()) serial = next;
    termType_ = CustomerTerm::FOREVER;
    item.clearMoney();
    if (!route_.oldNew) {
      item.gender = Gender::SECRET;
      item.grade = {};
      // Preselects the first grade, in sort order, that is not read-only. If there is none, the
      // grade stays empty and save() refuses until one is chosen. A new card for an old member
      // skips this and keeps the member's grade.
      for (const CustomerGradeEntity& g : GlobalInfo::findGradeBySort())
        if (g.readonly.value_or(0) == 0) {
          item.grade = g;
          break;
        }
    }
    // A card with a fee starts with the grade's fee and the first payment method. With no payment
    // methods payment_ stays unset, and buildCreateForm() then sends no money.
    if (feeCard()) {
      fee = doubleEx::toStr(std::optional<Money>(item.grade->fee.value_or(Money())));
      const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
      if (!payments.isEmpty()) payment_ = payments.first();
    }
    initVdateState(item.grade ? item.grade->termType.value_or(CustomerTerm::FOREVER) : CustomerTerm::FOREVER,
                   item.grade ? item.grade->term.value_or(0) : 0);
    item.smsPolicy = 1;
  }
  if (!item.gender) item.gender = Gender::SECRET;

  // New-card mode starts the passwords empty: the stored values are digests, and a digest
  // typed back would be digested again.
  const QString passwd = pageMode == kAdd ? QString() : item.passwd.value_or(QString());
  // In the other modes these controllers hold the stored values, but build() adds the password
  // rows only in add mode and buildUpdateForm() does not send them.
  const QString wxpasswd = pageMode == kAdd ? QString() : item.wxpasswd.value_or(QString());
  auto c = [this](const char* key, const char* title, TextEditOptions o) {
    return new TextEditController(QString::fromLatin1(key), QString::fromUtf8(title), std::move(o), this);
  };
  auto secret = [](const QString& t) {
    return TextEditOptions{.keyboardType = KeyboardType::visiblePassword, .maxLength = 20, .obscureText = true, .text = t};
  };
  const auto amount = [](int max, const QString& t) {
    return TextEditOptions{.keyboardType = KeyboardType::decimal, .maxLength = max, .text = t};
  };
  // The first text is the key that text(), controller() and field() look up. The title becomes the
  // row's label, under which redraw() finds the row, so a changed title here needs the same change
  // there.
  initControllerMap({
      c("name", "会员姓名", {.check = true, .maxLength = 30, .text = item.name}),
      c("tel", "联系方式", {.keyboardType = KeyboardType::phone, .maxLength = 20, .text = item.tel.value_or(QString())}),
      c("serial", "会员卡号", {.keyboardType = KeyboardType::number, .maxLength = 20, .serial = true, .text = serial}),
      c("passwd", "会员密码", secret(passwd)),
      c("againpasswd", "确认密码", secret(passwd)),
      c("wxpasswd", "微信绑定密码", secret(wxpasswd)),
      c("againwxpasswd", "确认微信绑定密码", secret(wxpasswd)),
      c("identity", "身份证号", {.maxLength = 19, .text = item.identity.value_or(QString())}),
      c("organization", "单位名称", {.maxLength = 30, .text = item.organization.value_or(QString())}),
      c("fee", cardType() == CardType::POINTS ? "会费" : "购买金额", amount(5, fee)),
      c("deduct", "提成金额", amount(8, doubleEx::toStr(std::optional<Money>(Money())))),
  });
  updateDeduct();
  // Both numbers are padded to two digits: month 3 and day 7 become "03-07", the form monthDay()
  // splits again. Month 0 means that no birthday is set.
  if (item.month.value_or(0) != 0)
    birthday_ = QStringLiteral("%1-%2").arg(*item.month, 2, 10, QLatin1Char('0')).arg(item.day.value_or(0), 2, 10, QLatin1Char('0'));
  build();
}

// Sets the term from a grade's rule. shownVdate_ is the end date for display, while term_ is what
// gets sent: 0 for no end, the timestamp itself for a fixed date, or the plain count for months
// and days.
void CustomerEditPage::initVdateState(CustomerTerm kind, qint64 n) {
  const qint64 now = Clock::currentMs();
  switch (kind) {
    case CustomerTerm::FOREVER: shownVdate_ = 0; term_ = 0; break;
    case CustomerTerm::TIMESTAMP: shownVdate_ = n; term_ = n; break;
    case CustomerTerm::MONTH:
    case CustomerTerm::DAY:
      // A grade of 30 days keeps term_ at 30, while shownVdate_ gets the end that periodChoice()
      // works out from the present time.
      shownVdate_ = customer_info::periodChoice(now, n, kind == CustomerTerm::DAY, 1).end;
      term_ = n;
      break;
    // Leaves before termType_ is set, so all three term fields keep their earlier values.
    case CustomerTerm::NONE: return;
  }
  termType_ = kind;
}

void CustomerEditPage::updateVtime() {
  // Extending a member who has no end date leaves him without one; the row still shows
  // the date chosen.
  if (item.getCustomerExpiredConsume() == 1 && pageMode != kAdd && item.vdate.value_or(0) == 0) {
    termType_ = CustomerTerm::FOREVER;
    term_ = 0;
  }
  redraw();
}

// Proposes a commission for the chosen grade while adding. Count, time and equity cards use the
// amount stored in the grade; points cards follow the store's options, if these are switched on.
// In other cases the text in the field stays as it is.
void CustomerEditPage::updateDeduct() {
  if (pageMode != kAdd || !item.grade) return;
  std::optional<Money> commission;
  const CardType kind = cardType();
  if (isOneOf(kind, {CardType::ONCE_CARD, CardType::TIME_CARD, CardType::EQUITY_CARD})) {
    commission = item.grade->onceCardCommission.value_or(Money());
  } else if (kind == CardType::POINTS && StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CARD_ENABLE).toBool()) {
    const double value = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE).toDouble();
    // A mode other than 0 takes the value as a fixed sum in yuan; mode 0 takes it as a percentage
    // of the grade's fee. With value 5 and a fee of 200, the first gives Money::fromYuan(5)
    // whatever the fee is, the second calls percent(5) on the 200.
    if (StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_MODE).toLongLong() != 0)
      commission = Money::fromYuan(value);
    else
      commission = item.grade->fee.value_or(Money()).percent(value);
  }
  if (commission) controller(s("deduct"))->setText(doubleEx::toStr(commission));
}

// The grade is stored first because feeCard(), cardType() and updateDeduct() all read it from
// item. A new grade also replaces the payment method, and usually the term, that were chosen
// before.
void CustomerEditPage::setGrade(const CustomerGradeEntity& grade) {
  item.grade = grade;
  initVdateState(grade.termType.value_or(CustomerTerm::FOREVER), grade.term.value_or(0));
  if (feeCard()) {
    controller(s("fee"))->setText(doubleEx::toStr(std::optional<Money>(grade.fee.value_or(Money()))));
    controller(s("fee"))->setTitle(cardType() == CardType::POINTS ? s("会费") : s("购买金额"));
    const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
    payment_ = payments.isEmpty() ? std::nullopt : std::optional<PaymentEntity>(payments.first());
  } else {
    // buildCreateForm() sends money only with a payment method, so clearing it keeps an earlier
    // card's fee out of the form.
    payment_.reset();
  }
  updateDeduct();
  redraw();
}

void CustomerEditPage::setPayment(const PaymentEntity& payment) {
  payment_ = payment;
  redraw();
}

// Expects "MM-dd", such as "03-07": the row shows the text unchanged and monthDay() takes it apart
// for the forms.
void CustomerEditPage::setBirthday(const QString& md) {
  birthday_ = md;
  redraw();
}

// The ids are what gets sent; the names serve only the row. An empty choice clears the names
// altogether, so the row reads 暂无 and not a blank.
void CustomerEditPage::setReferrers(const QList<qint64>& ids, const QStringList& names) {
  referrerIds_ = ids;
  referrerNames_ = ids.isEmpty() ? std::nullopt : std::optional<QString>(names.join(s("、")));
  redraw();
}

// Applies a choice from the term dialog. count matters only for custom_month and custom_day,
// dateMs only for custom_date. The periods are counted from vdateBase(), which weighs the member's
// present end date against the current time under the expiry policy.
void CustomerEditPage::chooseVdate(GradeVdateType choice, qint64 count, qint64 dateMs) {
  using namespace customer_info;
  const qint64 policy = item.getCustomerExpiredConsume();
  const qint64 base = vdateBase(item.vdate.value_or(0), policy, Clock::currentMs());
  auto take = [this](const VdateChoice& c) {
    shownVdate_ = c.end;
    term_ = c.term;
    termType_ = c.kind;
  };
  switch (choice) {
    // This case and custom_date return early to skip updateVtime(), which would turn the choice
    // into FOREVER for an edited member without an end date under policy 1. A fixed date must
    // reach the form as TIMESTAMP.
    case GradeVdateType::all:
      take(VdateChoice{});
      redraw();
      return;
    // The named periods are passed as months, so two years is 24. The false says that the count is
    // not in days.
    case GradeVdateType::half_year: take(periodChoice(base, 6, false, policy)); break;
    case GradeVdateType::one_year: take(periodChoice(base, 12, false, policy)); break;
    case GradeVdateType::two_year: take(periodChoice(base, 24, false, policy)); break;
    case GradeVdateType::three_year: take(periodChoice(base, 36, false, policy)); break;
    case GradeVdateType::custom_month: take(periodChoice(base, count, false, policy)); break;
    case GradeVdateType::custom_day: take(periodChoice(base, count, true, policy)); break;
    case GradeVdateType::custom_date:
      take(VdateChoice{dateMs, dateMs, CustomerTerm::TIMESTAMP});
      redraw();
      return;
  }
  updateVtime();
}

// ------------------------------------------------------------------------------ the screen

void CustomerEditPage::onPageModeChanged() {
  // The bar outlives a change of mode and only gets a new title, while the rows below it are made
  // again. It is null until build() has run once.
  if (bar_) bar_->titleText()->setText(titleText());
  build();
}

// Makes the rows for the current mode. The bar is created on the first call and stays at index 0
// of the layout; everything after it is removed and rebuilt. Which rows exist depends on the mode,
// the rights and the display settings, and redraw() fills them at the end.
void CustomerEditPage::build() {
  auto* lay = static_cast<QVBoxLayout*>(layout());
  if (!bar_) {
    bar_ = makeAppBar(titleText());
    lay->addWidget(bar_);
  }
  // The rows are made again when the mode changes: the controllers keep the texts.
  while (lay->count() > 1) {
    // takeAt() hands the item over, so it is deleted here, but deleting it does not delete its
    // widget. deleteLater() puts that off until control returns to the event loop, so a row whose
    // handler is still running is not destroyed under it.
    QLayoutItem* old = lay->takeAt(1);
    if (old->widget()) old->widget()->deleteLater();
    delete old;
  }
  // Without this rowLabels() would list the old rows beside the new ones.
  rows_.clear();
  order_.clear();
  const bool add = pageMode == kAdd, view = pageMode == kViewing;
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  // Registers a row twice: rows_ finds it by label for redraw(), order_ keeps the sequence for
  // rowLabels(). Labels must be unique within the form, as a second insert would replace the
  // first.
  auto keep = [this](const QString& label, QWidget* w) {
    rows_.insert(label, w);
    order_.append({label, w});
    return w;
  };
  // Puts up to a few rows side by side with equal widths. Null parts are left out, so callers pass
  // nullptr for a row that does not apply; if nothing is left, no line is added.
  auto line = [col](std::initializer_list<QWidget*> parts) {
    QList<QWidget*> shown;
    for (QWidget* p : parts)
      if (p) shown << p;
    // A row of its own goes straight into the column, which gives two-line rows their height.
    if (shown.size() == 1) col->addWidget(shown.first());
    if (shown.size() < 2) return;
    auto* w = new QWidget();
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* p : shown) l->addWidget(p, 1);
    col->addWidget(w);
  };
  // The row's label is the controller's title at this moment. The text lives in the controller, so
  // it survives when the rows are rebuilt.
  auto field = [this, &keep](const char* key, bool enabled) -> QWidget* {
    TextEditController* c = controller(QString::fromLatin1(key));
    TextFieldItem::Options o;
    o.enabled = enabled;
    if (QByteArray(key) == "name") o.focusSelectAll = true;
    if (QByteArray(key) == "serial") o.autoNumberZero = false;
    if (QByteArray(key) == "deduct") o.focusSelectAll = true;
    return keep(c->title(), new TextFieldItem(c, o));
  };
  auto click = [&keep](const QString& label, std::function<void()> tap, bool enabled = true) -> ClickItem* {
    ClickItem::Options o;
    o.enabled = enabled;
    auto* r = new ClickItem(label, QString(), std::move(tap), o);
    keep(label, r);
    return r;
  };
  auto multi = [&keep](const QString& label, std::function<void()> tap, bool enabled = true) -> ClickMultipleItem* {
    auto* r = new ClickMultipleItem(label, QString(), std::move(tap), enabled);
    keep(label, r);
    return r;
  };

  // In view mode a tap on the number calls it; otherwise the number is an editable field. When it
  // stays null, the name takes the whole line.
  QWidget* phone = nullptr;
  if (canSeePhone_) {
    if (view) phone = click(s("联系方式"), [this] { Utils::launchTelURL(text("tel")); });
    else
      phone = field("tel", true);
  }
  line({field("name", !view), phone});
  // The card type can be picked only while adding. The term row is always made but can be tapped
  // only with the dcv right and outside view mode, which showGradeVdateSelectDialog() checks once
  // more.
  line({add ? click(s("会员卡类型"), [this] { showGradeSelectDialog(); }) : nullptr,
        multi(
            s("会员卡有效期"), [this] { showGradeVdateSelectDialog(); }, GlobalInfo::hasAuth(AllAuth::dcv) && !view)});
  // The number can be typed only while adding. If the settings hide the row there, the controller
  // still holds the proposed number and the create form sends it.
  if (!add || shown("A10", true)) line({field("serial", add)});
  // If this row is hidden, both texts stay empty, so buildCreateForm() finds them equal and adds
  // no new password.
  if (add && shown("A3", true)) line({field("passwd", true), field("againpasswd", true)});
  // The right half of this line holds the status in view mode, or the points transfer box when a
  // new card is issued to a member with at least 1 point. Otherwise it stays empty.
  QWidget* right = nullptr;
  if (view) {
    right = click(s("状态"), {}, false);
  } else if (route_.oldNew && item.points.value_or(0) >= 1) {
    right = keep(s("是否转移积分"),
                 new CheckBoxButton(s("是否转移积分"), transferPoints_, [this](bool on) { transferPoints_ = on; }));
  }
  QWidget* sms = nullptr;
  if (shown("A9", true)) {
    // The box writes straight into item, as 1 or 0, and the stored policy is ticked for any value
    // above zero.
    auto* box = new CheckBoxButton(s("是否接受短信"), item.smsPolicy.value_or(0) > 0,
                                   [this](bool on) { item.smsPolicy = on ? 1 : 0; });
    box->setEnabled(!view);
    sms = keep(s("是否接受短信"), box);
  }
  line({sms, right});
  if (add) {
    // These rows are made for every grade, even one without a fee, because the grade can change
    // without a rebuild; redraw() then shows or hides them. The fee itself comes from the grade
    // and cannot be typed.
    line({field("fee", false), click(s("支付方式"), [this] { showPaymentSelectDialog(); })});
    line({multi(s("获得服务"), {})});
    line({multi(s("推荐员工"), [this] { updateSaler(); }), field("deduct", true)});
    if (shown("A4", false)) line({field("wxpasswd", true), field("againwxpasswd", true)});
  } else {
    line({click(s("微信绑定状态"), {}, false)});
  }
  if (shown("A2", true))
    line({click(
        s("性别"), [this] { showGenderSelectDialog(); }, !view)});
  if (shown("A1", false))
    line({click(
              s("生日类型"),
              [this] {
                // An unset value counts as the solar calendar, so the first tap switches to lunar.
                // In blind mode the new state is also spoken, detached, so that the tap does not
                // wait for the speech.
                item.lunar = !item.lunar.value_or(false);
                redraw();
                if (SpUtilHelper::isBlindMode())
                  runDetached(TTSUtils::instance().speak(s("生日类型已切换为") +
                                                         (item.lunar.value_or(false) ? s("农历") : s("公历"))),
                              "birthday kind");
              },
              !view),
          click(
              s("生日"), [this] { showBirthdaySelectDialog(); }, !view)});
  if (shown("A5", false)) line({field("identity", !view)});
  if (shown("A6", false))
    line({multi(
        s("家庭住址"), [this] { editText(true); }, !view)});
  if (shown("A7", false)) line({field("organization", !view)});
  if (shown("A8", true))
    line({multi(
        s("备注"), [this] { editText(false); }, !view)});
  // Takes up the spare height, so a short form stays at the top and its rows are not spread out.
  col->addStretch(1);

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  lay->addWidget(scroll, 1);
  // The click rows were made with empty content, so they need this call to show anything.
  redraw();
}

// Copies the state into the rows by label. A label without a row is skipped, so no test of the
// mode is needed. set() reaches only the two click kinds: when the phone is a text field, its call
// does nothing and the controller supplies the text.
void CustomerEditPage::redraw() {
  const bool view = pageMode == kViewing;
  auto set = [this](const QString& label, const QString& content) {
    QWidget* w = rows_.value(label);
    if (auto* c = qobject_cast<ClickItem*>(w)) c->setContent(content);
    else if (auto* m = qobject_cast<ClickMultipleItem*>(w))
      m->setSubTitle(content);  // the row never gets less than the height of its two lines
  };
  auto visible = [this](const QString& label, bool on) {
    if (QWidget* w = rows_.value(label)) {
      w->setVisible(on);
      if (QWidget* p = w->parentWidget(); p && p->layout() && p->layout()->count() == 1) p->setVisible(on);
    }
  };
  set(s("联系方式"), text("tel").isEmpty() ? s("无") : text("tel"));
  set(s("会员卡类型"), item.grade && item.grade->name ? *item.grade->name : s("点击选择"));
  set(s("会员卡有效期"), intEx::getVdateTime(shownVdate_));
  set(s("状态"), item.vs ? enumTitle(*item.vs) : s("有效"));
  const bool fee = feeCard();
  // The fee row is stored under the title its controller had when build() ran, and setGrade() can
  // change that title later. Both names are therefore tried, and the one that is not in rows_ has
  // no effect.
  visible(s("会费"), fee);
  visible(s("购买金额"), fee);
  visible(s("支付方式"), fee);
  set(s("支付方式"), payment_ && payment_->name ? *payment_->name : s("点击选择"));
  visible(s("获得服务"), cardType() == CardType::ONCE_CARD && item.grade);
  set(s("获得服务"), item.grade ? OnceCardInfoEntity::getOnceInfoDesc(item.grade->onceCardInfos) : QString());
  // A commission needs both a card with a fee and the store's option, which was read once in
  // initState().
  const bool referrer = fee && cardCommission_;
  visible(s("推荐员工"), referrer);
  visible(s("提成金额"), referrer);
  set(s("推荐员工"), referrerNames_.value_or(s("暂无")));
  set(s("微信绑定状态"), item.wx.value_or(false) ? s("已绑定") : s("未绑定"));
  set(s("性别"), item.gender ? enumTitle(*item.gender) : s("点击设置"));
  set(s("生日类型"), item.lunar.value_or(false) ? s("农历") : s("公历"));
  set(s("生日"), !birthday_.isEmpty() ? birthday_ : view ? s("未设置") : s("点击设置"));
  const QString address = item.address.value_or(QString()), remark = item.remark.value_or(QString());
  set(s("家庭住址"), !address.isEmpty() ? address : view ? s("未填写") : s("请填写家庭住址"));
  set(s("备注"), !remark.isEmpty() ? remark : view ? s("未填写") : s("请填写服务备注"));
}

// isHidden() asks about the row itself and not its ancestors, so rows still count while the whole
// page is out of sight.
QStringList CustomerEditPage::rowLabels() const {
  QStringList out;
  for (const auto& [label, w] : order_)
    if (w && !w->isHidden()) out << label;
  return out;
}

// Gives null for an unknown label and for a row of another kind, such as a text field.
ClickItem* CustomerEditPage::row(const QString& label) const { return qobject_cast<ClickItem*>(rows_.value(label).data()); }

// ------------------------------------------------------------------------------ choices

void CustomerEditPage::showGradeSelectDialog() {
  if (pageMode != kAdd) return;
  DialogSelectUtils::showGradeSelectDialog(this, [this](std::optional<CustomerGradeEntity> g) {
    if (g) setGrade(*g);
  });
}

void CustomerEditPage::showGradeVdateSelectDialog() {
  // Checked here as well as on the row, so that a call from elsewhere cannot change the term
  // without the right.
  if (pageMode == kViewing || !GlobalInfo::hasAuth(AllAuth::dcv)) return;
  const bool timeCard = cardType() == CardType::TIME_CARD && item.grade;
  DialogSelectUtils::showCustomerVdateSelectDialog(
      this, pageMode != kAdd,
      [this](std::optional<GradeVdateType> t) {
        if (!t) return;
        const GradeVdateType kind = *t;
        // The custom kinds need a number or a date first, so they open a second dialog and call
        // chooseVdate() from its answer. The fixed periods are applied at once.
        switch (kind) {
          case GradeVdateType::custom_month:
          case GradeVdateType::custom_day:
            term_dialogs::showTermCountInputDialog(this, kind == GradeVdateType::custom_month,
                                                   [this, kind](qint64 n) { chooseVdate(kind, n); });
            break;
          case GradeVdateType::custom_date: {
            DateInputOptions o;
            o.title = s("自定义有效日期");
            Utils::showDateInputDialog(
                this, 0, Clock::now(),
                [this](const QDateTime& d) { chooseVdate(GradeVdateType::custom_date, 0, d.toMSecsSinceEpoch()); }, o);
            break;
          }
          default: chooseVdate(*t); break;
        }
      },
      false, !timeCard);
}

void CustomerEditPage::showPaymentSelectDialog() {
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    if (p) setPayment(*p);
  });
}

void CustomerEditPage::updateSaler() {
  const QList<EmployeeItemEntity> employees = GlobalInfo::findEmployeeBySort();
  if (employees.isEmpty()) {
    Toast::show(s("数据为空！"));
    return;
  }
  QList<ObjectItemEntity> rows, chosen;
  for (const EmployeeItemEntity& e : employees) {
    ObjectItemEntity o(e.id.value_or(0), e.name.value_or(QString()));
    rows << o;
    // Matching by id ticks the employees chosen earlier, so opening the dialog again does not lose
    // them.
    if (referrerIds_.contains(o.id.value_or(0))) chosen << o;
  }
  DialogSelectUtils::showMultipleSelectDialog(this, s("推荐员工"), rows, chosen,
                                              [this](const QList<ObjectItemEntity>& picked) {
                                                QList<qint64> ids;
                                                QStringList names;
                                                for (const ObjectItemEntity& o : picked) {
                                                  ids << o.id.value_or(0);
                                                  names << o.item.value_or(QString());
                                                }
                                                setReferrers(ids, names);
                                                return true;
                                              });
}

void CustomerEditPage::showBirthdaySelectDialog() {
  DateInputOptions o;
  o.title = s("设置生日");
  // The year of the picked date is dropped: 7 March of any year becomes "03-07".
  Utils::showDateInputDialog(
      this, 2, Clock::now(), [this](const QDateTime& d) { setBirthday(d.toString(QStringLiteral("MM-dd"))); }, o);
}

void CustomerEditPage::showGenderSelectDialog() {
  DialogSelectUtils::showGenderSelectDialog(this, [this](std::optional<Gender> g) {
    if (!g) return;
    item.gender = *g;
    redraw();
  });
}

void CustomerEditPage::editText(bool address) {
  // Address and remark have no controller; their texts live in item, where the update form picks
  // them up. An answer that is not text leaves the old value.
  const QString current = (address ? item.address : item.remark).value_or(QString());
  NavigatorUtils::goInputTextPage(this, address ? s("家庭住址") : s("备注"),
                                  address ? s("请填写家庭住址…") : s("请填写服务备注…"), current,
                                  [this, address](const QVariant& t) {
                                    if (!t.canConvert<QString>()) return;
                                    (address ? item.address : item.remark) = t.toString();
                                    redraw();
                                  });
}

// ------------------------------------------------------------------------------ the save

Money CustomerEditPage::cardAmount() const {
  // Text that is no valid amount counts as zero. A count card whose grade holds no counted service
  // also costs nothing, so a fee of 200 becomes zero there and afterCreate() skips the charge.
  const Money fee = Money::fromText(text("fee")).value_or(Money());
  if (cardType() == CardType::ONCE_CARD && !(item.grade && hasServiceCount(*item.grade))) return Money();
  return fee;
}

// Builds the member record inside the create form. The typed passwords are erased first, then the
// stored digests are put back, and buildCreateForm() overwrites these if something new was typed.
// The order keeps plain passwords out of the record.
Json CustomerEditPage::buildCustomerJson() const {
  Json m = insertDataFromController();
  // Only what a member record carries: the confirmations are compared and never sent,
  // the typed passwords are digested by the caller.
  for (const char* k : {"againpasswd", "againwxpasswd", "passwd", "wxpasswd"}) m.erase(k);
  m["gender"] = std::string(enumName(item.gender.value_or(Gender::SECRET)));
  m["serial"] = text("serial").toStdString();
  m["tel"] = text("tel").toStdString();
  const auto [month, day] = monthDay(birthday_);
  m["month"] = month;
  m["day"] = day;
  // Points are carried over to the new card only if the box is ticked.
  if (!transferPoints_) m.erase("points");
  // A copied record keeps its stored digests unless a new password is typed.
  if (item.passwd && !item.passwd->isEmpty()) m["passwd"] = item.passwd->toStdString();
  if (item.wxpasswd && !item.wxpasswd->isEmpty()) m["wxpasswd"] = item.wxpasswd->toStdString();
  return m;
}

// Returns nothing when a password and its confirmation differ; the user has been told by then, so
// save() just stops.
std::optional<Json> CustomerEditPage::buildCreateForm() const {
  Json m = buildCustomerJson();
  const QString pw = controller(s("passwd"))->getText(), pw2 = controller(s("againpasswd"))->getText();
  if (pw != pw2) {
    Toast::show(s("两次密码不一致！"));
    return std::nullopt;
  }
  // An empty password leaves whatever digest the copied record brought along.
  if (!pw.isEmpty()) m["passwd"] = StringEx::md5String(pw).toStdString();
  const QString wx = controller(s("wxpasswd"))->getText(), wx2 = controller(s("againwxpasswd"))->getText();
  if (wx != wx2) {
    Toast::show(s("两次微信密码不一致！"));
    return std::nullopt;
  }
  if (!wx.isEmpty()) m["wxpasswd"] = StringEx::md5String(wx).toStdString();
  // The record goes in as JSON text under one key, not as a nested object, while the term and the
  // payment stand beside it.
  Json form{{"customer", m.dump()}};
  if (termType_) {
    form["field"] = std::string(enumName(*termType_));
    form["term"] = term_;
  }
  const Money amount = cardAmount();
  // Count cards are left out here because afterCreate() charges them in a request of their own,
  // which needs the new member's id. Sending the money here too would state the same sale twice.
  if (payment_ && amount > Money() && cardType() != CardType::ONCE_CARD) {
    form["money"] = amount.toJson();
    form["paymentid"] = payment_->id.value_or(0);
    // A commission is sent only together with referrers. Referrers 3 and 8 with "10" in the field
    // give referid "[3,8]" and a commission of 10; a zero commission is left out.
    if (!referrerIds_.isEmpty()) {
      form["referid"] = idList(referrerIds_).dump();
      const Money commission = Money::fromText(text("deduct")).value_or(Money());
      if (commission > Money()) form["commission"] = commission.toJson();
    }
  }
  if (route_.oldNew) {
    form["transPoint"] = transferPoints_;
    form["oldId"] = oldId_;
  }
  return form;
}

// Sends a fixed set of fields. Card number, grade and passwords are not among them, so an edit
// cannot change them here.
Json CustomerEditPage::buildUpdateForm() const {
  const auto [month, day] = monthDay(birthday_);
  Json form{{"id", item.id.value_or(0)},
            {"name", text("name").toStdString()},
            {"tel", text("tel").toStdString()},
            {"identity", text("identity").toStdString()},
            {"remark", item.remark.value_or(QString()).toStdString()},
            {"address", item.address.value_or(QString()).toStdString()},
            {"organization", text("organization").toStdString()},
            {"month", month},
            {"day", day},
            {"lunar", item.lunar.value_or(false)},
            {"gender", std::string(enumName(item.gender.value_or(Gender::SECRET)))},
            {"sms", item.smsPolicy.value_or(0)}};
  // In an edit termType_ gets its value from chooseVdate(), as initState() sets it only while
  // adding. Without a choice no term is sent.
  if (termType_) {
    form["field"] = std::string(enumName(*termType_));
    form["term"] = term_;
  }
  return form;
}

// An empty name from the base class is passed on in view mode too and is not replaced by 编辑.
QString CustomerEditPage::getActionName() const {
  const QString base = BaseUpdateChangeState::getActionName();
  if (base.isEmpty() || pageMode != kViewing) return base;
  return s("编辑");
}

void CustomerEditPage::onTapMenu() {
  if (pageMode == kViewing) _onTapEdit();
  else onSaveOrUpdate();
}

void CustomerEditPage::onSaveOrUpdate() {
  // saving_ stays set while a save waits for an answer or a dialog, so a second tap does not
  // create the member twice.
  if (saving_ || pageMode == kViewing) return;
  whileOpen(this, save());
}

// Checks the required fields, then either updates the member and goes back with the new record, or
// confirms, creates and hands over to afterCreate(). Each early return leaves the form open with
// its texts. The field checks come before saving_ is set, so they have nothing to undo.
QCoro::Task<> CustomerEditPage::save() {
  QPointer<CustomerEditPage> self(this);
  if (text("name").isEmpty()) {
    Toast::show(s("会员姓名不能为空！"));
    co_return;
  }
  if (text("tel").isEmpty()) {
    Toast::show(s("会员联系方式不能为空！"));
    co_return;
  }
  if (!item.grade) {
    Toast::show(s("会员卡类型不能为空！"));
    co_return;
  }
  saving_ = true;
  // Clears the flag on each way out below, including a refused dialog. The captured QPointer skips
  // this when the page was destroyed in the meantime.
  auto done = qScopeGuard([self] {
    if (self) self->saving_ = false;
  });
  auto* presenter = presenterAs<CustomerEditPresenter>();
  if (pageMode == kEditing) {
    const Json form = buildUpdateForm();
    auto updating = presenter->update(form);
    const bool ok = co_await updating;
    if (!self || !ok) co_return;
    // Gender, calendar, SMS choice, address and remark were already written into item, so only the
    // values held in controllers, the birthday and the end date are added. The end date changes
    // only if a term was chosen.
    CustomerEntity updated = item;
    updated.name = text("name");
    updated.tel = text("tel");
    updated.identity = text("identity");
    updated.organization = text("organization");
    updated.month = form["month"].get<qint64>();
    updated.day = form["day"].get<qint64>();
    if (termType_) updated.vdate = shownVdate_;
    auto tip = Toast::showTipDialog(s("修改成功！"), {}, self);
    co_await tip;
    if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(updated));
    co_return;
  }
  if (pageMode != kAdd) co_return;
  // The form is built before the questions below, so what is sent is what stood in the fields when
  // the save began.
  const std::optional<Json> form = buildCreateForm();
  if (!form) co_return;
  if (route_.oldNew) {
    const QString oldSerial = route_.member ? route_.member->serial : QString();
    // Keeping the old number makes the old card and its balance void, so this needs a clear yes.
    // An old record without a number has nothing to clash with and skips the question.
    if (!oldSerial.isEmpty() && text("serial") == oldSerial) {
      auto asking = Utils::showConfirmDialogAwait(
          this, QString(),
          s("您正在进行原资料办新卡操作，该会员您没有更换会员卡号，该操作将会导致原卡作废，原卡余额也将作废，是否继续进行操作？"));
      const bool go = co_await asking;
      if (!self || !go) co_return;
    }
  } else {
    // A fresh member's phone number is looked up first. A new card starts with the old member's
    // number, so it does not ask this.
    auto counting = member_create::countByTel(presenter, text("tel"));
    const std::optional<int> same = co_await counting;
    if (!self) co_return;
    // No count is treated as 0, and the creation goes on without a question.
    if (same.value_or(0) > 0) {
      auto asking = Utils::showConfirmDialogAwait(this, QString(), s("该号码系统中已有会员，是否继续创建会员?"),
                                                  {.cancelBtnText = s("取消创建"), .confirmBtnText = s("继续创建会员")});
      const bool go = co_await asking;
      if (!self || !go) co_return;
    }
  }
  auto creating = member_create::create(presenter, *form);
  const std::optional<CustomerEntity> created = co_await creating;
  if (!self || !created) co_return;
  auto after = afterCreate(*created);
  co_await after;
}

// The steps have a fixed order: complete the record, charge a count card, leave the page, then ask
// about checkout or recharge on the root window. created is taken by value, so it stays usable
// after the page has closed.
QCoro::Task<> CustomerEditPage::afterCreate(CustomerEntity created) {
  QPointer<CustomerEditPage> self(this);
  member_create::rememberCardNumber(created.serial);
  // If the answer has no grade, the one from the form is used. The card kind and the later
  // questions depend on it, so this comes before they are read.
  if (!created.grade && item.grade) created.grade = *item.grade;
  const CardType kind = created.grade && created.grade->cardType ? *created.grade->cardType : CardType::NORMAL;
  const Money amount = cardAmount();
  bool checkout = false;
  // Only a count card with an amount and a counted service is charged here. A fee of 300 is sent
  // as both realPay and money, with a bonus of 0.
  if (kind == CardType::ONCE_CARD && amount > Money() && created.grade && hasServiceCount(*created.grade)) {
    Json charge{{"realPay", amount.toJson()}, {"id", created.id.value_or(0)}, {"money", amount.toJson()}, {"bonus", 0}};
    if (payment_) charge["paymentid"] = payment_->id.value_or(0);
    if (!referrerIds_.isEmpty()) {
      charge["referid"] = idList(referrerIds_).dump();
      charge["commission"] = Money::fromText(text("deduct")).value_or(Money()).toJson();
    }
    charge["sendWx"] = false;
    auto* presenter = presenterAs<CustomerEditPresenter>();
    auto charging = presenter->chargeOnceCard(charge);
    const qint64 logId = co_await charging;
    if (!self) co_return;
    // With log id 0 no message is sent and checkout stays false. The flow still goes on, and a
    // count card then ends at the recharge question.
    if (logId > 0) {
      auto notifying = presenter->sendChargeSmsOrWx(s("计次卡会员创建成功，"), this, logId, created, {});
      co_await notifying;
      if (!self) co_return;
      checkout = true;
    }
  } else if (kind == CardType::TIME_CARD || kind == CardType::EQUITY_CARD) {
    // Any payment for these kinds went along with the create form, so they go straight to the
    // checkout question.
    checkout = true;
  }
  // Read now because item belongs to the page, which may be gone once the navigation below has
  // run.
  const bool wasBound = item.wx.value_or(false);
  if (route_.oldNew && route_.member && route_.member->wx.value_or(false)) {
    auto tip = Utils::showTipDialogAwait(
        this, s("原资料办新卡成功，原卡已经绑定了微信公众号，新卡办理成功之后，无需再次绑定微信公众号"), true);
    co_await tip;
    if (!self) co_return;
  }
  // With an unchanged number the new record takes the old one's place: listeners are told that the
  // old id is deleted, and three layers are left at once. Otherwise the page goes back one step
  // and gives the opener the new record.
  if (route_.oldNew && route_.member && created.serial == route_.member->serial) {
    CustomerInfoEvent e;
    e.type = OperationType::DELETE_SINGLE;
    e.id = oldId_;
    EventBus::instance().publish(e);
    NavigatorUtils::goBackWithMoreLayer(this, 3);
  } else {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(created));
  }
  // From here on the page may no longer exist, so the dialogs hang on the root window and nothing
  // below touches the page's members.
  QPointer<QWidget> overlay = rootWindow();
  if (!overlay) co_return;
  // The QR code is offered only if neither the old nor the new record is bound to WeChat and the
  // store's option is on. It runs detached, so the question below does not wait for it.
  if (!wasBound && !created.wx.value_or(false) &&
      StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_SHOW_QRCODE_AFTER_CREATE).toBool())
    runDetached(charge_after::showMemberQr(created), "member QR code");
  // Checkout comes first, and either answer ends here, so the user is not asked about a recharge
  // as well.
  if (checkout) {
    auto asking = Utils::showConfirmDialogAwait(overlay, QString(), s("会员新建成功，是否立即结账？"));
    const bool yes = co_await asking;
    if (!yes || !overlay) co_return;
    charge_after::openCheckout(overlay, created);
    co_return;
  }
  // A count card gets here only if it was not charged above, and it may be recharged whatever its
  // grade says. Other kinds need the grade's flag to be 1.
  const bool rechargeable = (created.grade && created.grade->rechargeable.value_or(0) == 1) || kind == CardType::ONCE_CARD;
  if (!rechargeable) co_return;
  auto asking = Utils::showConfirmDialogAwait(overlay, QString(), s("会员新建成功，是否立即充值？"));
  const bool yes = co_await asking;
  if (!yes || !overlay) co_return;
  pushRoute(overlay, ChargeActivityAddRoute{.customerId = created.id.value_or(0)});
}

}  // namespace tallora
