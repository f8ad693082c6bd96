#include "lib/api/account/security_api.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/endpoints/account/auth_endpoints.h"
#include "lib/api/account/auth_api.h"
#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"
#include "lib/api/record_queries.h"
#include "lib/credentials.h"

namespace tallora::standin {

namespace {

// One row per account (its id) with the fields the accounts table has no column for; and the
// sign-ins, one row each, owned by the account as a chain row. Neither name can match an
// endpoint's module.
const QString kAccountProfile = QStringLiteral("_accountprofile");
const QString kSignInLog = QStringLiteral("_signinlog");

constexpr qint64 kPolicyForbidden = 1;
constexpr qint64 kPolicyAllowed = 3;
constexpr qint64 kBound = 2;

// What the codes are for ("ct"), as the SMS endpoint issues them.
constexpr int kResetCode = 1;
constexpr int kSecurityPhoneCode = 9;
constexpr int kNewLoginCode = 10;
constexpr int kAccountCode = 11;

bool isMobileNumber(const QString& text) {
  static const QRegularExpression kMobileNumber(QStringLiteral("^1[3-9]\\d{9}$"));
  return kMobileNumber.match(text).hasMatch();
}

bool isDigest(const QString& text) {
  static const QRegularExpression kHexDigest(QStringLiteral("^[0-9a-fA-F]{32}$"));
  return kHexDigest.match(text).hasMatch();
}

Json profileOf(StandinContext& ctx, qint64 accountId) {
  const auto row = ctx.records.get(kAccountProfile, accountId);
  return row ? row->json : Json{{"id", accountId}};
}

void saveProfile(StandinContext& ctx, qint64 accountId, const Json& profile) {
  if (ctx.records.get(kAccountProfile, accountId)) ctx.records.replace(kAccountProfile, accountId, profile);
  else ctx.records.create(kAccountProfile, 0, 0, profile);
}

// The signed-in caller, proved again by the login and password digest the form carries.
// A login that is not the session's own is refused as a wrong password would be.
struct ProvedCaller {
  Account account;
};

Result<ProvedCaller> provedCaller(AccountCall& c) {
  const auto login = needText(c.form(), QStringLiteral("login"), QStringLiteral("账号"));
  if (!login) return Failure{login.failure()};
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("密码"));
  if (!digest) return Failure{digest.failure()};
  const auto own = c.session ? c.ctx.accounts.byId(c.session->accountId) : std::nullopt;
  if (!own || own->login != *login) return failure(code::kLoginFailed, QStringLiteral("账号或密码错误"));
  if (const auto refused = checkAccountPassword(c, *login, *digest)) return Failure{*refused};
  return ProvedCaller{*own};
}

void setPasswordDigest(StandinContext& ctx, qint64 accountId, const QString& digest) {
  const QByteArray salt = newSalt();
  ctx.db.run(QStringLiteral("UPDATE accounts SET salt = ?, hash = ? WHERE id = ?"),
             {salt, hashPasswordDigest(digest, salt), accountId});
}

Result<QString> newDigest(AccountCall& c, const char* field) {
  const auto digest = needText(c.form(), QString::fromLatin1(field), QStringLiteral("新密码"));
  if (!digest) return Failure{digest.failure()};
  // Only a digest is ever taken: a password in the clear is refused, not stored.
  if (!isDigest(*digest)) return badRequest(QStringLiteral("新密码格式错误"));
  return *digest;
}

// The nickname and the ID number.
Json updateProfile(AccountCall& c) {
  const auto caller = provedCaller(c);
  if (!caller) return caller.failure();
  const QString name = c.form().text(QStringLiteral("name")).value_or(QString()).trimmed();
  const QString identity = c.form().text(QStringLiteral("identity")).value_or(QString()).trimmed();
  if (name.size() > 30) return badRequest(QStringLiteral("昵称不能超过30个字"));
  static const QRegularExpression kIdentity(QStringLiteral("^[0-9]{0,17}[0-9Xx]?$"));
  if (identity.size() > 18 || !kIdentity.match(identity).hasMatch()) return badRequest(QStringLiteral("身份证号格式错误"));
  const qint64 id = caller->account.id;
  c.ctx.db.transaction([&] {
    c.ctx.db.run(QStringLiteral("UPDATE accounts SET name = ? WHERE id = ?"), {name, id});
    Json profile = profileOf(c.ctx, id);
    profile["identity"] = toStd(identity);
    saveProfile(c.ctx, id, profile);
  });
  return okEnvelope(QStringLiteral("更新成功"));
}

Json bindPc(AccountCall& c, bool bind) {
  const auto caller = provedCaller(c);
  if (!caller) return caller.failure();
  const auto sn = needText(c.form(), QStringLiteral("sn"), QStringLiteral("设备号"));
  if (!sn) return sn.failure();
  const qint64 id = caller->account.id;
  c.ctx.db.transaction([&] {
    Json profile = profileOf(c.ctx, id);
    profile["bindMode"] = bind ? kBound : 0;
    profile["bindSn"] = bind ? toStd(*sn) : std::string();
    saveProfile(c.ctx, id, profile);
  });
  return okEnvelope(bind ? QStringLiteral("绑定成功") : QStringLiteral("解绑成功"));
}

Json setPolicy(AccountCall& c) {
  const auto caller = provedCaller(c);
  if (!caller) return caller.failure();
  const auto policy = needInt(c.form(), QStringLiteral("policy"), QStringLiteral("登录策略"));
  if (!policy) return policy.failure();
  if (*policy != kPolicyForbidden && *policy != kPolicyAllowed) return badRequest(QStringLiteral("登录策略无效"));
  const qint64 id = caller->account.id;
  c.ctx.db.transaction([&] {
    Json profile = profileOf(c.ctx, id);
    profile["loginPolicy"] = *policy;
    saveProfile(c.ctx, id, profile);
  });
  return okEnvelope(QStringLiteral("设置成功"));
}

// The signed-in user's new password, proved by the old one.
Json changePassword(AccountCall& c) {
  const auto caller = provedCaller(c);
  if (!caller) return caller.failure();
  const auto digest = newDigest(c, "newpassword");
  if (!digest) return digest.failure();
  setPasswordDigest(c.ctx, caller->account.id, *digest);
  return okEnvelope(QStringLiteral("修改成功"));
}

// A forgotten password: the code sent to the login phone proves the owner.
Json resetPassword(AccountCall& c) {
  const auto login = needText(c.form(), QStringLiteral("login"), QStringLiteral("手机号"));
  if (!login) return login.failure();
  const auto code = needText(c.form(), QStringLiteral("code"), QStringLiteral("验证码"));
  if (!code) return code.failure();
  const auto digest = newDigest(c, "password");
  if (!digest) return digest.failure();
  const auto account = c.ctx.accounts.byLogin(*login);
  // An unknown login spends no code and answers as a wrong code does.
  if (!account || !takeVerifyCode(c.ctx, *login, kResetCode, *code))
    return envelope(code::kBadRequest, QStringLiteral("验证码错误"));
  setPasswordDigest(c.ctx, account->id, *digest);
  return okEnvelope(QStringLiteral("新密码设置成功"));
}

// The security phone: one code to the login phone, one to the new security phone.
Json setEmergency(AccountCall& c) {
  const auto login = needText(c.form(), QStringLiteral("login"), QStringLiteral("账号"));
  if (!login) return login.failure();
  const auto own = c.session ? c.ctx.accounts.byId(c.session->accountId) : std::nullopt;
  if (!own || own->login != *login) return failure(code::kForbidden, QStringLiteral("只能设置本账号的密保手机"));
  const auto phone = needText(c.form(), QStringLiteral("phone"), QStringLiteral("密保手机号"));
  if (!phone) return phone.failure();
  if (!isMobileNumber(*phone)) return badRequest(QStringLiteral("第二密保手机号码格式不正确"));
  const auto code1 = needText(c.form(), QStringLiteral("code1"), QStringLiteral("账号验证码"));
  if (!code1) return code1.failure();
  const auto code2 = needText(c.form(), QStringLiteral("code2"), QStringLiteral("密保手机验证码"));
  if (!code2) return code2.failure();
  if (!takeVerifyCode(c.ctx, own->login, kSecurityPhoneCode, *code1))
    return badRequest(QStringLiteral("账号验证码错误"));
  if (!takeVerifyCode(c.ctx, *phone, kSecurityPhoneCode, *code2))
    return badRequest(QStringLiteral("密保手机验证码错误"));
  c.ctx.db.transaction([&] { setSecurityPhone(c.ctx, own->id, *phone); });
  return okEnvelope(QStringLiteral("密保手机设置成功"));
}

// A new login phone: a code to the login or the security phone, and one to the new phone,
// which no account may use yet.
Json changePhone(AccountCall& c) {
  const auto own = c.session ? c.ctx.accounts.byId(c.session->accountId) : std::nullopt;
  if (!own) return notLoggedInEnvelope();
  const auto proof = needText(c.form(), QStringLiteral("login"), QStringLiteral("登录手机号或密保号码"));
  if (!proof) return proof.failure();
  const QString security = jsonText(profileOf(c.ctx, own->id), "emContact");
  if (*proof != own->login && (security.isEmpty() || *proof != security))
    return badRequest(QStringLiteral("您输入的登录手机号或密保号码错误"));
  const auto phone = needText(c.form(), QStringLiteral("phone"), QStringLiteral("新登录手机号"));
  if (!phone) return phone.failure();
  if (!isMobileNumber(*phone)) return badRequest(QStringLiteral("新登录手机号码格式不正确"));
  const auto code1 = needText(c.form(), QStringLiteral("code1"), QStringLiteral("安全验证码"));
  if (!code1) return code1.failure();
  const auto code2 = needText(c.form(), QStringLiteral("code2"), QStringLiteral("新手机验证码"));
  if (!code2) return code2.failure();
  if (c.ctx.accounts.byLogin(*phone)) return badRequest(QStringLiteral("该手机号已注册"));
  if (!takeVerifyCode(c.ctx, *proof, kAccountCode, *code1)) return badRequest(QStringLiteral("安全验证码错误"));
  if (!takeVerifyCode(c.ctx, *phone, kNewLoginCode, *code2)) return badRequest(QStringLiteral("新手机验证码错误"));
  c.ctx.db.run(QStringLiteral("UPDATE accounts SET login = ? WHERE id = ?"), {*phone, own->id});
  return okEnvelope(QStringLiteral("登录号码更换成功"));
}

// The account's sign-ins, newest first, in pages of 20.
Json signInLog(AccountCall& c) {
  const auto caller = provedCaller(c);
  if (!caller) return caller.failure();
  const auto page = intOr(c.form(), QStringLiteral("page"), 1, QStringLiteral("页码"), 1, 100000);
  if (!page) return page.failure();
  return newestFirstPage(c.ctx.records.list(kSignInLog, {RecordScope::Kind::Chain, 0, caller->account.id}), *page);
}

}  // namespace

Json accountSecurityFields(StandinContext& ctx, qint64 accountId) {
  const Json profile = profileOf(ctx, accountId);
  const qint64 policy = jsonInt(profile, "loginPolicy", kPolicyAllowed);
  Json out = Json::object();
  out["identity"] = toStd(jsonText(profile, "identity"));
  const QString security = jsonText(profile, "emContact");
  if (!security.isEmpty()) out["emContact"] = toStd(security);
  out["loginPolicy"] = policy;
  out["bindMode"] = jsonInt(profile, "bindMode", 0);
  return out;
}

void recordSignIn(StandinContext& ctx, qint64 accountId, const QString& model) {
  ctx.records.create(kSignInLog, 0, accountId,
                     Json{{"cdate", ctx.nowMs()}, {"description", toStd(model)}, {"accountId", accountId}});
}

void setSecurityPhone(StandinContext& ctx, qint64 accountId, const QString& mobile) {
  Json profile = profileOf(ctx, accountId);
  profile["emContact"] = toStd(mobile);
  saveProfile(ctx, accountId, profile);
}

std::optional<qint64> accountBySecurityPhone(StandinContext& ctx, const QString& mobile) {
  if (mobile.isEmpty()) return std::nullopt;
  for (const StoredRecord& r : record_queries::listAll(ctx.db, kAccountProfile))
    if (jsonText(r.json, "emContact") == mobile) return r.id;
  return std::nullopt;
}

void registerAccountSecurityApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kAuthUpdate, updateProfile);
  routes.add(endpoints::account::kAuthBindpc, [](AccountCall& c) { return bindPc(c, true); });
  routes.add(endpoints::account::kAuthUnbindpc, [](AccountCall& c) { return bindPc(c, false); });
  routes.add(endpoints::account::kAuthSetpolicy, setPolicy);
  routes.add(endpoints::account::kAuthPassword, changePassword);
  routes.add(endpoints::account::kAuthSetemergency, setEmergency);
  routes.add(endpoints::account::kAuthChangePhone, changePhone);
  routes.add(endpoints::account::kAuthSecuelog, signInLog);
  // The forgotten password is set again before any sign-in.
  routes.addWithoutSession(endpoints::account::kAuthReset, resetPassword);
}

}  // namespace tallora::standin
