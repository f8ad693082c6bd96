#include "lib/api/employee_api.h"

#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"

#include <QDate>
#include <QDateTime>
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/rights.h"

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


// The employee a call asks about: a technician always asks about herself.
Result<qint64> askedEmployee(const Call& c, const QString& field) {
  if (memberRole(c.ctx, c.member) == RoleEnum::EMPLOYEE) return c.member.employeeId;
  return needInt(c.form(), field, QStringLiteral("员工编号"));
}

// The period of a call: `month` (yyyyMM, from its first day) or `start` and `end` in ms.
Result<QPair<qint64, qint64>> askedPeriod(const Call& c) {
  if (const auto month = c.form().integer(QStringLiteral("month"))) {
    const QDate first(int(*month / 100), int(*month % 100), 1);
    if (!first.isValid()) return badRequest(QStringLiteral("月份无效"));
    return QPair<qint64, qint64>{QDateTime(first, QTime(0, 0)).toMSecsSinceEpoch(),
                                 QDateTime(first.addMonths(1), QTime(0, 0)).toMSecsSinceEpoch()};
  }
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return Failure{end.failure()};
  return QPair<qint64, qint64>{*start, *end};
}

bool within(qint64 t, const QPair<qint64, qint64>& period) { return t >= period.first && t < period.second; }

// The records of a module that name the employee under `key` (an id, or an object's id).
QList<Json> employeeRows(const Call& c, const QString& module, const char* key, qint64 who) {
  QList<Json> out;
  for (const auto& r : visibleRows(c, module)) {
    const Json& v = r.json.contains(key) ? r.json[key] : Json();
    const qint64 id = v.is_object() ? jsonInt(v, "id") : jsonInt(r.json, key);
    if (id == who) out.append(r.json);
  }
  return out;
}

// The salary audit of one employee: her own row and the total row (`employeeId` 0), with
// her services and clock units by assign type from the lines she finished in the period.
Json employeeSalary(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  static const QMap<QString, const char*> kinds{{QStringLiteral("QUEUE"), "queue"},     {QStringLiteral("APPOINT"), "appoint"},
                                                {QStringLiteral("CONDITION"), "condition"}, {QStringLiteral("TEMP"), "temp"},
                                                {QStringLiteral("ADD"), "add"},         {QStringLiteral("ADDWORK"), "addWork"}};
  Json row{{"employeeId", *who}};
  for (const char* k : kinds) {
    row[std::string(k) + "Count"] = 0.0;
    row[std::string(k) + "Hour"] = 0.0;
  }
  for (const auto& order : c.ctx.records.list(QStringLiteral("order"), storeScope(c))) {
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      const qint64 off = jsonInt(d, "fdate");
      if (!d.contains("employee") || jsonInt(d["employee"], "id") != *who || jsonInt(d, "cdate") <= 0) continue;
      if (off <= 0 || off < period->first || off >= period->second) continue;
      const char* kind = kinds.value(jsonText(d, "assignType"), nullptr);
      if (!kind) continue;
      const double count = jsonReal(d, "serviceCount");
      const double hours = d.contains("service") ? jsonReal(d["service"], "hours", 1.0) : 1.0;
      row[std::string(kind) + "Count"] = row[std::string(kind) + "Count"].get<double>() + count;
      row[std::string(kind) + "Hour"] = row[std::string(kind) + "Hour"].get<double>() + count * hours;
    }
  }
  double added = 0, minus = 0;
  for (const Json& r : employeeRows(c, QStringLiteral("addminus"), "employeeId", *who)) {
    if (!within(jsonInt(r, "cdate"), *period)) continue;
    const double v = jsonReal(r, "value");
    (v > 0 ? added : minus) += v;
  }
  row["addSalary"] = added;
  row["minusSalary"] = minus;
  Json total = row;
  total["employeeId"] = 0;
  if (const auto e = employeeOf(c.ctx, c.member); e && c.member.employeeId == *who) row["name"] = jsonText(*e, "name").toStdString();
  return itemsAnswer(Json::array({row, total}));
}

// Her work records of the period: the service lines she finished.
Json employeeWorkList(Call& c) {
  static const EnumFields enums{{QStringLiteral("assignType"), enumNames<AssignType>()}};
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const auto& order : c.ctx.records.list(QStringLiteral("order"), storeScope(c)))
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      if (!d.is_object() || !d.contains("employee") || jsonInt(d["employee"], "id") != *who ||
          !within(jsonInt(d, "fdate"), *period))
        continue;
      const Json service = d.contains("service") && d["service"].is_object() ? d["service"] : Json::object();
      const double count = jsonReal(d, "serviceCount");
      const QString assigned = jsonText(d, "assignType");
      rows.append(Json{{"id", jsonInt(d, "id")},
                       {"serviceId", jsonInt(service, "id")},
                       {"sname", toStd(jsonText(service, "name"))},
                       {"serviceCount", count},
                       {"hours", count * jsonReal(service, "hours", 1.0)},
                       {"fixDeduct", 0.0},
                       {"assignType", toStd(assigned.isEmpty() ? QStringLiteral("QUEUE") : assigned)},
                       {"cdate", jsonInt(d, "fdate")},
                       {"storeId", c.storeId},
                       {"shopName", c.store.value("shopName", "")}});
    }
  return listAnswer(c, rows, &enums);
}

// Her add (value above 0) or minus items of the period.
Json employeeAddMinus(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto add = needBool(c.form(), QStringLiteral("add"), QStringLiteral("加减项"));
  if (!add) return add.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  QList<Json> rows;
  for (Json& r : employeeRows(c, QStringLiteral("addminus"), "employeeId", *who))
    if ((jsonReal(r, "value") > 0) == *add && within(jsonInt(r, "cdate"), *period)) rows.append(std::move(r));
  return listAnswer(c, rows);
}

// The commissions she earned by recommending card openings and recharges.
Json referCommissions(Call& c) {
  static const EnumFields enums{{QStringLiteral("type"), enumNames<CommissionType>()}};
  // A technician lists her own; everyone else needs the right to see commissions, and then
  // lists every commission unless naming the recommending employee.
  const bool technician = memberRole(c.ctx, c.member) == RoleEnum::EMPLOYEE;
  if (!technician)
    if (const auto refused = lacking(c, AllAuth::lued)) return *refused;
  if (!technician && !c.form().integer(QStringLiteral("referid"))) {
    QList<Json> all;
    for (const auto& r : visibleRows(c, QStringLiteral("commission"))) all.append(r.json);
    return listAnswer(c, all, &enums);
  }
  const auto who = askedEmployee(c, QStringLiteral("referid"));
  if (!who) return who.failure();
  return listAnswer(c, employeeRows(c, QStringLiteral("commission"), "refer", *who), &enums);
}

// The goods she sold in the period, from the store's sales.
Json employeeSellList(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const auto& sale : visibleRows(c, QStringLiteral("expense"))) {
    if (!within(jsonInt(sale.json, "cdate"), *period)) continue;
    for (Json item : sale.json.value("supplyExpenses", Json::array())) {
      const qint64 seller = item.contains("saler") && item["saler"].is_object() ? jsonInt(item["saler"], "id") : jsonInt(item, "salerId");
      if (seller != *who) continue;
      item["cdate"] = jsonInt(sale.json, "cdate");
      rows.append(std::move(item));
    }
  }
  return listAnswer(c, rows);
}

// Her salary payments of one month.
Json employeePayRolls(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeId"));
  if (!who) return who.failure();
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"));
  if (!month) return month.failure();
  QList<Json> rows;
  for (Json& r : employeeRows(c, QStringLiteral("employeePayRoll"), "employee", *who))
    if (jsonInt(r, "month") == *month) rows.append(std::move(r));
  return listAnswer(c, rows);
}

// Her reservations of one state that arrive within the period.
Json employeeReservations(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeId"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  const QString state = c.form().text(QStringLiteral("state")).value_or(QString());
  QList<Json> rows;
  for (Json& r : employeeRows(c, QStringLiteral("reservation"), "employeeId", *who))
    if ((state.isEmpty() || jsonText(r, "state") == state) && within(jsonInt(r, "vdate"), *period)) rows.append(std::move(r));
  return listAnswer(c, rows);
}

}  // namespace

void registerEmployeeApi(StoreRoutes& routes) {
  static const EnumFields employeeEnums{{QStringLiteral("role"), enumNames<RoleEnum>()},
                                        {QStringLiteral("gender"), enumNames<Gender>()}};
  static const EnumFields titleEnums{{QStringLiteral("vs"), enumNames<ValidState>()}};
  routes.describe(QStringLiteral("employee"), {.changeBits = change::kEmployees, .enums = &employeeEnums, .writePage = Functions::EmployeeMain});
  routes.describe(QStringLiteral("title"), {.changeBits = change::kTitles, .enums = &titleEnums, .writePage = Functions::PositionSetting});

  routes.add(QStringLiteral("employee/update"), [](Call& c) { return updateRecord(c, noticeRoleChange); },
             {.page = Functions::EmployeeMain});
  routes.add(
      QStringLiteral("employee/getauthority"), [](Call& c) { return getAuthority(c, false); }, kAnyMember);
  routes.add(
      QStringLiteral("employee/getroleauthority"), [](Call& c) { return getAuthority(c, true); }, kAnyMember);
  // A technician reads her own records; the others read whom they ask for.
  routes.add(QStringLiteral("audit2/queryemployeesalary"), employeeSalary, kAnyMember);
  routes.add(QStringLiteral("query/queryemployeeworklist"), employeeWorkList, kAnyMember);
  routes.add(QStringLiteral("addminus/queryemployeeitems"), employeeAddMinus, kAnyMember);
  // Every commission needs lued (checked in the handler).
  routes.add(QStringLiteral("commission/querylist"), referCommissions, kAnyMember);
  routes.add(QStringLiteral("query/queryemployeeselllist"), employeeSellList, kAnyMember);
  routes.add(QStringLiteral("employeePayRoll/querylist2"), employeePayRolls, kAnyMember);
  routes.add(QStringLiteral("reservation/querylistbyemployee"), employeeReservations, kAnyMember);
}

}  // namespace tallora::standin
