#include "lib/api/member_stat_api.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include "core/endpoints/statistics_endpoints.h"
#include "lib/amounts.h"
#include "lib/api/audit_api.h"
#include "lib/api/bill_lines.h"
#include "lib/api/call.h"
#include "lib/api/routes.h"

namespace tallora::standin {

namespace {

constexpr qint64 kMemberStatSoonMs = 30LL * 86'400'000;

QList<Json> memberStatRows(const Call& c, const QString& module, const QPair<qint64, qint64>* period = nullptr) {
  QList<Json> out;
  for (const StoredRecord& r : visibleRows(c, module))
    if (auditLive(r.json) && (!period || auditWithin(r.json, *period))) out.append(r.json);
  return out;
}

// Per card grade: members, balances, debts, points, validity and once-card uses left.
struct GradeSums {
  QString name;
  Json cardType;
  qint64 count = 0, expired = 0, persist = 0, soon = 0, points = 0;
  qint64 money = 0, bonus = 0, owCharge = 0, owConsume = 0;
  QMap<qint64, qint64> uses;  // service id → tenths
};

// The members as they stand now, grade by grade.
Json customerAudit(Call& c) {
  const qint64 now = c.ctx.nowMs();
  QList<qint64> order;
  QHash<qint64, GradeSums> grades;
  GradeSums all;
  for (const Json& m : memberStatRows(c, QStringLiteral("customer"))) {
    const Json grade = m.value("grade", Json::object());
    const qint64 id = jsonInt(grade, "id", jsonInt(m, "gradeId"));
    if (!grades.contains(id)) {
      order.append(id);
      grades[id].name = jsonText(grade, "name");
      grades[id].cardType = grade.value("cardType", Json());
    }
    const qint64 vdate = jsonInt(m, "vdate");
    for (GradeSums* s : {&grades[id], &all}) {
      ++s->count;
      s->money += storedFen(m, "money");
      s->bonus += storedFen(m, "bonus");
      s->owCharge += storedFen(m, "owCharge");
      s->owConsume += storedFen(m, "owConsume");
      s->points += jsonInt(m, "points");
      if (vdate <= 0) ++s->persist;
      else if (vdate < now) ++s->expired;
      else if (vdate < now + kMemberStatSoonMs) ++s->soon;
    }
    const auto held = parseJsonText(jsonText(m, "onceCardInfos"));
    if (held && held->is_array())
      for (const Json& item : *held)
        if (jsonInt(item, "num") > 0) grades[id].uses[jsonInt(item, "serviceId")] += jsonInt(item, "num");
  }
  Json rows = Json::array();
  for (qint64 id : order) {
    const GradeSums& g = grades[id];
    // The client's bare-key form of the once-card uses: { 12:25, 3:20}.
    QStringList uses;
    for (auto it = g.uses.begin(); it != g.uses.end(); ++it) uses << QStringLiteral(" %1:%2").arg(it.key()).arg(it.value());
    rows.push_back(Json{{"id", id},
                        {"name", toStd(g.name)},
                        {"count", g.count},
                        {"expiredCount", g.expired},
                        {"persistCount", g.persist},
                        {"aboutToExpiredCount", g.soon},
                        {"money", yuanOf(g.money)},
                        {"bonus", yuanOf(g.bonus)},
                        {"owCharge", yuanOf(g.owCharge)},
                        {"owConsume", yuanOf(g.owConsume)},
                        {"points", g.points},
                        {"cardType", g.cardType},
                        {"onceCardInfos", uses.isEmpty() ? Json() : Json(toStd(QStringLiteral("{") + uses.join(QLatin1Char(',')) + QStringLiteral("}")))}});
  }
  return objectAnswer(Json{{"count", all.count},
                           {"auditGrade", rows},
                           {"money", yuanOf(all.money)},
                           {"bonus", yuanOf(all.bonus)},
                           {"chargeOwe", yuanOf(all.owCharge)},
                           {"consumeOwe", yuanOf(all.owConsume)},
                           {"expiredCount", all.expired},
                           {"persistCount", all.persist},
                           {"aboutToExpiredCount", all.soon},
                           {"points", all.points}});
}

bool memberStatRecharge(const Json& log) { return jsonText(log, "action") == QLatin1String("RECHARGE"); }

// Each member's recharges, service bills and goods purchases of the period.
Json customerStat(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  struct Sums {
    qint64 recharges = 0, rechargeMoney = 0, rechargeBonus = 0, consumes = 0, consumeMoney = 0, sells = 0, sellMoney = 0;
  };
  QList<qint64> order;
  QHash<qint64, Sums> sums;
  const auto of = [&](qint64 member) -> Sums& {
    if (!sums.contains(member)) order.append(member);
    return sums[member];
  };
  for (const Json& log : memberStatRows(c, QStringLiteral("query"), &*period)) {
    if (!memberStatRecharge(log) || jsonInt(log, "customerId") <= 0) continue;
    Sums& s = of(jsonInt(log, "customerId"));
    ++s.recharges;
    s.rechargeMoney += storedFen(log, "fee1");
    s.rechargeBonus += storedFen(log, "fee4");
  }
  for (const Json& bill : memberStatRows(c, QStringLiteral("consume"), &*period)) {
    if (jsonInt(bill, "customerId") <= 0) continue;
    Sums& s = of(jsonInt(bill, "customerId"));
    const bool goods = bill.value("consumeDetail", Json::array()).empty() && !bill.value("supplys", Json::array()).empty();
    ++(goods ? s.sells : s.consumes);
    (goods ? s.sellMoney : s.consumeMoney) += storedFen(bill, "realPay");
  }
  QList<Json> rows;
  for (qint64 id : order) {
    const auto member = c.ctx.records.get(QStringLiteral("customer"), id);
    if (!member) continue;
    const Sums& s = sums[id];
    rows.append(Json{{"customerId", id},
                     {"customerName", toStd(jsonText(member->json, "name"))},
                     {"serial", toStd(jsonText(member->json, "serial"))},
                     {"gradeName", toStd(jsonText(member->json.value("grade", Json::object()), "name"))},
                     {"rechargeCount", s.recharges},
                     {"rechargeMoney", yuanOf(s.rechargeMoney)},
                     {"rechargeBonus", yuanOf(s.rechargeBonus)},
                     {"money", yuanOf(storedFen(member->json, "money"))},
                     {"bonus", yuanOf(storedFen(member->json, "bonus"))},
                     {"consumeCount", s.consumes},
                     {"consumeMoney", yuanOf(s.consumeMoney)},
                     {"sellCount", s.sells},
                     {"sellMoney", yuanOf(s.sellMoney)}});
  }
  return listAnswer(c, std::move(rows));
}

// Each service item's lines of the period's bills.
Json serviceStat(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  struct Sums {
    QString name;
    double times = 0, hours = 0;
    qint64 should = 0, real = 0;
    QSet<qint64> bills;
  };
  QList<qint64> order;
  QHash<qint64, Sums> sums;
  for (const Json& bill : memberStatRows(c, QStringLiteral("consume"), &*period)) {
    for (const Json& line : bill.value("consumeDetail", Json::array())) {
      if (!line.is_object()) continue;  // written before the lines were read on the way in
      const qint64 id = jsonInt(line, "serviceId");
      if (!sums.contains(id)) {
        order.append(id);
        sums[id].name = jsonText(line, "sname");
      }
      Sums& s = sums[id];
      const double count = jsonReal(line, "serviceCount", 1.0);
      s.times += count;
      s.hours += jsonReal(line, "hours", count);
      s.should += storedFen(line, "price");
      s.real += storedFen(line, "realPay");
      s.bills.insert(jsonInt(bill, "id"));
    }
  }
  QList<Json> rows;
  for (qint64 id : order) {
    const Sums& s = sums[id];
    rows.append(Json{{"serviceId", id},
                     {"name", toStd(s.name)},
                     {"times", s.times},
                     {"hours", s.hours},
                     {"shouldPay", yuanOf(s.should)},
                     {"realPay", yuanOf(s.real)},
                     {"realMoney", yuanOf(s.real)},
                     {"count", double(s.bills.size())},
                     {"fixDeduct", 0.0},
                     {"totalMoney", yuanOf(s.should - s.real)}});
  }
  return listAnswer(c, std::move(rows));
}

// The goods lines of a bill's goods sales (`supplys`, each with its `supplyExpenses`).
QList<Json> billGoodsLines(const Json& bill) {
  QList<Json> out;
  for (const Json& sale : bill.value("supplys", Json::array()))
    if (sale.is_object())
      for (const Json& line : sale.value("supplyExpenses", Json::array()))
        if (line.is_object()) out.append(line);
  return out;
}

// Each goods item sold in the period's bills: its pieces, what its lines were due and paid.
Json goodStat(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  struct Sums {
    QString name;
    qint64 count = 0, should = 0, real = 0;
  };
  QList<qint64> order;
  QHash<qint64, Sums> sums;
  for (const Json& bill : memberStatRows(c, QStringLiteral("consume"), &*period)) {
    for (const Json& line : billGoodsLines(bill)) {
      const qint64 id = jsonInt(line, "goodId");
      if (!sums.contains(id)) {
        order.append(id);
        sums[id].name = jsonText(line, "gname");
      }
      Sums& s = sums[id];
      s.count += storedGoodsCount(line);
      s.should += storedFen(line, "shouldPay");
      s.real += storedFen(line, "realPay");
    }
  }
  QList<Json> rows;
  for (qint64 id : order) {
    const Sums& s = sums[id];
    rows.append(Json{{"goodId", id},
                     {"name", toStd(s.name)},
                     {"count", s.count},
                     {"shouldPay", yuanOf(s.should)},
                     {"realPay", yuanOf(s.real)},
                     {"realMoney", yuanOf(s.real)},
                     {"debt", 0.0}});
  }
  return listAnswer(c, std::move(rows));
}

// The stores of the caller's chain that the account works in.
QList<qint64> memberStatOwnStores(const Call& c) {
  QList<qint64> out;
  for (const Membership& m : c.ctx.accounts.memberships(c.session.accountId)) {
    const auto s = c.ctx.records.get(QStringLiteral("store"), m.storeId);
    if (s && s->cloudId == c.cloudId) out.append(m.storeId);
  }
  return out;
}

// The member logs of the period in one operated store (`storeType`), or in every store of
// the account (0).
Json customerLog(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  const auto storeType = intOr(c.form(), QStringLiteral("storeType"), c.storeId, QStringLiteral("操作店铺"));
  if (!storeType) return storeType.failure();
  const QList<qint64> own = memberStatOwnStores(c);
  if (*storeType != 0 && !own.contains(*storeType))
    return envelope(code::kForbidden, QStringLiteral("无权查看该店面的明细"));
  QList<Json> rows;
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("query"), chainScope(c))) {
    if (!auditLive(r.json) || !auditWithin(r.json, *period)) continue;
    if (*storeType == 0 ? !own.contains(r.storeId) : r.storeId != *storeType) continue;
    rows.prepend(r.json);
  }
  return listAnswer(c, std::move(rows));
}

// What the members registered in each store of the chain recharged and consumed in each.
Json customerDataByStore(Call& c) {
  const auto period = auditPeriod(c);
  if (!period) return period.failure();
  QList<QPair<qint64, qint64>> order;  // (registration store, store of business)
  QMap<QPair<qint64, qint64>, QPair<qint64, qint64>> sums;  // → (recharge, consume)
  QHash<qint64, qint64> registered;  // member → store, each looked up once
  const auto registeredIn = [&](qint64 member) {
    if (const auto it = registered.constFind(member); it != registered.cend()) return *it;
    const auto m = c.ctx.records.get(QStringLiteral("customer"), member);
    return *registered.insert(member, m ? m->storeId : 0);
  };
  const auto add = [&](qint64 member, qint64 store, qint64 recharge, qint64 consume) {
    const QPair<qint64, qint64> key{registeredIn(member), store};
    if (key.first == 0) return;
    if (!sums.contains(key)) order.append(key);
    sums[key].first += recharge;
    sums[key].second += consume;
  };
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("query"), chainScope(c)))
    if (auditLive(r.json) && auditWithin(r.json, *period) && memberStatRecharge(r.json))
      add(jsonInt(r.json, "customerId"), r.storeId, storedFen(r.json, "fee1"), 0);
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("consume"), chainScope(c)))
    if (auditLive(r.json) && auditWithin(r.json, *period) && jsonInt(r.json, "customerId") > 0)
      add(jsonInt(r.json, "customerId"), r.storeId, 0, storedFen(r.json, "realPay"));
  const auto nameOf = [&](qint64 store) {
    const auto s = c.ctx.records.get(QStringLiteral("store"), store);
    return s ? toStd(jsonText(s->json, "shopName")) : std::string();
  };
  QList<Json> rows;
  for (const auto& key : order)
    rows.append(Json{{"cloudId", c.cloudId},
                     {"storeId", key.second},
                     {"storeName", nameOf(key.second)},
                     {"storeFrom", key.first},
                     {"storeFromName", nameOf(key.first)},
                     {"allConsume", yuanOf(sums[key].second)},
                     {"allRecharge", yuanOf(sums[key].first)}});
  return listAnswer(c, std::move(rows));
}


// ---- the chain's report exports ("api/bvexport/*"): one row per store of the chain (the
// server turns the rows into the workbook).

// `month` for the month-only reports; the other three send the month and a range of days
// together and are computed over the range (its days' business hours, 03:00 to 03:00).
Result<QPair<qint64, qint64>> bvExportPeriod(const Call& c, bool monthOnly) {
  if (monthOnly || !c.form().has(QStringLiteral("start"))) {
    if (!c.form().has(QStringLiteral("month"))) return missingField(QStringLiteral("缺少月份"));
    return auditPeriod(c);
  }
  // Days of years 1970 to 9999, so that the business hours added below stay in range.
  constexpr qint64 kLastDay = 253'402'214'400'000;
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"), 0, kLastDay);
  if (!start) return Failure{start.failure()};
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"), 0, kLastDay);
  if (!end) return Failure{end.failure()};
  if (*end < *start) return badRequest(QStringLiteral("开始时间不能大于结束时间"));
  constexpr qint64 kHour = 3'600'000, kDay = 24 * kHour;
  return QPair<qint64, qint64>{*start + 3 * kHour, *end + kDay + 3 * kHour};
}

struct BvStoreSums {
  qint64 id = 0;
  std::string name;
  qint64 bills = 0, consume = 0, recharge = 0, goods = 0;
  QList<qint64> goodOrder{};
  QHash<qint64, QPair<QString, QPair<qint64, qint64>>> goodSums{};  // id → (name, (count, fen))
};

// The chain's stores in id order with their bills, recharges and goods of the period.
QList<BvStoreSums> bvExportSums(const Call& c, const QPair<qint64, qint64>& period) {
  QList<BvStoreSums> out;
  QHash<qint64, qsizetype> at;
  for (const StoredRecord& s : c.ctx.records.list(QStringLiteral("store"), chainScope(c))) {
    if (s.cloudId != c.cloudId || !auditLive(s.json)) continue;
    at.insert(s.id, out.size());
    out.append(BvStoreSums{.id = s.id, .name = toStd(jsonText(s.json, "shopName"))});
  }
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("consume"), chainScope(c))) {
    if (!at.contains(r.storeId) || !auditLive(r.json) || !auditWithin(r.json, period)) continue;
    BvStoreSums& s = out[at.value(r.storeId)];
    ++s.bills;
    s.consume += storedFen(r.json, "realPay");
    for (const Json& line : billGoodsLines(r.json)) {
      const qint64 id = jsonInt(line, "goodId");
      if (!s.goodSums.contains(id)) {
        s.goodOrder.append(id);
        s.goodSums[id].first = jsonText(line, "gname");
      }
      auto& g = s.goodSums[id].second;
      g.first += storedGoodsCount(line);
      g.second += storedFen(line, "realPay");
      s.goods += storedFen(line, "realPay");
    }
  }
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("query"), chainScope(c)))
    if (at.contains(r.storeId) && auditLive(r.json) && auditWithin(r.json, period) && memberStatRecharge(r.json))
      out[at.value(r.storeId)].recharge += storedFen(r.json, "fee1");
  return out;
}

Json bvExportRows(QList<Json> rows) {
  Json items = Json::array();
  for (Json& r : rows) items.push_back(std::move(r));
  return itemsAnswer(std::move(items));
}

// 各店数据分析 (month only): each store's bills, takings and recharges; 合并导出 adds the goods.
Json bvExportStores(Call& c, bool withGoods) {
  const auto period = bvExportPeriod(c, true);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const BvStoreSums& s : bvExportSums(c, *period)) {
    Json row{{"店铺", s.name}, {"消费单数", s.bills}, {"消费金额", yuanOf(s.consume)}, {"充值金额", yuanOf(s.recharge)}};
    if (withGoods) row["商品金额"] = yuanOf(s.goods);
    rows.append(std::move(row));
  }
  return bvExportRows(std::move(rows));
}

// 各门店销售商品汇总: each store's goods, then the store's total.
Json bvExportGoods(Call& c) {
  const auto period = bvExportPeriod(c, false);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const BvStoreSums& s : bvExportSums(c, *period)) {
    qint64 count = 0;
    for (qint64 id : s.goodOrder) {
      const auto& g = s.goodSums[id];
      count += g.second.first;
      rows.append(Json{{"店铺", s.name}, {"商品", toStd(g.first)}, {"数量", g.second.first}, {"金额", yuanOf(g.second.second)}});
    }
    rows.append(Json{{"店铺", s.name}, {"商品", "合计"}, {"数量", count}, {"金额", yuanOf(s.goods)}});
  }
  return bvExportRows(std::move(rows));
}

// 跨店结算表: what the members registered in one store spent in each other store.
Json bvExportCrossStore(Call& c) {
  const auto period = bvExportPeriod(c, false);
  if (!period) return period.failure();
  const QList<BvStoreSums> stores = bvExportSums(c, *period);
  QHash<qint64, std::string> names;
  for (const BvStoreSums& s : stores) names.insert(s.id, s.name);
  QMap<QPair<qint64, qint64>, QPair<qint64, qint64>> sums;  // (registered, spent in) → (bills, fen)
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("consume"), chainScope(c))) {
    if (!names.contains(r.storeId) || !auditLive(r.json) || !auditWithin(r.json, *period)) continue;
    const auto member = c.ctx.records.get(QStringLiteral("customer"), jsonInt(r.json, "customerId"));
    if (!member || member->storeId == r.storeId || !names.contains(member->storeId)) continue;
    auto& v = sums[{member->storeId, r.storeId}];
    ++v.first;
    v.second += storedFen(r.json, "realPay");
  }
  QList<Json> rows;
  for (const BvStoreSums& from : stores)
    for (const BvStoreSums& to : stores) {
      if (from.id == to.id) continue;
      const auto v = sums.value({from.id, to.id});
      rows.append(Json{{"会员所属店铺", from.name}, {"消费店铺", to.name}, {"消费单数", v.first}, {"结算金额", yuanOf(v.second)}});
    }
  return bvExportRows(std::move(rows));
}

// 各店业绩追踪表: each store's takings over the range.
Json bvExportTracking(Call& c) {
  const auto period = bvExportPeriod(c, false);
  if (!period) return period.failure();
  QList<Json> rows;
  for (const BvStoreSums& s : bvExportSums(c, *period))
    rows.append(Json{{"店铺", s.name},
                     {"消费单数", s.bills},
                     {"消费金额", yuanOf(s.consume)},
                     {"充值金额", yuanOf(s.recharge)},
                     {"商品金额", yuanOf(s.goods)},
                     {"业绩合计", yuanOf(s.consume + s.recharge)}});
  return bvExportRows(std::move(rows));
}

}  // namespace

void registerMemberStatApi(StoreRoutes& routes) {
  routes.addRead(endpoints::kQueryQuerycustomeraudit, customerAudit, {.page = Functions::customerCount});
  routes.addRead(endpoints::kExcelCustomerstat, customerStat, {.page = Functions::customerStat});
  routes.addRead(endpoints::kExcelServicestat, serviceStat, {.page = Functions::serviceStat});
  routes.addRead(endpoints::kExcelGoodstat, goodStat, {.page = Functions::goodLog});
  routes.addRead(endpoints::kExcelCustomerlog, customerLog, {.page = Functions::customerLog});
  routes.addRead(endpoints::kQueryQuerycustomerdatabystore, customerDataByStore,
             {.page = Functions::consumeRechargeGroupStore});
  const Access reports{.right = AllAuth::vstat};
  routes.addRead(endpoints::kBvexportAnalysisstore, [](Call& c) { return bvExportStores(c, false); }, reports);
  routes.addRead(endpoints::kBvexportSummarystatistics, [](Call& c) { return bvExportStores(c, true); }, reports);
  routes.addRead(endpoints::kBvexportGoodsell, bvExportGoods, reports);
  routes.addRead(endpoints::kBvexportCrossstoresettlement, bvExportCrossStore, reports);
  routes.addRead(endpoints::kBvexportBusinesstracking, bvExportTracking, reports);
}

}  // namespace tallora::standin
