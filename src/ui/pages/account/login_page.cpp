#include "ui/pages/account/login_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/entity/object_item.h"
#include "core/entity/zelto/application_entity.h"
#include "core/global/account_view_model.h"
#include "core/global/global_info.h"
#include "core/tts/tts_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/when_called.h"
#include "platform/connectivity/connectivity.h"
#include "platform/prefs/preference_store.h"
#include "ui/framework/elastic_dialog.h"
#include "ui/framework/theme.h"
#include "ui/framework/toast.h"
#include "ui/pages/account/account_presenter.h"
#include "ui/pages/account/umeng_helper.h"
#include "ui/pc/pending_hooks.h"
#include "ui/shell/routers/navigator_utils.h"
#include "ui/shell/window_manager.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/notice_dialog.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/ument_agree_dialog.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcLogin, "tallora.ui.login")

namespace keys {
const QString username = QStringLiteral("username");
const QString rememberpwd = QStringLiteral("rememberpwd");
const QString autologin = QStringLiteral("autologin");
const QString lastNoticeSysId = QStringLiteral("last_notice_sys_id");
}  // namespace keys

const QString kLoginFailed = QStringLiteral("登录失败！");
const QString kProgressText = QStringLiteral("正在加载中...");

PreferenceStore& prefs() { return PreferenceStore::instance(); }

// A link under the form: plain coloured text that takes the focus and Enter.
class LinkButton : public TapButton {
 public:
  LinkButton(const QString& text, QWidget* parent = nullptr) : TapButton(parent), text_(text) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    Spoken::setLabel(this, text_);
  }
  QSize sizeHint() const override {
    QFont f = font();
    f.setPixelSize(14);
    return QSize(QFontMetrics(f).horizontalAdvance(text_) + 16, 32);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (hasFocus() || isHovered()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(ThemeExtension::primaryColor());
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

// A single-line field with its label as the spoken name and the grey hint.
QLineEdit* formField(const QString& label, const QString& key) {
  auto* f = new QLineEdit();
  f->setObjectName(key);
  f->setPlaceholderText(label);
  f->setMinimumHeight(44);
  f->setClearButtonEnabled(true);
  if (auto* clear = f->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
    clear->setText(QStringLiteral("清除"));
    clear->setToolTip(QStringLiteral("清除"));
  }
  Spoken::setLabel(f, label);
  return f;
}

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

LoginPage::LoginPage(bool logoff, bool firstAutoLogin, QWidget* parent)
    : BasePage(parent), logoff_(logoff), firstAutoLogin_(firstAutoLogin) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->setSpacing(10);

  heading_ = new FocusText(QStringLiteral("登录账号"));
  heading_->setStyle(22, QColor(), true);
  heading_->setTextAlign(Qt::AlignCenter);
  outer->addWidget(heading_);
  outer->addSpacing(8);

  account_ = formField(QStringLiteral("请输入登录账号"), QStringLiteral("phone"));
  account_->setMaxLength(11);
  account_->setInputMethodHints(Qt::ImhDigitsOnly);
  account_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), account_));
  outer->addWidget(account_);

  password_ = formField(QStringLiteral("请输入登录密码"), QStringLiteral("password"));
  password_->setMaxLength(16);
  password_->setEchoMode(QLineEdit::Password);
  password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  // Chinese characters are refused.
  password_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\p{Han}]{0,16}")), password_));
  QAction* reveal = password_->addAction(QIcon(), QLineEdit::TrailingPosition);
  reveal->setText(QStringLiteral("显示密码"));
  reveal->setToolTip(QStringLiteral("显示密码"));
  reveal->setIcon([] {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1.6));
    p.drawEllipse(QRectF(2, 6, 16, 8));
    p.setBrush(QColor(0x88, 0x88, 0x88));
    p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
    return QIcon(pm);
  }());
  connect(reveal, &QAction::triggered, password_, [this, reveal] {
    const bool hidden = password_->echoMode() == QLineEdit::Password;
    password_->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
    reveal->setText(hidden ? QStringLiteral("隐藏密码") : QStringLiteral("显示密码"));
    reveal->setToolTip(reveal->text());
  });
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

  connect(account_, &QLineEdit::returnPressed, this, [this] { beginLogin(); });
  connect(password_, &QLineEdit::returnPressed, this, [this] { beginLogin(); });
}

LoginPage::~LoginPage() = default;

BasePresenter* LoginPage::createPresenter() { return new AccountPresenter(); }

AccountPresenter* LoginPage::accountPresenter() const { return presenterAs<AccountPresenter>(); }

void LoginPage::initState() {
  BasePage::initState();
  account_->setText(prefs().getString(keys::username));
  autoLogin_ = prefs().getBool(keys::autologin, false);
  rememberPassword_ = prefs().getBool(keys::rememberpwd, false);
  blindMode_ = prefs().getBool(PrefKeys::blindMode, true);
  GlobalInfo::blindModeOn = blindMode_;

  rebuildRememberBox();
  autoBox_ = new CheckBoxButton(QStringLiteral("自动登录"), autoLogin_, [this](bool v) { _changeAutoLogin(v); });
  boxes_->addWidget(autoBox_);
  blindBox_ = new CheckBoxButton(QStringLiteral("无障碍模式"), blindMode_, [this](bool v) { _changeBlindModel(v); });
  boxes_->addWidget(blindBox_);

  // Every change of the fields checks the form; typing an account empties the password.
  connect(account_, &QLineEdit::textChanged, this, [this] {
    if (!password_->text().isEmpty()) password_->clear();
    _verify();
  });
  connect(password_, &QLineEdit::textChanged, this, [this] { _verify(); });

  fixTabOrder();

  _setWindowSize();
  _verify(true);
  QPointer<LoginPage> self(this);
  new FirstFrame(this, [self] {
    if (!self) return;
    runDetached(self->_showPrivacyPolicy(), "privacy consent");
    runDetached(self->enter(), "login entry");
  });
}

QCoro::Task<> LoginPage::enter() {
  QPointer<LoginPage> self(this);
  const bool automatic = !logoff_ && (autoLogin_ || firstAutoLogin_);
  // The first automatic login after joining a store needs the saved password, whatever the
  // boxes say: it is kept until that login has run.
  if (rememberPassword_ || autoLogin_ || firstAutoLogin_) {
    auto reading = GlobalInfo::findUserPassword();
    const QString saved = co_await reading;
    if (!self) co_return;
    if (!saved.isEmpty()) {
      QSignalBlocker blocker(account_);  // the account listener would empty it again
      password_->setText(saved);
      _verify();
    }
  } else {
    auto erasing = GlobalInfo::saveUserPassword(QString());
    co_await erasing;
    if (!self) co_return;
  }
  entryDone_ = true;
  if (automatic) {
    QTimer::singleShot(0, this, [this] { _login(); });
  } else {
    QTimer::singleShot(500, this, [this] { account_->setFocus(Qt::OtherFocusReason); });
  }
}

void LoginPage::dispose() { BasePage::dispose(); }

void LoginPage::rebuildRememberBox() {
  CheckBoxButton::Options o;
  o.enable = !autoLogin_;
  auto* box = new CheckBoxButton(QStringLiteral("记住密码"), rememberPassword_ || autoLogin_,
                                 [this](bool v) { _rememberPwdState(v); }, o);
  if (rememberBox_) {
    boxes_->replaceWidget(rememberBox_, box);
    const bool focused = rememberBox_->hasFocus();
    rememberBox_->deleteLater();
    if (focused) box->setFocus();
  } else {
    boxes_->insertWidget(0, box);
  }
  rememberBox_ = box;
  fixTabOrder();
}

void LoginPage::fixTabOrder() {
  // Top to bottom, as the screen reader reads the page.
  QList<QWidget*> chain{heading_, account_, password_, rememberBox_, autoBox_, blindBox_, loginButton_, forgot_, register_};
  chain.removeAll(nullptr);
  for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void LoginPage::_verify(bool needUpdate) {
  const QString account = account_->text();
  bool valid = false;
  QString message;
  if (account.isEmpty()) message = QStringLiteral("请输入账号");
  else if (!RegExpUtils::isPhoneNumber(account)) message = QStringLiteral("请输入正确的手机号");
  else if (password_->text().isEmpty()) message = QStringLiteral("请输入密码");
  else valid = true;
  checkMessage_ = message;
  if (valid != formValid_ || needUpdate) {
    formValid_ = valid;
    update();
  }
}

void LoginPage::beginLogin() {
  if (!formValid_) {
    if (!checkMessage_.isEmpty()) Toast::show(checkMessage_);
    return;
  }
  if (!Connectivity::instance().hasConnection()) {
    Toast::show(QStringLiteral("网络连接异常，请检查网络连接"));
    return;
  }
  _login();
}

void LoginPage::showLoginProgress() { showProgressTips(kProgressText); }

void LoginPage::_login() {
  if (!mounted()) return;
  const QString account = account_->text();
  const QString password = password_->text();
  showLoginProgress();
  QPointer<LoginPage> self(this);
  auto onSuccess = [self, account, password](const LoginResponseEntity& answer) {
    if (self) runDetached(self->afterLogins(account, password, answer), "after login");
  };
  auto onError = [self](int, const QString&) {
    if (self) self->closeProgress();
  };
  runDetached(accountPresenter()->login(this, account, password, onSuccess, onError), "login");
}

QCoro::Task<> LoginPage::afterLogins(QString account, QString password, LoginResponseEntity answer) {
  QPointer<LoginPage> self(this);
  closeProgress();
  prefs().putString(keys::username, account);
  auto saving = GlobalInfo::saveUserPassword(password);
  co_await saving;
  if (!self) co_return;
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
    const qint64 cdate = answer.applicantSent->cdate.value_or(0);
    const QString when = QDateTime::fromMSecsSinceEpoch(cdate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    rows << ObjectItemEntity(0, QStringLiteral("撤销加入申请"), shop + QStringLiteral("，申请时间：") + when);
  }
  closeActionList();
  QPointer<LoginPage> self(this);
  actionList_ = pendingHooks().showSelectList(this, QStringLiteral("操作"), rows,
                                              [self, answer](const ObjectItemEntity& row) {
                                                if (self) self->onAction(row, answer);
                                              });
}

void LoginPage::closeActionList() {
  if (actionList_) actionList_->closeWith();
  actionList_.clear();
}

void LoginPage::onAction(const ObjectItemEntity& row, const LoginResponseEntity& answer) {
  if (answer.applicantSent) {
    runDetached(withdrawApplication(answer), "withdraw application");
    return;
  }
  switch (row.id.value_or(-1)) {
    case 0: openFirstStore(); break;
    case 1: runDetached(applyToJoin(), "join a store"); break;
    case 3: runDetached(askAccountLogoff(), "account log-off"); break;
    default: break;
  }
}

void LoginPage::openFirstStore() {
  QPointer<LoginPage> self(this);
  // The store editor closes with the new store when one was created.
  NavigatorUtils::pushResult(this, QStringLiteral("/branchManageEdit?action=0&firstCreate=true"),
                             [self](const QVariant&) {
                               if (self) runDetached(self->loginAfterFirstStore(), "login after the first store");
                             });
}

QCoro::Task<> LoginPage::loginAfterFirstStore() {
  QPointer<LoginPage> self(this);
  showLoginProgress();
  auto logging = accountPresenter()->zeltoLogin();
  const NetResult<std::optional<LoginResponseEntity>> r = co_await logging;
  if (!self) co_return;
  closeProgress();
  if (!r.ok() || !r.value() || r.value()->code != 200) {
    Toast::show(kLoginFailed);
    co_return;
  }
  AccountViewModel::setLoginData(*r.value());
  auto going = _goHome();
  co_await going;
}

QCoro::Task<> LoginPage::applyToJoin() {
  QPointer<LoginPage> self(this);
  PendingInputDialog o;
  o.title = QStringLiteral("申请加入店");
  o.hintText = QStringLiteral("请输入老板的电话号码");
  o.numbers = true;
  o.min = 6;
  o.max = 11;
  auto asking = pendingHooks().showInputDialog(this, o);
  const std::optional<QString> text = co_await asking;
  if (!self || !text) co_return;
  if (text->size() < 6) {
    Toast::show(QStringLiteral("请输入至少6个字符"));
    co_return;
  }
  if (text->size() > 18) {
    Toast::show(QStringLiteral("最多可输入18个字符"));
    co_return;
  }
  showLoginProgress();
  auto looking = accountPresenter()->queryAccountByTel(*text, [self](qint64 id) {
    if (!self) return;
    self->closeProgress();
    self->closeActionList();
    if (id <= 0) return;
    NavigatorUtils::pushResult(
        self, QStringLiteral("/branchManage?cloudId=%1").arg(id),
        [self](const QVariant& result) {
          if (!self) return;
          const std::optional<Store> store =
              result.canConvert<Store>() ? std::optional<Store>(result.value<Store>()) : std::nullopt;
          ApplicationJoinBindData bind;
          bind.storeId = store ? store->id.value_or(0) : 0;
          bind.storeName = store ? store->shopName : std::nullopt;
          PushOptions po;
          po.arguments = QVariant::fromValue(bind);
          NavigatorUtils::push(self, QStringLiteral("/apply"), po);
        });
  });
  co_await looking;
}

QCoro::Task<> LoginPage::askAccountLogoff() {
  QPointer<LoginPage> self(this);
  ConfirmDialog::Options o;
  o.title = QStringLiteral("温馨提示");
  o.content = QStringLiteral(
      "账号注销后，和本账号相关的个人数据将被删除，无法找回！注意：和本账号关联的员工服务记录数据和相关销售记录等，因"
      "不属于个人账号数据，不会移除。确认要注销吗？");
  auto asking = ConfirmDialog::ask(this, o);
  const bool confirmed = co_await asking;
  if (self && confirmed) NavigatorUtils::push(self, QStringLiteral("/logoff"));
}

QCoro::Task<> LoginPage::withdrawApplication(LoginResponseEntity answer) {
  QPointer<LoginPage> self(this);
  ConfirmDialog::Options o;
  o.title = QStringLiteral("温馨提示");
  o.content = QStringLiteral("确定要撤销加入申请吗？");
  auto asking = ConfirmDialog::ask(this, o);
  const bool confirmed = co_await asking;
  if (!self || !confirmed) co_return;
  showLoginProgress();
  const qint64 storeId = answer.store ? answer.store->id.value_or(0) : 0;
  const qint64 id = answer.applicantSent ? answer.applicantSent->id.value_or(0) : 0;
  auto ok = std::make_shared<std::optional<bool>>();
  auto withdrawing = accountPresenter()->cancelJoinApply(storeId, id, [ok](bool done) { *ok = done; });
  co_await withdrawing;
  if (!self || !ok->has_value()) co_return;
  closeProgress();
  if (!**ok) co_return;
  closeActionList();
  auto tip = Toast::showTipDialog(QStringLiteral("撤销成功"), {}, this);
  co_await tip;
  if (self) self->_login();
}

// ---- into the main frame ----

QCoro::Task<> LoginPage::checkNoticeSys() {
  QPointer<LoginPage> self(this);
  if (!GlobalInfo::sysNotice) co_return;
  const SysNoticeEntity notice = *GlobalInfo::sysNotice;
  const qint64 id = notice.id.value_or(0);
  if (id <= 0 || id == prefs().getInt(keys::lastNoticeSysId, 0)) co_return;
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
  auto loading = pendingHooks().commonServiceInit();
  const std::optional<NetError> failed = co_await loading;
  if (!self) co_return;
  closeProgress();
  if (failed) {
    // The start-up load did not finish: the user stays here and learns why.
    if (failed->code != ExceptionHandle::kCancel)
      Toast::show(failed->message.isEmpty() ? ExceptionHandle::error(failed->code).message : failed->message);
    co_return;
  }

  closeActionList();
  _setDefaultWindowSize();
  WindowManager* wm = WindowManager::current();
  const QSize size = wm && wm->window() ? wm->window()->size() : window()->size();
  const QString route =
      mainRoute(GlobalInfo::role.value_or(RoleEnum::unkonw), GlobalInfo::blindModeOn.value_or(true), Device::isTablet(size));
  pendingHooks().playEmpty();
  const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  runDetached(TTSUtils::instance().speak(QStringLiteral("当前店面:") + shop), "store name");
  // The main frame replaces the login page (and anything still open above it).
  NavigatorUtils::pushAndClear(this, route);
}

QCoro::Task<> LoginPage::_showPrivacyPolicy() {
  if (UmengHelper::isAgreed().value_or(false)) co_return;
  // "同意" stores the consent; "不同意" only closes the dialog.
  showElasticDialog(new UmentAgreeDialog({}), this, false);
  co_return;
}

void LoginPage::_setWindowSize() {
  WindowManager* wm = WindowManager::current();
  if (!wm) return;
  wm->setPreventClose(false);
  wm->setMaximizable(false);
  wm->setMinimizable(false);
  wm->setMinimumSize(QSize(400, 500));
  wm->setSize(QSize(400, 600));
  wm->setTitle(QStringLiteral("Tallora通用版"));
  wm->center();
}

void LoginPage::_setDefaultWindowSize() {
  WindowManager* wm = WindowManager::current();
  if (!wm) return;
  wm->setPreventClose(true);
  wm->setMaximizable(true);
  wm->setMinimizable(true);
  wm->setMinimumSize(QSize(400, 500));
  wm->setSize(QSize(1600, 800));
  wm->center();
  wm->show();
}

// ---- the boxes and links ----

void LoginPage::_changeAutoLogin(bool value) {
  if (account_->text() == testSwitchCode()) {
    // The hidden switch between the production and the test account server.
    SessionSwitch::changeTestEnv(value);
    Toast::show(QStringLiteral("测试模式已") + (value ? QStringLiteral("开启") : QStringLiteral("关闭")));
    autoBox_->setValue(autoLogin_);
    return;
  }
  autoLogin_ = value;
  prefs().putBool(keys::autologin, value);
  if (value) {
    rememberPassword_ = true;
    prefs().putBool(keys::rememberpwd, true);
  }
  rebuildRememberBox();
  update();
}

void LoginPage::_rememberPwdState(bool value) {
  rememberPassword_ = value;
  prefs().putBool(keys::rememberpwd, value);
}

void LoginPage::_changeBlindModel(bool value) {
  blindMode_ = value;
  prefs().putBool(PrefKeys::blindMode, value);
  GlobalInfo::blindModeOn = value;
}

void LoginPage::_register() { NavigatorUtils::push(this, QStringLiteral("/register")); }

void LoginPage::_forgetPassword() {
  PushOptions o;
  o.arguments = QVariant(account_->text());
  NavigatorUtils::push(this, QStringLiteral("/forgetPassword"), o);
}

}  // namespace tallora
