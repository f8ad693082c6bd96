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

// The hub's option pages: the pages of the setting groups.
bool hubOptionPage(Functions page) {
  const QString route = functionRoute(page);
  for (const FunctionsSetting group : enumValues<FunctionsSetting>())
    if (functionsSettingPage(group) == route) return true;
  return false;
}

bool opensPage(Functions page, const CatalogueAccess& access) {
  return hubOptionPage(page) ? access.holdsAll(functionRights(page)) : functionAllowed(page, access);
}

Json pageForbidden(Functions page) { return forbidden(QStringLiteral("使用“%1”").arg(functionTitle(page))); }

CatalogueAccess accessOf(StandinContext& ctx, const Membership& m) {
  CatalogueAccess a;
  a.role = memberRole(ctx, m);
  a.hasAuth = [&ctx, m](AllAuth auth) { return memberHolds(ctx, m, auth); };
  return a;
}

// The value an employee write gives one field, when it names it.
std::optional<QString> sentField(const Call& c, const std::optional<Json>& sent, const char* key) {
  if (sent) {
    if (!sent->contains(key) || (*sent)[key].is_null()) return std::nullopt;
    return jsonText(*sent, key);
  }
  const auto flat = c.form().text(QString::fromLatin1(key));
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
  return opensPage(page, accessOf(ctx, m));
}

std::optional<Json> pageRefusal(StandinContext& ctx, const Membership& m, Functions page) {
  if (pageAllowed(ctx, m, page)) return std::nullopt;
  return pageForbidden(page);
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
  if (page && !opensPage(*page, access)) return pageForbidden(*page);
  if (right && !access.holds(*right)) return forbidden(QStringLiteral("进行“%1”").arg(enumTitle(*right)));

  // Roles, and the stores an employee may manage or look at, are the boss's to give.
  if (employeeWrite && access.role != RoleEnum::BOSS) {
    struct BossField {
      const char* key;
      QString initial;  // what a new employee has
      QString refusal;
    };
    const BossField fields[] = {
        {"role", enumNameQ(RoleEnum::EMPLOYEE), QStringLiteral("更改员工的角色，只有老板可以")},
        {"bindStores", QStringLiteral("[]"), QStringLiteral("更改员工可管理的店面，只有老板可以")},
    };
    // A list sent back as it is stored, blanks aside, changes nothing.
    const auto same = [](const QString& a, const QString& b) {
      const auto x = parseJsonText(a.isEmpty() ? QStringLiteral("[]") : a);
      const auto y = parseJsonText(b.isEmpty() ? QStringLiteral("[]") : b);
      return x && y ? *x == *y : a == b;
    };
    std::optional<StoredRecord> row;
    if (c.op == QLatin1String("update")) {
      auto found = ownRecord(c, sentRecordId(c, sent));
      if (!found) return std::nullopt;  // the handler answers that there is no such record
      row = *found;
    }
    for (const BossField& f : fields) {
      const auto value = sentField(c, sent, f.key);
      if (!value || value->isEmpty()) continue;
      const QString before = row ? jsonText(row->json, f.key) : f.initial;
      if (!same(*value, before)) return forbidden(f.refusal);
    }
  }
  return std::nullopt;
}

}  // namespace tallora::standin
