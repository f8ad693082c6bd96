/*
 * Builds the request bodies of the account forms and reduces each answer to what the page needs.
 * Code requests, registration and log-off go through post() to the account server and yield only
 * success or failure. Joining a store sends its request directly, without choosing that server,
 * because its caller needs the error code as well.
 */
#include "ui/pages/account/account_form_presenter.h"

#include <QPointer>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/application_entity.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/utils/device_utils.h"
#include "core/utils/string_ex.h"

namespace tallora {

AccountFormPresenter::AccountFormPresenter(CodeUse use, QObject* parent) : BasePagePresenter(parent), use_(use) {}

// Each field has a default for device data that lacks it. "vc" is sent as text, while "general"
// stays a number.
Json AccountFormPresenter::deviceForm() {
  const Json device = Device::getAccountDeviceInfo();
  Json form = Json::object();
  form["vc"] = std::to_string(device.value("vc", static_cast<qint64>(0)));
  form["sn"] = device.value("sn", std::string("sn0001"));
  form["model"] = device.value("model", std::string("Windows"));
  form["general"] = device.value("general", 2);
  return form;
}

QCoro::Task<bool> AccountFormPresenter::post(QString endpoint, Json form, bool accountServer, CancelToken* token) {
  PageRequestOptions o;
  // Left unset for other requests, which then use the default of the page request.
  if (accountServer) o.dio = &DioUtils::zelraDio();
  o.cancelToken = token;
  auto posting = pageRequest<Json>(std::move(endpoint), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await posting;
  co_return r.ok();
}

QCoro::Task<bool> AccountFormPresenter::getVerifyCode(QString mobile) {
  Json form = Json::object();
  form["mobile"] = toStd(mobile);
  // The purpose travels as the enum's number in text form, so joinStore is sent as "3".
  // Renumbering CodeUse would change the request.
  form["ct"] = std::to_string(static_cast<int>(use_));
  auto sending = post(endpoints::account::kSmsVerifycode.url(), std::move(form), true);
  const bool sent = co_await sending;  // false for a page closed meanwhile
  if (!sent) co_return false;
  hooks::toastShow(QStringLiteral("验证码已发送"));
  co_return true;
}

// ---- registration ----

Json RegisterPresenter::registerForm(const QString& phone, const QString& password, const QString& code) {
  Json form = Json::object();
  form["login"] = toStd(phone);
  // The digest has the same length for every password, so length rules must be checked on the
  // typed text beforehand.
  form["password"] = toStd(StringEx::md5String(password));
  form["code"] = toStd(code);
  form["updateType"] = toStd(Device::getUpdateType());
  // Merged last, so a device field would replace an equal key set above; the present names do not
  // overlap.
  form.update(deviceForm());
  return form;
}

QCoro::Task<bool> RegisterPresenter::registerAccount(QString phone, QString password, QString code) {
  auto posting = post(endpoints::account::kAuthRegister.url(), registerForm(phone, password, code), true);
  const bool done = co_await posting;
  co_return done;
}

// ---- account log-off ----

Json LogoutAccountPresenter::logoffForm(const QString& account, const QString& password, const QString& code) {
  // Same fields as a registration except "updateType", which is not sent here.
  Json form = Json::object();
  form["login"] = toStd(account);
  form["password"] = toStd(StringEx::md5String(password));
  form["code"] = toStd(code);
  form.update(deviceForm());
  return form;
}

QCoro::Task<bool> LogoutAccountPresenter::logout(QString account, QString password, QString code) {
  auto posting = post(endpoints::account::kAuthLogoff.url(), logoffForm(account, password, code), true);
  const bool done = co_await posting;
  co_return done;
}

// ---- joining a store ----

QCoro::Task<qint64> JoinStorePresenter::applyJoin(ApplicationJoinBindData bind, QString account, QString code) {
  Json form = Json::object();
  form["mobile"] = toStd(account);
  form["code"] = toStd(code);
  // A missing store id, like a missing account below, is sent as 0 and does not stop the request.
  form["storeid"] = bind.storeId.value_or(0);
  form["accountid"] = GlobalInfo::account ? GlobalInfo::account->id.value_or(0) : 0;
  // Its own token: leaving the page does not take the binding back.
  auto* token = new CancelToken(this);
  PageRequestOptions o;
  o.cancelToken = token;
  auto posting = pageRequest<Json>(endpoints::kEmployeeBind.url(), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await posting;
  // Success is 0, so callers compare with 0 and read any other value as the reason, the reverse of
  // the bool results above.
  co_return r.ok() ? 0 : r.error().code;
}

}  // namespace tallora
