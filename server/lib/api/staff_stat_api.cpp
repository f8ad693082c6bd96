/*
 * Turns a store's work orders, bills and goods sales into statistics: one employee's days, monthly
 * rankings by day, employee and member, and a work summary per employee and service. Apart from
 * the member ranking, which reads bills directly, the handlers check their form fields, fetch
 * lines from finishedLines, group them in a QMap and pass the rows on as a list answer.
 * finishedLines merges two sources, order lines and bill lines, and billWorkLine gives the latter
 * the shape of the former. Periods are half-open throughout, in milliseconds, so neighbouring
 * periods share no line. Sums that end up as yuan amounts in the member ranking and the work
 * summary are kept in whole fen until the row is finished.
 */
#include "lib/api/staff_stat_api.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <cmath>

#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/functions.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"
#include "lib/api/record_queries.h"

namespace tallora::standin {

namespace {

// `start` and `end` in ms, the end not before the start.
Result<QPair<qint64, qint64>> statSpan(const Call& c) {
  // Each missing or malformed field ends the request with its own message, so the handlers can use
  // the pair unchecked. An end equal to the start passes, but finds nothing because the end is
  // exclusive.
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("结束时间无效"));
  return QPair<qint64, qint64>{*start, *end};
}

// The calendar month yyyyMM of `month` as [first day, first day of the next).
Result<QPair<qint64, qint64>> statMonth(const Call& c) {
  // The range check alone still lets a month such as 202413 through; the date built from it is
  // then invalid and refused below.
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 999912);
  if (!month) return Failure{month.failure()};
  const QDate first(int(*month / 100), int(*month % 100), 1);
  if (!first.isValid()) return badRequest(QStringLiteral("月份无效"));
  // Both bounds are local midnights, the same clock that dayOf uses, so a line of the month falls
  // on one of its days. 202412 gives 1 December 2024 up to 1 January 2025, addMonths carrying the
  // year.
  return QPair<qint64, qint64>{QDateTime(first, QTime(0, 0)).toMSecsSinceEpoch(),
                               QDateTime(first.addMonths(1), QTime(0, 0)).toMSecsSinceEpoch()};
}

// 0 stands for a line without an employee object; the employee ranking and the work summary skip
// such lines.
qint64 lineEmployee(const Json& line) {
  return line.contains("employee") && line["employee"].is_object() ? jsonInt(line["employee"], "id") : 0;
}

// 0 stands for a line without a service object, so such lines share one group in the day rows.
qint64 lineService(const Json& line) {
  return line.contains("service") && line["service"].is_object() ? jsonInt(line["service"], "id") : 0;
}

// The local calendar day as a number: 5 March 2024 becomes 20240305. Numeric order is date order,
// which lets a QMap keyed by it run through the days chronologically.
qint64 dayOf(qint64 ms) {
  const QDate d = QDateTime::fromMSecsSinceEpoch(ms).date();
  return d.year() * 10000 + d.month() * 100 + d.day();
}

// The keys of an assign type in the day rows.
const char* assignStem(const QString& assignType) {
  static const QMap<QString, const char*> stems{{QStringLiteral("QUEUE"), "queue"},
                                                {QStringLiteral("APPOINT"), "appoint"},
                                                {QStringLiteral("CONDITION"), "condition"},
                                                {QStringLiteral("TEMP"), "temp"},
                                                {QStringLiteral("ADD"), "add"},
                                                {QStringLiteral("ADDWORK"), "addWork"}};
  // An empty or unknown assign type is counted as a queue one, so its work still shows in the day
  // rows.
  return stems.value(assignType, "queue");
}

// Adds one work line to the three totals of its assign type. The row must already be an object,
// since value() throws on a null Json; employeeDays fills a new row before calling this.
void addLine(Json& row, const Json& line) {
  const std::string stem = assignStem(jsonText(line, "assignType"));
  // An APPOINT line feeds appointCount, appointHour and appointCommission. A key appears with the
  // first line of its type, so a day without such work lacks the three keys.
  for (const auto& [key, value] : {std::pair{stem + "Count", jsonReal(line, "serviceCount")},
                                   std::pair{stem + "Hour", lineHours(line)},
                                   std::pair{stem + "Commission", jsonReal(line, "deduct")}})
    row[key] = row.value(key, 0.0) + value;
}

// Her finished services by day, each day with its services.
Json employeeDays(Call& c) {
  const auto who = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工编号"));
  if (!who) return who.failure();
  const auto span = statSpan(c);
  if (!span) return span.failure();
  QMap<qint64, Json> days;
  // Day, then service id. It is filled in the same pass as the day totals, so each day in `days`
  // has its entry here.
  QMap<qint64, QMap<qint64, Json>> services;
  for (const Json& line : finishedLines(c, c.storeId, *span)) {
    if (lineEmployee(line) != *who) continue;
    const qint64 day = dayOf(jsonInt(line, "fdate"));
    Json& row = days[day];
    // operator[] inserts a null Json for a new day; the null marks a row that still needs its
    // identifying fields.
    if (row.is_null()) row = Json{{"day", day}, {"employeeId", *who}};
    addLine(row, line);
    Json& one = services[day][lineService(line)];
    if (one.is_null()) one = Json{{"day", day}, {"employeeId", *who}, {"serviceId", lineService(line)}};
    addLine(one, line);
  }
  QList<Json> rows;
  for (auto it = days.begin(); it != days.end(); ++it) {
    Json row = it.value();
    row["services"] = Json::array();
    for (const Json& s : services[it.key()]) row["services"].push_back(s);
    rows.append(std::move(row));
  }
  return listAnswer(c, std::move(rows));
}

// The month's days or employees by services ("times") or clock units ("hours").
Json rankWork(Call& c, bool byDay) {
  const auto month = statMonth(c);
  if (!month) return month.failure();
  // Keyed by day number or employee id, and handed on in that key order; no sorting by times or
  // hours happens here.
  QMap<qint64, Json> ranked;
  for (const Json& line : finishedLines(c, c.storeId, *month)) {
    // Work without an employee still counts towards its day, so the daily totals can exceed the
    // sum of the employee ranking.
    if (!byDay && lineEmployee(line) <= 0) continue;
    const qint64 key = byDay ? dayOf(jsonInt(line, "fdate")) : lineEmployee(line);
    Json& r = ranked[key];
    if (r.is_null()) {
      r = Json{{"month", c.form().integer(QStringLiteral("month")).value_or(0)}, {"times", 0.0}, {"hours", 0.0}};
      // Turns the key back into a date: 20240305 becomes "2024-03-05".
      if (byDay) r["date"] = toStd(QDate::fromString(QString::number(key), QStringLiteral("yyyyMMdd")).toString(Qt::ISODate));
      else r["item"] = line["employee"].value("name", "");
    }
    r["times"] = r["times"].get<double>() + jsonReal(line, "serviceCount");
    r["hours"] = r["hours"].get<double>() + lineHours(line);
  }
  QList<Json> rows;
  for (Json r : ranked) {
    // The same two totals go out under a second pair of names.
    r["serviceCount"] = r["times"];
    r["serviceHour"] = r["hours"];
    if (!byDay)
      r["description"] = toStd(QStringLiteral("服务%1次，%2钟").arg(r["times"].get<double>()).arg(r["hours"].get<double>()));
    rows.append(std::move(r));
  }
  return listAnswer(c, std::move(rows));
}

Json rankDaily(Call& c) { return rankWork(c, true); }
Json rankEmployee(Call& c) { return rankWork(c, false); }

// The month's members by visits ("times") or what they paid ("cost"), from their bills.
Json rankCustomer(Call& c) {
  const auto month = statMonth(c);
  if (!month) return month.failure();
  // One entry per member id; the name is taken from the first bill met for that member.
  QMap<qint64, Json> ranked;
  for (const StoredRecord& bill : visibleRows(c, QStringLiteral("consume"))) {
    const qint64 at = jsonInt(bill.json, "cdate");
    const qint64 member = jsonInt(bill.json, "customerId");
    // Bills without a member cannot be ranked, and an invalid bill counts neither as a visit nor
    // as money.
    if (member <= 0 || at < month->first || at >= month->second || jsonText(bill.json, "vs") == QLatin1String("INVALID"))
      continue;
    Json& r = ranked[member];
    if (r.is_null()) r = Json{{"item", bill.json.value("cname", "")}, {"times", 0}, {"costFen", 0}};
    r["times"] = r["times"].get<qint64>() + 1;
    // Whole fen add up exactly, where repeated sums of yuan fractions would drift: 1990 and 1000
    // make 2990, shown as 29.9 yuan.
    r["costFen"] = r["costFen"].get<qint64>() + storedFen(bill.json, "realPay");
  }
  QList<Json> rows;
  for (Json r : ranked) {
    const qint64 fen = r["costFen"].get<qint64>();
    r.erase("costFen");
    r["cost"] = yuanOf(fen);
    r["description"] = toStd(QStringLiteral("消费%1次，共%2元").arg(r["times"].get<qint64>()).arg(yuanOf(fen)));
    rows.append(std::move(r));
  }
  return listAnswer(c, std::move(rows));
}

// The period's work lines per employee and service: services, clock units, income with its
// principal and gift parts, commission, and the split by assign type; `employeeid` narrows
// to one. Asked by the work summary of 员工服务记录 and by 员工创收统计, each on its own page.
Json workSummary(Call& c) {
  // Either right is enough. The check stands before the form is read, because the route itself is
  // registered for any member.
  if (!pageAllowed(c.ctx, c.member, Functions::EmployeeService) && !pageAllowed(c.ctx, c.member, Functions::employeeIncome))
    return failure(code::kForbidden, QStringLiteral("无此权限"));
  const auto span = statSpan(c);
  if (!span) return span.failure();
  // Left out, the number is 0 and the summary covers all employees.
  const auto who = intOr(c.form(), QStringLiteral("employeeid"), 0, QStringLiteral("员工编号"));
  if (!who) return who.failure();
  // The pair orders rows by employee, then by service, so one employee's services stay together.
  QMap<QPair<qint64, qint64>, Json> rows;
  for (const Json& line : finishedLines(c, c.storeId, *span)) {
    const qint64 employee = lineEmployee(line);
    if (employee <= 0 || (*who > 0 && employee != *who)) continue;
    const qint64 service = lineService(line);
    Json& r = rows[{employee, service}];
    if (r.is_null()) {
      // The stored employee record goes out whole as serviceEmployee; if the lookup finds none,
      // the line's own short employee object takes its place.
      const auto e = c.ctx.records.get(QStringLiteral("employee"), employee);
      const Json name = line["service"].value("name", Json(""));
      r = Json{{"id", service},          {"serviceId", service},    {"sname", name},           {"item", name},
               {"serviceCount", 0.0},    {"hours", 0.0},            {"realPayFen", 0},         {"realMoneyFen", 0},
               {"deductFen", 0},         {"assigns", Json::object()},
               {"serviceEmployee", e ? e->json : line["employee"]}};
    }
    const double count = jsonReal(line, "serviceCount");
    const double hours = lineHours(line);
    r["serviceCount"] = r["serviceCount"].get<double>() + count;
    r["hours"] = r["hours"].get<double>() + hours;
    r["realPayFen"] = r["realPayFen"].get<qint64>() + storedFen(line, "realPay");
    r["realMoneyFen"] = r["realMoneyFen"].get<qint64>() + storedFen(line, "realMoney");
    r["deductFen"] = r["deductFen"].get<qint64>() + storedFen(line, "deduct");
    // Grouped by the type's text as it stands, without the queue fallback of the day rows, so an
    // empty type forms an entry of its own.
    Json& a = r["assigns"][jsonText(line, "assignType").toStdString()];
    if (a.is_null()) a = Json{{"count", 0.0}, {"hour", 0.0}};
    a["count"] = a["count"].get<double>() + count;
    a["hour"] = a["hour"].get<double>() + hours;
  }
  QList<Json> out;
  for (Json r : rows) {
    const qint64 paid = r["realPayFen"].get<qint64>(), principal = r["realMoneyFen"].get<qint64>();
    Json assigns = Json::array();
    // The object keyed by type served the summing; the answer carries it as an array with the type
    // inside each entry.
    for (auto it = r["assigns"].begin(); it != r["assigns"].end(); ++it)
      assigns.push_back(Json{{"assignType", it.key()}, {"count", it.value()["count"]}, {"hour", it.value()["hour"]}});
    r["assigns"] = std::move(assigns);
    r["realPay"] = yuanOf(paid);
    r["realMoney"] = yuanOf(principal);
    // The gift part is what remains of the payment after the principal: 10000 fen paid with 8000
    // principal leaves 20 yuan.
    r["bonusMoney"] = yuanOf(paid - principal);
    r["fixDeduct"] = yuanOf(r["deductFen"].get<qint64>());
    for (const char* k : {"realPayFen", "realMoneyFen", "deductFen"}) r.erase(k);
    out.append(std::move(r));
  }
  // The income page sends `page` without a number: all rows.
  if (c.form().text(QStringLiteral("page")).value_or(QStringLiteral("-1")).isEmpty()) {
    // An empty `page` bypasses listAnswer, whereas a missing one is read as "-1" and goes through
    // it.
    Json items = Json::array();
    for (Json& r : out) items.push_back(std::move(r));
    return items.empty() ? emptyEnvelope() : itemsAnswer(std::move(items));
  }
  return listAnswer(c, std::move(out));
}

}  // namespace

Json billWorkLine(const WorkScope& s, const Json& bill, const Json& line, int index) {
  const qint64 serviceId = jsonInt(line, "serviceId");
  // The bill's own name and one clock unit serve when the service record is not found or belongs
  // to another chain.
  Json service{{"id", serviceId}, {"name", toStd(jsonText(line, "sname"))}, {"hours", 1.0}};
  if (const auto known = s.ctx.records.get(QStringLiteral("service"), serviceId); known && known->cloudId == s.cloudId)
    service = Json{{"id", serviceId}, {"name", known->json.value("name", Json(""))},
                   {"hours", jsonReal(known->json, "hours", 1.0)}};
  const qint64 employeeId = jsonInt(line, "employeeId");
  Json employee{{"id", employeeId}, {"name", toStd(jsonText(line, "ename"))}};
  // The chain is compared here too, so an id that belongs to another chain does not bring in that
  // chain's name and number.
  if (const auto known = s.ctx.records.get(QStringLiteral("employee"), employeeId); known && known->cloudId == s.cloudId)
    employee = Json{{"id", employeeId}, {"name", known->json.value("name", Json(""))}, {"sn", known->json.value("sn", Json(""))}};
  const double count = jsonReal(line, "serviceCount", 1.0);
  const qint64 real = storedFen(line, "realPay");
  // Without a stored shouldPay it is price times count, rounded to the fen: 3335 fen × 1.5 is
  // 5002.5 and becomes 5003.
  const qint64 should = line.contains("shouldPay") ? storedFen(line, "shouldPay")
                                                   : std::llround(double(storedFen(line, "price")) * count);
  // What the card's gift paid of the bill is not principal; each line bears its share.
  qint64 principal = real;
  // A principal stored on the line wins. Otherwise the gift is shared out for majorPaymentId -2
  // when the bill total is above zero, which also rules out a division by zero; in the remaining
  // cases the whole payment is principal.
  if (line.contains("realMoney")) {
    principal = storedFen(line, "realMoney");
  } else if (const qint64 billReal = storedFen(bill, "realPay"); billReal > 0 && jsonInt(bill, "majorPaymentId") == -2) {
    // A line of 6000 fen on a bill of 10000 with csMoney 2500 bears 1500 of the gift and keeps
    // 4500. Each line rounds by itself, so the shares may miss csMoney by a few fen.
    principal = real - std::llround(double(real) * double(storedFen(bill, "csMoney")) / double(billReal));
  }
  const QString assign = jsonText(line, "assignType");
  const qint64 at = jsonInt(bill, "cdate");
  return Json{{"id", jsonInt(line, "id")},
              {"consumeId", jsonInt(bill, "id")},
              {"consumeLine", index},
              {"storeId", s.storeId},
              {"employee", std::move(employee)},
              {"service", std::move(service)},
              {"serviceCount", count},
              {"assignType", toStd(assign.isEmpty() ? QStringLiteral("QUEUE") : assign)},
              {"cdate", at},
              {"fdate", at},
              {"deduct", jsonReal(line, "fixDeduct")},
              {"shouldPay", yuanOf(should)},
              {"realPay", yuanOf(real)},
              {"realMoney", yuanOf(principal)},
              {"saleId", jsonInt(line, "saleId")},
              {"customerId", jsonInt(bill, "customerId")},
              {"cname", bill.value("cname", Json(""))}};
}

// Orders are read before bills, because the second loop must know which bill lines already stand
// for an order line; swapping the loops would count settled work twice.
QList<Json> finishedLines(const WorkScope& s, const QPair<qint64, qint64>& period) {
  const RecordScope scope{RecordScope::Kind::Store, s.storeId, s.cloudId};
  // Gathered from all the store's bills whatever their date, since an order line finished in the
  // period may be settled by a later bill.
  QSet<qint64> validBills;
  const QList<StoredRecord> bills = s.ctx.records.list(QStringLiteral("consume"), scope);
  for (const StoredRecord& bill : bills)
    if (jsonText(bill.json, "vs") != QLatin1String("INVALID")) validBills.insert(bill.id);
  // A settled order has left the open ones but keeps its lines for the reports.
  QList<StoredRecord> orders = s.ctx.records.list(QStringLiteral("order"), scope);
  // Deleted orders without the settled flag are left out, and their lines with them.
  for (const StoredRecord& gone : record_queries::listDeleted(s.ctx.db, QStringLiteral("order"), scope))
    if (jsonFlag(gone.json, "settled")) orders.append(gone);
  QList<Json> out;
  QSet<QPair<qint64, qint64>> settledByOrders;  // bill, place of its line
  for (const StoredRecord& order : orders)
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      // A line with a goodId is goods, not service work.
      if (!d.is_object() || jsonInt(d, "goodId") != 0) continue;
      const qint64 bill = jsonInt(d, "consumeId");
      if (bill > 0) {
        if (!validBills.contains(bill)) continue;  // the bill was taken back, and its work with it
        // Noted before the period check on purpose: work finished on 31 March at 23:50 and billed
        // on 1 April at 00:10 belongs to March, and April must still know that the bill's line is
        // taken.
        if (d.contains("consumeLine")) settledByOrders.insert({bill, jsonInt(d, "consumeLine")});
      }
      // No finish time means the work is not done yet, so the line is passed over even if the
      // period would reach back to 0.
      const qint64 off = jsonInt(d, "fdate");
      if (off <= 0 || off < period.first || off >= period.second) continue;
      Json line = d;
      line["orderId"] = order.id;
      out.append(std::move(line));
    }
  for (const StoredRecord& bill : bills) {
    const qint64 at = jsonInt(bill.json, "cdate");
    if (!validBills.contains(bill.id) || at < period.first || at >= period.second) continue;
    // Counts each entry of consumeDetail, goods and skipped ones included, because consumeLine
    // refers to the place in the whole array.
    int index = 0;
    for (const Json& d : bill.json.value("consumeDetail", Json::array())) {
      if (d.is_object() && jsonInt(d, "serviceId") > 0 && !settledByOrders.contains({bill.id, index}))
        out.append(billWorkLine(s, bill.json, d, index));
      ++index;
    }
  }
  return out;
}

// Takes the chain from the call but the store from the argument, so a caller can read a store
// other than the call's own.
QList<Json> finishedLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period) {
  return finishedLines(WorkScope{c.ctx, storeId, c.cloudId}, period);
}

QList<Json> soldGoodsLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period) {
  QList<Json> out;
  for (const StoredRecord& sale :
       c.ctx.records.list(QStringLiteral("expense"), {RecordScope::Kind::Store, storeId, c.cloudId})) {
    const qint64 at = jsonInt(sale.json, "cdate");
    // Purchases (BUY) share the expense records with sales and are left out, as are invalid
    // records.
    if (jsonText(sale.json, "vs") == QLatin1String("INVALID") || jsonText(sale.json, "type") == QLatin1String("BUY") ||
        at < period.first || at >= period.second)
      continue;
    // Each line is copied, so the two fields added below do not touch the stored sale; they
    // replace fields of the same name on the line.
    for (Json line : sale.json.value("supplyExpenses", Json::array())) {
      if (!line.is_object()) continue;
      line["cdate"] = at;
      line["paymentId"] = jsonInt(sale.json, "majorPaymentId");
      out.append(std::move(line));
    }
  }
  return out;
}

double lineHours(const Json& line) {
  const double hours = line.contains("service") && line["service"].is_object() ? jsonReal(line["service"], "hours", 1.0) : 1.0;
  // Two of a service worth 1.5 hours make 3 clock units.
  return jsonReal(line, "serviceCount") * hours;
}

// The day view and the rankings each name one page for the route to check; the three rankings
// share theirs.
void registerStaffStatApi(StoreRoutes& routes) {
  routes.addRead(endpoints::kQueryQueryemployeeworkauditcashier, employeeDays, {.page = Functions::employeeFlow});
  routes.addRead(endpoints::kAudit2Rankdaily, rankDaily, {.page = Functions::flowRank});
  routes.addRead(endpoints::kAudit2Rankemployee, rankEmployee, {.page = Functions::flowRank});
  routes.addRead(endpoints::kAudit2Rankcustomer, rankCustomer, {.page = Functions::flowRank});
  // The page of 员工服务记录's detail or 员工创收统计 (checked in the handler).
  routes.addRead(endpoints::kQueryQueryworksummarylist, workSummary, kAnyMember);
}

}  // namespace tallora::standin
