#include "lib/api/employee_api.h"

#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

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

// An employee whose role changes must sign in again: the other sessions are told so.
void noticeRoleChange(const StoredRecord& before, Json& merged, QMap<qint64, QString>& notices) {
  if (jsonText(merged, "role") == jsonText(before.json, "role")) return;
  notices.insert(change::kRoleOrRights, toQString(dumpJson(Json{{"employee", before.id}, {"role", nullptr}})));
}

}  // namespace

void registerEmployeeApi(StoreRoutes& routes) {
  static const EnumFields employeeEnums{{QStringLiteral("role"), enumNames<RoleEnum>()},
                                        {QStringLiteral("gender"), enumNames<Gender>()}};
  static const EnumFields titleEnums{{QStringLiteral("vs"), enumNames<ValidState>()}};
  routes.describe(QStringLiteral("employee"), {.changeBits = change::kEmployees, .enums = &employeeEnums});
  routes.describe(QStringLiteral("title"), {.changeBits = change::kTitles, .enums = &titleEnums});

  routes.add(QStringLiteral("employee/update"), [](Call& c) { return updateRecord(c, noticeRoleChange); });
  routes.add(QStringLiteral("employee/getauthority"), [](Call& c) { return getAuthority(c, false); });
  routes.add(QStringLiteral("employee/getroleauthority"), [](Call& c) { return getAuthority(c, true); });
}

}  // namespace tallora::standin
