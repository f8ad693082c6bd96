/*
 * Answers a request from the route table filled at construction; without a session, an unknown
 * endpoint gets the same not-logged-in answer as one that needs signing in.
 */
#include "lib/account_api.h"

#include "lib/api/areas.h"
#include "lib/api/call.h"

namespace tallora::standin {

AccountApi::AccountApi(StandinContext& ctx) : _ctx(ctx) { registerAccountAreas(_routes); }

Json AccountApi::handle(const ApiRequest& req) {
  const bool bare = !req.endpoint.startsWith(QLatin1String("api/"));
  const auto key = splitEndpoint(bare ? QStringLiteral("api/") + req.endpoint : req.endpoint);
  const AccountEndpoint* endpoint = key ? _routes.find(key->key()) : nullptr;
  // Both spellings are looked up under one api/ key, so a route asked for in the form it does not
  // use counts as unknown.
  if (endpoint && endpoint->withoutApiPrefix != bare) endpoint = nullptr;
  const std::optional<Session> session = _ctx.sessions.find(req.form.text(QStringLiteral("token")).value_or(QString()));
  AccountCall c{_ctx, req, session};
  if (endpoint && !endpoint->needsSession) return endpoint->run(c);

  // Everything else belongs to a signed-in account.
  if (!session) return notLoggedInEnvelope();
  if (!endpoint) return unknownOperation();
  return endpoint->run(c);
}

}  // namespace tallora::standin
