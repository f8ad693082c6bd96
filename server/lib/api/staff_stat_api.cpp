#include "lib/api/staff_stat_api.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/functions.h"
#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// `start` and `end` in ms, the end not before the start.
Result<QPair<qint64, qint64>> statSpan(const Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("结束时间无效"));
  return QPair<qint64, qint64>{*start, *end};
}

// The calendar month yyyyMM of `month` as [first day, first day of the next).
Result<QPair<qint64, qint64>> statMonth(const Call& c) {
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 999912);
  if (!month) return Failure{month.failure()};
  const QDate first(int(*month / 100), int(*month % 100), 1);
  if (!first.isValid()) return badRequest(QStringLiteral("月份无效"));
  return QPair<qint64, qint64>{QDateTime(first, QTime(0, 0)).toMSecsSinceEpoch(),
                               QDateTime(first.addMonths(1), QTime(0, 0)).toMSecsSinceEpoch()};
}

qint64 lineEmployee(const Json& line) {
  return line.contains("employee") && line["employee"].is_object() ? jsonInt(line["employee"], "id") : 0;
}

qint64 lineService(const Json& line) {
  return line.contains("service") && line["service"].is_object() ? jsonInt(line["service"], "id") : 0;
}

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
  return stems.value(assignType, "queue");
}

void addLine(Json& row, const Json& line) {
  const std::string stem = assignStem(jsonText(line, "assignType"));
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
  QMap<qint64, QMap<qint64, Json>> services;
  for (const Json& line : finishedLines(c, c.storeId, *span)) {
    if (lineEmployee(line) != *who) continue;
    const qint64 day = dayOf(jsonInt(line, "fdate"));
    Json& row = days[day];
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
  QMap<qint64, Json> ranked;
  for (const Json& line : finishedLines(c, c.storeId, *month)) {
    const qint64 key = byDay ? dayOf(jsonInt(line, "fdate")) : lineEmployee(line);
    Json& r = ranked[key];
    if (r.is_null()) {
      r = Json{{"month", c.form().integer(QStringLiteral("month")).value_or(0)}, {"times", 0.0}, {"hours", 0.0}};
      if (byDay) r["date"] = toStd(QDate::fromString(QString::number(key), QStringLiteral("yyyyMMdd")).toString(Qt::ISODate));
      else r["item"] = line["employee"].value("name", "");
    }
    r["times"] = r["times"].get<double>() + jsonReal(line, "serviceCount");
    r["hours"] = r["hours"].get<double>() + lineHours(line);
  }
  QList<Json> rows;
  for (Json r : ranked) {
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
  QMap<qint64, Json> ranked;
  for (const StoredRecord& bill : visibleRows(c, QStringLiteral("consume"))) {
    const qint64 at = jsonInt(bill.json, "cdate");
    const qint64 member = jsonInt(bill.json, "customerId");
    if (member <= 0 || at < month->first || at >= month->second || jsonText(bill.json, "vs") == QLatin1String("INVALID"))
      continue;
    Json& r = ranked[member];
    if (r.is_null()) r = Json{{"item", bill.json.value("cname", "")}, {"times", 0}, {"costFen", 0}};
    r["times"] = r["times"].get<qint64>() + 1;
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

// The period's service lines of the store's bills per employee and service: services,
// clock units, income (all principal here) and commission; `employeeid` narrows to one.
Json workSummary(Call& c) {
  const auto span = statSpan(c);
  if (!span) return span.failure();
  const auto who = intOr(c.form(), QStringLiteral("employeeid"), 0, QStringLiteral("员工编号"));
  if (!who) return who.failure();
  QMap<QPair<qint64, qint64>, Json> rows;
  for (const StoredRecord& bill : visibleRows(c, QStringLiteral("consume"))) {
    const qint64 at = jsonInt(bill.json, "cdate");
    if (at < span->first || at >= span->second || jsonText(bill.json, "vs") == QLatin1String("INVALID")) continue;
    for (const Json& d : bill.json.value("consumeDetail", Json::array())) {
      const qint64 employee = jsonInt(d, "employeeId");
      if (employee <= 0 || (*who > 0 && employee != *who)) continue;
      Json& r = rows[{employee, jsonInt(d, "serviceId")}];
      if (r.is_null()) {
        const auto e = c.ctx.records.get(QStringLiteral("employee"), employee);
        r = Json{{"serviceCount", 0.0}, {"hours", 0.0}, {"realPayFen", 0}, {"fixDeduct", 0.0},
                 {"serviceEmployee", e ? e->json : Json{{"id", employee}}}, {"assigns", Json::array()}};
      }
      const auto service = c.ctx.records.get(QStringLiteral("service"), jsonInt(d, "serviceId"));
      const double count = jsonReal(d, "serviceCount");
      r["serviceCount"] = r["serviceCount"].get<double>() + count;
      r["hours"] = r["hours"].get<double>() + count * (service ? jsonReal(service->json, "hours", 1.0) : 1.0);
      r["realPayFen"] = r["realPayFen"].get<qint64>() + storedFen(d, "realPay");
      r["fixDeduct"] = r["fixDeduct"].get<double>() + jsonReal(d, "deduct");
    }
  }
  QList<Json> out;
  for (Json r : rows) {
    const double paid = yuanOf(r["realPayFen"].get<qint64>());
    r.erase("realPayFen");
    r["realPay"] = paid;
    r["realMoney"] = paid;
    r["bonusMoney"] = 0.0;
    out.append(std::move(r));
  }
  // The income page sends `page` without a number: all rows.
  if (c.form().text(QStringLiteral("page")).value_or(QStringLiteral("-1")).isEmpty()) {
    Json items = Json::array();
    for (Json& r : out) items.push_back(std::move(r));
    return items.empty() ? emptyEnvelope() : itemsAnswer(std::move(items));
  }
  return listAnswer(c, std::move(out));
}

}  // namespace

QList<Json> finishedLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period) {
  QList<Json> out;
  for (const StoredRecord& order : c.ctx.records.list(QStringLiteral("order"), {RecordScope::Kind::Store, storeId, c.cloudId}))
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      if (!d.is_object()) continue;
      const qint64 off = jsonInt(d, "fdate");
      if (off > 0 && off >= period.first && off < period.second) out.append(d);
    }
  return out;
}

double lineHours(const Json& line) {
  const double hours = line.contains("service") && line["service"].is_object() ? jsonReal(line["service"], "hours", 1.0) : 1.0;
  return jsonReal(line, "serviceCount") * hours;
}

void registerStaffStatApi(StoreRoutes& routes) {
  routes.add(endpoints::kQueryQueryemployeeworkauditcashier, employeeDays, {.page = Functions::employeeFlow});
  routes.add(endpoints::kAudit2Rankdaily, rankDaily, {.page = Functions::flowRank});
  routes.add(endpoints::kAudit2Rankemployee, rankEmployee, {.page = Functions::flowRank});
  routes.add(endpoints::kAudit2Rankcustomer, rankCustomer, {.page = Functions::flowRank});
  routes.add(endpoints::kQueryQueryworksummarylist, workSummary, {.page = Functions::employeeIncome});
}

}  // namespace tallora::standin
