#include "lib/api/sales_stat_api.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <optional>

#include "core/endpoints/statistics_endpoints.h"
#include "lib/amounts.h"
#include "lib/api/audit_api.h"
#include "lib/api/call.h"
#include "lib/api/routes.h"
#include "lib/api/staff_stat_api.h"

namespace tallora::standin {

namespace {

constexpr qint64 kCardPayment = -2;

std::string toStd(const QString& s) { return s.toStdString(); }

// Rows under a key, in order of the key's first appearance.
template <class Key>
struct Grouped {
  QList<Json> rows;
  QHash<Key, qsizetype> index;
  // The row of `key`, made by `make` the first time.
  template <class Make>
  Json& at(const Key& key, Make make) {
    const auto it = index.constFind(key);
    if (it != index.constEnd()) return rows[*it];
    index.insert(key, rows.size());
    rows.append(make());
    return rows.last();
  }
};

// The cashier of a bill, sale or log: its operatorId (named after the employee when the
// record keeps no name), else the employee of its name.
struct Cashier {
  std::optional<qint64> id;
  QString name;
};
// The store's employees by id and by name, read once for a report's records.
class Cashiers {
 public:
  explicit Cashiers(const Call& c) {
    for (const StoredRecord& e : visibleRows(c, QStringLiteral("employee"))) {
      const QString name = jsonText(e.json, "name");
      _names.insert(e.id, name);
      if (!_ids.contains(name)) _ids.insert(name, e.id);
    }
  }
  Cashier of(const Json& r) const {
    Cashier out{std::nullopt, jsonText(r, "oname")};
    if (jsonInt(r, "operatorId") > 0) out.id = jsonInt(r, "operatorId");
    if (out.id && !out.name.isEmpty()) return out;
    if (out.id) out.name = _names.value(*out.id, out.name);
    else if (!out.name.isEmpty() && _ids.contains(out.name)) out.id = _ids.value(out.name);
    return out;
  }

 private:
  QHash<qint64, QString> _names;
  QHash<QString, qint64> _ids;  // the first employee of each name
};
void putCashier(Json& row, const Cashier& who) {
  if (who.id) row["operatorId"] = *who.id;
  if (!who.name.isEmpty()) row["operatorName"] = toStd(who.name);
}

// One payment share of a bill or sale: its type, whole fen, and the principal part (a card's
// gift is not principal).
struct Share {
  qint64 paymentId;
  qint64 fen;
  qint64 principal;
};
QList<Share> sharesOf(const Json& r) {
  QList<Share> out;
  const qint64 major = jsonInt(r, "majorPaymentId"), majorFen = storedFen(r, "majorPaymentValue");
  if (major != 0 && majorFen > 0) {
    const qint64 principal =
        major == kCardPayment && r.contains("realMoney") ? std::min(majorFen, storedFen(r, "realMoney")) : majorFen;
    out.append({major, majorFen, principal});
  }
  const qint64 second = jsonInt(r, "secondaryPaymentId"), secondFen = storedFen(r, "secondaryPaymentValue");
  if (second != 0 && secondFen > 0) out.append({second, secondFen, secondFen});
  return out;
}

// A collection of the period: who took it, how, for what, when.
struct Collection {
  Cashier cashier;
  Share share;
  QString reason;
  qint64 cdate;
};

// Bills (服务消费), goods sold on their own (商品销售) and recharges (会员充值) of the period.
QList<Collection> collectionsOf(const Call& c, const QPair<qint64, qint64>& period) {
  QList<Collection> out;
  const Cashiers cashiers(c);
  QSet<qint64> salesInBills;
  for (const Json& bill : auditRows(c, QStringLiteral("consume"), period)) {
    for (const Json& sale : bill.value("supplys", Json::array())) salesInBills.insert(jsonInt(sale, "id"));
    for (const Share& s : sharesOf(bill))
      out.append({cashiers.of(bill), s, QStringLiteral("服务消费"), jsonInt(bill, "cdate")});
  }
  for (const Json& sale : auditRows(c, QStringLiteral("expense"), period)) {
    if (jsonText(sale, "type") == QLatin1String("BUY") || salesInBills.contains(jsonInt(sale, "id"))) continue;
    for (const Share& s : sharesOf(sale))
      out.append({cashiers.of(sale), s, QStringLiteral("商品销售"), jsonInt(sale, "cdate")});
  }
  for (const Json& log : auditRows(c, QStringLiteral("query"), period)) {
    if (jsonText(log, "action") != QLatin1String("RECHARGE")) continue;
    const qint64 paid = storedFen(log, "fee2");
    if (paid <= 0) continue;
    out.append({cashiers.of(log), {jsonInt(log, "paymentId", -1), paid, paid}, QStringLiteral("会员充值"),
                jsonInt(log, "cdate")});
  }
  return out;
}

// The business day (from 03:00) of a stamp, as "2024-03-05".
QString businessDay(qint64 stamp) {
  return QDateTime::fromMSecsSinceEpoch(stamp).addSecs(-3 * 3600).date().toString(QStringLiteral("yyyy-MM-dd"));
}

Json collectionRow(const AuditPaymentNames& names, const Collection& k) {
  Json row{{"paymentId", k.share.paymentId},
           {"paymentName", toStd(names(k.share.paymentId))},
           {"count", 0},
           {"money", 0.0},
           {"realMoney", 0.0}};
  putCashier(row, k.cashier);
  return row;
}
void addCollection(Json& row, const Collection& k) {
  row["count"] = row["count"].get<qint64>() + 1;
  row["money"] = yuanOf(storedFen(row, "money") + k.share.fen);
  row["realMoney"] = yuanOf(storedFen(row, "realMoney") + k.share.principal);
}

using CashierKey = std::pair<bool, qint64>;
CashierKey keyOf(const Cashier& who) { return {who.id.has_value(), who.id.value_or(0)}; }

// "api/excel/cashierstat.do": per business day, cashier, payment type and kind of revenue.
Json cashierDaily(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  Grouped<QString> days;
  const AuditPaymentNames names(c);
  for (const Collection& k : collectionsOf(c, *period)) {
    const QString day = businessDay(k.cdate);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(day)
                            .arg(k.cashier.id ? QString::number(*k.cashier.id) : QString())
                            .arg(k.cashier.name)
                            .arg(k.share.paymentId)
                            .arg(k.reason);
    Json& row = days.at(key, [&] {
      Json r = collectionRow(names, k);
      r["date"] = toStd(day);
      r["reason"] = toStd(k.reason);
      return r;
    });
    addCollection(row, k);
  }
  return listAnswer(c, days.rows);
}

// "api/excel/cashierallstat.do": per cashier and payment type over the whole period.
Json cashierByPayment(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  Grouped<std::pair<CashierKey, qint64>> byType;
  const AuditPaymentNames names(c);
  for (const Collection& k : collectionsOf(c, *period))
    addCollection(byType.at({keyOf(k.cashier), k.share.paymentId}, [&] { return collectionRow(names, k); }), k);
  return listAnswer(c, byType.rows);
}

// "api/query/querycashierstat.do": the service lines each cashier settled, per service.
Json cashierOrders(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  Grouped<std::pair<CashierKey, qint64>> byService;
  const Cashiers cashiers(c);
  for (const Json& bill : auditRows(c, QStringLiteral("consume"), *period)) {
    const Cashier who = cashiers.of(bill);
    for (const Json& line : bill.value("consumeDetail", Json::array())) {
      if (!line.is_object()) continue;
      const qint64 service = jsonInt(line, "serviceId");
      Json& row = byService.at({keyOf(who), service}, [&] {
        Json r{{"serviceId", service}, {"serviceName", toStd(jsonText(line, "sname"))}, {"serviceCount", 0.0}};
        putCashier(r, who);
        return r;
      });
      row["serviceCount"] = jsonReal(row, "serviceCount") + jsonReal(line, "serviceCount", 1.0);
    }
  }
  return listAnswer(c, byService.rows);
}

// "api/excel/servicecountstat.do": per employee and service, the period's work lines' times
// and clocks by assign type (a line no employee did counts for its service alone).
Json serviceCounts(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  Grouped<std::pair<qint64, qint64>> rows;
  for (const Json& d : finishedLines(c, c.storeId, *period)) {
    const Json employee = d.value("employee", Json::object());
    const Json service = d.value("service", Json::object());
    if (!employee.is_object() || !service.is_object()) continue;
    const qint64 employeeId = jsonInt(employee, "id"), serviceId = jsonInt(service, "id");
    Json& row = rows.at({employeeId, serviceId}, [&] {
      Json r{{"serviceId", serviceId},
             {"sname", toStd(jsonText(service, "name"))},
             {"totalCount", 0.0},
             {"totalHour", 0.0},
             {"countAndHoursMap", Json::object()}};
      if (employeeId > 0) {
        r["employeeId"] = employeeId;
        r["ename"] = toStd(jsonText(employee, "name"));
      }
      return r;
    });
    const double count = jsonReal(d, "serviceCount", 1.0);
    const double hours = lineHours(d);
    const std::string type = toStd(jsonText(d, "assignType").isEmpty() ? QStringLiteral("QUEUE") : jsonText(d, "assignType"));
    Json& byType = row["countAndHoursMap"];
    if (!byType.contains(type)) byType[type] = Json{{"count", 0.0}, {"hours", 0.0}};
    byType[type]["count"] = jsonReal(byType[type], "count") + count;
    byType[type]["hours"] = jsonReal(byType[type], "hours") + hours;
    row["totalCount"] = jsonReal(row, "totalCount") + count;
    row["totalHour"] = jsonReal(row, "totalHour") + hours;
  }
  return listAnswer(c, rows.rows);
}

// "api/excel/salelog.do": the service lines of the period's bills that name a seller, with
// the service's sale commission.
Json saleLog(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  QHash<qint64, Json> employees, services;
  for (const StoredRecord& e : visibleRows(c, QStringLiteral("employee"))) employees.insert(e.id, e.json);
  for (const StoredRecord& s : visibleRows(c, QStringLiteral("service"))) services.insert(s.id, s.json);
  QList<Json> rows;
  for (const Json& bill : auditRows(c, QStringLiteral("consume"), *period))
    for (const Json& line : bill.value("consumeDetail", Json::array())) {
      if (!line.is_object()) continue;
      const qint64 seller = jsonInt(line, "saleId");
      if (seller <= 0) continue;
      const Json who = employees.value(seller, Json{{"id", seller}});
      const double count = jsonReal(line, "serviceCount", 1.0);
      const qint64 perSale = storedFen(services.value(jsonInt(line, "serviceId"), Json::object()), "saleDeduct");
      const qint64 price = storedFen(line, "price");
      rows.append(Json{{"consumeDetailId", jsonInt(line, "id")},
                       {"consumeId", jsonInt(bill, "id")},
                       {"employee", Json{{"id", seller}, {"sn", who.value("sn", "")}, {"name", who.value("name", "")}}},
                       {"sn", bill.value("sn", "")},
                       {"roomName", line.value("roomName", "")},
                       {"serviceId", jsonInt(line, "serviceId")},
                       {"serviceName", toStd(jsonText(line, "sname"))},
                       {"serviceCount", count},
                       {"servicePrice", yuanOf(price)},
                       {"shouldPay", yuanOf(line.contains("shouldPay") ? storedFen(line, "shouldPay") : price)},
                       {"realPay", yuanOf(storedFen(line, "realPay"))},
                       {"realMoney", yuanOf(storedFen(line, "realPay"))},
                       {"deduct", yuanOf(perSale)},
                       {"money", yuanOf(qint64(std::llround(double(perSale) * count)))},
                       {"cdate", jsonInt(bill, "cdate")}});
    }
  return listAnswer(c, rows);
}

}  // namespace

void registerSalesStatApi(StoreRoutes& routes) {
  routes.addRead(endpoints::kExcelServicecountstat, serviceCounts, {.page = Functions::serviceCountLog});
  routes.addRead(endpoints::kExcelSalelog, saleLog, {.page = Functions::saleLog});
  routes.addRead(endpoints::kQueryQuerycashierstat, cashierOrders, {.page = Functions::cashierCount});
  routes.addRead(endpoints::kExcelCashierstat, cashierDaily, {.page = Functions::cashierStat});
  routes.addRead(endpoints::kExcelCashierallstat, cashierByPayment, {.page = Functions::cashierAllStat});
}

}  // namespace tallora::standin
