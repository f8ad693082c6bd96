#include "lib/api/audit_api.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <tuple>

#include "core/endpoints/statistics_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/goods_api.h"
#include "lib/api/record_queries.h"
#include "lib/api/staff_stat_api.h"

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

AuditPaymentNames::AuditPaymentNames(const Call& c)
    : _names{{-1, QStringLiteral("现金")},   {-2, QStringLiteral("会员卡")}, {-3, QStringLiteral("代金券")},
             {-5, QStringLiteral("微信")}, {-10, QStringLiteral("收钱吧")}} {
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("paytype")))
    if (!_names.contains(r.id)) _names.insert(r.id, jsonText(r.json, "name"));
}

QString AuditPaymentNames::operator()(qint64 id) const { return _names.value(id, QStringLiteral("其他支付")); }

QString auditPaymentName(const Call& c, qint64 id) { return AuditPaymentNames(c)(id); }

namespace {

constexpr qint64 kAuditCardPayment = -2;

// What one payment type took, whole fen: the services and goods it paid for (a card's
// principal part apart from its gift), what it made up as a second payment, the recharges
// and member fees paid with it, and the card returns booked on it.
struct PaymentSums {
  qint64 total = 0, consume = 0, realMoney = 0, secondaryConsume = 0, sell = 0, realSell = 0, secondarySell = 0;
  qint64 charge = 0, memberFee = 0, deleted = 0;
  // What the money flow counts as the type's sales: its services and goods.
  qint64 sales() const { return consume + secondaryConsume + sell + secondarySell; }
};

struct OnceCardSums {
  QString name;
  qint64 rechargeFen = 0;
  Json infos = Json::array();
};

struct CashierSums {
  qint64 taken = 0, consumed = 0;
};

// What one period took in, in whole fen, gathered from the store's bills, goods sales and
// member logs. The received sums are what the payment types took, so that the payment lines
// add up to them.
struct AuditSums {
  QList<qint64> paymentOrder;
  QHash<qint64, PaymentSums> payments;
  qint64 bills = 0;
  qint64 shouldPay = 0, realPay = 0, sellShouldPay = 0, sellRealPay = 0;
  qint64 chargeCount = 0, chargeMoney = 0, chargeBonus = 0, chargeOwe = 0, consumeOwe = 0;
  qint64 memberFeeCount = 0, memberFee = 0;
  qint64 servicePoints = 0, goodsPoints = 0;
  qint64 sellDeduct = 0;
  QList<QString> actionOrder;
  QHash<QString, qint64> actions;
  QList<qint64> onceOrder;
  QHash<qint64, OnceCardSums> once;
  QList<QString> cashierOrder;
  QHash<QString, CashierSums> cashiers;

  PaymentSums& pay(qint64 id) {
    if (!payments.contains(id)) paymentOrder.append(id);
    return payments[id];
  }
  void action(const QString& name) {
    if (!actions.contains(name)) actionOrder.append(name);
    ++actions[name];
  }
  OnceCardSums& onceCard(qint64 gradeId, const QString& name) {
    if (!once.contains(gradeId)) onceOrder.append(gradeId);
    OnceCardSums& o = once[gradeId];
    if (!name.isEmpty()) o.name = name;
    return o;
  }
  void cashier(const Json& r, qint64 taken, qint64 consumed) {
    const QString name = jsonText(r, "oname");
    if (name.isEmpty()) return;
    if (!cashiers.contains(name)) cashierOrder.append(name);
    cashiers[name].taken += taken;
    cashiers[name].consumed += consumed;
  }
};

// What a bill (`goods` false) or a goods sale took, by payment type: its major share less
// the debt it left (the debt is booked against the major payment), a card's principal being
// the `realMoney` it kept, and the make-up share of a second type. Gives the amount taken.
qint64 takeShares(AuditSums& s, const Json& r, bool goods) {
  qint64 taken = 0;
  const qint64 majorId = jsonInt(r, "majorPaymentId");
  const qint64 major =
      std::max<qint64>(storedFen(r, "majorPaymentValue") - std::max<qint64>(storedFen(r, "debt"), 0), 0);
  if (majorId != 0 && major > 0) {
    PaymentSums& p = s.pay(majorId);
    const qint64 principal = majorId == kAuditCardPayment && r.contains("realMoney")
                                 ? std::clamp<qint64>(storedFen(r, "realMoney"), 0, major)
                                 : major;
    p.total += major;
    (goods ? p.sell : p.consume) += major;
    (goods ? p.realSell : p.realMoney) += principal;
    taken += major;
  }
  const qint64 secondId = jsonInt(r, "secondaryPaymentId");
  const qint64 second = storedFen(r, "secondaryPaymentValue");
  if (secondId != 0 && second > 0) {
    PaymentSums& p = s.pay(secondId);
    p.total += second;
    (goods ? p.secondarySell : p.secondaryConsume) += second;
    taken += second;
  }
  return taken;
}

// A goods sale's amount due: its own, else the sum of its lines'.
qint64 auditSaleDue(const Json& sale) {
  if (sale.contains("shouldPay")) return storedFen(sale, "shouldPay");
  qint64 fen = 0;
  for (const Json& line : sale.value("supplyExpenses", Json::array())) fen += storedFen(line, "shouldPay");
  return fen;
}

// A goods sale a bill carries that was never kept as a record of its own (older data): it
// counts with its bill. One kept, deleted or not, counts (or not) as that record.
bool onlyInItsBill(const Call& c, const Json& sale) {
  const qint64 id = jsonInt(sale, "id");
  if (id <= 0) return true;
  return !c.ctx.records.get(QStringLiteral("expense"), id) &&
         !record_queries::getDeleted(c.ctx.db, QStringLiteral("expense"), id);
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

// What a takings sum reads: the live bills, goods sales and member logs of its period.
struct TakingRows {
  QList<Json> bills, sales, logs;
};

TakingRows takingRows(const Call& c, const QPair<qint64, qint64>& period) {
  return {auditRows(c, QStringLiteral("consume"), period), auditRows(c, QStringLiteral("expense"), period),
          auditRows(c, QStringLiteral("query"), period)};
}

AuditSums auditTakings(const Call& c, const TakingRows& rows) {
  AuditSums s;
  // Bills: their services and what paid them. Their goods are sales of their own.
  QList<Json> sales;
  for (const Json& bill : rows.bills) {
    ++s.bills;
    s.shouldPay += storedFen(bill, "shouldPay");
    const qint64 taken = takeShares(s, bill, false);
    s.realPay += taken;
    s.consumeOwe += std::max<qint64>(storedFen(bill, "debt"), 0);
    s.servicePoints += std::max<qint64>(jsonInt(bill, "pointPaymentValue"), 0);
    s.cashier(bill, taken, taken);
    for (const Json& sale : bill.value("supplys", Json::array()))
      if (sale.is_object() && auditLive(sale) && onlyInItsBill(c, sale)) sales.append(sale);
    for (const Json& line : bill.value("consumeDetail", Json::array())) {
      const Json items = auditUsedItems(line);
      if (items.empty()) continue;
      OnceCardSums& o = s.onceCard(jsonInt(bill, "gradeId"), jsonText(bill, "gradeName"));
      for (const Json& it : items) {
        if (jsonInt(it, "num") <= 0) continue;
        o.infos.push_back(Json{{"serviceId", jsonInt(it, "serviceId")},
                               {"serviceName", jsonText(line, "sname").toStdString()},
                               {"num", jsonInt(it, "num")},
                               {"newPrice", jsonInt(it, "newPrice")}});
      }
    }
  }
  // Goods sales, on their own or with a bill; a purchase is no sale.
  for (const Json& r : rows.sales)
    if (jsonText(r, "type") != QLatin1String("BUY")) sales.append(r);
  for (const Json& sale : sales) {
    s.sellShouldPay += auditSaleDue(sale);
    const qint64 taken = takeShares(s, sale, true);
    s.sellRealPay += taken;
    s.consumeOwe += std::max<qint64>(storedFen(sale, "debt"), 0);
    s.goodsPoints += std::max<qint64>(jsonInt(sale, "pointPaymentValue"), 0);
    for (const Json& line : sale.value("supplyExpenses", Json::array())) s.sellDeduct += storedFen(line, "commission");
    s.cashier(sale, taken, taken);
  }
  // The member log: recharges, once-card purchases, member fees, card actions.
  for (const Json& log : rows.logs) {
    const QString action = jsonText(log, "action");
    if (action == QLatin1String("RECHARGE")) {
      const qint64 paid = storedFen(log, "fee2");
      s.chargeOwe += storedFen(log, "fee5");
      PaymentSums& p = s.pay(jsonInt(log, "paymentId", -1));
      p.total += paid;
      p.charge += paid;
      s.cashier(log, paid, 0);
      if (jsonText(log, "type") == QLatin1String("ONCE_CARD")) {
        const auto member = c.ctx.records.get(QStringLiteral("customer"), jsonInt(log, "customerId"));
        const Json grade = member ? member->json.value("grade", Json::object()) : Json::object();
        s.onceCard(jsonInt(grade, "id"), jsonText(grade, "name")).rechargeFen += paid;
        continue;
      }
      ++s.chargeCount;
      s.chargeMoney += storedFen(log, "fee1");
      s.chargeBonus += storedFen(log, "fee4");
    } else if (action == QLatin1String("CREATE")) {
      // A new card's member fee.
      const qint64 fee = storedFen(log, "fee1");
      if (fee <= 0) continue;
      ++s.memberFeeCount;
      s.memberFee += fee;
      if (const qint64 paymentId = jsonInt(log, "paymentId"); paymentId != 0) {
        PaymentSums& p = s.pay(paymentId);
        p.total += fee;
        p.memberFee += fee;
      }
      s.cashier(log, fee, 0);
    } else if (action == QLatin1String("LOSS") || action == QLatin1String("UNLOSS") ||
               action == QLatin1String("DELETE") || action == QLatin1String("BACKMONEY")) {
      s.action(action);
      if (action == QLatin1String("DELETE") || action == QLatin1String("BACKMONEY"))
        s.pay(jsonInt(log, "paymentId", -1)).deleted -= storedFen(log, "fee1");
    }
  }
  return s;
}

Json paymentJson(const AuditPaymentNames& names, qint64 id, const PaymentSums& p) {
  const QString name = names(id);
  return Json{{"name", toStd(name)},
              {"paymentId", id},
              {"total", yuanOf(p.total)},
              {"consume", yuanOf(p.consume)},
              {"realMoney", yuanOf(p.realMoney)},
              {"secondaryConsume", yuanOf(p.secondaryConsume)},
              {"sell", yuanOf(p.sell)},
              {"realSell", yuanOf(p.realSell)},
              {"secondarySell", yuanOf(p.secondarySell)},
              {"charge", yuanOf(p.charge)},
              {"memberFee", yuanOf(p.memberFee)},
              {"delete", yuanOf(p.deleted)},
              {"item", toStd(name + QStringLiteral("：") + auditYuanText(p.total) + QStringLiteral("元"))}};
}

Json auditOf(const Call& c, const QPair<qint64, qint64>& period) {
  const AuditSums s = auditTakings(c, takingRows(c, period));

  // The work lines finished in the period, each once: services and clock units by assign
  // type, the service commissions.
  static const std::tuple<const char*, const char*, const char*> kinds[] = {
      {"APPOINT", "appointServiceCount", "appointServiceHour"}, {"QUEUE", "queueServiceCount", "queueServiceHour"},
      {"CONDITION", "conditionServiceCount", "conditionServiceHour"}, {"TEMP", "tempServiceCount", "tempServiceHour"},
      {"ADD", "addServiceCount", "addServiceHour"},              {"ADDWORK", "addWorkCount", "addWorkHour"}};
  double serviceCount = 0, serviceHour = 0, deduct = 0;
  QMap<QString, double> byAssign;  // "<kind>Count" / "<kind>Hour"
  for (const Json& d : finishedLines(c, c.storeId, period)) {
    const double count = jsonReal(d, "serviceCount");
    const double hours = lineHours(d);
    serviceCount += count;
    serviceHour += hours;
    deduct += jsonReal(d, "deduct");
    const QString assigned = jsonText(d, "assignType");
    for (const auto& [kind, countKey, hourKey] : kinds)
      if (assigned == QLatin1String(kind)) {
        byAssign[QString::fromLatin1(countKey)] += count;
        byAssign[QString::fromLatin1(hourKey)] += hours;
      }
  }
  qint64 purchases = 0;
  for (const Json& r : auditRows(c, kStockIn, period)) purchases += storedFen(r, "price");
  for (const Json& r : auditRows(c, QStringLiteral("expense"), period))
    if (jsonText(r, "type") == QLatin1String("BUY")) purchases += storedFen(r, "price");
  qint64 salaries = 0;
  for (const Json& r : auditRows(c, QStringLiteral("employeePayRoll"), period)) salaries += jsonInt(r, "money");

  Json out{{"shouldPay", yuanOf(s.shouldPay)},
           {"realPay", yuanOf(s.realPay)},
           {"sellShouldPay", yuanOf(s.sellShouldPay)},
           {"sellRealPay", yuanOf(s.sellRealPay)},
           {"serviceCount", serviceCount},
           {"serviceHour", serviceHour},
           {"chargeOwe", yuanOf(s.chargeOwe)},
           {"consumeOwe", yuanOf(s.consumeOwe)},
           {"chargeCount", s.chargeCount},
           {"chargeMoney", yuanOf(s.chargeMoney)},
           {"chargeBonus", yuanOf(s.chargeBonus)},
           {"deduct", yuanOf(std::llround(deduct * 100))},
           {"sellDeductSalary", yuanOf(s.sellDeduct)},
           {"consumePayPoints", s.servicePoints},
           {"changePayPoints", s.goodsPoints},
           {"memberFee", yuanOf(s.memberFee)},
           {"memberFeeCount", s.memberFeeCount},
           {"expreseBuyTotalMoney", yuanOf(purchases)},
           {"salaryTotalMoney", salaries},
           {"startDate", period.first},
           {"endDate", period.second}};
  for (auto it = byAssign.begin(); it != byAssign.end(); ++it) out[it.key().toStdString()] = it.value();

  Json payments = Json::array();
  const AuditPaymentNames names(c);
  for (qint64 id : s.paymentOrder) payments.push_back(paymentJson(names, id, s.payments[id]));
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
  for (qint64 g : s.onceOrder)
    onceCards.push_back(Json{{"grade", Json{{"id", g}, {"name", s.once[g].name.toStdString()}}},
                             {"recharge_money", s.once[g].rechargeFen},
                             {"consume_infos", s.once[g].infos}});
  out["onceCardBusinesses"] = onceCards;

  Json cashierRows = Json::array();
  for (const QString& name : s.cashierOrder) {
    const CashierSums& k = s.cashiers[name];
    cashierRows.push_back(Json{{"operator", Json{{"name", name.toStdString()}}},
                               {"receipt_money", yuanOf(k.taken)},
                               {"consume_money", yuanOf(k.consumed)},
                               {"income_money", yuanOf(k.taken - k.consumed)}});
  }
  out["cashierBuinesses"] = cashierRows;
  out["totalSums"] = Json::array();
  return out;
}

Json businessAudit(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  return objectAnswer(auditOf(c, *period));
}

// One row per business day of the period (03:00 to 03:00) that had a bill or took money, in
// date order: its visits (bills), its service and goods sales and what each payment type took
// for them, so that the sales total is the sum of the payments and of the two sales. The
// period's records are read once and sorted into their days.
Json businessByDay(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  // A year of days at most: the answer stays bounded whatever the span asked.
  constexpr qint64 kMaxDays = 366;
  constexpr qint64 kDayMs = 86'400'000;
  const qint64 end = period->first + std::min<qint64>((period->second - period->first + kDayMs - 1) / kDayMs, kMaxDays) * kDayMs;
  const TakingRows all = takingRows(c, {period->first, std::min(end, period->second)});
  QMap<qint64, TakingRows> days;  // by the day's number in the period
  const auto dayOf = [&](const Json& r) { return (jsonInt(r, "cdate") - period->first) / kDayMs; };
  for (const Json& r : all.bills) days[dayOf(r)].bills.append(r);
  for (const Json& r : all.sales) days[dayOf(r)].sales.append(r);
  for (const Json& r : all.logs) days[dayOf(r)].logs.append(r);
  const AuditPaymentNames names(c);
  QList<Json> rows;
  for (auto day = days.cbegin(); day != days.cend(); ++day) {
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(period->first + day.key() * kDayMs);
    const AuditSums s = auditTakings(c, day.value());
    Json payments = Json::object();
    qint64 total = 0;
    for (qint64 id : s.paymentOrder) {
      const qint64 sales = s.payments[id].sales();
      if (sales <= 0) continue;
      const QString name = names(id);
      payments[std::to_string(id)] =
          Json{{"name", toStd(name)},
               {"paymentId", id},
               {"item", toStd(name + QStringLiteral("：") + auditYuanText(sales) + QStringLiteral("元"))}};
      total += sales;
    }
    if (s.bills > 0 || total > 0)
      rows.append(Json{{"storeId", c.storeId},
                       {"date", from.date().toString(QStringLiteral("yyyyMMdd")).toStdString()},
                       {"time", from.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                       {"count", s.bills},
                       {"allSale", yuanOf(total)},
                       {"serviceSale", yuanOf(s.realPay)},
                       {"supplySale", yuanOf(s.sellRealPay)},
                       {"payments", payments}});
  }
  return listAnswer(c, rows);
}

}  // namespace

void registerAuditApi(StoreRoutes& routes) {
  routes.addRead(endpoints::kAudit2Querybusinessaudit, businessAudit, {.page = Functions::auditBusiness});
  routes.addRead(endpoints::kAudit2Auditbusinessbyday, businessByDay, {.page = Functions::statusDay});
}

}  // namespace tallora::standin
