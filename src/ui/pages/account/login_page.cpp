#include "ui/pages/account/login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/entity/object_item.h"
#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/global/account_view_model.h"
#include "core/global/global_info.h"
#include "core/global/sign_in_handover.h"
#include "core/global/ui_hooks.h"
#include "core/global/umeng_helper.h"
#include "core/mvp/common_service.h"
#include "core/tts/tts_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/when_called.h"
#include "platform/connectivity/connectivity.h"
#include "ui/framework/client_window.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/pending_hooks.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_form_page.h"
#include "ui/pages/account/account_presenter.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/notice_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

const QString kLoginFailedToast = QStringLiteral("登录失败！");
const QString kProgressText = QStringLiteral("正在加载中...");

// Runs `fn` once the widget's first frame is on screen, so that a dialog opened then shows
// the page beneath it.
class FirstFrame : public QObject {
 public:
  FirstFrame(QWidget* w, std::function<void()> fn) : QObject(w), fn_(std::move(fn)) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Paint && fn_) {
      auto fn = std::move(fn_);
      fn_ = nullptr;
      QTimer::singleShot(0, parent(), std::move(fn));
      deleteLater();
    }
    return QObject::eventFilter(obj, ev);
  }

 private:
  std::function<void()> fn_;
};

}  // namespace

QString LoginPage::testSwitchCode() {
  const QByteArray env = qgetenv("TALLORA_TEST_SWITCH_CODE").trimmed();
  return env.isEmpty() ? QStringLiteral("738264") : QString::fromUtf8(env);
}

QString LoginPage::mainRoute(RoleEnum role, bool blindMode, bool largeWindow) {
  switch (role) {
    case RoleEnum::EMPLOYEE: return QStringLiteral("/empMain");
    case RoleEnum::ACCOUNTING: return QStringLiteral("/accountingMain");
    case RoleEnum::GOODMANAGER: return QStringLiteral("/goodmanagerMain");
    default: break;
  }
  if (!largeWindow) return QStringLiteral("/main_page");
  return blindMode ? QStringLiteral("/main_blind_pc_page") : QStringLiteral("/main_pc_page");
}

LoginPage::LoginPage(LoginRoute route, QWidget* parent)
    : BasePage(parent), logoff_(route.logoff), firstAutoLogin_(route.firstAutoLogin) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->setSpacing(10);

  heading_ = new FocusText(QStringLiteral("登录账号"));
  heading_->setStyle(22, QColor(), true);
  heading_->setTextAlign(Qt::AlignCenter);
  outer->addWidget(heading_);
  outer->addSpacing(8);

  accountText_ = new TextEditingController(QString(), this);
  passwordText_ = new TextEditingController(QString(), this);
  accountFocus_ = new FocusNode(this);
  passwordFocus_ = new FocusNode(this);
  MyTextField::Options ao;
  ao.controller = accountText_;
  ao.focusNode = accountFocus_;
  ao.labelText = QStringLiteral("请输入登录账号");
  ao.keyboardType = KeyboardType::phone;
  ao.maxLength = 11;
  ao.keyName = QStringLiteral("phone");
  ao.onSubmitted = [this] { beginLogin(); };
  // A new account makes the password typed for the last one useless.
  ao.onChanged = [this](const QString&) {
    if (!passwordText_->text().isEmpty()) passwordText_->clear();
  };
  account_ = new MyTextField(ao);
  account_->setObjectName(QStringLiteral("phone"));
  outer->addWidget(account_);

  MyTextField::Options po;
  po.controller = passwordText_;
  po.focusNode = passwordFocus_;
  po.labelText = QStringLiteral("请输入登录密码");
  po.maxLength = 16;
  po.isPassword = true;
  po.keyName = QStringLiteral("password");
  po.onSubmitted = [this] { beginLogin(); };
  password_ = new MyTextField(po);
  password_->setObjectName(QStringLiteral("password"));
  addPasswordReveal(password_);
  outer->addWidget(password_);

  boxes_ = new QVBoxLayout();
  boxes_->setContentsMargins(0, 0, 0, 0);
  boxes_->setSpacing(0);
  outer->addLayout(boxes_);

  loginButton_ = new MyButton(QStringLiteral("登录"));
  loginButton_->setObjectName(QStringLiteral("login"));
  loginButton_->setMinWidth(MyButton::kFullWidth);
  loginButton_->setMinHeight(44);
  loginButton_->setRadius(22);
  loginButton_->setTextColor(Qt::white);
  loginButton_->setBackgroundColor(ThemeExtension::primaryColor());
  loginButton_->setOnPressed([this] { beginLogin(); });
  outer->addSpacing(6);
  outer->addWidget(loginButton_);

  auto* forgot = new LinkButton(QStringLiteral("忘记密码"));
  forgot_ = forgot;
  forgot->setObjectName(QStringLiteral("forgotPassword"));
  connect(forgot, &QAbstractButton::clicked, this, [this] { _forgetPassword(); });
  auto* forgotRow = new QHBoxLayout();
  forgotRow->addStretch(1);
  forgotRow->addWidget(forgot);
  outer->addLayout(forgotRow);

  auto* reg = new LinkButton(QStringLiteral("注册账号"));
  register_ = reg;
  reg->setObjectName(QStringLiteral("noAccountRegister"));
  connect(reg, &QAbstractButton::clicked, this, [this] { _register(); });
  outer->addWidget(reg, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  // The window takes the login page's shape before it first shows: its flags changed on a
  // shown window would hide it and make it anew.
  _setWindowSize();
}

LoginPage::~LoginPage() = default;

BasePresenter* LoginPage::createPresenter() { return new AccountPresenter(); }

AccountPresenter* LoginPage::accountPresenter() const { return presenterAs<AccountPresenter>(); }

void LoginPage::initState() {
  BasePage::initState();
  accountText_->setText(SpUtil::get(Prefs::username));
  autoLogin_ = SpUtil::get(Prefs::autologin);
  rememberPassword_ = SpUtil::get(Prefs::rememberpwd);
  blindMode_ = SpUtilHelper::isBlindMode();
  BlindMode::set(blindMode_);

  rebuildRememberBox();
  rebuildAutoBox();
  blindBox_ = new CheckBoxButton(QStringLiteral("无障碍模式"), blindMode_, [this](bool v) { _changeBlindModel(v); });
  boxes_->addWidget(blindBox_);

  // Every change of either field checks the form.
  connect(accountText_, &TextEditingController::changed, this, [this] { _verify(); });
  connect(passwordText_, &TextEditingController::changed, this, [this] { _verify(); });

  fixTabOrder();

  _setWindowSize();
  _verify(true);
  // Runs on a timer of the page: a page gone is called no more.
  new FirstFrame(this, [this] {
    whileOpen(this, _showPrivacyPolicy());
    whileOpen(this, enter());
  });
}

QCoro::Task<> LoginPage::enter() {
  QPointer<LoginPage> self(this);
  const bool automatic = !logoff_ && (autoLogin_ || firstAutoLogin_);
  // A password handed over for this sign-in serves it alone; any other entry drops it.
  const QString handed = sign_in_handover::take();
  // The first automatic login after joining a store needs the saved password, whatever the
  // boxes say: it is kept until that login has run.
  if (firstAutoLogin_ && !handed.isEmpty()) {
    passwordText_->setText(handed);
  } else if (rememberPassword_ || autoLogin_ || firstAutoLogin_) {
    auto reading = GlobalInfo::findUserPassword();
    const QString saved = co_await reading;
    if (!self) co_return;
    if (!saved.isEmpty()) passwordText_->setText(saved);
  } else {
    auto erasing = GlobalInfo::saveUserPassword(QString());
    co_await erasing;
    if (!self) co_return;
  }
  entryDone_ = true;
  if (automatic) {
    QTimer::singleShot(0, this, [this] { _login(); });
  } else {
    QTimer::singleShot(500, this, [this] { accountFocus_->requestFocus(); });
  }
}

void LoginPage::replaceBox(CheckBoxButton*& slot, CheckBoxButton* fresh, int position) {
  if (slot) {
    delete boxes_->replaceWidget(slot, fresh);  // the layout item is ours to free
    const bool focused = slot->hasFocus();
    slot->deleteLater();
    if (focused) fresh->setFocus();
  } else {
    boxes_->insertWidget(position, fresh);
  }
  slot = fresh;
  fixTabOrder();
}

void LoginPage::rebuildRememberBox() {
  CheckBoxButton::Options o;
  o.enable = !autoLogin_;
  replaceBox(rememberBox_,
             new CheckBoxButton(QStringLiteral("记住密码"), rememberPassword_ || autoLogin_,
                                [this](bool v) { _rememberPwdState(v); }, o),
             0);
}

void LoginPage::rebuildAutoBox() {
  replaceBox(autoBox_, new CheckBoxButton(QStringLiteral("自动登录"), autoLogin_, [this](bool v) { _changeAutoLogin(v); }),
             1);
}

void LoginPage::fixTabOrder() {
  // Top to bottom, as the screen reader reads the page.
  QList<QWidget*> chain{heading_, account_, password_, rememberBox_, autoBox_, blindBox_, loginButton_, forgot_, register_};
  chain.removeAll(nullptr);
  for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
  // The screen reader walks the children in their order: the same order.
  for (QWidget* w : chain)
    if (w->parentWidget() == this) w->raise();
}

void LoginPage::_verify(bool needUpdate) {
  const QString account = accountText_->text();
  bool valid = false;
  QString message;
  if (account.isEmpty()) message = QStringLiteral("请输入账号");
  else if (!RegExpUtils::isPhoneNumber(account)) message = QStringLiteral("请输入正确的手机号");
  else if (passwordText_->text().isEmpty()) message = QStringLiteral("请输入密码");
  else valid = true;
  checkMessage_ = message;
  if (valid != formValid_ || needUpdate) {
    formValid_ = valid;
    update();
  }
}

void LoginPage::beginLogin() {
  if (!formValid_) {
    if (!checkMessage_.isEmpty()) hooks::toastShow(checkMessage_);
    return;
  }
  if (!Connectivity::instance().hasConnection()) {
    hooks::toastShow(QStringLiteral("网络连接异常，请检查网络连接"));
    return;
  }
  _login();
}

void LoginPage::showLoginProgress() { showProgressTips(kProgressText); }

void LoginPage::_login() {
  if (!mounted()) return;
  whileOpen(this, signIn(accountText_->text(), passwordText_->text()));
}

QCoro::Task<> LoginPage::signIn(QString account, QString password) {
  QPointer<LoginPage> self(this);
  showLoginProgress();
  auto logging = accountPresenter()->login(this, account, password);
  const AccountPresenter::LoginOutcome outcome = co_await logging;
  if (!self) co_return;
  // An update that took over keeps the progress under its dialog.
  if (outcome.updating) co_return;
  if (!outcome.answer) {
    closeProgress();
    // A refused login is mostly a mistyped password: the focus waits in it for when the
    // message has been closed.
    passwordFocus_->requestFocus();
    co_return;
  }
  auto entering = afterLogins(account, password, *outcome.answer);
  co_await entering;
}

QCoro::Task<> LoginPage::afterLogins(QString account, QString password, LoginResponseEntity answer) {
  QPointer<LoginPage> self(this);
  closeProgress();
  SpUtil::set(Prefs::username, account);
  auto saving = GlobalInfo::saveUserPassword(password);
  const bool kept = co_await saving;
  if (!self) co_return;
  if (!kept && (rememberPassword_ || autoLogin_)) _passwordCannotBeKept();
  const bool noStore = !answer.store && (!answer.stores || answer.stores->isEmpty());
  if (noStore || answer.applicantSent) {
    _openStore(answer);
    co_return;
  }
  AccountViewModel::setLoginData(answer);
  auto going = _goHome();
  co_await going;
}

// ---- the account actions ----

void LoginPage::_openStore(const LoginResponseEntity& answer) {
  QList<ObjectItemEntity> rows;
  if (!answer.applicantSent) {
    rows << ObjectItemEntity(0, QStringLiteral("我想要开店")) << ObjectItemEntity(1, QStringLiteral("我想申请加入店"))
         << ObjectItemEntity(3, QStringLiteral("账号注销"));
  } else {
    const QString shop = answer.store ? answer.store->shopName.value_or(QString()) : QString();
    const QString when = intEx::toTime(answer.applicantSent->cdate.value_or(0));
    rows << ObjectItemEntity(0, QStringLiteral("撤销加入申请"), shop + QStringLiteral("，申请时间：") + when);
  }
  closeActionList();
  // The list stays open after a choice; the steps that follow close it.
  actionList_ = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.needBack = false;
  o.key = actionList_;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作"), rows, [this, answer](const ObjectItemEntity& row) { onAction(row, answer); }, o);
}

void LoginPage::closeActionList() {
  if (actionList_ && actionList_->dialog) closeDialogOf(actionList_->dialog);
  actionList_.reset();
}

ListSelectDialog* LoginPage::actionList() const { return actionList_ ? actionList_->dialog.data() : nullptr; }

void LoginPage::onAction(const ObjectItemEntity& row, const LoginResponseEntity& answer) {
  if (answer.applicantSent) {
    whileOpen(this, withdrawApplication(answer));
    return;
  }
  switch (row.id.value_or(-1)) {
    case 0: openFirstStore(); break;
    case 1: whileOpen(this, applyToJoin()); break;
    case 3: whileOpen(this, askAccountLogoff()); break;
    default: break;
  }
}

void LoginPage::openFirstStore() {
  // The store editor closes with the new store when one was created.
  NavigatorUtils::pushResult(this, QStringLiteral("/branchManageEdit?action=0&firstCreate=true"),
                             [this](const QVariant&) { whileOpen(this, loginAfterFirstStore()); });
}

QCoro::Task<> LoginPage::loginAfterFirstStore() {
  QPointer<LoginPage> self(this);
  showLoginProgress();
  auto logging = accountPresenter()->zeltoLogin();
  const NetResult<std::optional<LoginResponseEntity>> r = co_await logging;
  if (!self) co_return;
  closeProgress();
  if (!r.ok() || !r.value() || r.value()->code != 200) {
    hooks::toastShow(kLoginFailedToast);
    co_return;
  }
  AccountViewModel::setLoginData(*r.value());
  auto going = _goHome();
  co_await going;
}

QCoro::Task<> LoginPage::applyToJoin() {
  QPointer<LoginPage> self(this);
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("申请加入店");
  o.hintText = QStringLiteral("请输入老板的电话号码");
  o.keyboardType = KeyboardType::number;
  o.min = 6;
  o.max = 11;
  auto asking = pageInput(this, o);
  const std::optional<QString> text = co_await asking;  // none for a page closed meanwhile
  if (!text) co_return;
  if (text->size() < 6) {
    hooks::toastShow(QStringLiteral("请输入至少6个字符"));
    co_return;
  }
  if (text->size() > 18) {
    hooks::toastShow(QStringLiteral("最多可输入18个字符"));
    co_return;
  }
  showLoginProgress();
  auto looking = accountPresenter()->queryAccountByTel(*text);
  const qint64 id = co_await looking;
  if (!self) co_return;
  closeProgress();
  closeActionList();
  if (id <= 0) co_return;
  NavigatorUtils::pushResult(this, QStringLiteral("/branchManage?cloudId=%1").arg(id), [this](const QVariant& result) {
    // Backing out of the choice returns to the login page as it was.
    if (result.metaType() != QMetaType::fromType<StoreEntity>()) return;
    const StoreEntity store = result.value<StoreEntity>();
    ApplicationJoinBindData bind;
    bind.storeId = store.id.value_or(0);
    bind.storeName = store.shopName;
    pushRoute(this, ApplyJoinStoreRoute{.bind = bind});
  });
}

QCoro::Task<> LoginPage::askAccountLogoff() {
  const QString content = QStringLiteral(
      "账号注销后，和本账号相关的个人数据将被删除，无法找回！注意：和本账号关联的员工服务记录数据和相关销售记录等，因"
      "不属于个人账号数据，不会移除。确认要注销吗？");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), content);
  if (co_await asking) pushRoute(this, LogoutAccountRoute{});
}

QCoro::Task<> LoginPage::withdrawApplication(LoginResponseEntity answer) {
  QPointer<LoginPage> self(this);
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), QStringLiteral("确定要撤销加入申请吗？"));
  const bool confirmed = co_await asking;
  if (!self || !confirmed) co_return;
  showLoginProgress();
  const qint64 storeId = answer.store ? answer.store->id.value_or(0) : 0;
  const qint64 id = answer.applicantSent ? answer.applicantSent->id.value_or(0) : 0;
  auto withdrawing = accountPresenter()->cancelJoinApply(storeId, id);
  const bool done = co_await withdrawing;
  if (!self) co_return;
  closeProgress();
  if (!done) co_return;
  closeActionList();
  auto tip = hooks::showTipDialog(QStringLiteral("撤销成功"));
  co_await tip;
  if (self) self->_login();
}

// ---- into the main frame ----

QCoro::Task<> LoginPage::checkNoticeSys() {
  if (!GlobalInfo::sysNotice) co_return;
  const SysNoticeEntity notice = *GlobalInfo::sysNotice;
  const qint64 id = notice.id.value_or(0);
  if (id <= 0 || id == SpUtil::get(Prefs::lastNoticeSysId)) co_return;
  QPointer<ElasticDialogRoute> route = NoticeDialog::open(this, notice, {});
  if (!route) co_return;
  auto closing = route->result();
  co_await closing;
}

QCoro::Task<> LoginPage::_goHome() {
  QPointer<LoginPage> self(this);
  auto noticing = checkNoticeSys();
  co_await noticing;
  if (!self) co_return;

  showLoginProgress();
  auto loading = CommonService::init();
  const std::optional<NetError> failed = co_await loading;
  if (!self) co_return;
  closeProgress();
  if (failed) {
    // The start-up load did not finish: the user stays here and learns why.
    if (failed->code != ExceptionHandle::kCancel)
      hooks::toastShow(failed->message.isEmpty() ? ExceptionHandle::error(failed->code).message : failed->message);
    co_return;
  }

  closeActionList();
  _setDefaultWindowSize();
  ClientWindow* wm = ClientWindow::current();
  const QSize size = wm && wm->widget() ? wm->widget()->size() : window()->size();
  const QString route =
      mainRoute(GlobalInfo::role.value_or(RoleEnum::unkonw), BlindMode::on(), Device::isTablet(size));
  pendingHooks().playEmpty();
  const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  runDetached(TTSUtils::instance().speak(QStringLiteral("当前店面:") + shop), "store name");
  // The main frame replaces the login page (and anything still open above it).
  NavigatorUtils::pushAndClear(this, route);
}

QCoro::Task<> LoginPage::_showPrivacyPolicy() {
  if (UmengHelper::isAgreed().value_or(false)) co_return;
  // "同意" stores the consent; "不同意" only closes the dialog. The page goes on either way.
  QPointer<LoginPage> self(this);
  auto asking = Utils::showUmengAgreeDialogAwait(this);
  co_await asking;
  // The focus the dialog took goes back to the account field, unless a login is under way.
  // The window is made active again first: without that the field holds the focus of a
  // window that has none, and the screen reader hears nothing focused.
  if (self && self->mounted() && !self->isShowDialog()) {
    if (QWidget* w = self->window(); w && !w->isActiveWindow()) w->activateWindow();
    self->accountFocus_->requestFocus();
  }
}

namespace {

// The window's shape while signing in, and its working shape afterwards.
// The working window's size: the setting TALLORA_WORKING_WINDOW_SIZE ("400x720"), else
// 1600 by 800. A size under 420 either way gives the phone-size main frame.
QSize workingWindowSize() {
  const QList<QByteArray> parts = qgetenv("TALLORA_WORKING_WINDOW_SIZE").trimmed().toLower().split('x');
  if (parts.size() == 2) {
    bool w = false;
    bool h = false;
    const QSize size(parts.at(0).trimmed().toInt(&w), parts.at(1).trimmed().toInt(&h));
    if (w && h && size.width() >= 320 && size.height() >= 480) return size;
  }
  return QSize(1600, 800);
}

void applyWindowShape(bool working) {
  ClientWindow* wm = ClientWindow::current();
  if (!wm) return;
  wm->setPreventClose(working);
  wm->setMaximizable(working);
  wm->setMinimizable(working);
  wm->setMinimumSize(working ? workingWindowSize().boundedTo(QSize(400, 500)) : QSize(400, 500));
  wm->setSize(working ? workingWindowSize() : QSize(400, 600));
  if (!working) wm->setTitle(QStringLiteral("Tallora通用版"));
  wm->center();
  if (working) wm->show();
}

}  // namespace

void LoginPage::_setWindowSize() { applyWindowShape(false); }

void LoginPage::_setDefaultWindowSize() { applyWindowShape(true); }

// ---- the boxes and links ----

void LoginPage::_changeAutoLogin(bool value) {
  if (accountText_->text() == testSwitchCode()) {
    // The hidden switch between the production and the test account server.
    DialogSelectUtils::changeTestEnv(value);
    hooks::toastShow(QStringLiteral("测试模式已") + (value ? QStringLiteral("开启") : QStringLiteral("关闭")));
    // The box keeps showing the auto-login option, which this does not change.
    rebuildAutoBox();
    return;
  }
  autoLogin_ = value;
  SpUtil::set(Prefs::autologin, value);
  if (value) {
    rememberPassword_ = true;
    SpUtil::set(Prefs::rememberpwd, true);
  }
  rebuildRememberBox();
  update();
}

void LoginPage::_rememberPwdState(bool value) {
  rememberPassword_ = value;
  SpUtil::set(Prefs::rememberpwd, value);
}

void LoginPage::_passwordCannotBeKept() {
  // Both boxes promise a saved password; the boxes show what will really happen next time.
  rememberPassword_ = false;
  autoLogin_ = false;
  SpUtil::set(Prefs::rememberpwd, false);
  SpUtil::set(Prefs::autologin, false);
  rebuildRememberBox();
  rebuildAutoBox();
  hooks::toastShow(QStringLiteral("这台电脑上没有可以保存密码的地方，无法记住密码，“记住密码”和“自动登录”已关闭。"));
}

void LoginPage::_changeBlindModel(bool value) {
  blindMode_ = value;
  SpUtil::set(Prefs::blindMode, value);
  BlindMode::set(value);
}

void LoginPage::_register() { pushRoute(this, RegisterRoute{}); }

void LoginPage::_forgetPassword() {
  PushOptions o;
  o.arguments = QVariant(accountText_->text());
  NavigatorUtils::push(this, QStringLiteral("/forgetPassword"), o);
}

}  // namespace tallora
