#include "lib/account_api.h"

#include <QDateTime>

#include "lib/context.h"
#include "lib/envelope.h"

namespace tallora::standin {

namespace {

Json serverRecord(qint64 serverId, const QString& url) {
  Json s = Json::object();
  s["id"] = serverId;
  s["vs"] = true;
  s["url"] = toStd(url);
  return s;
}

}  // namespace

Json AccountApi::handle(const ApiRequest& req) {
  if (req.endpoint == QLatin1String("api/auth/login.do")) return login(req);

  // Everything else belongs to a signed-in account.
  if (!_ctx.sessions.find(req.form.text(QStringLiteral("token")).value_or(QString())))
    return notLoggedInEnvelope();
  if (req.endpoint == QLatin1String("api/auth/getbylogin.do")) return getByLogin(req);
  // No WeChat official account and no SMS signature are set up for the demo chain.
  if (req.endpoint == QLatin1String("api/wx/queryoption.do") ||
      req.endpoint == QLatin1String("api/auth/getSmsSignStatus.do"))
    return emptyEnvelope();
  if (req.endpoint == QLatin1String("api/wx/kfcountv2.do")) {
    Json j = okEnvelope();
    j["object"] = Json{{"unreadCount", 0}};
    return j;
  }
  return envelope(code::kUnknownOperation, QStringLiteral("暂不支持该操作"));
}

Json AccountApi::login(const ApiRequest& req) {
  const QString login = req.form.text(QStringLiteral("login")).value_or(QString()).trimmed();
  const QString digest = req.form.text(QStringLiteral("password")).value_or(QString());
  if (login.isEmpty() || digest.isEmpty())
    return envelope(code::kMissingField, QStringLiteral("请输入账号和密码"));
  if (!_ctx.accounts.checkPassword(login, digest))
    return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));
  const auto account = _ctx.accounts.byLogin(login);
  if (!account) return envelope(code::kLoginFailed, QStringLiteral("账号或密码错误"));

  Session& session = _ctx.sessions.create(account->id);
  Json a = Json::object();
  a["id"] = account->id;
  a["vs"] = true;
  a["login"] = toStd(account->login);
  a["name"] = toStd(account->name);
  a["loginPolicy"] = 3;
  a["bindMode"] = 0;
  a["token"] = toStd(session.token);
  a["server"] = serverRecord(account->serverId, _ctx.storeBaseUrl);
  a["cdate"] = QDateTime::currentMSecsSinceEpoch();
  a["description"] = toStd(req.form.text(QStringLiteral("model")).value_or(QString()));
  Json j = envelope(code::kOk, QStringLiteral("登录成功"));
  j["object"] = std::move(a);
  return j;
}

Json AccountApi::getByLogin(const ApiRequest& req) {
  const QString login = req.form.text(QStringLiteral("login")).value_or(QString()).trimmed();
  if (login.isEmpty()) return envelope(code::kMissingField, QStringLiteral("请输入手机号"));
  const auto account = _ctx.accounts.byLogin(login);
  if (!account) return envelope(code::kEmpty, QStringLiteral("查询失败:该账号不存在"));
  // Only what joining a store needs: the id and the store server, nothing personal.
  Json a = Json::object();
  a["id"] = account->id;
  a["server"] = serverRecord(account->serverId, _ctx.storeBaseUrl);
  Json j = okEnvelope();
  j["object"] = std::move(a);
  return j;
}

}  // namespace tallora::standin
