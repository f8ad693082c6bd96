#include "lib/api/account/auth_api.h"

#include "lib/api/call.h"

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
  if (!c.ctx.accounts.checkPassword(login, digest))
    return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));
  const auto account = c.ctx.accounts.byLogin(login);
  if (!account) return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));

  Session& session = c.ctx.sessions.create(account->id);
  Json a = Json::object();
  a["id"] = account->id;
  a["vs"] = true;
  a["login"] = toStd(account->login);
  a["name"] = toStd(account->name);
  a["loginPolicy"] = 3;
  a["bindMode"] = 0;
  a["token"] = toStd(session.token);
  a["server"] = serverRecord(account->serverId, c.ctx.storeBaseUrl);
  a["cdate"] = c.ctx.nowMs();
  a["description"] = toStd(c.form().text(QStringLiteral("model")).value_or(QString()));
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

}  // namespace

void registerAccountAuthApi(AccountRoutes& routes) {
  routes.addWithoutSession(QStringLiteral("auth/login"), login);
  routes.add(QStringLiteral("auth/getbylogin"), getByLogin);
}

}  // namespace tallora::standin
