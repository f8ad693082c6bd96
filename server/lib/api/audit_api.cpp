#include "lib/api/audit_api.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <tuple>

#include "core/endpoints/statistics_endpoints.h"
#include "lib/api/call.h"

namespace tallora::standin {

Result<QPair<qint64, qint64>> auditPeriod(const Call& c) {
  if (c.form().has(QStringLiteral("month"))) {
    const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 999912);
    if (!month) return Failure{month.failure()};
    const int m = int(*month % 100);
    if (m < 1 || m > 12) return badRequest(QStringLiteral("月份无效"));
    const int day = int(std::clamp<qint64>(jsonInt(c.store, "sdate", 1), 1, 28));
    const QDate first(int(*month / 100), m, day);
    return QPair<qint64, qint64>{QDateTime(first, QTime(3, 0)).toMSecsSinceEpoch(),
                                 QDateTime(first.addMonths(1), QTime(3, 0)).toMSecsSinceEpoch()};
  }
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"));
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"));
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("结束时间无效"));
  return QPair<qint64, qint64>{*start, *end};
}

QString auditYuanText(qint64 fen) {
  const qint64 whole = (fen < 0 ? -fen : fen) / 100, cents = (fen < 0 ? -fen : fen) % 100;
  QString t = QString::number(whole);
  if (cents) t += QStringLiteral(".%1").arg(cents, 2, 10, QLatin1Char('0'));
  if (t.endsWith(QLatin1Char('0')) && t.contains(QLatin1Char('.'))) t.chop(1);
  return fen < 0 ? QStringLiteral("-") + t : t;
}

bool auditWithin(const Json& r, const QPair<qint64, qint64>& period) {
  const qint64 t = jsonInt(r, "cdate");
  return t >= period.first && t < period.second;
}

bool auditLive(const Json& r) {
  if (r.contains("valid") && r["valid"].is_boolean() && !r["valid"].get<bool>()) return false;
  return jsonText(r, "vs") != QLatin1String("INVALID");
}

QList<Json> auditRows(const Call& c, const QString& module, const QPair<qint64, qint64>& period) {
  QList<Json> out;
  for (const StoredRecord& r : visibleRows(c, module))
    if (auditLive(r.json) && auditWithin(r.json, period)) out.append(r.json);
  return out;
}

QString auditPaymentName(const Call& c, qint64 id) {
  static const QHash<qint64, QString> builtIn{{-1, QStringLiteral("现金")},   {-2, QStringLiteral("会员卡")},
                                              {-3, QStringLiteral("代金券")}, {-5, QStringLiteral("微信")},
                                              {-10, QStringLiteral("收钱吧")}};
  if (builtIn.contains(id)) return builtIn.value(id);
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("paytype")))
    if (r.id == id) return jsonText(r.json, "name");
  return QStringLiteral("其他支付");
}

namespace {

constexpr qint64 kAuditCardPayment = -2;

// The takings of one payment type, whole fen.
struct PaymentSums {
  qint64 total = 0, consume = 0, realMoney = 0, sell = 0, realSell = 0, charge = 0, deleted = 0;
};

// What one period took in, in whole fen, gathered from the store's records.
struct AuditSums {
  QList<qint64> paymentOrder;
  QHash<qint64, PaymentSums> payments;
  qint64 shouldPay = 0, realPay = 0, sellShouldPay = 0, sellRealPay = 0;
  qint64 chargeCount = 0, chargeMoney = 0, chargeBonus = 0, chargeOwe = 0, consumeOwe = 0;
  double serviceCount = 0, serviceHour = 0;
  QMap<QString, double> byAssign;  // "<kind>Count" / "<kind>Hour"
  QList<QString> actionOrder;
  QHash<QString, qint64> actions;
  qint64 purchases = 0, salaries = 0;

  PaymentSums& pay(qint64 id) {
    if (!payments.contains(id)) paymentOrder.append(id);
    return payments[id];
  }
  void action(const QString& name) {
    if (!actions.contains(name)) actionOrder.append(name);
    ++actions[name];
  }
};

// The payments of a bill or sale: its major and secondary shares, the goods part of the
// amount first (`goods`), the rest service.
void auditPayments(AuditSums& s, const Json& r, qint64 goods) {
  const auto share = [&](qint64 id, qint64 fen, bool major) {
    if (id == 0 || fen <= 0) return;
    PaymentSums& p = s.pay(id);
    const qint64 sell = std::min(goods, fen);
    goods -= sell;
    p.total += fen;
    p.sell += sell;
    p.consume += fen - sell;
    // A card share's principal is what the bill kept as `realMoney`; the rest was gift.
    qint64 principal = fen;
    if (major && id == kAuditCardPayment && r.contains("realMoney")) principal = storedFen(r, "realMoney");
    const qint64 principalSell = std::min(sell, principal);
    p.realSell += principalSell;
    p.realMoney += principal - principalSell;
  };
  share(jsonInt(r, "majorPaymentId"), storedFen(r, "majorPaymentValue"), true);
  share(jsonInt(r, "secondaryPaymentId"), storedFen(r, "secondaryPaymentValue"), false);
}

qint64 auditSaleFen(const Json& sale) {
  qint64 fen = 0;
  for (const Json& line : sale.value("supplyExpenses", Json::array())) fen += storedFen(line, "shouldPay");
  return fen ? fen : storedFen(sale, "shouldPay");
}

// The once-card items a bill line used: a JSON list or its text.
Json auditUsedItems(const Json& line) {
  const auto it = line.find("onceCardInfos");
  if (it == line.end()) return Json::array();
  if (it->is_array()) return *it;
  if (it->is_string())
    if (auto parsed = parseJsonText(QString::fromStdString(it->get<std::string>())); parsed && parsed->is_array())
      return *parsed;
  return Json::array();
}

struct OnceCardSums {
  QString name;
  qint64 rechargeFen = 0;
  Json infos = Json::array();
};

Json auditOf(const Call& c, const QPair<qint64, qint64>& period) {
  AuditSums s;
  QList<qint64> onceOrder;
  QHash<qint64, OnceCardSums> once;
  const auto onceCard = [&](qint64 gradeId, const QString& name) -> OnceCardSums& {
    if (!once.contains(gradeId)) onceOrder.append(gradeId);
    OnceCardSums& o = once[gradeId];
    if (!name.isEmpty()) o.name = name;
    return o;
  };
  QMap<QString, QPair<qint64, qint64>> cashiers;  // name → taken, consumption
  QList<QString> cashierOrder;
  const auto cashier = [&](const Json& r, qint64 taken, qint64 consumed) {
    const QString name = jsonText(r, "oname");
    if (name.isEmpty()) return;
    if (!cashiers.contains(name)) cashierOrder.append(name);
    cashiers[name].first += taken;
    cashiers[name].second += consumed;
  };

  // Bills: their services, the goods sold with them, their payments.
  QList<qint64> salesInBills;
  for (const Json& bill : auditRows(c, QStringLiteral("consume"), period)) {
    qint64 goodsShould = 0;
    for (const Json& sale : bill.value("supplys", Json::array())) {
      goodsShould += auditSaleFen(sale);
      salesInBills.append(jsonInt(sale, "id"));
    }
    s.shouldPay += storedFen(bill, "shouldPay") - goodsShould;
    s.realPay += storedFen(bill, "realPay") - goodsShould;
    s.sellShouldPay += goodsShould;
    s.sellRealPay += goodsShould;
    s.consumeOwe += storedFen(bill, "debt");
    auditPayments(s, bill, goodsShould);
    cashier(bill, storedFen(bill, "realPay"), storedFen(bill, "realPay"));
    for (const Json& line : bill.value("consumeDetail", Json::array())) {
      const Json items = auditUsedItems(line);
      if (items.empty()) continue;
      OnceCardSums& o = onceCard(jsonInt(bill, "gradeId"), jsonText(bill, "gradeName"));
      for (const Json& it : items) {
        if (jsonInt(it, "num") <= 0) continue;
        o.infos.push_back(Json{{"serviceId", jsonInt(it, "serviceId")},
                               {"serviceName", jsonText(line, "sname").toStdString()},
                               {"num", jsonInt(it, "num")},
                               {"newPrice", jsonInt(it, "newPrice")}});
      }
    }
  }
  // Goods sold on their own, and the purchases.
  for (const Json& r : auditRows(c, QStringLiteral("expense"), period)) {
    if (jsonText(r, "type") == QLatin1String("BUY")) {
      s.purchases += storedFen(r, "price");
      continue;
    }
    if (salesInBills.contains(jsonInt(r, "id"))) continue;
    const qint64 fen = auditSaleFen(r);
    s.sellShouldPay += fen;
    s.sellRealPay += fen;
    auditPayments(s, r, fen);
    cashier(r, fen, fen);
  }
  // The member log: recharges, once-card purchases, card actions.
  for (const Json& log : auditRows(c, QStringLiteral("query"), period)) {
    const QString action = jsonText(log, "action");
    if (action == QLatin1String("RECHARGE")) {
      const qint64 paid = storedFen(log, "fee2");
      s.chargeOwe += storedFen(log, "fee5");
      PaymentSums& p = s.pay(jsonInt(log, "paymentId", -1));
      p.total += paid;
      p.charge += paid;
      cashier(log, paid, 0);
      if (jsonText(log, "type") == QLatin1String("ONCE_CARD")) {
        const auto member = c.ctx.records.get(QStringLiteral("customer"), jsonInt(log, "customerId"));
        const Json grade = member ? member->json.value("grade", Json::object()) : Json::object();
        onceCard(jsonInt(grade, "id"), jsonText(grade, "name")).rechargeFen += paid;
        continue;
      }
      ++s.chargeCount;
      s.chargeMoney += storedFen(log, "fee1");
      s.chargeBonus += storedFen(log, "fee4");
    } else if (action == QLatin1String("LOSS") || action == QLatin1String("UNLOSS") ||
               action == QLatin1String("DELETE") || action == QLatin1String("BACKMONEY")) {
      s.action(action);
      if (action == QLatin1String("DELETE") || action == QLatin1String("BACKMONEY"))
        s.pay(jsonInt(log, "paymentId", -1)).deleted -= storedFen(log, "fee1");
    }
  }
  // The finished work lines: services and clock units by assign type, the commissions.
  static const std::tuple<const char*, const char*, const char*> kinds[] = {
      {"APPOINT", "appointServiceCount", "appointServiceHour"}, {"QUEUE", "queueServiceCount", "queueServiceHour"},
      {"CONDITION", "conditionServiceCount", "conditionServiceHour"}, {"TEMP", "tempServiceCount", "tempServiceHour"},
      {"ADD", "addServiceCount", "addServiceHour"},              {"ADDWORK", "addWorkCount", "addWorkHour"}};
  double deduct = 0;
  for (const StoredRecord& order : visibleRows(c, QStringLiteral("order")))
    for (const Json& d : order.json.value("orderDetail", Json::array())) {
      if (!d.is_object()) continue;
      const qint64 off = jsonInt(d, "fdate");
      if (off < period.first || off >= period.second) continue;
      const double count = jsonReal(d, "serviceCount");
      const double hours = d.contains("service") && d["service"].is_object() ? jsonReal(d["service"], "hours", 1.0) : 1.0;
      s.serviceCount += count;
      s.serviceHour += count * hours;
      deduct += jsonReal(d, "deduct");
      const QString assigned = jsonText(d, "assignType");
      for (const auto& [kind, countKey, hourKey] : kinds)
        if (assigned == QLatin1String(kind)) {
          s.byAssign[QString::fromLatin1(countKey)] += count;
          s.byAssign[QString::fromLatin1(hourKey)] += count * hours;
        }
    }
  for (const Json& r : auditRows(c, QStringLiteral("employeePayRoll"), period)) s.salaries += jsonInt(r, "money");

  Json out{{"shouldPay", yuanOf(s.shouldPay)},   {"realPay", yuanOf(s.realPay)},
           {"sellShouldPay", yuanOf(s.sellShouldPay)}, {"sellRealPay", yuanOf(s.sellRealPay)},
           {"serviceCount", s.serviceCount},     {"serviceHour", s.serviceHour},
           {"chargeOwe", yuanOf(s.chargeOwe)},   {"consumeOwe", yuanOf(s.consumeOwe)},
           {"chargeCount", s.chargeCount},       {"chargeMoney", yuanOf(s.chargeMoney)},
           {"chargeBonus", yuanOf(s.chargeBonus)}, {"deduct", deduct},
           {"expreseBuyTotalMoney", yuanOf(s.purchases)}, {"salaryTotalMoney", s.salaries},
           {"startDate", period.first},          {"endDate", period.second}};
  for (auto it = s.byAssign.begin(); it != s.byAssign.end(); ++it) out[it.key().toStdString()] = it.value();

  Json payments = Json::array();
  for (qint64 id : s.paymentOrder) {
    const PaymentSums& p = s.payments[id];
    const QString name = auditPaymentName(c, id);
    payments.push_back(Json{{"name", name.toStdString()}, {"paymentId", id},
                            {"total", yuanOf(p.total)},   {"consume", yuanOf(p.consume)},
                            {"realMoney", yuanOf(p.realMoney)}, {"sell", yuanOf(p.sell)},
                            {"realSell", yuanOf(p.realSell)},   {"charge", yuanOf(p.charge)},
                            {"delete", yuanOf(p.deleted)},
                            {"item", QString(name + QStringLiteral("：") + auditYuanText(p.total) + QStringLiteral("元")).toStdString()}});
  }
  out["payments"] = payments;

  // New members of the period, per card type.
  QList<QString> gradeOrder;
  QHash<QString, qint64> grades;
  qint64 newMembers = 0;
  for (const Json& m : auditRows(c, QStringLiteral("customer"), period)) {
    ++newMembers;
    const QString g = jsonText(m.value("grade", Json::object()), "name");
    if (!grades.contains(g)) gradeOrder.append(g);
    ++grades[g];
  }
  out["newCustomerCount"] = newMembers;
  Json gradeCount = Json::array();
  for (const QString& g : gradeOrder) gradeCount.push_back(Json{{"name", g.toStdString()}, {"value", grades[g]}});
  out["gradeCount"] = gradeCount;

  Json actions = Json::array();
  for (const QString& a : s.actionOrder) actions.push_back(Json{{"name", a.toStdString()}, {"value", s.actions[a]}});
  out["actionCount"] = actions;

  Json balances = Json::array();
  for (const Json& b : auditRows(c, QStringLiteral("balance"), period)) balances.push_back(b);
  out["balances"] = balances;

  Json onceCards = Json::array();
  for (qint64 g : onceOrder)
    onceCards.push_back(Json{{"grade", Json{{"id", g}, {"name", once[g].name.toStdString()}}},
                             {"recharge_money", once[g].rechargeFen},
                             {"consume_infos", once[g].infos}});
  out["onceCardBusinesses"] = onceCards;

  Json cashierRows = Json::array();
  for (const QString& name : cashierOrder)
    cashierRows.push_back(Json{{"operator", Json{{"name", name.toStdString()}}},
                               {"receipt_money", yuanOf(cashiers[name].first)},
                               {"consume_money", yuanOf(cashiers[name].second)},
                               {"income_money", yuanOf(cashiers[name].first - cashiers[name].second)}});
  out["cashierBuinesses"] = cashierRows;
  out["totalSums"] = Json::array();
  return out;
}

Json businessAudit(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  return objectAnswer(auditOf(c, *period));
}

// One row per business day of the period (03:00 to 03:00) that took money, in date order.
Json businessByDay(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  // A year of days at most: the answer stays bounded whatever the span asked.
  constexpr qint64 kMaxDays = 366;
  constexpr qint64 kDayMs = 86'400'000;
  QList<Json> rows;
  qint64 dayStart = period->first;
  for (qint64 n = 0; n < kMaxDays && dayStart < period->second; ++n, dayStart += kDayMs) {
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(dayStart);
    const QPair<qint64, qint64> day{dayStart, std::min(dayStart + kDayMs, period->second)};
    const Json audit = auditOf(c, day);
    const qint64 visits = qint64(auditRows(c, QStringLiteral("consume"), day).size());
    Json payments = Json::object();
    qint64 all = 0;
    for (const Json& p : audit["payments"]) {
      if (jsonReal(p, "total") <= 0) continue;
      payments[std::to_string(jsonInt(p, "paymentId"))] =
          Json{{"name", p["name"]}, {"paymentId", p["paymentId"]}, {"item", p["item"]}};
      all += storedFen(p, "total");
    }
    if (visits > 0 || all > 0)
      rows.append(Json{{"storeId", c.storeId},
                       {"date", from.date().toString(QStringLiteral("yyyyMMdd")).toStdString()},
                       {"time", from.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                       {"count", visits},
                       {"allSale", yuanOf(all)},
                       {"serviceSale", audit["realPay"]},
                       {"supplySale", audit["sellRealPay"]},
                       {"payments", payments}});
  }
  return listAnswer(c, rows);
}

}  // namespace

void registerAuditApi(StoreRoutes& routes) {
  routes.add(endpoints::kAudit2Querybusinessaudit, businessAudit, {.page = Functions::auditBusiness});
  routes.add(endpoints::kAudit2Auditbusinessbyday, businessByDay, {.page = Functions::statusDay});
}

}  // namespace tallora::standin
