#include "ui/pages/account/account_presenter.h"

#include <QPointer>
#include <memory>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelra/account_entity.h"
#include "core/global/account_view_model.h"
#include "core/global/ui_hooks.h"
#include "core/utils/device_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/string_ex.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/update_dialog.h"

namespace tallora {
namespace {

const QString kLoginFailed = QStringLiteral("登录失败！");
constexpr qint64 kForcedUpdate = 9018;

// The successful answer of a request; none after a failure, whose message is shown the
// account pages' way (a cancelled request shows nothing).
template <class T>
std::optional<BaseEntity<T>> successOrShown(const NetResult<BaseEntity<T>>& r) {
  if (!r.ok()) {
    DioUtils::_onError(r.error(), {}, true);
    return std::nullopt;
  }
  BaseEntity<T> answer = r.value();
  if (!answer.isSuccess()) {
    DioUtils::onError(answer);
    return std::nullopt;
  }
  return answer;
}

}  // namespace

Json AccountPresenter::loginForm(const QString& account, const QString& password) {
  const Json device = Device::getAccountDeviceInfo();
  Json form = Json::object();
  form["login"] = toStd(account);
  form["password"] = toStd(StringEx::md5String(password));
  form["updateType"] = toStd(Device::getUpdateType());
  form["allowKj"] = true;
  // The one version code the update check and `current_vc` use as well.
  form["vc"] = std::to_string(device.value("vc", static_cast<qint64>(0)));
  form["sn"] = device.value("sn", std::string("sn0001"));
  form["model"] = device.value("model", std::string("Windows"));
  form["general"] = device.value("general", 2);
  return form;
}

QCoro::Task<AccountPresenter::LoginOutcome> AccountPresenter::login(QWidget* context, QString account,
                                                                   QString password) {
  QPointer<AccountPresenter> self(this);
  QPointer<QWidget> ctx(context);
  RequestArgs args;
  args.params = loginForm(account, password);
  args.cancelToken = cancelToken();
  auto requesting =
      DioUtils::zelraDio().request<AccountEntity>(Method::post, endpoints::account::kAuthLogin.url(), std::move(args));
  NetResult<BaseEntity<AccountEntity>> r = co_await requesting;
  if (!self) co_return LoginOutcome{};
  if (!r.ok()) {
    DioUtils::_onError(r.error(), {}, true);
    co_return LoginOutcome{};
  }
  BaseEntity<AccountEntity> answer = r.value();

  if (!answer.isSuccess()) {
    if (answer.code == kForcedUpdate && answer.update) {
      UpdateInfo forced = *answer.update;
      forced.forced = true;
      UpdateDialog::open(ctx, forced, {});
    } else {
      DioUtils::onError(answer);
    }
    co_return LoginOutcome{};
  }
  if (!answer.object) {
    hooks::toastShow(kLoginFailed);
    co_return LoginOutcome{};
  }

  if (answer.update) {
    SpUtil::set(Prefs::currentVc, answer.update->vc);
    auto asking = UpdateDialog::ask(ctx, *answer.update);
    const bool updating = co_await asking;
    if (!self) co_return LoginOutcome{};
    // The update takes over; the login goes no further.
    if (answer.update->forced || updating) co_return LoginOutcome{std::nullopt, true};
  }

  // Token, the store server of the account, the session's account and its notice; an
  // account whose server address is not usable stops here (the message is shown).
  if (!AccountLogin::applyAccountLogin(*answer.object)) co_return LoginOutcome{};
  auto storing = storeStep(AccountLogin::deviceModel());
  std::optional<LoginResponseEntity> both = co_await storing;
  co_return LoginOutcome{std::move(both), false};
}

QCoro::Task<std::optional<LoginResponseEntity>> AccountPresenter::storeStep(QString model) {
  QPointer<AccountPresenter> self(this);
  auto logging = zeltoLogin(model);
  NetResult<std::optional<LoginResponseEntity>> r = co_await logging;
  if (!self) co_return std::nullopt;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return std::nullopt;
  if (!r.ok() && r.error().code == ExceptionHandle::kParse) {
    hooks::toastShow(r.error().message);
    co_return std::nullopt;
  }
  std::optional<LoginResponseEntity> answer = r.ok() ? r.value() : std::nullopt;
  if (answer && answer->code == 200) co_return answer;
  // No answer (a transport failure counts as none), or a refusal.
  QString message = answer ? answer->result.value_or(QString()) : QString();
  if (message.isEmpty()) message = kLoginFailed;
  hooks::toastShow(message);
  co_return std::nullopt;
}

QCoro::Task<NetResult<std::optional<LoginResponseEntity>>> AccountPresenter::zeltoLogin(std::optional<QString> model) {
  auto logging = AccountLogin::storeLogin(cancelToken(), model);
  NetResult<std::optional<LoginResponseEntity>> r = co_await logging;
  co_return r;
}

QCoro::Task<qint64> AccountPresenter::queryAccountByTel(QString tel) {
  QPointer<AccountPresenter> self(this);
  RequestArgs args;
  args.params = Json::object({{"login", toStd(tel)}});
  args.cancelToken = cancelToken();
  auto requesting = DioUtils::zelraDio().request<AccountEntity>(Method::post, endpoints::account::kAuthGetbylogin.url(),
                                                                std::move(args));
  NetResult<BaseEntity<AccountEntity>> r = co_await requesting;
  if (!self) co_return 0;
  std::optional<BaseEntity<AccountEntity>> answer = successOrShown(r);
  if (answer && !answer->object) DioUtils::onError(*answer);
  if (!answer || !answer->object) co_return 0;
  const AccountEntity& account = *answer->object;
  if (account.server && account.server->url) {
    // An address that is not https is refused (the message is shown).
    if (!AccountLogin::applyAccountServer(account)) co_return 0;
  } else {
    DioUtils::instance().refreshDio();
  }
  co_return account.id.value_or(0);
}

QCoro::Task<bool> AccountPresenter::cancelJoinApply(qint64 storeId, qint64 id) {
  QPointer<AccountPresenter> self(this);
  RequestArgs args;
  args.params = Json::object({{"id", id}, {"storeid", storeId}});
  args.cancelToken = cancelToken();
  auto requesting =
      DioUtils::instance().request<Json>(Method::post, endpoints::kApplicantCancel.url(), std::move(args));
  NetResult<BaseEntity<Json>> r = co_await requesting;
  co_return self && successOrShown(r).has_value();
}

}  // namespace tallora
