/*
 * Builds the account pages: personal details, password change and reset, security phone, and login
 * phone. Requests to the account server go through AccountSecurityPresenter, whose forms carry a
 * password digest or SMS codes as proof of the caller. GlobalInfo::account is the shared state:
 * pages fill their fields from it and write a value back once the server has accepted it, which is
 * why rows are redrawn after a change. The form pages share AccountFieldsPage, where buildPage
 * must run before fields are added and text is read by key. Work after a co_await has to allow for
 * a page closed in the meantime.
 */
#include "ui/pages/setting/account_security_pages.h"

#include <QEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelra/account_entity.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_request.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/large_window.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QString accountLogin() { return GlobalInfo::account ? GlobalInfo::account->login.value_or(QString()) : QString(); }

// Empty means that no security phone is known, which changeLoginPhone uses to send the user to set
// one first.
QString accountSecurityPhone() {
  return GlobalInfo::account ? GlobalInfo::account->emContact.value_or(QString()) : QString();
}

// The full-width button under a form.
MyButton* formButton(const QString& text, std::function<void()> onPressed) {
  auto* b = new MyButton(text);
  b->setObjectName(text);
  b->setMinWidth(MyButton::kFullWidth);
  b->setOnPressed(std::move(onPressed));
  return b;
}

}  // namespace

// The pattern is narrower than the length bounds: a 1, a digit from 3 to 9, then nine more digits,
// eleven in total. A number starting with 12 fails, and so does one with a country code or spaces.
bool isPhoneNumber(const QString& text) {
  static const QRegularExpression kMainlandMobile(QStringLiteral("^1[3-9]\\d{9}$"));
  return text.size() >= 9 && text.size() <= 16 && kMainlandMobile.match(text).hasMatch();
}

// ---- the presenter ----

QCoro::Task<Json> AccountSecurityPresenter::provedForm() {
  // The login and the digest of the remembered password are added to the device fields, and the
  // password itself stays out of the form. The digest is made even when nothing is remembered, so
  // pages that can ask the user take the overload below.
  Json form = deviceForm();
  form["login"] = toStd(accountLogin());
  auto finding = GlobalInfo::findUserPassword();
  const QString remembered = co_await finding;
  form["password"] = toStd(StringEx::md5String(remembered));
  co_return form;
}

// Gives a form with a usable password digest, from the remembered password or from one typed now.
// None means the page closed, the dialog was dismissed or nothing was typed, and callers then stop
// without a message. A typed password is kept as its digest in the page, so a later call from the
// same page does not ask again.
QCoro::Task<std::optional<Json>> AccountSecurityPresenter::provedForm(BasePage* askOver, QString* digest) {
  // `digest` lives in the page: a page closed while the keychain answered gets none and is
  // not touched.
  QPointer<BasePage> alive(askOver);
  auto proving = provedForm();
  Json form = co_await proving;
  // Looked up a second time because the form holds just the digest, which does not tell whether a
  // password was remembered.
  auto finding = GlobalInfo::findUserPassword();
  const QString remembered = co_await finding;
  // Must come before `digest` is read or written, since it points into the page.
  if (!alive || alive->disposed()) co_return std::nullopt;
  if (!remembered.isEmpty()) co_return form;
  // Not remembered at sign-in: the digest of no password would be refused as a wrong one.
  if (digest->isEmpty()) {
    InputDialogAwaitOptions o;
    o.title = QStringLiteral("请输入登录密码");
    o.secret = true;
    auto asking = pageInput(askOver, o);
    const std::optional<QString> typed = co_await asking;  // none for a page closed meanwhile
    if (!typed || typed->isEmpty()) co_return std::nullopt;
    *digest = StringEx::md5String(*typed);
  }
  // Replaces the digest that provedForm() put in for the missing password.
  form["password"] = toStd(*digest);
  co_return form;
}

// Sends a form to the account server and reduces the answer to yes or no. Endpoint and form are
// taken by value because the coroutine keeps them across its suspension.
QCoro::Task<bool> AccountSecurityPresenter::postAccount(QString endpoint, Json form) {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.isShow = false;
  auto posting = pageRequest<Json>(std::move(endpoint), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await posting;
  co_return r.ok();
}

// Asks for an SMS code to `mobile` for the purpose given by `use`. `extra` is the base of the
// form, so `mobile` and `ct` replace fields of the same name in it.
QCoro::Task<bool> AccountSecurityPresenter::sendCode(QString mobile, SecurityCode use, bool progress, Json extra) {
  Json form = std::move(extra);
  form["mobile"] = toStd(mobile);
  // The purpose travels as the enum's number written as text, so renumbering SecurityCode changes
  // what the server is asked for.
  form["ct"] = std::to_string(static_cast<int>(use));
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.isShow = progress;
  auto posting = pageRequest<Json>(endpoints::account::kSmsVerifycode.url(), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await posting;
  co_return r.ok();
}

// ---- "我的信息" ----

MyInfoEditPage::MyInfoEditPage(QWidget* parent) : FormHostPage(parent) {
  setObjectName(QStringLiteral("MyInfoEditPage"));
}

MyInfoEditPage::~MyInfoEditPage() = default;

AccountSecurityPresenter* MyInfoEditPage::security() const { return presenterAs<AccountSecurityPresenter>(); }

void MyInfoEditPage::initState() {
  FormHostPage::initState();
  const AccountEntity a = GlobalInfo::account.value_or(AccountEntity());
  // start_ holds the values last known as saved and edited_ what the fields show now; save()
  // compares the two under the same keys, so both maps need the same entries.
  start_ = {{QStringLiteral("nickname"), a.name.value_or(QString())},
            {QStringLiteral("identification"), a.identity.value_or(QString())}};
  edited_ = start_;
  // A bind mode of 2 or more counts as bound, here as in save(); saveBinding writes back 2 or 0 to
  // match.
  bindFlag_ = a.bindMode.value_or(0) >= 2;
  initControllerMap({
      new TextEditController(QStringLiteral("account"), QStringLiteral("当前账号"),
                             {.enabled = false, .keyboardType = KeyboardType::number, .text = a.login.value_or(QString())},
                             this),
      new TextEditController(QStringLiteral("nickname"), QStringLiteral("昵称"), {.text = start_.value("nickname")}, this),
      new TextEditController(QStringLiteral("identification"), QStringLiteral("身份证号"),
                             {.keyboardType = KeyboardType::number, .text = start_.value("identification")}, this),
  });
  // The account field is left out: it is disabled and takes no part in the comparison in save().
  for (const char* key : {"nickname", "identification"}) {
    TextEditController* f = field(key);
    const QString k = QString::fromLatin1(key);
    QPointer<TextEditController> held(f);
    connect(f->textController(), &TextEditingController::changed, this, [this, held, k] {
      if (held) edited_[k] = held->getText();
    });
  }

  auto* host = new QWidget();
  rows_ = new QVBoxLayout(host);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  save_ = formButton(QStringLiteral("保存"), [this] {
    whileOpen(this, save());
  });
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("我的信息"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}, QMargins(), Qt::AlignLeft, save_), so));
  // Comes last because redraw() needs both rows_ and the controllers set up above.
  redraw();
}

void MyInfoEditPage::showEvent(QShowEvent* event) {
  FormHostPage::showEvent(event);
  // The window's size decides some rows: they follow it while the page shows.
  Navigator* nav = Navigator::of(this);
  QWidget* window = nav ? nav->window() : nullptr;
  // The filter moves along when the page shows up in another window, so that resizes of the former
  // one no longer reach it.
  if (window && window != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    window->installEventFilter(this);
  }
  // The window may have changed size while the page was hidden and no filter was answering for it.
  if (onLargeWindow(this) != drawnWide_) redraw();
}

bool MyInfoEditPage::eventFilter(QObject* watched, QEvent* event) {
  // Redraws just when the size crosses between the narrow and the wide layout; rebuilding the rows
  // on each resize step would be wasted work. The event is passed on either way.
  if (watched == watched_ && event->type() == QEvent::Resize && onLargeWindow(this) != drawnWide_) redraw();
  return FormHostPage::eventFilter(watched, event);
}

// The title is also the key under which row() finds the item, so two rows with the same title
// would leave the first one unreachable there.
void MyInfoEditPage::addRow(const QString& title, const QString& content, std::function<void()> onTap) {
  auto* r = new ClickItem(title, content, std::move(onTap));
  r->setObjectName(title);
  rows_->addWidget(r);
  clickRows_.insert(title, r);
  titles_ << title;
}

// Rebuilds the rows from the role, the window's width and GlobalInfo. Unsaved input survives it:
// the text fields are made anew around the same controllers, and the tick of the binding box lives
// in bindFlag_.
void MyInfoEditPage::redraw() {
  if (!rows_) return;
  // takeAt hands the layout item to the caller, so it is deleted here. The widget goes through
  // deleteLater, which lets a row that is still handling an event finish first.
  while (QLayoutItem* it = rows_->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  // The map would otherwise keep pointers to rows that are about to be deleted.
  clickRows_.clear();
  titles_.clear();
  // Remembers the layout these rows are drawn for; showEvent and eventFilter compare against it to
  // decide on the next redraw.
  drawnWide_ = onLargeWindow(this);
  const bool boss = GlobalInfo::role == RoleEnum::BOSS;
  const bool employee = GlobalInfo::role == RoleEnum::EMPLOYEE;
  for (const char* key : {"account", "nickname", "identification"}) {
    rows_->addWidget(new TextFieldItem(field(key)));
    titles_ << field(key)->title();
  }
  if (!boss) {
    // Without an employee record both rows still appear, with empty content.
    const std::optional<EmployeeItemEntity>& e = GlobalInfo::employee;
    rows_->addWidget(new TextItem(QStringLiteral("工号"), e ? e->getItem() : QString()));
    const QString title = e && e->title ? e->title->name.value_or(QString()) : QString();
    rows_->addWidget(new TextItem(QStringLiteral("职位"), title));
    titles_ << QStringLiteral("工号") << QStringLiteral("职位");
  }
  // Makes a tap handler for a route; the route is copied into the handler, as the local one is
  // gone by the time of the tap.
  const auto opens = [this](auto route) {
    return [this, route] { pushRoute(this, route); };
  };
  addRow(QStringLiteral("查看账户日志"), QString(), opens(AccountLogRoute{}));
  addRow(QStringLiteral("修改登录密码"), QString(), opens(ChangeLoginCodeRoute{}));
  addRow(QStringLiteral("忘记密码"), QString(), opens(ForgetPasswordRoute{}));
  addRow(QStringLiteral("注销账户"), QString(), opens(LogoutAccountRoute{}));
  if (!boss) {
    // Without a shop name the row reads just "退出".
    const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
    addRow(QStringLiteral("退出") + shop, QString(), [this] {
      whileOpen(this, leaveStore());
    });
  }
  addRow(QStringLiteral("设置密保手机号码"), QString(), [this] {
    pushRoute(this, SetAuthEmergencyRoute{.account = GlobalInfo::account.value_or(AccountEntity())}, {},
              [this] { redraw(); });
  });
  addRow(QStringLiteral("更换登录手机号码"), QString(), [this] {
    whileOpen(this, changeLoginPhone());
  });
  // The former box was scheduled for deletion with its row, so the pointer must not outlive it; it
  // stays null for employees and in the narrow layout.
  bindBox_ = nullptr;
  // Employees get neither control. The narrow layout offers the PC login switch, which is sent as
  // soon as it is confirmed; the wide one offers the binding box, which waits for "保存".
  if (!employee) {
    if (!drawnWide_) {
      const bool forbidden = GlobalInfo::account && GlobalInfo::account->loginPolicy.value_or(0) == 1;
      addRow(QStringLiteral("电脑登录"), forbidden ? QStringLiteral("禁止") : QStringLiteral("允许"), [this] {
        whileOpen(this, togglePcLogin());
      });
    } else {
      bindBox_ = new CheckBoxButton(QStringLiteral("绑定电脑，绑定后当前账号只能在本电脑上登录使用"), bindFlag_,
                                    [this](bool on) {
                                      bindFlag_ = on;
                                    });
      bindBox_->setObjectName(QStringLiteral("bindpc"));
      rows_->addWidget(bindBox_);
      titles_ << bindBox_->title();
    }
  }
}

QStringList MyInfoEditPage::rowTitles() const { return titles_; }

ClickItem* MyInfoEditPage::row(const QString& title) const { return clickRows_.value(title); }

// Sends what differs from the saved state: the profile, the binding or both. It first obtains the
// password proof, then starts the binding on its own and posts the profile itself. With no
// difference it returns without a request.
QCoro::Task<> MyInfoEditPage::save() {
  if (busy_) co_return;
  // Values are compared, not keystrokes, so an edit typed back to its saved value counts as no
  // change.
  bool profileChanged = false;
  for (auto it = edited_.cbegin(); it != edited_.cend(); ++it)
    if (it.value() != start_.value(it.key())) profileChanged = true;
  // Matches the condition under which the binding box is drawn, so a box that is not on screen
  // cannot cause a request.
  const bool wide = onLargeWindow(this) && GlobalInfo::role != RoleEnum::EMPLOYEE;
  const bool bound = GlobalInfo::account && GlobalInfo::account->bindMode.value_or(0) >= 2;
  // With bind mode 2 and the box unticked, bound is true and bindFlag_ false, so the account gets
  // unbound; with mode 0 and the box left empty both are false and nothing is sent.
  const bool bindingChanged = wide && bindFlag_ != bound;
  if (!profileChanged && !bindingChanged) co_return;
  // Set before the first suspension, so a second tap on "保存" cannot bring up a second password
  // question.
  busy_ = true;
  QPointer<MyInfoEditPage> self(this);
  auto proving = AccountSecurityPresenter::provedForm(this, &typedDigest_);
  const std::optional<Json> proved = co_await proving;
  // busy_ belongs to the page, so the page has to be known alive before the flag is cleared.
  if (!self) co_return;
  busy_ = false;
  if (!proved) co_return;
  const Json& base = *proved;
  const QString name = edited_.value(QStringLiteral("nickname"));
  const QString identity = edited_.value(QStringLiteral("identification"));
  std::optional<QPair<QString, QString>> profile;
  // The profile values are fixed here and travel with the binding request too; edits made while it
  // is under way do not get into it.
  if (profileChanged) profile = qMakePair(name, identity);
  // The binding does not wait for the profile.
  if (bindingChanged) whileOpen(this, saveBinding(bindFlag_, profile));
  if (profileChanged) {
    Json form = base;
    form["name"] = toStd(name);
    form["identity"] = toStd(identity);
    auto saving = saveProfile(std::move(form), name, identity);
    co_await saving;
  }
}

// Posts the profile and, once accepted, moves the new values into the shared account, from which
// the page is filled the next time it opens.
QCoro::Task<> MyInfoEditPage::saveProfile(Json form, QString name, QString identity) {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  auto posting = p->postAccount(endpoints::account::kAuthUpdate.url(), std::move(form));
  const bool done = co_await posting;  // false for a page closed meanwhile
  if (!done) co_return;
  start_[QStringLiteral("identification")] = identity;
  if (GlobalInfo::account) {
    GlobalInfo::account->name = name;
    GlobalInfo::account->identity = identity;
  }
  auto telling = pageTip(this, QStringLiteral("更新成功"));
  // The nickname's saved value moves after the tip has answered; until then save() still sees a
  // new nickname as a change.
  if (co_await telling) start_[QStringLiteral("nickname")] = name;
}

// Binds or unbinds this PC by one form sent to one of two endpoints; a changed name and identity
// go along with it.
QCoro::Task<> MyInfoEditPage::saveBinding(bool bind, std::optional<QPair<QString, QString>> profile) {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  // No second question appears here: save() has either found a remembered password or left the
  // typed digest in typedDigest_.
  auto proving = AccountSecurityPresenter::provedForm(this, &typedDigest_);
  // The device fields read again just before the post: `sn` names this PC.
  std::optional<Json> proved = co_await proving;  // none for a page closed meanwhile
  if (!proved) co_return;
  Json form = std::move(*proved);
  if (profile) {
    form["name"] = toStd(profile->first);
    form["identity"] = toStd(profile->second);
  }
  auto posting =
      p->postAccount(bind ? endpoints::account::kAuthBindpc.url() : endpoints::account::kAuthUnbindpc.url(), std::move(form));
  const bool done = co_await posting;
  if (!done) co_return;
  auto telling = pageTip(this, bind ? QStringLiteral("绑定成功") : QStringLiteral("解绑成功"));
  co_await telling;
  // Runs after the tip and touches the shared account and not the page, which may have closed by
  // then.
  if (GlobalInfo::account) GlobalInfo::account->bindMode = bind ? 2 : 0;
}

// Flips whether the account may sign in on a PC, after a confirmation and the password proof.
// Policy 1 forbids: an account at 1 is asked about allowing and sent 3, while one at 3, or with no
// policy, is asked about forbidding and sent 1.
QCoro::Task<> MyInfoEditPage::togglePcLogin() {
  AccountSecurityPresenter* p = security();
  if (!p || busy_) co_return;
  const bool forbidden = GlobalInfo::account && GlobalInfo::account->loginPolicy.value_or(0) == 1;
  auto asking = pageAsk(this, QStringLiteral("Tallora通用版"),
                        forbidden ? QStringLiteral("确定允许电脑登录吗？") : QStringLiteral("确定禁止电脑登录吗？"));
  if (!co_await asking) co_return;
  const qint64 policy = forbidden ? 3 : 1;
  auto proving = AccountSecurityPresenter::provedForm(this, &typedDigest_);
  const std::optional<Json> proved = co_await proving;
  if (!proved) co_return;
  // Takes nothing but the password digest from the proved form; the device fields in it are not
  // sent with this request.
  Json form{{"api", 31},
            {"login", toStd(accountLogin())},
            {"mac", "02:00:00:00:00:00"},
            {"policy", policy},
            {"password", proved->at("password")}};
  // Keeps save() and another toggle from starting until this request has answered.
  busy_ = true;
  QPointer<MyInfoEditPage> self(this);
  auto posting = p->postAccount(endpoints::account::kAuthSetpolicy.url(), std::move(form));
  const bool done = co_await posting;
  if (!self) co_return;
  busy_ = false;
  if (!done) co_return;
  if (GlobalInfo::account) GlobalInfo::account->loginPolicy = policy;
  // The row's "允许" or "禁止" was fixed when it was made, so it takes a redraw to show the new
  // policy.
  redraw();
}

// Ends the employee's link to the store after a confirmation. This one goes out through
// pageRequest with its default options, not through postAccount and the account server.
QCoro::Task<> MyInfoEditPage::leaveStore() {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  auto asking = pageAsk(
      this, QStringLiteral("退出店面"),
      QStringLiteral("退出店面后，您将不能再登录店面查看自己的服务信息，如要查看自己的服务记录必须重新加入店并得到老板的同意"
                     "关联后才能查看，您确定要退出吗？"));
  if (!co_await asking) co_return;
  const qint64 id = GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
  auto leaving = p->pageRequest<Json>(endpoints::kEmployeeUnlink.url(), Json{{"id", id}});
  const NetResult<BaseEntity<Json>> done = co_await leaving;
  // On failure the link still stands, so the session goes on; logoff is reached by success alone.
  if (!done) co_return;
  GlobalInfo::logoff();
}

// Changing the login phone requires a security phone. Without one the user is asked to set it and
// taken to that page, and has to tap this row again afterwards.
QCoro::Task<> MyInfoEditPage::changeLoginPhone() {
  if (!accountSecurityPhone().isEmpty()) {
    pushRoute(this, ChangeLoginAuthRoute{}, {}, [this] {
      // Written into the field directly because redraw() reuses the controller and would go on
      // showing the old login.
      field("account")->setText(accountLogin());
      redraw();
    });
    co_return;
  }
  auto asking = pageAsk(this, QString(), QStringLiteral("请先设置密保手机号！"));
  if (!co_await asking) co_return;
  pushRoute(this, SetAuthEmergencyRoute{.account = GlobalInfo::account.value_or(AccountEntity())}, {},
            [this] { redraw(); });
}

// ---- the form pages ----

AccountSecurityPresenter* AccountFieldsPage::security() const { return presenterAs<AccountSecurityPresenter>(); }

// An unknown key reads as an empty string, so a mistyped key shows up as an input that is reported
// as missing.
QString AccountFieldsPage::text(const QString& key) const {
  TextEditingController* t = texts_.value(key);
  return t ? t->text() : QString();
}

void AccountFieldsPage::setText(const QString& key, const QString& text) {
  if (TextEditingController* t = texts_.value(key)) t->setText(text);
}

// Sets up the scrolling column and the button below it. It has to run before the first addInput or
// addCodeInput: place() puts a field into column_, and without one the field is registered but not
// laid out.
void AccountFieldsPage::buildPage(const QString& title, const QString& buttonText, std::function<void()> onPressed) {
  auto* host = new QWidget();
  column_ = new QVBoxLayout(host);
  column_->setContentsMargins(24, 16, 24, 16);
  column_->setSpacing(10);
  button_ = formButton(buttonText, std::move(onPressed));
  BaseScaffold::Options so;
  so.appBar = makeAppBar(title);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}, QMargins(), Qt::AlignLeft, button_), so));
}

// Creates the field with its controller and focus node, both children of the page and freed with
// it. The key serves as the field's name and as the handle for text() and setText(), so it must be
// unique within a page; a repeated one would replace the earlier entry.
MyTextField* AccountFieldsPage::place(const QString& key, MyTextField::Options o, const QString& initial) {
  auto* controller = new TextEditingController(initial, this);
  o.controller = controller;
  o.focusNode = new FocusNode(this);
  o.keyName = key;
  auto* f = new MyTextField(o);
  f->setObjectName(key);
  fields_.insert(key, f);
  texts_.insert(key, controller);
  if (column_) column_->addWidget(f);
  return f;
}

MyTextField* AccountFieldsPage::addInput(const QString& key, const QString& label, KeyboardType keyboard,
                                         int maxLength, bool secret, const QString& initial, bool enabled) {
  MyTextField::Options o;
  o.labelText = label;
  o.keyboardType = keyboard;
  o.maxLength = maxLength;
  // A secret field is masked and its characters are never spoken.
  o.isPassword = secret;
  o.enabled = enabled;
  return place(key, std::move(o), initial);
}

// `ask` runs when the user requests a code and answers whether one was sent; the code itself is
// limited to six characters.
MyTextField* AccountFieldsPage::addCodeInput(const QString& key, const QString& label,
                                             std::function<QCoro::Task<bool>()> ask) {
  MyTextField::Options o;
  o.labelText = label;
  o.keyboardType = KeyboardType::number;
  o.maxLength = 6;
  o.getVCode = std::move(ask);
  return place(key, std::move(o), QString());
}

// Shows the message of the first failed check and stops there, so the order of the list is the
// order in which the user is told. An empty phone fails both the empty test and the format test,
// and gets the message about the missing number. The conditions are all evaluated by the caller
// beforehand, so none may rely on an earlier one having passed.
bool AccountFieldsPage::passes(const QList<QPair<bool, QString>>& checks) {
  for (const auto& [failed, message] : checks) {
    if (failed) {
      Toast::show(message);
      return false;
    }
  }
  return true;
}

// ---- "修改登录密码" ----

ChangeLoginCodePage::ChangeLoginCodePage(QWidget* parent) : AccountFieldsPage(parent) {
  setObjectName(QStringLiteral("ChangeLoginCodePage"));
}

void ChangeLoginCodePage::initState() {
  AccountFieldsPage::initState();
  buildPage(QStringLiteral("修改登录密码"), QStringLiteral("保存"), [this] {
    whileOpen(this, save());
  });
  // The old password may hold any character it was made with; a new one letters and digits.
  addInput(QStringLiteral("oldpassword"), QStringLiteral("原密码"), KeyboardType::text, 30, true);
  addInput(QStringLiteral("newpassword"), QStringLiteral("新密码"), KeyboardType::visiblePassword, 30, true);
  addInput(QStringLiteral("newpassword1"), QStringLiteral("确认新密码"), KeyboardType::visiblePassword, 30, true);
}

// Changes the password with the old one as proof, typed here and not taken from the remembered
// one. After success it stores the new password, shows the tip and signs the user out.
QCoro::Task<> ChangeLoginCodePage::save() {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  const QString old = text(QStringLiteral("oldpassword"));
  const QString fresh = text(QStringLiteral("newpassword"));
  const QString again = text(QStringLiteral("newpassword1"));
  if (!passes({{old.isEmpty(), QStringLiteral("请输入原密码")},
               {fresh.isEmpty(), QStringLiteral("请输入新密码")},
               {again.isEmpty(), QStringLiteral("请确认新密码")},
               {fresh != again, QStringLiteral("新密码和确认新密码需要保持一致！")}}))
    co_return;
  Json form = AccountFormPresenter::deviceForm();
  // Here `password` is the old digest and `newpassword` the new one; ForgetPasswordPage puts the
  // new digest under `password`.
  form["password"] = toStd(StringEx::md5String(old));
  form["login"] = toStd(accountLogin());
  form["newpassword"] = toStd(StringEx::md5String(fresh));
  QPointer<ChangeLoginCodePage> self(this);
  auto posting = p->postAccount(endpoints::account::kAuthPassword.url(), std::move(form));
  const bool done = co_await posting;
  if (!done) co_return;
  // Stored once the server has accepted it; storing it earlier would leave later proofs with a
  // wrong password after a refusal.
  auto remembering = GlobalInfo::saveUserPassword(fresh);
  co_await remembering;
  if (!self) co_return;
  auto telling = Utils::showTipDialogAwait(this, QStringLiteral("修改成功"));
  co_await telling;
  GlobalInfo::logoff();
}

// ---- "忘记密码" ----

ForgetPasswordPage::ForgetPasswordPage(ForgetPasswordRoute route, QWidget* parent)
    : AccountFieldsPage(parent), phone_(std::move(route.phone)) {
  setObjectName(QStringLiteral("ForgetPasswordPage"));
}

// The number comes from the route if it brought one, otherwise from the user name kept in the
// preferences, so the page also works without a session.
void ForgetPasswordPage::initState() {
  AccountFieldsPage::initState();
  buildPage(QStringLiteral("忘记密码"), QStringLiteral("确定"), [this] {
    whileOpen(this, save());
  });
  addInput(QStringLiteral("account"), QStringLiteral("用户名(手机号)"), KeyboardType::number, 30, false,
           phone_.isEmpty() ? SpUtil::get(Prefs::username) : phone_);
  addCodeInput(QStringLiteral("vcode"), QStringLiteral("请输入验证码"),
               codeAsker(QPointer<ForgetPasswordPage>(this), &ForgetPasswordPage::getVerifyCode));
  addInput(QStringLiteral("newpassword"), QStringLiteral("新密码"), KeyboardType::visiblePassword, 30, true);
  addInput(QStringLiteral("newpassword1"), QStringLiteral("确认新密码"), KeyboardType::visiblePassword, 30, true);
}

// Answers true once the code is on its way, which the code field needs to know. A missing
// presenter or a failed check gives false without a request.
QCoro::Task<bool> ForgetPasswordPage::getVerifyCode() {
  AccountSecurityPresenter* p = security();
  const QString phone = text(QStringLiteral("account"));
  if (!p || !passes({{phone.isEmpty(), QStringLiteral("请输入手机号")},
                     {!isPhoneNumber(phone), QStringLiteral("请输入正确的手机号")}}))
    co_return false;
  auto sending = p->sendCode(phone, SecurityCode::passwordReset, true);
  const bool sent = co_await sending;  // false for a page closed meanwhile
  if (!sent) co_return false;
  Toast::show(QStringLiteral("验证码已发送"));
  co_return true;
}

// Sets a new password on the strength of the SMS code, with no old password involved. The login is
// the number in the field, not the session's.
QCoro::Task<> ForgetPasswordPage::save() {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  const QString phone = text(QStringLiteral("account"));
  const QString code = text(QStringLiteral("vcode"));
  const QString fresh = text(QStringLiteral("newpassword"));
  const QString again = text(QStringLiteral("newpassword1"));
  if (!passes({{phone.isEmpty(), QStringLiteral("请输入手机号")},
               {code.isEmpty(), QStringLiteral("请输入验证码")},
               {fresh.isEmpty(), QStringLiteral("请输入新密码")},
               {again.isEmpty(), QStringLiteral("请确认新密码")},
               {fresh != again, QStringLiteral("新密码和确认新密码需要保持一致！")}}))
    co_return;
  Json form = AccountFormPresenter::deviceForm();
  form["password"] = toStd(StringEx::md5String(fresh));
  form["login"] = toStd(phone);
  form["code"] = toStd(code);
  QPointer<ForgetPasswordPage> self(this);
  auto posting = p->postAccount(endpoints::account::kAuthReset.url(), std::move(form));
  const bool done = co_await posting;
  if (!done) co_return;
  auto remembering = GlobalInfo::saveUserPassword(fresh);
  co_await remembering;
  // The page may have closed while the password was being stored, and the tip needs it as its
  // parent.
  if (!self) co_return;
  auto telling = Utils::showTipDialogAwait(this, QStringLiteral("新密码设置成功"));
  co_await telling;
  // Checked once more, since the page can also close while the tip is open.
  if (self) NavigatorUtils::goBack(self);
}

// ---- "设置密保手机号" ----

SetSecurePhonePage::SetSecurePhonePage(const SetAuthEmergencyRoute& route, QWidget* parent)
    : AccountFieldsPage(parent), account_(QVariant::fromValue(route.account)) {
  setObjectName(QStringLiteral("SetSecurePhonePage"));
}

void SetSecurePhonePage::initState() {
  AccountFieldsPage::initState();
  buildPage(QStringLiteral("设置密保手机号"), QStringLiteral("保存"), [this] {
    whileOpen(this, save());
  });
  // Disabled, so it merely shows the login; codeToLogin and save() take the number from the
  // session.
  addInput(QStringLiteral("account"), QStringLiteral("当前账号"), KeyboardType::number, 16, false, accountLogin(), false);
  addCodeInput(QStringLiteral("login_verify"), QStringLiteral("输入登录账号验证码"),
               codeAsker(QPointer<SetSecurePhonePage>(this), &SetSecurePhonePage::codeToLogin));
  // Starts with the present security phone, if there is one, so that it can be replaced.
  addInput(QStringLiteral("secure_phone"), QStringLiteral("请输入第二密保手机号"), KeyboardType::number, 16, false,
           accountSecurityPhone());
  addCodeInput(QStringLiteral("secure_verify"), QStringLiteral("输入密保手机验证码"),
               codeAsker(QPointer<SetSecurePhonePage>(this), &SetSecurePhonePage::codeToSecurityPhone));
}

QCoro::Task<bool> SetSecurePhonePage::codeToLogin() {
  AccountSecurityPresenter* p = security();
  // Always the session's login phone: the row cannot be edited.
  const QString phone = accountLogin();
  if (!p || !passes({{phone.isEmpty(), QStringLiteral("请输入手机号")},
                     {!isPhoneNumber(phone), QStringLiteral("请输入正确的手机号")}}))
    co_return false;
  auto sending = p->sendCode(phone, SecurityCode::securityPhone, false);
  const bool sent = co_await sending;
  co_return sent;
}

// The code goes to the number typed in the field, which need not be saved yet; entering it shows
// that the user can receive messages there.
QCoro::Task<bool> SetSecurePhonePage::codeToSecurityPhone() {
  AccountSecurityPresenter* p = security();
  const QString phone = text(QStringLiteral("secure_phone"));
  if (!p || !passes({{phone.isEmpty(), QStringLiteral("请输入第二密保手机号")},
                     {!isPhoneNumber(phone), QStringLiteral("请输入正确的手机号")}}))
    co_return false;
  auto sending = p->sendCode(phone, SecurityCode::securityPhone, false);
  const bool sent = co_await sending;
  co_return sent;
}

// Saves the security phone with two codes, one from each phone. The login is not checked again, as
// it comes from the session.
QCoro::Task<> SetSecurePhonePage::save() {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  const QString loginCode = text(QStringLiteral("login_verify"));
  const QString phone = text(QStringLiteral("secure_phone"));
  const QString phoneCode = text(QStringLiteral("secure_verify"));
  if (!passes({{loginCode.isEmpty(), QStringLiteral("请输入账号验证码")},
               {phone.isEmpty(), QStringLiteral("请输入第二密保手机号")},
               {!isPhoneNumber(phone), QStringLiteral("第二密保手机号码格式不正确")},
               {phoneCode.isEmpty(), QStringLiteral("请输入密保手机验证码")}}))
    co_return;
  Json form = AccountFormPresenter::deviceForm();
  // code1 belongs to the login phone and code2 to the new security phone; swapped, each would be
  // held against the wrong number.
  form["code1"] = toStd(loginCode);
  form["code2"] = toStd(phoneCode);
  form["phone"] = toStd(phone);
  form["login"] = toStd(accountLogin());
  auto posting = p->postAccount(endpoints::account::kAuthSetemergency.url(), std::move(form));
  const bool done = co_await posting;  // false for a page closed meanwhile
  if (!done) co_return;
  // Updated before the tip, so the info page finds the phone when it redraws and changeLoginPhone
  // no longer asks for one.
  if (GlobalInfo::account) GlobalInfo::account->emContact = phone;
  auto telling = pageTip(this, QStringLiteral("密保手机设置成功"));
  // Hands back the account as the route brought it in; the new phone is found in
  // GlobalInfo::account.
  if (co_await telling) NavigatorUtils::goBackWithParams(this, account_);
}

// ---- "更换登录手机号" ----

ChangeAuthPhoneCodePage::ChangeAuthPhoneCodePage(QWidget* parent) : AccountFieldsPage(parent) {
  setObjectName(QStringLiteral("ChangeAuthPhoneCodePage"));
}

void ChangeAuthPhoneCodePage::initState() {
  AccountFieldsPage::initState();
  buildPage(QStringLiteral("更换登录手机号"), QStringLiteral("保存"), [this] {
    whileOpen(this, save());
  });
  // Starts with the login but stays editable, because the security phone is accepted here as well.
  addInput(QStringLiteral("account"), QStringLiteral("请输入原手机号码或者紧急联系号码"), KeyboardType::number, 16, false,
           accountLogin());
  addCodeInput(QStringLiteral("secure_verify"), QStringLiteral("输入安全验证码"),
               codeAsker(QPointer<ChangeAuthPhoneCodePage>(this), &ChangeAuthPhoneCodePage::securityCode));
  addInput(QStringLiteral("login_phone"), QStringLiteral("输入新登录手机号码"), KeyboardType::number, 16);
  addCodeInput(QStringLiteral("login_verify"), QStringLiteral("新手机验证码"),
               codeAsker(QPointer<ChangeAuthPhoneCodePage>(this), &ChangeAuthPhoneCodePage::newPhoneCode));
}

namespace {
// Whether the number is one of the session account's own phones.
bool isOwnPhone(const QString& number) {
  // The empty test keeps a missing security phone from matching an empty number. Both callers also
  // reject an empty number before the answer counts.
  return number == accountLogin() || (!accountSecurityPhone().isEmpty() && number == accountSecurityPhone());
}
}  // namespace

QCoro::Task<bool> ChangeAuthPhoneCodePage::securityCode() {
  AccountSecurityPresenter* p = security();
  const QString number = text(QStringLiteral("account"));
  if (!p ||
      !passes({{number.isEmpty(), QStringLiteral("请输入登录手机号或密保号码")},
               {!isPhoneNumber(number), QStringLiteral("请输入登录手机号或密保号码格式不正确")},
               {!isOwnPhone(number), QStringLiteral("您必须使用登录账号或者密保手机号来接收账号验证码！")}}))
    co_return false;
  // The number goes out twice, as the phone to send to and as `login`, since either of the
  // account's phones may stand here.
  auto sending = p->sendCode(number, SecurityCode::ownPhone, false, Json{{"login", toStd(number)}});
  const bool sent = co_await sending;  // false for a page closed meanwhile
  if (!sent) co_return false;
  // The countdown starts at once; the tip stays until it is closed.
  Toast::showDialog(this, QStringLiteral("短息验证码已发送，请及时查收！"), [] {});
  co_return true;
}

// Sends the code to the future login phone, with a purpose of its own; whether that number differs
// from the present one is not checked here.
QCoro::Task<bool> ChangeAuthPhoneCodePage::newPhoneCode() {
  AccountSecurityPresenter* p = security();
  const QString phone = text(QStringLiteral("login_phone"));
  if (!p || !passes({{phone.isEmpty(), QStringLiteral("请输入新登录手机号")},
                     {!isPhoneNumber(phone), QStringLiteral("新登录手机号格式不正确")}}))
    co_return false;
  auto sending = p->sendCode(phone, SecurityCode::newLogin, false);
  const bool sent = co_await sending;  // false for a page closed meanwhile
  if (!sent) co_return false;
  Toast::show(QStringLiteral("短息验证码已发送，请及时查收！"));
  co_return true;
}

// Moves the account to a new login phone, proved by a code from one of its own phones and one from
// the new phone. Afterwards the session is ended, so the user signs in again with the new number.
QCoro::Task<> ChangeAuthPhoneCodePage::save() {
  AccountSecurityPresenter* p = security();
  if (!p) co_return;
  const QString number = text(QStringLiteral("account"));
  const QString numberCode = text(QStringLiteral("secure_verify"));
  const QString phone = text(QStringLiteral("login_phone"));
  const QString phoneCode = text(QStringLiteral("login_verify"));
  // The format and ownership checks are repeated from the code requests because the fields can be
  // edited after a code was sent.
  if (!passes({{number.isEmpty(), QStringLiteral("请输入登录手机号或密保号码")},
               {!isPhoneNumber(number), QStringLiteral("请输入登录手机号或密保号码格式不正确")},
               {!isOwnPhone(number), QStringLiteral("您输入的登录手机号或密保号码错误")},
               {numberCode.isEmpty(), QStringLiteral("请输入安全验证码")},
               {phone.isEmpty(), QStringLiteral("请输入新登录手机号码")},
               {!isPhoneNumber(phone), QStringLiteral("新登录手机号码格式不正确")},
               {phoneCode.isEmpty(), QStringLiteral("请输入新手机验证码")}}))
    co_return;
  Json form = AccountFormPresenter::deviceForm();
  form["code1"] = toStd(numberCode);
  form["code2"] = toStd(phoneCode);
  form["phone"] = toStd(phone);
  // `login` carries the number typed above, which may be the security phone; the new number goes
  // under `phone`.
  form["login"] = toStd(number);
  QPointer<ChangeAuthPhoneCodePage> self(this);
  auto posting = p->postAccount(endpoints::account::kAuthChangePhone.url(), std::move(form));
  const bool done = co_await posting;
  if (!done) co_return;
  // Session and preferences follow the server before the page is looked at again, as they do not
  // depend on it. The stored user name is what ForgetPasswordPage offers later, so it has to be
  // the new number.
  if (GlobalInfo::account) GlobalInfo::account->login = phone;
  SpUtil::set(Prefs::username, phone);
  SpUtil::set(Prefs::rememberpwd, false);
  SpUtil::set(Prefs::autologin, false);
  if (!self) co_return;
  auto telling = Utils::showTipDialogAwait(this, QStringLiteral("登录号码更换成功"));
  co_await telling;
  // Comes after the tip, so the user has read the confirmation before the session ends.
  GlobalInfo::logoff();
}

}  // namespace tallora
