#include "lib/api/account/sms_api.h"

#include <QLoggingCategory>

#include "lib/api/call.h"
#include "lib/verify_codes.h"

Q_LOGGING_CATEGORY(lcStandinSms, "tallora.standin.sms")

namespace tallora::standin {

namespace {

// The codes of each running stand-in (its context).
VerifyCodes& codesOf(StandinContext& ctx) {
  static QHash<const StandinContext*, VerifyCodes> all;
  return all[&ctx];
}

// "ct": what the code is for.
const QString kRegistration = QStringLiteral("0");
const QString kJoinStore = QStringLiteral("3");
const QString kLogOff = QStringLiteral("8");

// A code for the mobile number; there is no SMS gateway, so the code is printed where the
// person running the stand-in reads it.
Json verifyCode(AccountCall& c) {
  const auto mobile = needText(c.form(), QStringLiteral("mobile"), QStringLiteral("手机号"));
  if (!mobile) return mobile.failure();
  const auto ct = needText(c.form(), QStringLiteral("ct"), QStringLiteral("验证码类型"));
  if (!ct) return ct.failure();
  if (*ct != kRegistration && *ct != kJoinStore && *ct != kLogOff) return badRequest(QStringLiteral("验证码类型无效"));
  const bool registered = c.ctx.accounts.byLogin(*mobile).has_value();
  if (*ct == kRegistration && registered) return envelope(code::kBadRequest, QStringLiteral("该手机号已注册"));
  if (*ct != kRegistration && !registered) return envelope(code::kBadRequest, QStringLiteral("该手机号未注册"));
  const QString code = codesOf(c.ctx).issue(*mobile, *ct, c.ctx.nowMs());
  qCInfo(lcStandinSms).noquote() << QStringLiteral("verification code for %1 (ct %2): %3").arg(*mobile, *ct, code);
  return okEnvelope(QStringLiteral("验证码已发送"));
}

}  // namespace

bool takeVerifyCode(StandinContext& ctx, const QString& mobile, int purpose, const QString& code) {
  return codesOf(ctx).take(mobile, QString::number(purpose), code, ctx.nowMs());
}

void registerAccountSmsApi(AccountRoutes& routes) {
  // No SMS signature is set up for the demo chain.
  routes.add(QStringLiteral("auth/getSmsSignStatus"), [](AccountCall&) { return emptyEnvelope(); });
  // Asked before any login: registration, log-off and joining all start from the login page.
  routes.addWithoutSession(QStringLiteral("sms/verifycode"), verifyCode);
}

}  // namespace tallora::standin
