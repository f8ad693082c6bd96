#include "lib/api/work_log_api.h"

#include <QMap>
#include <limits>

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/enums/functions.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/password_check.h"
#include "lib/api/payroll_api.h"
#include "lib/api/rights.h"
#include "lib/api/staff_stat_api.h"

namespace tallora::standin {

namespace {

const QString kWorkLogActions = QStringLiteral("actionlog");
const QString kWorkLogOrders = QStringLiteral("workorderlog");
const QString kWorkLogQueue = QStringLiteral("queuelog");
const QString kWorkLogReservations = QStringLiteral("reservationchange");
const QString kWorkLogCash = QStringLiteral("cashierlog");

// The store's work records of all time: one per work line, each once, with who,
// what, how assigned, the commission, the customer and when it was finished. The criteria
// name the ids in lower case.
QList<Json> workLogWorks(const Call& c) {
  QList<Json> out;
  for (const Json& d : finishedLines(c, c.storeId, {0, std::numeric_limits<qint64>::max()})) {
    const Json service = d.value("service", Json::object());
    const Json employee = d.value("employee", Json::object());
    const qint64 serviceId = service.is_object() ? jsonInt(service, "id") : 0;
    const qint64 employeeId = employee.is_object() ? jsonInt(employee, "id") : 0;
    const auto known = c.ctx.records.get(QStringLiteral("service"), serviceId);
    const QString assign = jsonText(d, "assignType");
    out.append(Json{{"id", jsonInt(d, "id")},
                    {"serviceId", serviceId},
                    {"serviceid", serviceId},
                    {"sname", service.is_object() ? service.value("name", Json("")) : Json("")},
                    {"employeeId", employeeId},
                    {"employeeid", employeeId},
                    {"ename", employee.is_object() ? employee.value("name", Json("")) : Json("")},
                    {"customerId", jsonInt(d, "customerId")},
                    {"cname", d.value("cname", Json(""))},
                    {"serviceCount", jsonReal(d, "serviceCount")},
                    {"hours", lineHours(d)},
                    {"fixDeduct", yuanOf(storedFen(d, "deduct"))},
                    {"shouldPay", yuanOf(storedFen(d, "shouldPay"))},
                    {"realPay", yuanOf(storedFen(d, "realPay"))},
                    {"cdate", jsonInt(d, "fdate")},
                    {"assignType", toStd(assign.isEmpty() ? QStringLiteral("QUEUE") : assign)},
                    {"flag", known ? jsonInt(known->json, "flag") : 0},
                    {"shopName", c.store.value("shopName", Json(""))}});
  }
  return out;
}

// Read by the service records' detail and the employee service records' detail.
Json workLogList(Call& c) {
  if (!pageAllowed(c.ctx, c.member, Functions::ServiceRecord) && !pageAllowed(c.ctx, c.member, Functions::EmployeeService))
    return failure(code::kForbidden, QStringLiteral("无此权限"));
  return listAnswer(c, workLogWorks(c));
}

// The works the criteria select, summed per service with the split by assign type.
Json workLogServices(Call& c) {
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return envelope(code::kBadRequest, QStringLiteral("查询条件格式错误：") + error);
  QMap<qint64, Json> rows;
  for (const Json& w : workLogWorks(c)) {
    if (!criteria->matches(w)) continue;
    const qint64 id = jsonInt(w, "serviceId");
    Json& r = rows[id];
    if (r.is_null())
      r = Json{{"serviceId", id},      {"sname", w["sname"]}, {"flag", w["flag"]},  {"serviceCount", 0.0},
               {"hours", 0.0},         {"shouldFen", 0},      {"realFen", 0},       {"assigns", Json::object()}};
    r["serviceCount"] = r["serviceCount"].get<double>() + jsonReal(w, "serviceCount");
    r["hours"] = r["hours"].get<double>() + jsonReal(w, "hours");
    r["shouldFen"] = r["shouldFen"].get<qint64>() + storedFen(w, "shouldPay");
    r["realFen"] = r["realFen"].get<qint64>() + storedFen(w, "realPay");
    Json& a = r["assigns"][jsonText(w, "assignType").toStdString()];
    if (a.is_null()) a = Json{{"count", 0.0}, {"hour", 0.0}};
    a["count"] = a["count"].get<double>() + jsonReal(w, "serviceCount");
    a["hour"] = a["hour"].get<double>() + jsonReal(w, "hours");
  }
  Json items = Json::array();
  for (Json r : rows) {
    Json assigns = Json::array();
    for (auto it = r["assigns"].begin(); it != r["assigns"].end(); ++it)
      assigns.push_back(Json{{"assignType", it.key()}, {"count", it.value()["count"]}, {"hour", it.value()["hour"]}});
    r["assigns"] = assigns;
    r["shouldPay"] = yuanOf(r["shouldFen"].get<qint64>());
    r["realPay"] = yuanOf(r["realFen"].get<qint64>());
    r.erase("shouldFen");
    r.erase("realFen");
    items.push_back(std::move(r));
  }
  return items.empty() ? emptyEnvelope() : itemsAnswer(std::move(items));
}

// Every employee of the chain's stores (not the boss) for the span `start`–`end`.
Json workLogEmployees(Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return start.failure();
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return end.failure();
  if (*end < *start) return badRequest(QStringLiteral("结束时间无效"));
  Json items = Json::array();
  for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), chainScope(c))) {
    if (e.json.value("leaved", false) || jsonText(e.json, "role") == QLatin1String("BOSS")) continue;
    items.push_back(employeeAuditRow(c, e, 0, {*start, *end}));
  }
  return items.empty() ? emptyEnvelope() : itemsAnswer(std::move(items));
}

// The lines of the store's work orders, each with its order and its employee's id.
Json workLogClock(Call& c) {
  QList<Json> rows;
  for (const StoredRecord& order : visibleRows(c, QStringLiteral("order")))
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      if (!d.is_object()) continue;
      Json line = d;
      line["orderId"] = order.id;
      line["employeeId"] = d.contains("employee") && d["employee"].is_object() ? jsonInt(d["employee"], "id") : 0;
      rows.append(std::move(line));
    }
  return listAnswer(c, std::move(rows));
}

Json workLogRows(Call& c, const QString& module, const EnumFields& enums, bool chainWide = false) {
  QList<Json> rows;
  for (const StoredRecord& r : chainWide ? c.ctx.records.list(module, chainScope(c)) : visibleRows(c, module)) {
    Json j = r.json;
    j["id"] = r.id;
    rows.append(std::move(j));
  }
  return listAnswer(c, std::move(rows), &enums);
}

const EnumFields& workLogActionEnums() {
  static const EnumFields enums{{QStringLiteral("action"), enumNames<StoreAction>()}};
  return enums;
}
const EnumFields& workLogOrderEnums() {
  // The client's WorkOrderAction, by position.
  static const EnumFields enums{{QStringLiteral("action"),
                                 {"create", "update", "up_assign", "off_assign", "delete", "close", "merge_order",
                                  "pause_or_resume", "quick_add"}}};
  return enums;
}
const EnumFields& workLogQueueEnums() {
  // The client's WorkQueueType, by position.
  static const EnumFields enums{{QStringLiteral("type"),
                                 {"LEAVE", "RESUME", "SUSPEND", "ATTENDANCE", "BASE", "ADJUST", "ADJUST_CURRENT",
                                  "CLOCK", "ORDER", "DELETE", "ADD_EMPLOYEE", "SCHEDULE"}}};
  return enums;
}
const EnumFields& workLogCashEnums() {
  static const EnumFields enums{{QStringLiteral("action"), enumNames<CashierAction>()}};
  return enums;
}
const EnumFields& workLogNoEnums() {
  static const EnumFields enums;
  return enums;
}

// The cash records: the till's records page ("交班相关记录", which sends `nvm`) reads its
// store's; the boss's business money reads her stores' (a take is booked in the holder's
// store).
Json workLogCashRows(Call& c) {
  const bool till = c.form().text(QStringLiteral("nvm")).has_value();
  if (till && pageAllowed(c.ctx, c.member, Functions::ExchangeCashier))
    return workLogRows(c, kWorkLogCash, workLogCashEnums());
  if (!till && pageAllowed(c.ctx, c.member, Functions::businessSearch))
    return workLogRows(c, kWorkLogCash, workLogCashEnums(), true);
  return failure(code::kForbidden, QStringLiteral("无此权限"));
}

// The boss takes `money` of the business money `employeeid` holds (a cashier, a manager, any
// staff of a store of hers but employees and bosses), confirmed by her account's password
// (its digest). The take is booked as TAKEBY in the cash records.
Json workLogTakeBy(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("提取人员"));
  if (!id) return id.failure();
  const auto fen = needFen(c.form(), QStringLiteral("money"), QStringLiteral("提取金额"));
  if (!fen) return fen.failure();
  if (*fen <= 0) return badRequest(QStringLiteral("请输入提取金额"));
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("老板账号密码"));
  if (!digest) return digest.failure();
  if (const auto refused = accountPasswordRefusal(c, *digest)) return *refused;
  auto named = c.ctx.records.get(QStringLiteral("employee"), *id);
  const auto boss = named ? c.ctx.accounts.membership(c.session.accountId, named->storeId) : std::nullopt;
  const QString role = named ? jsonText(named->json, "role") : QString();
  if (!named || named->cloudId != c.cloudId || !boss || boss->role != enumNameQ(RoleEnum::BOSS) ||
      role == enumNameQ(RoleEnum::EMPLOYEE) || role == enumNameQ(RoleEnum::BOSS))
    return badRequest(QStringLiteral("提取人员不存在"));
  const qint64 held = storedFen(named->json, "cash");
  if (*fen > held) return badRequest(QStringLiteral("提取人员提取金额不能大于当前剩余金额"));
  const auto me = employeeOf(c.ctx, c.member);
  const auto remark = textOr(c.form(), QStringLiteral("remark"), QStringLiteral("备注"), kMaxRemarkText);
  if (!remark) return remark.failure();
  c.ctx.db.transaction([&] {
    named->json["cash"] = yuanOf(held - *fen);
    c.ctx.records.replace(QStringLiteral("employee"), named->id, named->json);
    c.ctx.records.create(kWorkLogCash, named->storeId, c.cloudId,
                         Json{{"storeId", named->storeId},
                              {"action", "TAKEBY"},
                              {"employeeId", named->id},
                              {"name", named->json.value("name", Json(""))},
                              {"cash", yuanOf(*fen)},
                              {"cash1", yuanOf(held)},
                              {"cash2", yuanOf(held - *fen)},
                              {"remark", toStd(*remark)},
                              {"cdate", c.ctx.nowMs()},
                              {"operator", me ? *me : Json{{"name", toStd(operatorName(c))}}}});
  });
  return changed(c, okEnvelope(QStringLiteral("提取成功")));
}

}  // namespace

void registerWorkLogApi(StoreRoutes& routes) {
  routes.add(endpoints::kQueryQueryservicelist, workLogServices, {.page = Functions::ServiceRecord});
  // Either page's (checked in the handler).
  routes.add(endpoints::kQueryQueryworklist, workLogList, kAnyMember);
  routes.add(endpoints::kQueryQueryallemployeelist, workLogEmployees, {.page = Functions::EmployeeService});
  routes.add(endpoints::kEmployeeQueryworklist, workLogClock, {.page = Functions::workDetailOrder});
  routes.add(endpoints::kActionlogQuerylist,
             [](Call& c) { return workLogRows(c, kWorkLogActions, workLogActionEnums()); },
             {.page = Functions::StoreAction});
  routes.add(endpoints::kActionlogQueryworkorderloglist,
             [](Call& c) { return workLogRows(c, kWorkLogOrders, workLogOrderEnums()); }, {.page = Functions::StoreAction});
  routes.add(endpoints::kQueue2Querylog, [](Call& c) { return workLogRows(c, kWorkLogQueue, workLogQueueEnums()); },
             {.page = Functions::StoreAction});
  routes.add(endpoints::kReservationQueryrecordlist,
             [](Call& c) { return workLogRows(c, kWorkLogReservations, workLogNoEnums()); },
             {.page = Functions::ReservationLog});
  // The boss's, over her stores: a take is booked in the holder's store and listed for her
  // over the chain (the client asks that list after a take whose answer was lost).
  routes.add(endpoints::kCashierTakeby, workLogTakeBy, {.page = Functions::businessSearch});
  // Two readers (checked in the handler): the till's records page, and the boss's business
  // money over her stores.
  routes.add(endpoints::kCashierQuerycashierlist, workLogCashRows, kAnyMember);
}

}  // namespace tallora::standin
