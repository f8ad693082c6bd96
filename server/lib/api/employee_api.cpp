#include "lib/api/employee_api.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/commission.h"
#include "lib/api/generic_api.h"
#include "lib/api/payroll_api.h"
#include "lib/api/rights.h"
#include "lib/api/staff_stat_api.h"
#include "lib/api/store_rules.h"
#include "lib/api/taken_values.h"

namespace tallora::standin {

namespace {

// The roles the employee pages give; the boss, the accountant and the goods manager are
// made elsewhere, and nobody becomes one by an employee save.
bool pageRole(const QString& role) {
  return role == enumNameQ(RoleEnum::EMPLOYEE) || role == enumNameQ(RoleEnum::CASHIER) ||
         role == enumNameQ(RoleEnum::MANAGER);
}

// A value sent as text or as a number, as text.
QString textOf(const Json& v) {
  if (v.is_string()) return toQString(v.get<std::string>());
  return v.is_null() ? QString() : toQString(v.dump());
}

// The job title `titleid` names, of the caller's store, as the employee record nests it.
Result<Json> sentTitle(const Call& c, qint64 titleId) {
  const auto title = ownRecord(c, QStringLiteral("title"), titleId);
  if (!title) return Failure{title.failure()};
  return title->json;
}

// What an employee save sends besides the record's own fields, applied to the record:
// `titleid` (the title), `bindServiceIds` (kept as `bindServices`), `forbidden` 1 (the
// login is unlinked; 0 leaves the link alone). None of them is kept as sent.
std::optional<Json> applyEmployeeControls(const Call& c, Json& record) {
  if (record.contains("titleid")) {
    const qint64 titleId = textOf(record["titleid"]).toLongLong();
    record.erase("titleid");
    const auto title = sentTitle(c, titleId);
    if (!title) return title.failure();
    record["title"] = *title;
  }
  if (record.contains("bindServiceIds")) {
    const QString ids = textOf(record["bindServiceIds"]);
    record.erase("bindServiceIds");
    const auto list = parseJsonText(ids);
    if (!list || !list->is_array()) return badRequest(QStringLiteral("可做服务格式错误"));
    for (const Json& id : *list)
      if (!id.is_number_integer()) return badRequest(QStringLiteral("可做服务格式错误"));
    record["bindServices"] = toStd(ids);
  }
  // The WeChat shop's tags, kept as `tag`; the blank that stands for none is no tag.
  if (record.contains("tags")) {
    const QString tags = textOf(record["tags"]).trimmed();
    record.erase("tags");
    if (tags.size() > 200) return badRequest(QStringLiteral("技师标签过长"));
    record["tag"] = toStd(tags);
  }
  if (record.contains("allowMoreMinute")) {
    bool ok = false;
    const qint64 minutes = textOf(record["allowMoreMinute"]).toLongLong(&ok);
    if (!ok || minutes < 0 || minutes > 24 * 60) return badRequest(QStringLiteral("加班时长无效"));
    record["allowMoreMinute"] = minutes;
  }
  if (record.contains("forbidden")) {
    const QString forbidden = textOf(record["forbidden"]);
    record.erase("forbidden");
    if (forbidden == QLatin1String("1") || forbidden == QLatin1String("true")) {
      record["cloudId"] = nullptr;
      record["login"] = nullptr;
    }
  }
  return std::nullopt;
}

// An update: checked before anything is stored, then its controls applied. A role no page
// gives is refused unless the record has it already (the boss saved as he is); with
// `forceExit` true the employee must sign in again (the notice of a changed role or rights).
Json updateEmployee(Call& c) {
  const auto sentField = sentRecord(c);
  if (!sentField) return sentField.failure();
  const std::optional<Json>& sent = *sentField;
  const auto row = ownRecord(c, sentRecordId(c, sent));
  if (!row) return row.failure();
  // The fields the save sends, from the record or flat.
  const auto sentText = [&](const char* key) -> std::optional<QString> {
    if (sent && sent->contains(key) && !(*sent)[key].is_null()) return textOf((*sent)[key]);
    return c.form().text(QString::fromLatin1(key));
  };
  bool forceExit = false;
  if (const auto v = sentText("forceExit")) {
    if (*v != QLatin1String("true") && *v != QLatin1String("false")) return badRequest(QStringLiteral("强制退出无效"));
    forceExit = *v == QLatin1String("true");
  }
  if (const auto role = sentText("role"); role && *role != jsonText(row->json, "role") && !pageRole(*role))
    return badRequest(QStringLiteral("角色无效"));
  if (const auto sn = sentText("sn"); sn && valueTaken(c, c.module, "sn", *sn, row->id))
    return alreadyTaken(QStringLiteral("工号"));
  Json probe = Json::object();
  for (const char* key : {"titleid", "bindServiceIds", "tags", "allowMoreMinute"})
    if (const auto v = sentText(key)) probe[key] = toStd(*v);
  if (const auto bad = applyEmployeeControls(c, probe)) return *bad;
  return updateRecord(c, [&](const StoredRecord& before, Json& merged, QMap<qint64, QString>& notices) {
    merged.erase("forceExit");
    // The till moves only by the cash the employee takes in and pays out.
    if (before.json.contains("cash")) merged["cash"] = before.json["cash"];
    else merged.erase("cash");
    applyEmployeeControls(c, merged);
    if (merged.contains("name")) merged["item"] = merged["name"];
    if (forceExit)
      notices.insert(change::kRoleOrRights, toQString(dumpJson(Json{{"employee", before.id}, {"role", nullptr}})));
  });
}

// A new employee: `employee` (the record as JSON) and `titleid`.
Json createEmployee(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("employee"), QStringLiteral("员工"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("员工格式错误"));
  Json record = Json::object();
  for (const char* key : {"sn", "name", "identity", "tel", "address", "gender", "location", "role", "remark"})
    if (sent->contains(key)) record[key] = (*sent)[key];
  if (jsonText(record, "name").trimmed().isEmpty()) return missingField(QStringLiteral("请输入员工姓名"));
  if (valueTaken(c, c.module, "sn", jsonText(record, "sn"))) return alreadyTaken(QStringLiteral("工号"));
  if (!record.contains("role") || record["role"].is_null()) record["role"] = "EMPLOYEE";
  if (!pageRole(jsonText(record, "role"))) return badRequest(QStringLiteral("角色无效"));
  const auto titleId = needInt(c.form(), QStringLiteral("titleid"), QStringLiteral("职位"));
  if (!titleId) return titleId.failure();
  record["titleid"] = *titleId;
  if (const auto bad = applyEmployeeControls(c, record)) return *bad;
  qint64 lv = 0;
  for (const StoredRecord& e : visibleRows(c, c.module)) lv = std::max(lv, jsonInt(e.json, "lv"));
  record["item"] = record["name"];
  record["storeId"] = c.storeId;
  record["cloudId"] = nullptr;
  record["leaved"] = false;
  record["subscribable"] = jsonText(record, "role") == QLatin1String("EMPLOYEE");
  record["lv"] = lv + 1;
  record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// The employees of another store of the chain (`targetstoreid`), for a cross-store add.
Json employeesOfStore(Call& c) {
  const auto target = needInt(c.form(), QStringLiteral("targetstoreid"), QStringLiteral("店面编号"));
  if (!target) return target.failure();
  if (!otherStoreOfChain(c, *target)) return failure(code::kForbidden, QStringLiteral("无权访问该店面"));
  QList<Json> rows;
  for (const StoredRecord& e : c.ctx.records.list(c.module, {RecordScope::Kind::Store, *target, c.cloudId}))
    rows.append(e.json);
  return listAnswer(c, std::move(rows));
}

// An employee of another store of the chain also works here: a copy of her with `refId`
// (her id there), the work number `sn` and the title `titleid` of this store.
Json dispatchEmployee(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("员工编号"));
  if (!id) return id.failure();
  const auto sn = needText(c.form(), QStringLiteral("sn"), QStringLiteral("工号"));
  if (!sn) return sn.failure();
  const auto titleId = needInt(c.form(), QStringLiteral("titleid"), QStringLiteral("职位"));
  if (!titleId) return titleId.failure();
  const auto source = c.ctx.records.get(c.module, *id);
  if (!source || !otherStoreOfChain(c, source->storeId)) return envelope(code::kEmpty, QStringLiteral("该员工不存在"));
  for (const StoredRecord& e : visibleRows(c, c.module))
    if (jsonInt(e.json, "refId") == *id) return badRequest(QStringLiteral("该员工已添加到本店"));
  if (valueTaken(c, c.module, "sn", *sn)) return alreadyTaken(QStringLiteral("工号"));
  const auto title = sentTitle(c, *titleId);
  if (!title) return title.failure();
  Json record = Json::object();
  for (const char* key : {"name", "item", "tel", "gender", "identity", "location", "address", "icon", "remark"})
    if (source->json.contains(key)) record[key] = source->json[key];
  qint64 lv = 0;
  for (const StoredRecord& e : visibleRows(c, c.module)) lv = std::max(lv, jsonInt(e.json, "lv"));
  record["role"] = "EMPLOYEE";
  record["refId"] = *id;
  record["sn"] = toStd(*sn);
  record["title"] = *title;
  record["storeId"] = c.storeId;
  record["cloudId"] = nullptr;
  record["leaved"] = false;
  record["subscribable"] = true;
  record["lv"] = lv + 1;
  record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}


// A technician reads her own salary records on her pages; anyone else needs the page that
// shows them of everyone.
std::optional<Json> salaryPageRefusal(const Call& c, Functions page) {
  if (memberRole(c.ctx, c.member) == RoleEnum::EMPLOYEE) return std::nullopt;
  return pageRefusal(c.ctx, c.member, page);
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

// The salary audit of one employee, her row of the employee audit: her own row and the
// total row (`employeeId` 0) of the month (`month`, with the salary parts) or the span.
Json employeeSalary(Call& c) {
  if (const auto refused = salaryPageRefusal(c, Functions::PayrollMain)) return *refused;
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  const auto e = ownRecord(c, QStringLiteral("employee"), *who);
  if (!e) return e.failure();
  const qint64 month = c.form().integer(QStringLiteral("month")).value_or(0);
  Json row = employeeAuditRow(c, *e, month, *period);
  Json total = row;
  total["employeeId"] = 0;
  return itemsAnswer(Json::array({row, total}));
}

// Her work records of the period: the work lines she finished, with what each earned her.
Json employeeWorkList(Call& c) {
  static const EnumFields enums{{QStringLiteral("assignType"), enumNames<AssignType>()}};
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const Json& d : finishedLines(c, c.storeId, *period)) {
    if (!d.contains("employee") || !d["employee"].is_object() || jsonInt(d["employee"], "id") != *who) continue;
    const Json service = d.contains("service") && d["service"].is_object() ? d["service"] : Json::object();
    const QString assigned = jsonText(d, "assignType");
    rows.append(Json{{"id", jsonInt(d, "id")},
                     {"serviceId", jsonInt(service, "id")},
                     {"sname", toStd(jsonText(service, "name"))},
                     {"serviceCount", jsonReal(d, "serviceCount")},
                     {"hours", lineHours(d)},
                     {"fixDeduct", yuanOf(storedFen(d, "deduct"))},
                     {"assignType", toStd(assigned.isEmpty() ? QStringLiteral("QUEUE") : assigned)},
                     {"customerId", jsonInt(d, "customerId")},
                     {"cname", d.value("cname", Json(""))},
                     {"cdate", jsonInt(d, "fdate")},
                     {"storeId", c.storeId},
                     {"shopName", c.store.value("shopName", "")}});
  }
  return listAnswer(c, rows, &enums);
}

// Her add (value above 0) or minus items of the period.
Json employeeAddMinus(Call& c) {
  if (const auto refused = salaryPageRefusal(c, Functions::AddMinus)) return *refused;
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

// The goods she sold in the period, with what she earned on them.
Json employeeSellList(Call& c) {
  const auto who = askedEmployee(c, QStringLiteral("employeeid"));
  if (!who) return who.failure();
  const auto period = askedPeriod(c);
  if (!period) return period.failure();
  QList<Json> rows;
  for (Json& line : soldGoodsLines(c, c.storeId, *period))
    if (jsonInt(line, "employeeId") == *who) rows.append(std::move(line));
  return listAnswer(c, rows);
}

// Her salary payments of one month; the payroll's managers ask for anyone's, or without
// `employeeId` for everyone's.
Json employeePayRolls(Call& c) {
  if (const auto refused = salaryPageRefusal(c, Functions::PayrollMain)) return *refused;
  const bool technician = memberRole(c.ctx, c.member) == RoleEnum::EMPLOYEE;
  const bool everyone = !technician && !c.form().has(QStringLiteral("employeeId"));
  const auto who = everyone ? Result<qint64>(0) : askedEmployee(c, QStringLiteral("employeeId"));
  if (!who) return who.failure();
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"));
  if (!month) return month.failure();
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("employeePayRoll"))) {
    const Json& v = r.json.contains("employee") ? r.json["employee"] : Json();
    const qint64 id = v.is_object() ? jsonInt(v, "id") : jsonInt(r.json, "employeeId");
    if ((everyone || id == *who) && jsonInt(r.json, "month") == *month) rows.append(r.json);
  }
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

// ---- job titles ----

// The commission schemes a title may name, with the words of its description.
const QList<QPair<QString, QString>>& titleSchemes() {
  static const QList<QPair<QString, QString>> kSchemes{
      {QStringLiteral("FIXED_DEDUCT_PER_SERVICE"), QStringLiteral("每个服务按次数固定提成")},
      {QStringLiteral("FIXED_DEDUCT_PER_HOUR"), QStringLiteral("所有服务按钟数固定提成")},
      {QStringLiteral("LADDER_DEDUCT_PER_SERVICE"), QStringLiteral("每个服务按次数阶梯提成")},
      {QStringLiteral("LADDER_DEDUCT_FOR_HOURS"), QStringLiteral("所有服务按钟数阶梯提成")},
      {QStringLiteral("RATIO_DEDUCT_PER_SERVICE"), QStringLiteral("每个服务按收入比例提成")},
      {QStringLiteral("RATIO_DEDUCT_FOR_PRICE"), QStringLiteral("所有服务按收入比例提成")},
      {QStringLiteral("RATIO_PAIR_DEDUCT_FOR_PRICE"), QStringLiteral("每个服务按金额或比例提成")}};
  return kSchemes;
}

// The fields of a title as a create or an update sends them: name, guaranteed salary, mode,
// scheme and rules. `get` reads one field as text (none when absent).
Result<Json> titleFields(const std::function<std::optional<QString>(const char*)>& get) {
  const QString name = get("name").value_or(QString()).trimmed();
  if (name.isEmpty()) return missingField(QStringLiteral("缺少职位名称"));
  const auto salary = fenFromText(get("salary").value_or(QString()).trimmed());
  if (!salary) return badRequest(QStringLiteral("保底金额无效"));
  bool ok = false;
  const qint64 accumulation = get("accumulation").value_or(QStringLiteral("1")).toLongLong(&ok);
  if (!ok) return badRequest(QStringLiteral("保底方式无效"));
  const QString deduct = get("deduct").value_or(QString());
  QString description;
  for (const auto& [wire, words] : titleSchemes())
    if (wire == deduct) description = words;
  if (description.isEmpty()) return badRequest(QStringLiteral("提成方案无效"));
  // The rules travel as a JSON text whose digit-only keys may stand without quotes; they are
  // kept as sent once they read as an object.
  const QString data = get("data").value_or(QString());
  const auto rules = readTitleRules(data);
  if (!rules) return badRequest(QStringLiteral("提成规则格式错误"));
  // A share of a service's takings is at most all of it.
  for (auto map = rules->begin(); map != rules->end(); ++map) {
    if (!map.key().starts_with("perServiceRatioDeduct") || !map->is_object()) continue;
    for (const Json& share : *map)
      if (share.is_number() && share.get<double>() > 100) return badRequest(QStringLiteral("提成比例不能超过100%"));
  }
  return Json{{"item", toStd(name)},     {"name", toStd(name)},       {"description", toStd(description)},
              {"deduct", toStd(deduct)}, {"salary", yuanOf(*salary)}, {"accumulation", accumulation == 0 ? 0 : 1},
              {"data", toStd(data)}};
}

// "title" (the record as JSON, `salary` a text) and "deduct".
Json createTitle(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("title"), QStringLiteral("职位"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("职位无效"));
  const Json& t = *sent;
  auto fields = titleFields([&](const char* key) -> std::optional<QString> {
    if (!t.contains(key) || t[key].is_null()) {
      if (std::string_view(key) == "deduct") return c.form().text(QStringLiteral("deduct"));
      return std::nullopt;
    }
    return t[key].is_string() ? toQString(t[key].get<std::string>()) : toQString(t[key].dump());
  });
  if (!fields) return fields.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"))) return alreadyTaken();
  Json record = *fields;
  record["storeId"] = c.storeId;
  record["vs"] = "VALID";
  record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// `id`, `name`, `salary`, `accumulation`, `deduct` and `data` as plain fields.
Json updateTitle(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("职位编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  const auto fields = titleFields([&](const char* key) { return c.form().text(QString::fromLatin1(key)); });
  if (!fields) return fields.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"), row->id)) return alreadyTaken();
  Json merged = row->json;
  for (auto it = fields->begin(); it != fields->end(); ++it) merged[it.key()] = it.value();
  merged["id"] = row->id;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")));
}

// Copies the titles of another store of the chain whose names this store lacks; answers the
// store's titles.
Json mergeTitles(Call& c) {
  const auto source = needInt(c.form(), QStringLiteral("sourceid"), QStringLiteral("来源店铺"));
  if (!source) return source.failure();
  if (!otherStoreOfChain(c, *source)) return failure(code::kForbidden, QStringLiteral("没有分店！"));
  QSet<QString> names;
  for (const StoredRecord& r : visibleRows(c, c.module)) names.insert(jsonText(r.json, "name"));
  const auto copies = c.ctx.records.list(c.module, {RecordScope::Kind::Store, *source, c.cloudId});
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : copies) {
      const QString name = jsonText(r.json, "name");
      if (names.contains(name)) continue;
      names.insert(name);
      Json record = r.json;
      record.erase("id");
      record["storeId"] = c.storeId;
      record["cdate"] = c.ctx.nowMs();
      c.ctx.records.create(c.module, c.storeId, c.cloudId, record);
    }
  });
  Json answer = okEnvelope(QStringLiteral("拷贝成功"));
  answer["items"] = jsonOf(visibleRows(c, c.module));  // possibly none: an empty list, not 9004
  return changed(c, std::move(answer));
}

}  // namespace

void registerEmployeeApi(StoreRoutes& routes) {
  static const EnumFields employeeEnums{{QStringLiteral("role"), enumNames<RoleEnum>()},
                                        {QStringLiteral("gender"), enumNames<Gender>()}};
  static const EnumFields titleEnums{{QStringLiteral("vs"), enumNames<ValidState>()}};
  routes.describe(QStringLiteral("employee"), {.changeBits = change::kEmployees, .enums = &employeeEnums, .writePage = Functions::EmployeeMain});
  routes.describe(QStringLiteral("title"), {.changeBits = change::kTitles, .enums = &titleEnums, .writePage = Functions::PositionSetting});

  // The job titles are the title manager's; the list and the delete are the generic ones.
  routes.add(endpoints::kTitleCreate, createTitle, {.page = Functions::PositionSetting});
  routes.add(endpoints::kTitleUpdate, updateTitle, {.page = Functions::PositionSetting});
  routes.add(endpoints::kTitleMerge, mergeTitles, {.page = Functions::PositionSetting});

  routes.add(endpoints::kEmployeeUpdate, updateEmployee, {.page = Functions::EmployeeMain});
  routes.add(endpoints::kEmployeeCreate, createEmployee, {.page = Functions::EmployeeMain});
  routes.add(endpoints::kEmployeeDispatch, dispatchEmployee, {.page = Functions::EmployeeMain});
  routes.add(endpoints::kEmployeeQuerylistbystore, employeesOfStore, {.page = Functions::EmployeeMain});
  // A technician reads her own records; the others read whom they ask for, the salary
  // figures with the payroll's page and the add and minus items with their records' page
  // (checked in the handler).
  routes.add(endpoints::kAudit2Queryemployeesalary, employeeSalary, kAnyMember);
  routes.add(endpoints::kQueryQueryemployeeworklist, employeeWorkList, kAnyMember);
  routes.add(endpoints::kAddminusQueryemployeeitems, employeeAddMinus, kAnyMember);
  // Every commission needs lued (checked in the handler).
  routes.add(endpoints::kCommissionQuerylist, referCommissions, kAnyMember);
  routes.add(endpoints::kQueryQueryemployeeselllist, employeeSellList, kAnyMember);
  routes.add(endpoints::kEmployeePayRollQuerylist2, employeePayRolls, kAnyMember);
  routes.add(endpoints::kReservationQuerylistbyemployee, employeeReservations, kAnyMember);
}

}  // namespace tallora::standin
