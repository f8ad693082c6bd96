#include "lib/api/attendance_api.h"

#include "core/endpoints/attendance_endpoints.h"
#include "core/enums/zelto.h"

#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

// Named, not anonymous: the stand-in compiles in unity batches.
namespace attendance_api {

const QString kOption = QStringLiteral("attendanceopt");
const QString kLog = QStringLiteral("attendancelog");
// A record's times: from 1 January 2000 to the end of 2099, in epoch milliseconds.
constexpr qint64 kEarliestMs = 946656000000;
constexpr qint64 kLatestMs = 4102444800000;

const EnumFields& leaveEnums() {
  static const EnumFields enums{{QStringLiteral("type"), enumNames<LeaveType>()}};
  return enums;
}

// The store's one option record; none before it was first stored.
std::optional<StoredRecord> optionRow(const Call& c) {
  const QList<StoredRecord> rows = c.ctx.records.list(kOption, storeScope(c));
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

Json getOption(Call& c) {
  const auto row = optionRow(c);
  Json o = row ? row->json : Json::object();
  for (const char* key : {"id", "storeId"}) o.erase(key);
  return objectAnswer(o);
}

// `opt`: the record as the page built it, kept with its keys in the order sent.
Json setOption(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("opt"), QStringLiteral("考勤设置"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("考勤设置格式错误"));
  Json o = *sent;
  o.erase("id");  // the record's id is the server's: a sent one could name another store's
  o["storeId"] = c.storeId;
  const auto row = optionRow(c);
  c.ctx.db.transaction([&] {
    if (row) {
      o["id"] = row->id;
      c.ctx.records.replace(kOption, row->id, o);
    } else {
      c.ctx.records.create(kOption, c.storeId, c.cloudId, o);
    }
  });
  return objectAnswer(Json::object(), QStringLiteral("保存成功"));
}

void addLog(Call& c, const QString& action, const QString& data, qint64 employeeId) {
  const auto e = employeeOf(c.ctx, c.member);
  c.ctx.records.create(kLog, c.storeId, c.cloudId,
                       Json{{"storeId", c.storeId},
                            {"opId", e ? jsonInt(*e, "id") : 0},
                            {"opName", toStd(operatorName(c))},
                            {"action", toStd(action)},
                            {"employeeId", employeeId},
                            {"data", toStd(data)},
                            {"remark", ""},
                            {"cdate", c.ctx.nowMs()}});
}

// `enable` true or false, `data` the log text: the store's switch.
Json enable(Call& c) {
  const auto on = needBool(c.form(), QStringLiteral("enable"), QStringLiteral("考勤开关"));
  if (!on) return on.failure();
  const auto store = c.ctx.records.get(QStringLiteral("store"), c.storeId);
  if (!store) return failure(code::kEmpty, QStringLiteral("店面不存在"));
  Json s = store->json;
  s["attendanceEnabled"] = *on;
  const QString data = c.form().text(QStringLiteral("data")).value_or(*on ? QStringLiteral("启用考勤") : QStringLiteral("关闭考勤功能"));
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("store"), c.storeId, s);
    addLog(c, QStringLiteral("考勤设置"), data, 0);
  });
  return objectAnswer(Json::object(), QStringLiteral("设置成功"));
}

// `start` and `end` of a record: times within range, the end not before the start.
Result<std::pair<qint64, qint64>> sentSpan(const Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"), kEarliestMs, kLatestMs);
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"), kEarliestMs, kLatestMs);
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("结束时间不能早于开始时间"));
  return std::pair{*start, *end};
}

// The store's own employee of `employeeid`.
Result<Json> sentEmployee(const Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工"));
  if (!id) return Failure{id.failure()};
  const auto e = ownRecord(c, QStringLiteral("employee"), *id);
  if (!e) return badRequest(QStringLiteral("请先选择员工"));
  return e->json;
}

// The fields of a leave or overtime record that both its saves set.
Result<Json> spanFields(Call& c, Json record) {
  const auto span = sentSpan(c);
  if (!span) return Failure{span.failure()};
  record["startDate"] = span->first;
  record["endDate"] = span->second;
  record["duration"] = (span->second - span->first) / 1000;
  if (const auto remark = c.form().text(QStringLiteral("remark"))) record["remark"] = toStd(*remark);
  record["opName"] = toStd(operatorName(c));
  if (const auto bad = overlongText(record)) return Failure{*bad};
  return record;
}

// reason, type (the kind's index), start, end, employeeid, remark; `id` for an update.
Result<Json> leaveFields(Call& c, Json record) {
  const auto employee = sentEmployee(c);
  if (!employee) return Failure{employee.failure()};
  const auto type = needInt(c.form(), QStringLiteral("type"), QStringLiteral("请假类型"), 0, 2);
  if (!type) return Failure{type.failure()};
  const auto reason = needText(c.form(), QStringLiteral("reason"), QStringLiteral("请假类型"), kMaxNameText);
  if (!reason) return Failure{reason.failure()};
  record["employeeId"] = jsonInt(*employee, "id");
  record["employeeName"] = toStd(jsonText(*employee, "name"));
  record["type"] = toStd(enumNameQ(static_cast<LeaveType>(*type)));
  record["reason"] = toStd(*reason);
  return spanFields(c, std::move(record));
}

Json createLeave(Call& c) {
  auto record = leaveFields(c, Json{{"storeId", c.storeId}, {"remark", ""}, {"cdate", c.ctx.nowMs()}});
  if (!record) return record.failure();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, *record); });
  return changed(c, objectAnswer(stored, QStringLiteral("创建成功")));
}

Json updateLeave(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("请假记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  auto record = leaveFields(c, row->json);
  if (!record) return record.failure();
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, *record); });
  return changed(c, objectAnswer(*record, QStringLiteral("修改成功")));
}

// `data` says what was deleted; it goes to the log.
Json deleteLeave(Call& c) {
  const QString data = c.form().text(QStringLiteral("data")).value_or(QString());
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json answer = deleteRecord(c);
  if (jsonInt(answer, "code") == 200 && !data.isEmpty())
    c.ctx.db.transaction([&] { addLog(c, QStringLiteral("删除请假"), data, jsonInt(row->json, "employeeId")); });
  return answer;
}

Json createOvertime(Call& c) {
  const auto employee = sentEmployee(c);
  if (!employee) return employee.failure();
  auto record = spanFields(c, Json{{"storeId", c.storeId},
                                   {"employeeId", jsonInt(*employee, "id")},
                                   {"employeeName", toStd(jsonText(*employee, "name"))},
                                   {"remark", ""},
                                   {"cdate", c.ctx.nowMs()}});
  if (!record) return record.failure();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, *record); });
  return changed(c, objectAnswer(stored, QStringLiteral("创建成功")));
}

// remark, start, end and id: the employee stays.
Json updateOvertime(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("加班记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  auto record = spanFields(c, row->json);
  if (!record) return record.failure();
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, *record); });
  return changed(c, objectAnswer(*record, QStringLiteral("修改成功")));
}

Json queryRows(Call& c) { return queryRecords(c, false); }

Json queryLog(Call& c) {
  QList<Json> rows;
  for (const StoredRecord& r : c.ctx.records.list(kLog, storeScope(c))) rows.append(r.json);
  return listAnswer(c, std::move(rows));
}

}  // namespace attendance_api

void registerAttendanceApi(StoreRoutes& routes) {
  using namespace attendance_api;
  routes.describe(kOption, {.writePage = Functions::attendanceSetting});
  routes.describe(QStringLiteral("leave"), {.enums = &leaveEnums(), .writePage = Functions::leaveManage});
  routes.describe(QStringLiteral("addWork"), {.writePage = Functions::addWorkTime});
  routes.add(endpoints::kAttendanceGetopt, getOption, kAnyMember);
  routes.add(endpoints::kAttendanceSetopt, setOption, {.page = Functions::attendanceSetting});
  routes.add(endpoints::kAttendanceEnable, enable, {.page = Functions::AttendanceManage});
  routes.add(endpoints::kAttendanceQueryloglist, queryLog, {.page = Functions::attendanceRecord});
  routes.add(endpoints::kLeaveQuerylist, queryRows, {.page = Functions::leaveManage});
  routes.add(endpoints::kLeaveCreate, createLeave, {.page = Functions::leaveManage});
  routes.add(endpoints::kLeaveUpdate, updateLeave, {.page = Functions::leaveManage});
  routes.add(endpoints::kLeaveDelete, deleteLeave, {.page = Functions::leaveManage});
  routes.add(endpoints::kAddWorkQuerylist, queryRows, {.page = Functions::addWorkTime});
  routes.add(endpoints::kAddWorkCreate, createOvertime, {.page = Functions::addWorkTime});
  routes.add(endpoints::kAddWorkUpdate, updateOvertime, {.page = Functions::addWorkTime});
  routes.add(endpoints::kAddWorkDelete, deleteRecord, {.page = Functions::addWorkTime});
}

}  // namespace tallora::standin
