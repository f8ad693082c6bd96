#include "lib/api/account/sms_api.h"

#include <QLoggingCategory>
#include <algorithm>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/service_endpoints.h"
#include "lib/api/account/security_api.h"
#include "lib/api/call.h"
#include "lib/api/sms_api.h"
#include "lib/verify_codes.h"

Q_LOGGING_CATEGORY(lcStandinSms, "tallora.standin.sms")

namespace tallora::standin {

namespace {

VerifyCodes& codesOf(StandinContext& ctx) { return ctx.codes; }

// "ct": what the code is for.
const QString kRegistration = QStringLiteral("0");
const QString kJoinStore = QStringLiteral("3");
const QString kAccountant = QStringLiteral("4");  // the phone of a new accountant's login
const QString kLogOff = QStringLiteral("8");
const QString kPasswordReset = QStringLiteral("1");  // to the login phone, before any sign-in
const QString kSecurityPhone = QStringLiteral("9");  // to the login phone or a new security phone
const QString kNewLogin = QStringLiteral("10");      // to the phone a login moves to
const QString kOwnPhone = QStringLiteral("11");      // to the login or the security phone

// A code for the mobile number; there is no SMS gateway, so the code is printed where the
// person running the stand-in reads it.
Json verifyCode(AccountCall& c) {
  const auto mobile = needText(c.form(), QStringLiteral("mobile"), QStringLiteral("手机号"));
  if (!mobile) return mobile.failure();
  const auto ct = needText(c.form(), QStringLiteral("ct"), QStringLiteral("验证码类型"));
  if (!ct) return ct.failure();
  const bool accountPhone = *ct == kSecurityPhone || *ct == kNewLogin || *ct == kOwnPhone;
  if (*ct != kRegistration && *ct != kJoinStore && *ct != kLogOff && *ct != kAccountant && *ct != kPasswordReset &&
      !accountPhone)
    return badRequest(QStringLiteral("验证码类型无效"));
  const bool registered = c.ctx.accounts.byLogin(*mobile).has_value();
  if (accountPhone) {
    // The phones of the signed-in account's own security pages.
    const auto own = c.session ? c.ctx.accounts.byId(c.session->accountId) : std::nullopt;
    if (!own) return notLoggedInEnvelope();
    if (*ct == kNewLogin && registered) return envelope(code::kBadRequest, QStringLiteral("该手机号已注册"));
    if (*ct == kOwnPhone && *mobile != own->login && accountBySecurityPhone(c.ctx, *mobile) != own->id)
      return envelope(code::kBadRequest, QStringLiteral("您必须使用登录账号或者密保手机号来接收账号验证码！"));
  } else {
    // A registration and a new accountant make a login; the others need one.
    const bool newLogin = *ct == kRegistration || *ct == kAccountant;
    if (newLogin && registered) return envelope(code::kBadRequest, QStringLiteral("该手机号已注册"));
    if (!newLogin && !registered) return envelope(code::kBadRequest, QStringLiteral("该手机号未注册"));
  }
  const auto issued = codesOf(c.ctx).issue(*mobile, *ct, c.ctx.nowMs());
  if (!issued) return envelope(code::kBadRequest, QStringLiteral("验证码发送过于频繁，请一小时后再试"));
  const QString code = *issued;
  qCInfo(lcStandinSms).noquote() << QStringLiteral("verification code for %1 (ct %2): %3").arg(*mobile, *ct, code);
  return okEnvelope(QStringLiteral("验证码已发送"));
}

// The chain named by the form's `cloudId`, when the caller's account works in one of its
// stores; a session never reads another chain's SMS records.
std::optional<qint64> callersChain(AccountCall& c) {
  const auto cloudId = needInt(c.form(), QStringLiteral("cloudId"), QStringLiteral("店铺"));
  if (!cloudId || !c.session) return std::nullopt;
  for (const Membership& m : c.ctx.accounts.memberships(c.session->accountId)) {
    const auto store = c.ctx.records.get(QStringLiteral("store"), m.storeId);
    if (store && store->cloudId == *cloudId) return *cloudId;
  }
  return std::nullopt;
}

// The chain's signature application; none answers 9004.
Json signStatus(AccountCall& c) {
  const auto chain = callersChain(c);
  if (!chain) return failure(code::kForbidden, QStringLiteral("无权查看该店铺的短信记录"));
  const auto rows = c.ctx.records.list(sms_module::kSignature, {RecordScope::Kind::Chain, 0, *chain});
  if (rows.isEmpty()) return emptyEnvelope();
  return objectAnswer(rows.last().json);
}

// The chain's broadcasts, newest first, in pages of 20 ("page" from 1).
Json broadcastLog(AccountCall& c) {
  const auto chain = callersChain(c);
  if (!chain) return failure(code::kForbidden, QStringLiteral("无权查看该店铺的短信记录"));
  const auto page = intOr(c.form(), QStringLiteral("page"), 1, QStringLiteral("页码"));
  if (!page) return page.failure();
  if (*page < 1) return badRequest(QStringLiteral("页码无效"));
  return newestFirstPage(c.ctx.records.list(sms_module::kBroadcast, {RecordScope::Kind::Chain, 0, *chain}), *page);
}

// A new application of the caller's chain, waiting for review; refused while one waits or
// has been approved. The photos are the addresses the upload gave.
Json applySign(AccountCall& c) {
  if (!c.session || c.session->cloudId <= 0) return failure(code::kForbidden, QStringLiteral("请先登录店铺"));
  const qint64 chain = c.session->cloudId;
  const auto signature = needText(c.form(), QStringLiteral("signature"), QStringLiteral("签名"));
  if (!signature) return signature.failure();
  if (signature->size() < 3 || signature->size() > 100) return badRequest(QStringLiteral("签名长度为3~100个字符"));
  Json record{{"signature", toStd(*signature)}, {"status", 0}, {"cdate", c.ctx.nowMs()}};
  for (const char* key : {"businessLicense", "legalPersonIdCardFront", "legalPersonIdCardBack"}) {
    const auto address = needText(c.form(), QString::fromLatin1(key), QStringLiteral("证件照片"));
    if (!address) return address.failure();
    record[key] = toStd(*address);
  }
  const auto rows = c.ctx.records.list(sms_module::kSignature, {RecordScope::Kind::Chain, 0, chain});
  if (!rows.isEmpty()) {
    const qint64 status = jsonInt(rows.last().json, "status");
    if (status == 0) return badRequest(QStringLiteral("短信签名正在审核中，请勿重复提交"));
    if (status == 1) return badRequest(QStringLiteral("短信签名已审核通过"));
  }
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(sms_module::kSignature, c.session->storeId, chain, std::move(record)); });
  return objectAnswer(stored, QStringLiteral("提交成功"));
}

}  // namespace

Json pageOfTwenty(const QList<StoredRecord>& rows, qint64 page) {
  constexpr qint64 kPageSize = 20;
  const qint64 total = rows.size();
  const qint64 pages = (total + kPageSize - 1) / kPageSize;
  if (total == 0 || page > pages) return emptyEnvelope();
  Json items = Json::array();
  for (qint64 i = (page - 1) * kPageSize; i < total && i < page * kPageSize; ++i) items.push_back(rows[i].json);
  Json j = itemsAnswer(std::move(items));
  j["page"] = Json{{"page", page},          {"pageSize", kPageSize}, {"hasNext", page < pages},
                   {"hasPrev", page > 1},   {"total", total},        {"pages", pages}};
  return j;
}

Json newestFirstPage(QList<StoredRecord> rows, qint64 page) {
  std::reverse(rows.begin(), rows.end());
  return pageOfTwenty(rows, page);
}

bool takeVerifyCode(StandinContext& ctx, const QString& mobile, int purpose, const QString& code) {
  return codesOf(ctx).take(mobile, QString::number(purpose), code, ctx.nowMs());
}

void registerAccountSmsApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kAuthApplySmsSign, applySign);
  routes.add(endpoints::account::kAuthGetSmsSignStatus, signStatus);
  routes.add(endpoints::account::kInnerQuerysmsbroadcastlog, broadcastLog);
  // Asked before any login: registration, log-off and joining all start from the login page.
  routes.addWithoutSession(endpoints::account::kSmsVerifycode, verifyCode);
}

}  // namespace tallora::standin
