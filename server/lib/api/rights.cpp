#include "lib/api/rights.h"

#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

bool isRecordWrite(const QString& op) {
  return op == QLatin1String("create") || op == QLatin1String("update") || op == QLatin1String("delete");
}

Json forbidden(const QString& what) { return envelope(code::kForbidden, QStringLiteral("无权") + what); }

// A right is off only when its key is there with the integer 0 (as the client reads it).
bool switchedOff(const Json& map, const QString& entry) {
  const auto it = map.find(entry.toStdString());
  return it != map.end() && (it->is_number_integer() || it->is_number_unsigned()) && it->get<qint64>() == 0;
}

Json rightsMap(StandinContext& ctx, qint64 storeId, const QString& level, const QString& subject) {
  const auto map = ctx.rights.get(storeId, level, subject);
  return map && map->is_object() ? *map : Json::object();
}

CatalogueAccess accessOf(StandinContext& ctx, const Membership& m) {
  CatalogueAccess a;
  a.role = memberRole(ctx, m);
  a.hasAuth = [&ctx, m](AllAuth auth) { return memberHolds(ctx, m, auth); };
  return a;
}

// The role an employee write gives, when it names one.
std::optional<QString> sentRole(const Call& c, const std::optional<Json>& sent) {
  if (sent) {
    if (!sent->contains("role") || (*sent)["role"].is_null()) return std::nullopt;
    return jsonText(*sent, "role");
  }
  const auto flat = c.form().text(QStringLiteral("role"));
  return flat ? std::optional<QString>(flat->trimmed()) : std::nullopt;
}

}  // namespace

RoleEnum memberRole(StandinContext& ctx, const Membership& m) {
  const auto employee = employeeOf(ctx, m);
  const QString role = employee ? jsonText(*employee, "role") : QString();
  return roleFromName(role.isEmpty() ? m.role : role);
}

bool memberHolds(StandinContext& ctx, const Membership& m, AllAuth auth) {
  const RoleEnum role = memberRole(ctx, m);
  return roleHolds(role, auth, [&](const QString& entry) {
    if (!authFamilyNames(role).contains(entry)) return false;
    Json map = rightsMap(ctx, m.storeId, QStringLiteral("employee"), QString::number(m.employeeId));
    if (map.empty()) map = rightsMap(ctx, m.storeId, QStringLiteral("role"), enumNameQ(role));
    return !switchedOff(map, entry);
  });
}

bool pageAllowed(StandinContext& ctx, const Membership& m, Functions page) {
  return functionAllowed(page, accessOf(ctx, m));
}

std::optional<Json> lacking(Call& c, AllAuth right) {
  if (memberHolds(c.ctx, c.member, right)) return std::nullopt;
  return forbidden(QStringLiteral("进行“%1”").arg(enumTitle(right)));
}

std::optional<Json> refusal(Call& c, const StoreEndpoint* endpoint) {
  const bool write = isRecordWrite(c.op);
  std::optional<Functions> page = endpoint ? endpoint->page : std::nullopt;
  if (!page && write) page = c.info.writePage;
  // Default deny: a module that no client page edits takes no generic write.
  if (!endpoint && write && !page) return forbidden(QStringLiteral("修改该记录"));
  const std::optional<AllAuth> right = endpoint ? endpoint->right : std::nullopt;
  const bool employeeWrite = c.module == QLatin1String("employee") && write && c.op != QLatin1String("delete");
  if (!page && !right && !employeeWrite) return std::nullopt;

  std::optional<Json> sent;
  if (write && c.op != QLatin1String("delete")) {
    // A malformed record is left for the handler to answer.
    if (auto s = sentRecord(c)) sent = *s;
  }
  // A store record is changed with the rights the caller has in that store.
  Membership acting = c.member;
  if (write && c.module == QLatin1String("store")) {
    const qint64 id = sentRecordId(c, sent);
    if (id > 0 && id != c.storeId) {
      const auto there = c.ctx.accounts.membership(c.session.accountId, id);
      if (!there) return forbidden(QStringLiteral("修改该店面"));
      acting = *there;
    }
  }
  const CatalogueAccess access = accessOf(c.ctx, acting);
  if (page && !functionAllowed(*page, access)) return forbidden(QStringLiteral("使用“%1”").arg(functionTitle(*page)));
  if (right && !access.holds(*right)) return forbidden(QStringLiteral("进行“%1”").arg(enumTitle(*right)));

  // Roles are the boss's to give.
  if (employeeWrite && access.role != RoleEnum::BOSS) {
    const auto role = sentRole(c, sent);
    if (!role || role->isEmpty()) return std::nullopt;
    QString before = enumNameQ(RoleEnum::EMPLOYEE);
    if (c.op == QLatin1String("update")) {
      const auto row = ownRecord(c, sentRecordId(c, sent));
      if (!row) return std::nullopt;  // the handler answers that there is no such record
      before = jsonText(row->json, "role");
    }
    if (*role != before) return forbidden(QStringLiteral("更改员工的角色，只有老板可以"));
  }
  return std::nullopt;
}

}  // namespace tallora::standin
