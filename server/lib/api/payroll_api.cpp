#include "lib/api/payroll_api.h"

#include <QDate>
#include <QDateTime>

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/functions.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/checked_math.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"
#include "lib/api/staff_stat_api.h"
#include "lib/api/store_rules.h"

namespace tallora::standin {

namespace {

const QString kPayRolls = QStringLiteral("employeePayRoll");

// The calendar month yyyyMM asked as `month`.
Result<qint64> askedPayrollMonth(const Call& c) {
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 999912);
  if (!month) return Failure{month.failure()};
  if (*month % 100 < 1 || *month % 100 > 12) return badRequest(QStringLiteral("月份无效"));
  return *month;
}

qint64 payrollEmployeeOf(const Json& r) {
  if (r.contains("employee") && r["employee"].is_object()) return jsonInt(r["employee"], "id");
  return jsonInt(r, "employeeId");
}

// A payment's `money` (whole fen, as the payments' own writes keep it); 0 for one out of
// their bounds, which a data file may hold from before they were checked.
qint64 paidFen(const Json& payment) {
  const auto it = payment.find("money");
  return it == payment.end() ? 0 : wholeIn(*it, 0, kMaxAmountFen).value_or(0);
}

// Whether an add or minus item of the store counts for the employee in the month.
bool addminusCounts(const Json& item, qint64 employeeId, qint64 month) {
  const QString type = jsonText(item, "type");
  const bool single = type == enumNameQ(AddminusType::SINGLE_STUFF_CURRENT_MONTH) ||
                      type == enumNameQ(AddminusType::SINGLE_STUFF_PER_MONTH);
  if (single && jsonInt(item, "employeeId") != employeeId) return false;
  const bool oneMonth = type == enumNameQ(AddminusType::ALL_STUFF_CURRENT_MONTH) ||
                        type == enumNameQ(AddminusType::SINGLE_STUFF_CURRENT_MONTH);
  if (!oneMonth) return true;
  const QDate day = QDateTime::fromMSecsSinceEpoch(jsonInt(item, "cdate")).date();
  return day.year() * 100 + day.month() == month;
}

// The period of the audit: `month` (a calendar month) or `start` and `end`.
struct AuditSpan {
  qint64 month = 0;  // 0: a span of days
  QPair<qint64, qint64> span;
};

Result<AuditSpan> askedAuditSpan(const Call& c) {
  if (c.form().has(QStringLiteral("month"))) {
    const auto month = askedPayrollMonth(c);
    if (!month) return Failure{month.failure()};
    const QDate first(int(*month / 100), int(*month % 100), 1);
    return AuditSpan{*month, {QDateTime(first, QTime(0, 0)).toMSecsSinceEpoch(),
                              QDateTime(first.addMonths(1), QTime(0, 0)).toMSecsSinceEpoch()}};
  }
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("结束时间无效"));
  return AuditSpan{0, {*start, *end}};
}

bool auditWithinSpan(qint64 t, const QPair<qint64, qint64>& span) { return t >= span.first && t < span.second; }

// One employee's row in her store: base salary, the services, clock units and commission of
// the lines she finished, add and minus items, advances, paid and still to pay (yuan). The
// salary parts belong to a month; a span of days has none of them.
Json auditRowOf(const Call& c, const StoredRecord& e, const AuditSpan& period) {
  const Json& who = e.json;
  const RecordScope store{RecordScope::Kind::Store, e.storeId, e.cloudId};
  const qint64 month = period.month;
  qint64 added = 0, minus = 0, loan = 0, paid = 0;
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("addminus"), store)) {
    const bool counts = month > 0 ? addminusCounts(r.json, e.id, month)
                                  : (jsonInt(r.json, "employeeId") == 0 || jsonInt(r.json, "employeeId") == e.id) &&
                                        auditWithinSpan(jsonInt(r.json, "cdate"), period.span);
    if (!counts) continue;
    const qint64 v = storedFen(r.json, "value");
    (v > 0 ? added : minus) += v;
  }
  if (month > 0) {
    for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("loan"), store))
      if (payrollEmployeeOf(r.json) == e.id && jsonInt(r.json, "month") == month) loan += storedFen(r.json, "money");
    for (const StoredRecord& r : c.ctx.records.list(kPayRolls, chainScope(c)))
      if (payrollEmployeeOf(r.json) == e.id && jsonInt(r.json, "month") == month) paid += paidFen(r.json);
  }
  // The title's salary; staff without a title have one of their own.
  const qint64 base = month == 0 ? 0
                      : who.contains("title") && who["title"].is_object() ? storedFen(who["title"], "salary")
                                                                          : storedFen(who, "salary");
  const auto shop = c.ctx.records.get(QStringLiteral("store"), e.storeId);
  const qint64 ref = jsonInt(who, "refId");
  Json row{{"employeeId", e.id},
           {"refId", ref > 0 ? ref : e.id},
           {"storeId", e.storeId},
           {"name", toStd(jsonText(who, "name"))},
           {"shopName", shop ? toStd(jsonText(shop->json, "shopName")) : std::string()}};
  if (month > 0) row["month"] = month;
  static const char* const kAssigns[][2] = {{"QUEUE", "queue"}, {"APPOINT", "appoint"}, {"CONDITION", "condition"},
                                            {"TEMP", "temp"},   {"ADD", "add"},         {"ADDWORK", "addWork"}};
  for (const auto& k : kAssigns) {
    row[std::string(k[1]) + "Count"] = 0.0;
    row[std::string(k[1]) + "Hour"] = 0.0;
  }
  qint64 deduct = 0;
  for (const Json& line : finishedLines(c, e.storeId, period.span)) {
    if (!line.contains("employee") || !line["employee"].is_object() || jsonInt(line["employee"], "id") != e.id) continue;
    const QString given = jsonText(line, "assignType");
    const QString assigned = given.isEmpty() ? QStringLiteral("QUEUE") : given;
    for (const auto& k : kAssigns)
      if (assigned == QLatin1String(k[0])) {
        row[std::string(k[1]) + "Count"] = row[std::string(k[1]) + "Count"].get<double>() + jsonReal(line, "serviceCount");
        row[std::string(k[1]) + "Hour"] = row[std::string(k[1]) + "Hour"].get<double>() + lineHours(line);
      }
    deduct += storedFen(line, "deduct");
  }
  // Her other commissions of the period: on the goods she sold, on the card openings and
  // recharges she recommended, on the services she sold.
  qint64 sold = 0, card = 0, charge = 0, sale = 0;
  for (const Json& line : soldGoodsLines(c, e.storeId, period.span))
    if (jsonInt(line, "employeeId") == e.id) sold += storedFen(line, "commission");
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("commission"), store)) {
    const Json& refer = r.json.contains("refer") ? r.json["refer"] : Json();
    if (!refer.is_object() || jsonInt(refer, "id") != e.id || !auditWithinSpan(jsonInt(r.json, "cdate"), period.span)) continue;
    (jsonText(r.json, "type") == QLatin1String("CARD") ? card : charge) += storedFen(r.json, "money");
  }
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("bvsale"), store))
    if (jsonInt(r.json, "employeeId") == e.id && auditWithinSpan(jsonInt(r.json, "cdate"), period.span))
      sale += storedFen(r.json, "deduct");
  row["deductSalary"] = yuanOf(deduct);
  row["sellDeductSalary"] = yuanOf(sold);
  row["cardDeductSalary"] = yuanOf(card);
  row["chargeDeductSalary"] = yuanOf(charge);
  row["debtDeductSalary"] = 0.0;
  row["sale"] = yuanOf(sale);
  row["baseSalary"] = yuanOf(base);
  row["addSalary"] = yuanOf(added);
  row["minusSalary"] = yuanOf(minus);
  row["loan"] = yuanOf(loan);
  row["paidSalary"] = yuanOf(paid);
  row["totalSalary"] = yuanOf(base + added + minus - loan - paid + deduct + sold + card + charge + sale);
  return row;
}

// The rows of every employee of the chain's stores (the boss has none) and the total row
// (`employeeId` 0, no name), for a month or a span of days. The payroll's and the employee
// flow's managers read it.
Json employeeAudit(Call& c) {
  if (!pageAllowed(c.ctx, c.member, Functions::PayrollMain) && !pageAllowed(c.ctx, c.member, Functions::employeeFlow))
    return failure(code::kForbidden, QStringLiteral("无此权限"));
  const auto period = askedAuditSpan(c);
  if (!period) return period.failure();
  QList<Json> rows;
  Json total{{"employeeId", 0}};
  if (period->month > 0) total["month"] = period->month;
  for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), chainScope(c))) {
    if (e.json.value("leaved", false) || jsonText(e.json, "role") == QLatin1String("BOSS")) continue;
    // The stores of the chain the caller does not work in keep their salaries.
    if (e.storeId != c.storeId && !c.ctx.accounts.membership(c.session.accountId, e.storeId)) continue;
    Json row = auditRowOf(c, e, *period);
    for (auto it = row.begin(); it != row.end(); ++it)
      if (it.value().is_number_float()) total[it.key()] = total.value(it.key(), 0.0) + it.value().get<double>();
    rows.append(std::move(row));
  }
  rows.prepend(total);
  return listAnswer(c, std::move(rows));
}

// The employee a payment is for: one of a store of the chain where the caller works with the
// payroll's rights (a branch row is paid from the row's store).
Result<StoredRecord> payee(const Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("employeeId"), QStringLiteral("员工编号"));
  if (!id) return Failure{id.failure()};
  const auto e = c.ctx.records.get(QStringLiteral("employee"), *id);
  if (!e || e->cloudId != c.cloudId) return badRequest(QStringLiteral("员工不存在"));
  const auto there = e->storeId == c.storeId ? std::optional<Membership>(c.member)
                                             : c.ctx.accounts.membership(c.session.accountId, e->storeId);
  if (!there) return failure(code::kForbidden, QStringLiteral("无权为该店面的员工发放工资"));
  if (const auto refused = pageRefusal(c.ctx, *there, Functions::PayrollMain)) return Failure{*refused};
  return *e;
}

// The payment's fields from the form: `money` (fen), `month`, `remark`, `paymentid`,
// `payTime` and `employeeId`.
Result<Json> sentPayment(const Call& c) {
  const auto money = needInt(c.form(), QStringLiteral("money"), QStringLiteral("实发工资"), 1, kMaxAmountFen);
  if (!money) return Failure{money.failure()};
  const auto month = askedPayrollMonth(c);
  if (!month) return Failure{month.failure()};
  const auto paymentId = needInt(c.form(), QStringLiteral("paymentid"), QStringLiteral("支付方式"));
  if (!paymentId) return Failure{paymentId.failure()};
  if (*paymentId == 0) return badRequest(QStringLiteral("请选择支付方式"));
  const auto known = knownPayment(c, *paymentId);
  if (!known) return Failure{known.failure()};
  const auto paid = needInt(c.form(), QStringLiteral("payTime"), QStringLiteral("支出时间"), 1, kMaxWholeNumber);
  if (!paid) return Failure{paid.failure()};
  const auto who = payee(c);
  if (!who) return Failure{who.failure()};
  const QString name = jsonText(who->json, "name");
  const auto remark = textOr(c.form(), QStringLiteral("remark"), QStringLiteral("备注"), kMaxRemarkText);
  if (!remark) return Failure{remark.failure()};
  return Json{{"money", *money},
              {"month", *month},
              {"remark", toStd(*remark)},
              {"paymentId", *paymentId},
              {"cdate", *paid},
              {"employeeId", who->id},
              {"employeeName", toStd(name)},
              {"employee", Json{{"id", who->id}, {"name", toStd(name)}}}};
}

Result<bool> sentCash(const Call& c) {
  const auto cash = intOr(c.form(), QStringLiteral("cash"), 0, QStringLiteral("现金"), 0, 1);
  if (!cash) return Failure{cash.failure()};
  return *cash == 1;
}

// A cash payment the form sends with `cash` 1 comes out of the operator's till; a boss's
// never does.
bool fromTill(Call& c, bool cash, const Json& payment) {
  return cash && jsonInt(payment, "paymentId") == kCashPayment && memberRole(c.ctx, c.member) != RoleEnum::BOSS;
}

Json sendPayRoll(Call& c) {
  const auto sent = sentPayment(c);
  if (!sent) return sent.failure();
  const auto cash = sentCash(c);
  if (!cash) return cash.failure();
  Json record = *sent;
  record["createTime"] = c.ctx.nowMs();
  record["cash"] = fromTill(c, *cash, record) ? 1 : 0;
  const qint64 out = jsonInt(record, "cash") == 1 ? jsonInt(record, "money") : 0;
  if (!tillHolds(c, out)) return tillShortfall(QStringLiteral("发放工资")).answer;
  Json stored;
  c.ctx.db.transaction([&] { stored = bookMoney(c, kPayRolls, record, -out); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// The operator's till gets back what the payment took out, then gives what it takes now.
Json updatePayRoll(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("发放记录编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kPayRolls, *id);
  if (!row) return row.failure();
  const auto sent = sentPayment(c);
  if (!sent) return sent.failure();
  const auto cash = sentCash(c);
  if (!cash) return cash.failure();
  Json record = row->json;
  for (const auto& [key, value] : sent->items()) record[key] = value;
  record["cash"] = fromTill(c, *cash, record) ? 1 : 0;
  // What the till gets back less what it gives now, moved at once.
  const qint64 move = (jsonInt(row->json, "cash") == 1 ? jsonInt(row->json, "money") : 0) -
                      (jsonInt(record, "cash") == 1 ? jsonInt(record, "money") : 0);
  if (!tillHolds(c, -move)) return tillShortfall(QStringLiteral("发放工资")).answer;
  if (!tillTakes(c, move)) return tillFull().answer;
  c.ctx.db.transaction([&] {
    moveTill(c, move);
    c.ctx.records.replace(kPayRolls, row->id, record);
  });
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

// `cash` 1 returns a cash payment to the operator's till.
Json deletePayRoll(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("发放记录编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kPayRolls, *id);
  if (!row) return row.failure();
  const auto cash = sentCash(c);
  if (!cash) return cash.failure();
  const qint64 back = *cash && jsonInt(row->json, "cash") == 1 ? jsonInt(row->json, "money") : 0;
  if (!tillTakes(c, back)) return tillFull().answer;
  c.ctx.db.transaction([&] {
    moveTill(c, back);
    c.ctx.records.markDeleted(kPayRolls, row->id, row->json);
  });
  return changed(c, objectAnswer(Json::object(), QStringLiteral("删除成功")));
}

// The month's payments of one employee (or of all), the whole list in `object`.
Json payrollList(Call& c) {
  const auto month = askedPayrollMonth(c);
  if (!month) return month.failure();
  const auto who = intOr(c.form(), QStringLiteral("employeeId"), 0, QStringLiteral("员工编号"));
  if (!who) return who.failure();
  Json rows = Json::array();
  for (const StoredRecord& r : visibleRows(c, kPayRolls))
    if (jsonInt(r.json, "month") == *month && (*who <= 0 || payrollEmployeeOf(r.json) == *who)) rows.push_back(r.json);
  return objectAnswer(std::move(rows));
}

}  // namespace

Json employeeAuditRow(const Call& c, const StoredRecord& e, qint64 month, const QPair<qint64, qint64>& span) {
  return auditRowOf(c, e, AuditSpan{month, span});
}

void registerPayrollApi(StoreRoutes& routes) {
  routes.describe(kPayRolls, {.writePage = Functions::PayrollMain, .ownWritesOnly = true});
  const Access payroll{.page = Functions::PayrollMain};
  // The payroll's or the employee flow's (checked in the handler).
  routes.add(endpoints::kAudit2Queryemployeeaudit, employeeAudit, kAnyMember);
  routes.add(endpoints::kEmployeePayRollSend, sendPayRoll, payroll);
  routes.add(endpoints::kEmployeePayRollUpdate, updatePayRoll, payroll);
  routes.add(endpoints::kEmployeePayRollDelete, deletePayRoll, payroll);
  routes.add(endpoints::kEmployeePayRollQuerylist, payrollList, payroll);
}

}  // namespace tallora::standin
