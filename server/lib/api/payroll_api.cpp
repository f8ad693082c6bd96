#include "lib/api/payroll_api.h"

#include <QDate>
#include <QDateTime>

#include "core/enums/functions.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/checked_math.h"
#include "lib/api/call.h"
#include "lib/api/store_rules.h"

namespace tallora::standin {

namespace {

const QString kPayRolls = QStringLiteral("employeePayRoll");
constexpr qint64 kPayrollCashPayment = -1;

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

// One employee's row in her store: base salary, add and minus items, advances, paid and
// still to pay, all in yuan.
Json auditRowOf(const Call& c, const StoredRecord& e, qint64 month) {
  const Json& who = e.json;
  const RecordScope store{RecordScope::Kind::Store, e.storeId, e.cloudId};
  qint64 added = 0, minus = 0, loan = 0, paid = 0;
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("addminus"), store)) {
    if (!addminusCounts(r.json, e.id, month)) continue;
    const qint64 v = storedFen(r.json, "value");
    (v > 0 ? added : minus) += v;
  }
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("loan"), store))
    if (payrollEmployeeOf(r.json) == e.id && jsonInt(r.json, "month") == month) loan += storedFen(r.json, "money");
  for (const StoredRecord& r : c.ctx.records.list(kPayRolls, chainScope(c)))
    if (payrollEmployeeOf(r.json) == e.id && jsonInt(r.json, "month") == month) paid += jsonInt(r.json, "money");
  // The title's salary; staff without a title have one of their own.
  const qint64 base = who.contains("title") && who["title"].is_object() ? storedFen(who["title"], "salary")
                                                                        : storedFen(who, "salary");
  const auto shop = c.ctx.records.get(QStringLiteral("store"), e.storeId);
  const qint64 ref = jsonInt(who, "refId");
  return Json{{"employeeId", e.id},
              {"refId", ref > 0 ? ref : e.id},
              {"storeId", e.storeId},
              {"name", toStd(jsonText(who, "name"))},
              {"shopName", shop ? toStd(jsonText(shop->json, "shopName")) : std::string()},
              {"month", month},
              {"baseSalary", yuanOf(base)},
              {"addSalary", yuanOf(added)},
              {"minusSalary", yuanOf(minus)},
              {"loan", yuanOf(loan)},
              {"paidSalary", yuanOf(paid)},
              {"totalSalary", yuanOf(base + added + minus - loan - paid)}};
}

// The month's rows of every employee of the chain's stores (the boss has none) and the
// total row (`employeeId` 0, no name).
Json employeeAudit(Call& c) {
  const auto month = askedPayrollMonth(c);
  if (!month) return month.failure();
  QList<Json> rows;
  Json total{{"employeeId", 0}, {"month", *month}};
  for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), chainScope(c))) {
    if (e.json.value("leaved", false) || jsonText(e.json, "role") == QLatin1String("BOSS")) continue;
    Json row = auditRowOf(c, e, *month);
    for (const char* key : {"baseSalary", "addSalary", "minusSalary", "loan", "paidSalary", "totalSalary"})
      total[key] = total.value(key, 0.0) + row[key].get<double>();
    rows.append(std::move(row));
  }
  rows.prepend(total);
  return listAnswer(c, std::move(rows));
}

// The employee a payment is for: one of the chain's stores'.
Result<StoredRecord> payee(const Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("employeeId"), QStringLiteral("员工编号"));
  if (!id) return Failure{id.failure()};
  const auto e = c.ctx.records.get(QStringLiteral("employee"), *id);
  if (!e || e->cloudId != c.cloudId) return badRequest(QStringLiteral("员工不存在"));
  return *e;
}

// Moves `fen` into (above 0) or out of the operator's till; false on a shortfall.
bool moveTill(Call& c, qint64 fen) {
  auto me = employeeOf(c.ctx, c.member);
  if (!me) return fen >= 0;
  const qint64 now = storedFen(*me, "cash");
  if (now + fen < 0) return false;
  (*me)["cash"] = yuanOf(now + fen);
  c.ctx.records.replace(QStringLiteral("employee"), jsonInt(*me, "id"), *me);
  return true;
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
  return Json{{"money", *money},
              {"month", *month},
              {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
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

const QString kShortfall = QStringLiteral("当前营业款不足，无法现金发放工资");

Json sendPayment(Call& c) {
  const auto sent = sentPayment(c);
  if (!sent) return sent.failure();
  const auto cash = sentCash(c);
  if (!cash) return cash.failure();
  Json record = *sent;
  record["storeId"] = c.storeId;
  record["createTime"] = c.ctx.nowMs();
  record["cash"] = *cash && jsonInt(record, "paymentId") == kPayrollCashPayment ? 1 : 0;
  Json stored;
  bool shortfall = false;
  c.ctx.db.transaction([&] {
    if (jsonInt(record, "cash") == 1 && !moveTill(c, -jsonInt(record, "money"))) {
      shortfall = true;
      return;
    }
    stored = c.ctx.records.create(kPayRolls, c.storeId, c.cloudId, record);
  });
  if (shortfall) return badRequest(kShortfall).answer;
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// The operator's till gets back what the payment took out, then gives what it takes now.
Json updatePayment(Call& c) {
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
  record["cash"] = *cash && jsonInt(record, "paymentId") == kPayrollCashPayment ? 1 : 0;
  bool shortfall = false;
  c.ctx.db.transaction([&] {
    if (jsonInt(row->json, "cash") == 1) moveTill(c, jsonInt(row->json, "money"));
    if (jsonInt(record, "cash") == 1 && !moveTill(c, -jsonInt(record, "money"))) {
      shortfall = true;
      if (jsonInt(row->json, "cash") == 1) moveTill(c, -jsonInt(row->json, "money"));
      return;
    }
    c.ctx.records.replace(kPayRolls, row->id, record);
  });
  if (shortfall) return badRequest(kShortfall).answer;
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

// `cash` 1 returns a cash payment to the operator's till.
Json deletePayment(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("发放记录编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kPayRolls, *id);
  if (!row) return row.failure();
  const auto cash = sentCash(c);
  if (!cash) return cash.failure();
  c.ctx.db.transaction([&] {
    if (*cash && jsonInt(row->json, "cash") == 1) moveTill(c, jsonInt(row->json, "money"));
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

void registerPayrollApi(StoreRoutes& routes) {
  routes.describe(kPayRolls, {.writePage = Functions::PayrollMain});
  const Access payroll{.page = Functions::PayrollMain};
  routes.add(QStringLiteral("audit2/queryemployeeaudit"), employeeAudit, payroll);
  routes.add(QStringLiteral("employeePayRoll/send"), sendPayment, payroll);
  routes.add(QStringLiteral("employeePayRoll/update"), updatePayment, payroll);
  routes.add(QStringLiteral("employeePayRoll/delete"), deletePayment, payroll);
  routes.add(QStringLiteral("employeePayRoll/querylist"), payrollList, payroll);
}

}  // namespace tallora::standin
