#include "lib/api/session_api.h"

#include "core/endpoints/store_endpoints.h"
#include "core/enums/role.h"
#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// The login record itself, not an envelope: the stores of the account, the chosen store
// (the form's store id when the account belongs to it, else its first), the employee and
// the role there, and the server's time.
Json storeLogin(Call& c) {
  const QList<Membership> all = c.ctx.accounts.memberships(c.session.accountId);
  std::optional<Membership> chosen;
  if (const auto wanted = c.form().integer(QStringLiteral("storeid"))) {
    for (const auto& m : all)
      if (m.storeId == *wanted) chosen = m;
  }
  if (!chosen && !all.isEmpty()) chosen = all.first();

  Json j = Json::object();
  j["result"] = "登录成功";
  j["code"] = code::kOk;
  Json stores = Json::array();
  for (const auto& m : all)
    if (const auto s = c.ctx.records.get(QStringLiteral("store"), m.storeId)) stores.push_back(s->json);
  j["stores"] = std::move(stores);
  if (!chosen) return j;  // an account without a store: the client offers to open one

  const auto employee = employeeOf(c.ctx, *chosen);
  QString role = chosen->role;
  if (employee && !jsonText(*employee, "role").isEmpty()) role = jsonText(*employee, "role");
  // A role the client does not know would open no page at all: the login says why instead.
  if (roleFromName(role) == RoleEnum::unkonw)
    return envelope(code::kForbidden,
                    QStringLiteral("登录失败：该账号在本店的角色“%1”无效，请联系老板重新设置角色").arg(role.left(32)));
  j["role"] = toStd(role);
  j["serverDate"] = c.ctx.nowMs();
  const auto finance = c.ctx.records.list(internal_module::kFinance,
                                          {RecordScope::Kind::Store, chosen->storeId, 0});
  j["finance"] = finance.isEmpty() ? Json() : finance.first().json;
  j["miniProgram"] = finance.isEmpty() ? 0 : jsonInt(finance.first().json, "miniProgram");
  const auto store = c.ctx.records.get(QStringLiteral("store"), chosen->storeId);
  j["store"] = store ? store->json : Json();
  j["employee"] = employee ? *employee : Json();
  c.ctx.sessions.settle(c.session.token, chosen->storeId, store ? store->cloudId : 0);
  return j;
}

// The change bits (and notices) other sessions caused since this session's last heartbeat.
Json heartbeat(Call& c) {
  Json j = okEnvelope();
  const PendingChanges pending = c.ctx.sessions.takePending(c.session.token);
  j["cn"] = pending.bits;
  if (!pending.notices.isEmpty()) j["notifyInfo"] = noticesJson(pending.notices);
  return j;
}

}  // namespace

void registerSessionApi(StoreRoutes& routes) {
  routes.addBeforeStore(endpoints::kAuthLogin, storeLogin);
  routes.add(endpoints::kStoreHeartbeat, heartbeat, kAnyMember);
}

}  // namespace tallora::standin
