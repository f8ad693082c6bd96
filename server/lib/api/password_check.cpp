#include "lib/api/password_check.h"

#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// Two digests compared in time that tells nothing of where they differ.
bool sameDigest(const QString& a, const QString& b) {
  const QByteArray x = a.trimmed().toLower().toLatin1(), y = b.trimmed().toLower().toLatin1();
  if (x.size() != y.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
  return diff == 0;
}

}  // namespace

std::optional<Json> passwordRefusal(StandinContext& ctx, const QString& key, const QString& peer,
                                    const std::function<bool()>& matches, const Json& wrong, const QString& waitText) {
  if (const qint64 wait = ctx.logins.waitMs(key, peer, ctx.nowMs()); wait > 0)
    return envelope(code::kLoginFailed, waitText.arg((wait + 59'999) / 60'000));
  if (!matches()) {
    ctx.logins.failed(key, peer, ctx.nowMs());
    return wrong;
  }
  ctx.logins.succeeded(key);
  return std::nullopt;
}

std::optional<Json> cardPasswordRefusal(Call& c, const Json& member, const QString& sent, const QString& wrongText,
                                        const char* field) {
  const QString stored = jsonText(member, field);
  if (stored.isEmpty()) return std::nullopt;
  return passwordRefusal(
      c.ctx, QStringLiteral("%1:%2").arg(QLatin1String(field)).arg(jsonInt(member, "id")), c.req.peer,
      [&] { return sameDigest(sent, stored); }, envelope(code::kBadRequest, wrongText));
}

std::optional<Json> accountPasswordRefusal(Call& c, const QString& digest) {
  const auto account = c.ctx.accounts.byId(c.session.accountId);
  if (!account) return envelope(code::kBadRequest, QStringLiteral("密码错误"));
  return passwordRefusal(
      c.ctx, account->login, c.req.peer, [&] { return c.ctx.accounts.checkPassword(account->login, digest); },
      envelope(code::kBadRequest, QStringLiteral("密码错误")));
}

}  // namespace tallora::standin
