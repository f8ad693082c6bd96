#include "ui/pages/payroll/duty_page.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/sign_in_handover.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/base_dialog.h"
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

struct DutyTab {
  const char* title;
  const char* amount;
  const char* after;
  const char* person;  // none: the supply names nobody
  const char* password;
  const char* button;
  Endpoint endpoint;
  const char* done;
};

constexpr DutyTab kDutyTabs[] = {
    {"交接班", "当班人员取走金额", "取走后剩余金额", "接班人员", "接班人员密码", "交班", endpoints::kCashierDuty, "交班成功"},
    {"提取营业款", "提取金额", "提取后剩余金额", "提取人员", "提取人员密码", "提取", endpoints::kCashierTake, "提取成功"},
    {"补充营业款", "补充金额", "补充后剩余金额", nullptr, "当班人员密码", "补充", endpoints::kCashierSupply,
     "补充营业款成功"},
};

QString u8(const char* text) { return QString::fromUtf8(text); }

// An empty or unreadable amount counts as 0.
Money amountOf(const TextEditController* c) { return c ? Money::fromText(c->getText()).value_or(Money()) : Money(); }

}  // namespace

void DutyEditProvider::refreshCash(Money value) {
  cash = value;
  Q_EMIT changed();
}

// ---- one form ----

DutyEditPage::DutyEditPage(int tab, DutyMainPage* host) : tab_(tab), host_(host) {
  setObjectName(QStringLiteral("DutyEditPage%1").arg(tab));
  const DutyTab& t = kDutyTabs[tab];
  const QString yuan = QStringLiteral("元");
  fields_ = {new TextEditController(QStringLiteral("remaining"), QStringLiteral("剩余金额"),
                                    {.enabled = false, .endSuffix = yuan, .text = QStringLiteral("0")}, this),
             new TextEditController(QStringLiteral("money"), u8(t.amount),
                                    {.endSuffix = yuan, .keyboardType = KeyboardType::decimal, .text = QStringLiteral("0")},
                                    this),
             new TextEditController(QStringLiteral("after"), u8(t.after),
                                    {.enabled = false, .endSuffix = yuan, .text = QStringLiteral("0")}, this),
             new TextEditController(QStringLiteral("password"), u8(t.password),
                                    {.keyboardType = KeyboardType::visiblePassword, .obscureText = true}, this)};
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QWidget();
  body->setLayout(column);
  rows_ = std::make_unique<KeyedRows>(column);
  button_ = new MyButton(u8(t.button));
  button_->setAccessibleName(u8(t.button));
  button_->setOnPressed([this] { whileOpen(host_, saveOrUpdate()); });
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new MyScrollView({body}), 1);
  lay->addWidget(button_);
  if (TextEditingController* typed = field("money")->textController())
    connect(typed, &TextEditingController::changed, this, [this] { redraw(); });
  connect(host_->provider(), &DutyEditProvider::changed, this, &DutyEditPage::redraw);
  redraw();
}

DutyEditPage::~DutyEditPage() {
  for (TextEditController* c : fields_) c->dispose();
}

TextEditController* DutyEditPage::field(const char* key) const {
  const QString k = QString::fromLatin1(key);
  for (TextEditController* c : fields_)
    if (c->fieldKey() == k) return c;
  return nullptr;
}

QString DutyEditPage::personLabel() const { return kDutyTabs[tab_].person ? u8(kDutyTabs[tab_].person) : QString(); }

Money DutyEditPage::afterAmount() const {
  const Money cash = host_ ? host_->provider()->cash : Money();
  const Money amount = amountOf(field("money"));
  return tab_ == 2 ? cash + amount : cash - amount;
}

void DutyEditPage::redraw() {
  const Money cash = host_ ? host_->provider()->cash : Money();
  field("remaining")->setText(doubleEx::toStrWithSuffix(cash));
  field("after")->setText(doubleEx::toStrWithSuffix(afterAmount()));
  KeyedRows& rows = *rows_;
  for (const char* key : {"remaining", "money", "after"})
    rows.row<TextFieldItem>(QString::fromLatin1(key), [this, key] { return new TextFieldItem(field(key)); });
  if (!personLabel().isEmpty())
    rows.row<ClickItem>(QStringLiteral("person"), [&] {
          return new ClickItem(personLabel(), QString(), [this] { choosePerson(); });
        })->setContent(personText.isEmpty() ? QStringLiteral("请选择") : personText);
  rows.row<TextFieldItem>(QStringLiteral("password"), [this] { return new TextFieldItem(field("password")); });
  rows.row<ClickItem>(QStringLiteral("remark"), [&] {
        return new ClickItem(QStringLiteral("备注"), QString(), [this] { editRemark(); });
      })->setContent(remark);
  rows.place();
}

void DutyEditPage::choosePerson() {
  if (personLabel().isEmpty()) return;
  EmployeeSelectOptions o;
  // The boss is offered unless the boss is the one on duty.
  o.withBoss = !(GlobalInfo::employee && GlobalInfo::employee->role == RoleEnum::BOSS);
  o.withoutMe = true;
  o.selectRoles = QList<RoleEnum>{RoleEnum::CASHIER, RoleEnum::MANAGER, RoleEnum::BOSS};
  DialogSelectUtils::showServiceEmployeeSelectDialog(
      false, personLabel() + QStringLiteral("选择"), this,
      [this](std::optional<EmployeeItemEntity> e) {
        if (e) setPerson(*e);
      },
      o);
}

void DutyEditPage::setPerson(const EmployeeItemEntity& e) {
  personText = e.item.value_or(QString());
  personId = e.id.value_or(0);
  redraw();
}

void DutyEditPage::editRemark() {
  DialogSelectUtils::showRemarkInputDialog(this, remark, [this](const QString& text) {
    remark = text;
    redraw();
  });
}

QCoro::Task<> DutyEditPage::saveOrUpdate() {
  if (sending_ || !host_) co_return;
  const DutyTab& t = kDutyTabs[tab_];
  // The form is the host page's child; the till's reading answers false for a closed page
  // and a failure alike, so the host is watched.
  QPointer<DutyMainPage> host = host_;
  if (unknownFrom_) {
    // The last sending's answer never came: the till says whether it was booked.
    sending_ = true;
    auto reading = host->getDutyCash();
    const bool read = co_await reading;
    if (!host) co_return;
    sending_ = false;
    if (!read) co_return;
    const bool booked = host->provider()->cash != *unknownFrom_;
    unknownFrom_.reset();
    if (booked) {
      auto finishing = finish(sentTo_, sentPassword_);
      co_await finishing;
      co_return;
    }
  }
  if (!personLabel().isEmpty() && personId < 1) co_return Toast::show(QStringLiteral("请选择") + personLabel());
  const Money remaining = host_->provider()->cash;
  const Money amount = amountOf(field("money"));
  if (tab_ != 0 && amount <= Money()) co_return Toast::show(QStringLiteral("请输入取走金额"));
  if (tab_ == 0 && amount > remaining) co_return Toast::show(QStringLiteral("当班人员取走金额不能大于当前剩余金额"));
  if (tab_ == 1 && amount > remaining) co_return Toast::show(QStringLiteral("提取人员提取金额不能大于当前剩余金额"));
  const QString password = field("password")->getText();
  if (password.isEmpty()) co_return Toast::show(QStringLiteral("请输入密码"));
  qint64 employeeId = personId;
  if (tab_ == 2) {
    // The supply is booked to the employee on duty: without her record there is no one to book it to.
    if (!GlobalInfo::employee || GlobalInfo::employee->id.value_or(0) < 1)
      co_return Toast::show(QStringLiteral("未找到当班人员信息"));
    employeeId = *GlobalInfo::employee->id;
  }
  Json form = Json::object();
  if (!remark.isEmpty()) form["remark"] = toStd(remark);
  form["password"] = toStd(StringEx::md5String(password));
  form["money"] = toStd(doubleEx::toStrWithSuffix(tab_ == 0 ? remaining - amount : amount));
  form["employeeid"] = employeeId;
  sending_ = true;
  const Money before = remaining;
  auto sending = host->pageRequest<Json>(t.endpoint.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await sending;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  sending_ = false;
  if (!done) {
    // The server may have booked it: the next press asks the till before sending again.
    if (done.error().outcomeUnknown) {
      unknownFrom_ = before;
      sentTo_ = employeeId;
      sentPassword_ = password;
    }
    co_return;
  }
  auto finishing = finish(employeeId, password);
  co_await finishing;
}

QCoro::Task<> DutyEditPage::finish(qint64 employeeId, QString password) {
  DutyMainPage* host = host_;
  if (!host) co_return;
  sending_ = true;  // done: the page closes or the session ends
  auto tip = pageTip(host, u8(kDutyTabs[tab_].done));
  if (!co_await tip) co_return;  // the page (and this form, its child) closed
  if (tab_ != 0) {
    NavigatorUtils::goBack(host);
    co_return;
  }
  auto signingIn = signInSuccessor(employeeId, password);
  co_await signingIn;
}

QCoro::Task<> DutyEditPage::signInSuccessor(qint64 successorId, QString password) {
  QPointer<DutyMainPage> host = host_;
  PageRequestOptions quiet;
  quiet.showError = false;
  auto asking = host->pageRequest<EmployeeItemEntity>(endpoints::kEmployeeQuery.url(), Json{{"id", successorId}},
                                                      quiet);
  const NetResult<BaseEntity<EmployeeItemEntity>> who = co_await asking;
  if (!host) co_return;
  if (!who) {
    NavigatorUtils::goBack(host);
    co_return;
  }
  const QString login = who.value().object ? who.value().object->login.value_or(QString()) : QString();
  if (login.isEmpty()) {
    Toast::show(QStringLiteral("接班人员账号为空"));
    NavigatorUtils::goBack(host);
    co_return;
  }
  SpUtil::set(Prefs::username, login);
  // The plain password only into the protected store; it is never written readable. Where
  // that store refuses it, the sign-in that follows gets it in memory.
  auto keeping = GlobalInfo::saveUserPassword(password);
  const bool kept = co_await keeping;
  if (!kept) sign_in_handover::hand(password);
  GlobalInfo::clearData();
  NavigatorUtils::pushAndClear(host, routeText(LoginRoute{.firstAutoLogin = true}));
}

// ---- the page ----

DutyMainPage::DutyMainPage(QWidget* parent) : FormHostPage(parent), provider_(new DutyEditProvider(this)) {
  setObjectName(QStringLiteral("DutyMainPage"));
}

DutyMainPage::~DutyMainPage() = default;

BasePresenter* DutyMainPage::createPresenter() { return new BasePagePresenter(); }

DutyEditPage* DutyMainPage::form(int tab) const { return forms_.value(tab); }

void DutyMainPage::initState() {
  FormHostPage::initState();
  MyAppBar::Options bo;
  bo.title = QStringLiteral("前台交接班");
  auto* bar = new MyAppBar(std::move(bo));
  tabs_ = new QTabBar();
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  tabs_->setAccessibleName(QStringLiteral("前台交接班"));
  pages_ = new QStackedWidget();
  for (int i = 0; i < 3; ++i) {
    const QString title = u8(kDutyTabs[i].title);
    const int at = tabs_->addTab(title);
    tabs_->setAccessibleTabName(at, title);
    auto* f = new DutyEditPage(i, this);
    forms_.append(f);
    pages_->addWidget(f);
  }
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { selectTab(tab); });
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tabs_);
  column->addWidget(makeDivider(false));
  column->addWidget(pages_, 1);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  // The cash comes after the first frame; until then the forms show 0.
  QTimer::singleShot(0, this, [this] { whileOpen(this, loadCash()); });
}

void DutyMainPage::selectTab(int tab) {
  if (!tabs_ || !pages_ || tab < 0 || tab >= forms_.size()) return;
  if (tabs_->currentIndex() != tab) tabs_->setCurrentIndex(tab);
  pages_->setCurrentIndex(tab);
}

QCoro::Task<> DutyMainPage::loadCash() {
  auto reading = getDutyCash();
  co_await reading;
}

QCoro::Task<bool> DutyMainPage::getDutyCash() {
  // Without an employee record of her own the session has no till to read.
  const qint64 id = GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
  if (id < 1) co_return false;
  auto asking = pageRequest<EmployeeItemEntity>(endpoints::kEmployeeQuery.url(), Json{{"id", id}});
  const NetResult<BaseEntity<EmployeeItemEntity>> done = co_await asking;
  if (!done) co_return false;  // shown already, or the page closed
  const std::optional<EmployeeItemEntity>& e = done.value().object;
  provider_->refreshCash(e ? e->cash.value_or(Money()) : Money());
  co_return true;
}

}  // namespace tallora
