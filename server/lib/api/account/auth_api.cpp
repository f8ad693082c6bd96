#include "lib/api/account/auth_api.h"

#include "core/endpoints/account/auth_endpoints.h"
#include "lib/api/account/security_api.h"
#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"
#include "lib/api/password_check.h"
#include "lib/seed.h"

namespace tallora::standin {

namespace {

Json serverRecord(qint64 serverId, const QString& url) {
  Json s = Json::object();
  s["id"] = serverId;
  s["vs"] = true;
  s["url"] = toStd(url);
  return s;
}

// The password arrives as the client sends it, the hex MD5 digest; each login opens a session.
Json login(AccountCall& c) {
  const QString login = c.form().text(QStringLiteral("login")).value_or(QString()).trimmed();
  const QString digest = c.form().text(QStringLiteral("password")).value_or(QString());
  if (login.isEmpty() || digest.isEmpty()) return missingField(QStringLiteral("请输入账号和密码"));
  if (const auto refused = checkAccountPassword(c, login, digest)) return *refused;
  const auto account = c.ctx.accounts.byLogin(login);
  if (!account) return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));

  const Session session = c.ctx.sessions.create(account->id);
  Json a = Json::object();
  a["id"] = account->id;
  a["vs"] = true;
  a["login"] = toStd(account->login);
  a["name"] = toStd(account->name);
  a.update(accountSecurityFields(c.ctx, account->id));
  a["token"] = toStd(session.token);
  a["server"] = serverRecord(account->serverId, c.ctx.storeBaseUrl);
  a["cdate"] = c.ctx.nowMs();
  a["description"] = toStd(c.form().text(QStringLiteral("model")).value_or(QString()));
  recordSignIn(c.ctx, account->id, c.form().text(QStringLiteral("model")).value_or(QString()));
  return objectAnswer(std::move(a), QStringLiteral("登录成功"));
}

Json getByLogin(AccountCall& c) {
  const QString login = c.form().text(QStringLiteral("login")).value_or(QString()).trimmed();
  if (login.isEmpty()) return missingField(QStringLiteral("请输入手机号"));
  const auto account = c.ctx.accounts.byLogin(login);
  if (!account) return envelope(code::kEmpty, QStringLiteral("查询失败:该账号不存在"));
  // Only what joining a store needs: the id and the store server, nothing personal.
  Json a = Json::object();
  a["id"] = account->id;
  a["server"] = serverRecord(account->serverId, c.ctx.storeBaseUrl);
  return objectAnswer(std::move(a));
}

// A new account for a mobile number confirmed by its code; its password arrives as the hex
// MD5 digest, as at login.
Json registerAccount(AccountCall& c) {
  const auto login = needText(c.form(), QStringLiteral("login"), QStringLiteral("手机号"));
  if (!login) return login.failure();
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("密码"));
  if (!digest) return digest.failure();
  const auto code = needText(c.form(), QStringLiteral("code"), QStringLiteral("验证码"));
  if (!code) return code.failure();
  if (c.ctx.accounts.byLogin(*login)) return envelope(code::kBadRequest, QStringLiteral("该手机号已注册"));
  if (!takeVerifyCode(c.ctx, *login, 0, *code)) return envelope(code::kBadRequest, QStringLiteral("验证码错误"));
  c.ctx.accounts.create(*login, *login, *digest, demo::kServerId);
  return okEnvelope(QStringLiteral("注册成功"));
}

// Deletes an account: its password and a code sent to it prove it is the owner's.
Json logoffAccount(AccountCall& c) {
  const auto login = needText(c.form(), QStringLiteral("login"), QStringLiteral("手机号"));
  if (!login) return login.failure();
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("密码"));
  if (!digest) return digest.failure();
  const auto code = needText(c.form(), QStringLiteral("code"), QStringLiteral("验证码"));
  if (!code) return code.failure();
  if (const auto refused = checkAccountPassword(c, *login, *digest)) return *refused;
  const auto account = c.ctx.accounts.byLogin(*login);
  if (!account) return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));
  if (!takeVerifyCode(c.ctx, *login, 8, *code)) return envelope(code::kBadRequest, QStringLiteral("验证码错误"));
  // The account and its memberships go; the stores' records (its services, its sales) stay.
  // (AccountStore in lib/stores.h is the place for this once that header is next changed:
  // every server file includes it.)
  c.ctx.db.transaction([&] {
    c.ctx.db.run(QStringLiteral("DELETE FROM memberships WHERE account_id = ?"), {account->id});
    c.ctx.db.run(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {account->id});
  });
  return okEnvelope(QStringLiteral("注销成功"));
}

}  // namespace

std::optional<Json> checkAccountPassword(AccountCall& c, const QString& login, const QString& digest) {
  return passwordRefusal(
      c.ctx, login, c.req.peer, [&] { return c.ctx.accounts.checkPassword(login, digest); },
      envelope(code::kLoginFailed, QStringLiteral("账号或密码错误")),
      QStringLiteral("登录失败次数过多，请%1分钟后再试"));
}

void registerAccountAuthApi(AccountRoutes& routes) {
  routes.addWithoutSession(endpoints::account::kAuthLogin, login);
  routes.add(endpoints::account::kAuthGetbylogin, getByLogin);
  routes.addWithoutSession(endpoints::account::kAuthRegister, registerAccount);
  routes.addWithoutSession(endpoints::account::kAuthLogoff, logoffAccount);
}

}  // namespace tallora::standin
