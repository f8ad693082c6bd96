#include "ui/pages/account/account_pages.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/utils/device_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_form_presenter.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

MyTextField::Options passwordOptions(const QString& label) {
  MyTextField::Options o;
  o.labelText = label;
  o.maxLength = 16;
  o.isPassword = true;
  return o;
}

// Read by key, not yet a row of the preferences table (sp_util.h): adding one there rebuilds
// about sixty files. The key and its default stay when it moves.

const QString kPhoneMessage = QStringLiteral("请输入手机号");
const QString kWrongPhone = QStringLiteral("请输入正确的手机号");

// The refusal of a code for `phone` on the registration page.
QString phoneProblem(const QString& phone) {
  if (phone.isEmpty()) return kPhoneMessage;
  if (!RegExpUtils::isPhoneNumber(phone)) return kWrongPhone;
  return {};
}

}  // namespace

// ---- registration ----

RegisterPage::RegisterPage(QWidget* parent) : AccountFormPage(QStringLiteral("注册"), kPhoneMessage, parent) {
  auto* heading = new FocusText(QStringLiteral("开启你的账号"));
  heading->setStyle(22, QColor(), true);
  form()->addWidget(heading);
  form()->addSpacing(8);

  MyTextField::Options phone;
  phone.labelText = kPhoneMessage;
  phone.keyboardType = KeyboardType::phone;
  phone.maxLength = 16;
  addField(QStringLiteral("phone"), phone);
  addCodeField(
      6, [this] { return text(QStringLiteral("phone"))->text(); },
      [this] { return phoneProblem(text(QStringLiteral("phone"))->text()); });
  addField(QStringLiteral("password"), passwordOptions(QStringLiteral("请输入密码")));
  MyTextField::Options again = passwordOptions(QStringLiteral("请确认密码"));
  again.onSubmitted = [this] { begin(); };
  addField(QStringLiteral("againPassword"), again);
  addStartButton(QStringLiteral("提交"), QStringLiteral("register"));

  agreed_ = SpUtil::get(Prefs::agreePrivacyPolicy);
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  agreeBox_ = new CheckBoxButton(QStringLiteral("我已阅读并同意"), agreed_, [this](bool v) {
    agreed_ = v;
    SpUtil::set(Prefs::agreePrivacyPolicy, v);
  });
  row->addWidget(agreeBox_);
  policy_ = new LinkButton(QStringLiteral("《隐私政策》"), nullptr, ThemeProvider::instance().current().error);
  connect(policy_, &QAbstractButton::clicked, this,
          [this] { goWebViewPage(this, QStringLiteral("隐私政策")); });
  row->addWidget(policy_);
  row->addStretch(1);
  form()->addLayout(row);
  form()->addStretch(1);
}

BasePresenter* RegisterPage::createPresenter() { return new RegisterPresenter(); }

QString RegisterPage::check() {
  const QString phone = text(QStringLiteral("phone"))->text();
  if (QString p = phoneProblem(phone); !p.isEmpty()) return p;
  if (text(QStringLiteral("vcode"))->text().size() != 4) return account_form::kCodeMessage;
  const QString password = text(QStringLiteral("password"))->text();
  if (QString p = account_form::passwordProblem(password); !p.isEmpty()) return p;
  const QString again = text(QStringLiteral("againPassword"))->text();
  if (again.isEmpty()) return QStringLiteral("请确认密码");
  if (again != password) return QStringLiteral("两次输入密码不一致");
  return {};
}

void RegisterPage::start() {
  if (!agreed_) {
    hooks::toastShow(QStringLiteral("请先同意隐私政策"));
    return;
  }
  whileOpen(this, registerAccount());
}

QCoro::Task<> RegisterPage::registerAccount() {
  QPointer<RegisterPage> self(this);
  const QString phone = text(QStringLiteral("phone"))->text();
  const QString password = text(QStringLiteral("password"))->text();
  auto posting = presenterAs<RegisterPresenter>()->registerAccount(phone, password,
                                                                    text(QStringLiteral("vcode"))->text());
  const bool done = co_await posting;
  if (!self || !done) co_return;
  auto tip = hooks::showTipDialog(QStringLiteral("注册成功"));
  co_await tip;
  SpUtil::set(Prefs::username, phone);
  auto saving = GlobalInfo::saveUserPassword(password);
  co_await saving;
  if (self) NavigatorUtils::goBack(self);
}

// ---- account log-off ----

LogoutAccountPage::LogoutAccountPage(QWidget* parent) : AccountFormPage(QStringLiteral("注销账户"), QString(), parent) {
  addAccountRow();
  addCodeField(
      6, [this] { return text(QStringLiteral("account"))->text(); },
      [this]() -> QString {
        const QString account = text(QStringLiteral("account"))->text();
        if (account.isEmpty()) return QStringLiteral("未注册的手机号无法注销账户");
        if (!RegExpUtils::isPhoneNumber(account)) return kWrongPhone;
        return {};
      });
  MyTextField::Options password = passwordOptions(QStringLiteral("请输入密码"));
  password.onSubmitted = [this] { begin(); };
  addField(QStringLiteral("password"), password);
  addStartButton(QStringLiteral("确认注销"), QStringLiteral("logout"));
  form()->addStretch(1);
}

BasePresenter* LogoutAccountPage::createPresenter() { return new LogoutAccountPresenter(); }

QString LogoutAccountPage::check() {
  if (text(QStringLiteral("vcode"))->text().size() != 4) return account_form::kCodeMessage;
  return account_form::passwordProblem(text(QStringLiteral("password"))->text());
}

void LogoutAccountPage::start() { whileOpen(this, logout()); }

QCoro::Task<> LogoutAccountPage::logout() {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("注销账号后无法进行找回操作！确认要注销账号吗？"));
  if (!co_await asking) co_return;
  auto posting = presenterAs<LogoutAccountPresenter>()->logout(
      text(QStringLiteral("account"))->text(), text(QStringLiteral("password"))->text(),
      text(QStringLiteral("vcode"))->text());
  const bool done = co_await posting;  // false for a page closed meanwhile
  if (!done) co_return;
  hooks::toastShow(QStringLiteral("注销成功"));
  SpUtil::set(Prefs::username, QString());
  SpUtil::set(Prefs::password, QString());
  GlobalInfo::clearData();
  NavigatorUtils::pushAndClear(this, routeText(LoginRoute{}));
}

// ---- joining a store ----

ApplyJoinStorePage::ApplyJoinStorePage(ApplyJoinStoreRoute route, QWidget* parent)
    : AccountFormPage(QStringLiteral("申请加入店"), account_form::kCodeMessage, parent), bind_(std::move(route.bind)) {
  addAccountRow();
  MyTextField* code = addCodeField(
      9, [this] { return text(QStringLiteral("account"))->text(); },
      [this]() -> QString {
        return text(QStringLiteral("account"))->text().isEmpty() ? QStringLiteral("未注册的手机号无法申请加入店")
                                                                 : QString();
      });
  Q_UNUSED(code);
  addStartButton(QStringLiteral("加入店"), QStringLiteral("joinStore"));
  form()->addStretch(1);
}

BasePresenter* ApplyJoinStorePage::createPresenter() { return new JoinStorePresenter(); }

QString ApplyJoinStorePage::check() {
  return text(QStringLiteral("vcode"))->text().size() == 4 ? QString() : account_form::kCodeMessage;
}

void ApplyJoinStorePage::start() { whileOpen(this, applyJoin()); }

QCoro::Task<> ApplyJoinStorePage::applyJoin() {
  const ApplicationJoinBindData bind = bind_;
  auto binding = presenterAs<JoinStorePresenter>()->applyJoin(bind, text(QStringLiteral("account"))->text(),
                                                              text(QStringLiteral("vcode"))->text());
  // A page closed meanwhile gets the cancel (1007), which goes neither way below.
  const qint64 code = co_await binding;
  if (code == 0) {
    hooks::toastShow(QStringLiteral("验证成功"));
    NavigatorUtils::pushAndClear(this, routeText(LoginRoute{.firstAutoLogin = true}));
    co_return;
  }
  if (code != 9003) co_return;
  // The store wants an application: the form takes this page's place.
  Navigator* nav = Navigator::of(this);
  pushRoute(this, ApplicationStoreEditRoute{.bind = bind});
  if (nav) nav->close(nav->entryOf(this));
}

}  // namespace tallora
