#include "lib/store_api.h"

#include "lib/api/areas.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/rights.h"
#include "lib/api/sheet_layouts.h"

namespace tallora::standin {

namespace {

// Card and WeChat password digests leave the stand-in only with the member's own records:
// the desk compares the typed password's digest with the record's, and a password-free bill
// sends the record's, so the member reads carry them as the client's protocol has it. A log,
// bill, order, report or export that names a member carries none.
void dropCardDigests(Json& j) {
  if (!j.is_structured()) return;
  if (j.is_object()) {
    j.erase("passwd");
    j.erase("wxpasswd");
  }
  for (Json& v : j) dropCardDigests(v);
}

}  // namespace

StoreApi::StoreApi(StandinContext& ctx) : _ctx(ctx) { registerStoreAreas(_routes); }

bool StoreApi::readsOnly(const QString& endpoint) const {
  const auto key = splitEndpoint(endpoint);
  if (!key) return false;
  if (const StoreEndpoint* e = _routes.find(key->key())) return e->readsOnly;
  return key->op == QLatin1String("querylist") || key->op == QLatin1String("querylistall") ||
         key->op == QLatin1String("query") || key->op == QLatin1String("get");
}

Json StoreApi::handle(const ApiRequest& req) {
  const std::optional<Session> session = _ctx.sessions.find(req.form.text(QStringLiteral("token")).value_or(QString()));
  if (!session) return notLoggedInEnvelope();
  const auto key = splitEndpoint(req.endpoint);
  if (!key) return unknownOperation();
  const StoreEndpoint* endpoint = _routes.find(key->key());

  Call c{_ctx, _routes, req, *session, {}, session->storeId, session->cloudId, {},
         key->module, key->op, _routes.moduleInfo(key->module)};
  if (endpoint && endpoint->beforeStore) return endpoint->run(c);
  if (endpoint && endpoint->withoutStore && _ctx.accounts.memberships(session->accountId).isEmpty())
    return endpoint->withoutStore(c);

  // The store the call acts on: the form's store id, else the session's store.
  const auto storeId = intOr(req.form, QStringLiteral("storeid"), session->storeId, QStringLiteral("店面编号"));
  if (!storeId) return storeId.failure();
  const auto member = _ctx.accounts.membership(session->accountId, *storeId);
  const auto store = _ctx.records.get(QStringLiteral("store"), *storeId);
  if (!member || !store) return envelope(code::kForbidden, QStringLiteral("无权访问该店面"));
  _ctx.sessions.settle(session->token, *storeId, store->cloudId);
  c.session.storeId = *storeId;
  c.session.cloudId = store->cloudId;
  c.member = *member;
  c.storeId = *storeId;
  c.cloudId = store->cloudId;
  c.store = store->json;

  if (const auto refused = refusal(c, endpoint)) return *refused;
  Json answer = endpoint ? endpoint->run(c) : genericOperation(c);
  if (key->module != QLatin1String("customer")) dropCardDigests(answer);
  // A page's export: its rows as the page shows them, in a sheet beside the rows.
  if (req.form.text(QStringLiteral("xls")) == QStringLiteral("true"))
    if (auto sheet = pageSheet(c, answer)) answer["sheet"] = std::move(*sheet);
  return answer;
}

}  // namespace tallora::standin
