#include "lib/api/authority_api.h"

#include "core/endpoints/staff_endpoints.h"
#include "core/enums/auth.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"

#include <QRegularExpression>

#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"

namespace tallora::standin {

namespace {

constexpr int kAccountantCode = 4;  // the "ct" of the code that confirms a new accountant's phone

const EnumFields& employeeEnums() {
  static const EnumFields enums{{QStringLiteral("role"), enumNames<RoleEnum>()},
                                {QStringLiteral("gender"), enumNames<Gender>()}};
  return enums;
}

// The rights map of one employee (`id`) or of one role (`role`), as the JSON text of the
// map; "{}" means no setting at this level.
Json getAuthority(Call& c, bool byRole) {
  QString subject;
  if (byRole) {
    subject = c.form().text(QStringLiteral("role")).value_or(QString());
    if (!enumByName<RoleEnum>(subject)) return badRequest(QStringLiteral("角色无效"));
  } else {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("员工编号"));
    if (!id) return id.failure();
    subject = QString::number(*id);
  }
  const auto map = c.ctx.rights.get(c.storeId, byRole ? QStringLiteral("role") : QStringLiteral("employee"), subject);
  return objectAnswer(dumpJson(map.value_or(Json::object())));
}

// `authority`: the JSON text of an object of right codes to whole numbers, as every client
// decodes it again.
Result<Json> sentAuthority(const Call& c) {
  const auto map = needJson(c.form(), QStringLiteral("authority"), QStringLiteral("权限"));
  if (!map) return Failure{map.failure()};
  if (!map->is_object()) return badRequest(QStringLiteral("权限格式错误"));
  for (const auto& [code, value] : map->items())
    if (!value.is_number_integer()) return badRequest(QStringLiteral("权限格式错误"));
  return *map;
}

// Keeps the map for the role or the employee of the call's store; with `forceExit` the users
// it concerns are told to sign in again (the notice of a changed role or rights).
Json setAuthority(Call& c, bool byRole) {
  QString subject;
  Json notice;
  if (byRole) {
    const auto role = needText(c.form(), QStringLiteral("role"), QStringLiteral("角色"));
    if (!role) return role.failure();
    const auto known = enumByName<RoleEnum>(*role);
    if (!known || authFamily(*known).empty()) return badRequest(QStringLiteral("角色无效"));
    subject = *role;
    notice = Json{{"employee", nullptr}, {"role", toStd(*role)}};
  } else {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("员工编号"));
    if (!id) return id.failure();
    const auto employee = ownRecord(c, QStringLiteral("employee"), *id);
    if (!employee) return employee.failure();
    subject = QString::number(employee->id);
    notice = Json{{"employee", employee->id}, {"role", nullptr}};
  }
  const auto map = sentAuthority(c);
  if (!map) return map.failure();
  bool forceExit = false;
  if (c.form().text(QStringLiteral("forceExit"))) {
    const auto sent = needBool(c.form(), QStringLiteral("forceExit"), QStringLiteral("强制退出"));
    if (!sent) return sent.failure();
    forceExit = *sent;
  }
  c.ctx.db.transaction(
      [&] { c.ctx.rights.set(c.storeId, byRole ? QStringLiteral("role") : QStringLiteral("employee"), subject, *map); });
  Json answer = okEnvelope(QStringLiteral("设置成功"));
  if (!forceExit) return answer;
  return changed(c, std::move(answer), change::kRoleOrRights, false,
                 {{change::kRoleOrRights, toQString(dumpJson(notice))}});
}

// The employees of every store of the chain whose boss the caller is, of one role or all.
QList<Json> bossEmployees(const Call& c, std::optional<RoleEnum> role) {
  QList<Json> rows;
  for (const Membership& m : c.ctx.accounts.memberships(c.session.accountId)) {
    if (m.role != enumNameQ(RoleEnum::BOSS)) continue;
    const auto store = c.ctx.records.get(QStringLiteral("store"), m.storeId);
    if (!store || store->cloudId != c.cloudId) continue;
    for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), {RecordScope::Kind::Store, m.storeId, 0}))
      if (!role || jsonText(e.json, "role") == enumNameQ(*role)) rows.append(e.json);
  }
  return rows;
}

// `bindStores`: the JSON text of a list of store ids, each a store of the chain the caller
// works in.
Result<QString> sentBoundStores(const Call& c) {
  const auto ids = needJson(c.form(), QStringLiteral("bindStores"), QStringLiteral("可查看店面"));
  if (!ids) return Failure{ids.failure()};
  if (!ids->is_array()) return badRequest(QStringLiteral("可查看店面格式错误"));
  Json clean = Json::array();
  for (const Json& id : *ids) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("可查看店面格式错误"));
    const qint64 storeId = id.get<qint64>();
    const auto store = c.ctx.records.get(QStringLiteral("store"), storeId);
    if (!store || store->cloudId != c.cloudId || !c.ctx.accounts.membership(c.session.accountId, storeId))
      return failure(code::kForbidden, QStringLiteral("无权访问该店面"));
    clean.push_back(storeId);
  }
  return toQString(dumpJson(clean));
}

// A new accountant's login: the phone proven by the code sent to it, the password as its
// hex MD5 digest (as at login), the stores she may look at.
Json addAccountant(Call& c) {
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("密码"));
  if (!digest) return digest.failure();
  static const QRegularExpression md5Hex(QStringLiteral("^[0-9a-f]{32}$"));
  if (!md5Hex.match(*digest).hasMatch()) return badRequest(QStringLiteral("密码格式错误"));
  const auto code = needText(c.form(), QStringLiteral("code"), QStringLiteral("验证码"));
  if (!code) return code.failure();
  const auto stores = sentBoundStores(c);
  if (!stores) return stores.failure();
  const auto name = needText(c.form(), QStringLiteral("name"), QStringLiteral("姓名"));
  if (!name) return name.failure();
  const auto tel = needText(c.form(), QStringLiteral("tel"), QStringLiteral("电话号码"));
  if (!tel) return tel.failure();
  if (c.ctx.accounts.byLogin(*tel)) return envelope(code::kBadRequest, QStringLiteral("该手机号已注册"));
  if (!takeVerifyCode(c.ctx, *tel, kAccountantCode, *code)) return envelope(code::kBadRequest, QStringLiteral("验证码错误"));
  const auto boss = c.ctx.accounts.byId(c.session.accountId);
  const QString role = enumNameQ(RoleEnum::ACCOUNTING);
  Json stored;
  c.ctx.db.transaction([&] {
    const qint64 account = c.ctx.accounts.create(*tel, *name, *digest, boss ? boss->serverId : 0);
    stored = c.ctx.records.create(QStringLiteral("employee"), c.storeId, c.cloudId,
                                  Json{{"item", toStd(*name)},
                                       {"name", toStd(*name)},
                                       {"tel", toStd(*tel)},
                                       {"login", toStd(*tel)},
                                       {"cloudId", account},
                                       {"storeId", c.storeId},
                                       {"role", toStd(role)},
                                       {"sn", ""},
                                       {"leaved", false},
                                       {"bindServices", "[]"},
                                       {"bindStores", toStd(*stores)},
                                       {"cdate", c.ctx.nowMs()}});
    const qint64 employeeId = jsonInt(stored, "id");
    c.ctx.accounts.addMembership({account, c.storeId, role, employeeId});
    const Json ids = parseJsonText(*stores).value_or(Json::array());
    for (const Json& id : ids)
      if (id.get<qint64>() != c.storeId) c.ctx.accounts.addMembership({account, id.get<qint64>(), role, 0});
  });
  return changed(c, objectAnswer(stored, QStringLiteral("创建成功")), change::kEmployees, false);
}

}  // namespace

void registerAuthorityApi(StoreRoutes& routes) {
  routes.add(endpoints::kEmployeeGetauthority, [](Call& c) { return getAuthority(c, false); }, kAnyMember);
  routes.add(endpoints::kEmployeeGetroleauthority, [](Call& c) { return getAuthority(c, true); }, kAnyMember);
  // The rights, the accountants and the shop leaders are the boss's (his menu's pages).
  routes.add(endpoints::kEmployeeSetauthority, [](Call& c) { return setAuthority(c, false); },
             {.page = Functions::authManage});
  routes.add(endpoints::kEmployeeSetroleauthority, [](Call& c) { return setAuthority(c, true); },
             {.page = Functions::authManage});
  routes.add(
      endpoints::kEmployeeQueryaccounting,
      [](Call& c) { return listAnswer(c, bossEmployees(c, RoleEnum::ACCOUNTING), &employeeEnums()); },
      {.page = Functions::accountantManage});
  routes.add(endpoints::kEmployeeAddaccounting, addAccountant, {.page = Functions::accountantManage});
  routes.add(
      endpoints::kEmployeeQuerylistbyboss,
      [](Call& c) { return listAnswer(c, bossEmployees(c, std::nullopt), &employeeEnums()); },
      {.page = Functions::shopLeaderManage});
}

}  // namespace tallora::standin
