/*
 * Corrects and takes back stored recharges, edits the commissions booked on them and totals those
 * commissions per referrer. A commission points at its recharge through secureId and carries a
 * copy of it in secure. The handlers that write check the whole request first, work on copies of
 * the JSON and store the result in one transaction at the end, so a refused request changes
 * nothing. A member's balances are moved by the difference between the new figures and those in
 * the log, which is why card and log have to be stored together. Sums are worked out in fen and
 * stored in yuan.
 */
#include "lib/api/recharge_log_api.h"

#include <QMap>
#include <QSet>
#include <algorithm>

#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/recharge_api.h"
#include "lib/api/rights.h"
#include "lib/api/store_rules.h"

namespace tallora::standin {

namespace {

// Upper bound, in milliseconds, for the times read from the forms here.
constexpr qint64 kRechargeLogYear3000Ms = 32'503'680'000'000LL;
const QString kRechargeLogModule = QStringLiteral("query");
const QString kRechargeLogCommissions = QStringLiteral("commission");

// The points a recharge log booked (the client reads fee7, the charge writes points).
qint64 rechargeLogPoints(const Json& log) {
  // fee7 wins whenever it is present and not null, even when it is 0: a log with fee7 0 and points
  // 50 counts as 0 points.
  return log.contains("fee7") && !log["fee7"].is_null() ? jsonInt(log, "fee7") : jsonInt(log, "points");
}

// A package charge credits services and leaves money, bonus, debt and points alone, so the update
// and the delete ask this before they touch a balance.
bool rechargeLogPackage(const Json& log) { return jsonText(log, "type") == QLatin1String("ONCE_CARD"); }

// A stored recharge or renewal of the caller's store.
Result<StoredRecord> rechargeLogOf(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录编号"));
  if (!id) return Failure{id.failure()};
  auto row = ownRecord(c, kRechargeLogModule, *id);
  if (!row) return row;
  const QString action = jsonText(row->json, "action");
  // The same module holds the member's other card operations too, so an id alone does not prove
  // that the entry is a recharge. Callers still have to tell RENEW from RECHARGE themselves where
  // it matters.
  if (action != QLatin1String("RECHARGE") && action != QLatin1String("RENEW"))
    return badRequest(QStringLiteral("该记录不是充值记录"));
  return row;
}

// Moves the member's balances by the given fen and points; a balance that would go below
// zero (the money was spent) refuses the whole change.
Result<Json> rechargeLogMovedMember(Call& c, const Json& log, qint64 money, qint64 bonus, qint64 debt, qint64 points) {
  // The amounts are signed differences, not new totals. Nothing is stored here: the changed copy
  // goes back to the caller, which writes it in the same transaction as the log.
  const auto row = c.ctx.records.get(QStringLiteral("customer"), jsonInt(log, "customerId"));
  if (!row) return badRequest(QStringLiteral("会员不存在"));
  Json member = row->json;
  // With 30000 fen left on the card, correcting a recharge from 50000 to 10000 fen gives 30000 -
  // 40000 = -10000, and the change is refused. Money and bonus are checked separately, so a
  // surplus in one does not cover a shortage in the other.
  const qint64 m = storedFen(member, "money") + money, b = storedFen(member, "bonus") + bonus;
  // The debt stops at zero instead of refusing: taking back a debt of 10000 fen from a card that
  // now owes 4000 leaves 0.
  const qint64 d = std::max<qint64>(0, storedFen(member, "owCharge") + debt);
  if (m < 0 || b < 0) return badRequest(QStringLiteral("会员余额不足，无法更改该充值记录"));
  if (m > kMaxAmountFen || b > kMaxAmountFen) return badRequest(QStringLiteral("充值后余额超出上限"));
  member["money"] = yuanOf(m);
  member["bonus"] = yuanOf(b);
  member["owCharge"] = yuanOf(d);
  // Points never refuse a change either: a member with 30 points who loses 50 ends at 0, and a
  // gain stops at kMaxPoints.
  member["points"] = std::clamp<qint64>(jsonInt(member, "points") + points, 0, kMaxPoints);
  return member;
}

// Reads the corrected time of a recharge, with one range for both update handlers.
Result<qint64> rechargeLogTime(Call& c) {
  return needInt(c.form(), QStringLiteral("cdate"), QStringLiteral("充值时间"), 0, kRechargeLogYear3000Ms);
}

// The time, the payment and the remark of a once-card recharge; its counts stay.
Json rechargeLogUpdateOnceCard(Call& c) {
  const auto row = rechargeLogOf(c);
  if (!row) return row.failure();
  const auto at = rechargeLogTime(c);
  if (!at) return at.failure();
  // A form without paymentid keeps the stored payment type; either way the id still has to pass
  // knownPayment.
  const auto payment = intOr(c.form(), QStringLiteral("paymentid"), jsonInt(row->json, "paymentId"), QStringLiteral("支付方式"));
  if (!payment) return payment.failure();
  if (const auto known = knownPayment(c, *payment); !known) return known.failure();
  Json log = row->json;
  log["cdate"] = *at;
  // The charge writes the payment id under both spellings, so both change together or readers of
  // the log would disagree.
  log["paymentId"] = *payment;
  log["paymentid"] = *payment;
  // The remark is replaced even when the form has none: a missing field stores an empty text.
  log["remark"] = toStd(c.form().text(QStringLiteral("remark")).value_or(QString()));
  c.ctx.db.transaction([&] { c.ctx.records.replace(kRechargeLogModule, row->id, log); });
  return objectAnswer(log, QStringLiteral("修改成功"));
}

// A corrected recharge: its figures, and the member's balances by the difference. A
// renewal's amount is the price of the time it bought: no balance follows it.
Json rechargeLogUpdate(Call& c) {
  const auto row = rechargeLogOf(c);
  if (!row) return row.failure();
  if (rechargeLogPackage(row->json))
    return badRequest(QStringLiteral("计次卡充值记录只能修改时间、支付方式和备注"));
  const auto money = needFen(c.form(), QStringLiteral("money"), QStringLiteral("充值金额"));
  if (!money) return money.failure();
  const auto bonus = fenOr0(c.form(), QStringLiteral("bonus"), QStringLiteral("赠送金额"));
  if (!bonus) return bonus.failure();
  const auto debt = fenOr0(c.form(), QStringLiteral("debt"), QStringLiteral("充值欠款"));
  if (!debt) return debt.failure();
  // The debt is a part of the amount; a larger one would make the paid figure below, money less
  // debt, negative.
  if (*debt > *money) return badRequest(QStringLiteral("充值欠款不能大于充值金额"));
  const auto points = intOr(c.form(), QStringLiteral("points"), 0, QStringLiteral("积分"), 0, kMaxPoints);
  if (!points) return points.failure();
  const auto at = rechargeLogTime(c);
  if (!at) return at.failure();
  const auto payment = intOr(c.form(), QStringLiteral("paymentid"), jsonInt(row->json, "paymentId"), QStringLiteral("支付方式"));
  if (!payment) return payment.failure();
  if (const auto known = knownPayment(c, *payment); !known) return known.failure();

  Json log = row->json;
  const bool renewal = jsonText(log, "action") == QLatin1String("RENEW");
  // A corrected amount or gift is a charge of its own: without direct charges it must be an
  // activity's (the services it gave stay on the card).
  if (!renewal && (*money != storedFen(log, "fee1") || *bonus != storedFen(log, "fee4"))) {
    const auto holder = c.ctx.records.get(QStringLiteral("customer"), jsonInt(log, "customerId"));
    if (!holder) return badRequest(QStringLiteral("会员不存在"));
    // The activity is looked up for the grade the member has now, and the null gift list leaves
    // the gift services out of the comparison. A correction of the debt, points, payment, time or
    // remark alone does not come here.
    if (const auto refused = directChargeRefusal(c, holder->json, false, *money, *bonus, nullptr)) return *refused;
  }
  // Stays empty for a renewal; the steps below take that as the sign to leave the customer and
  // fee3 alone.
  std::optional<Json> member;
  if (!renewal) {
    // Example: a log of 500 yuan with 50 gift and no debt, corrected to 300 with 30 gift and 100
    // debt, moves money by -20000 fen, bonus by -2000 and debt by +10000. The old figures must be
    // read before the log is overwritten below.
    auto moved = rechargeLogMovedMember(c, log, *money - storedFen(log, "fee1"), *bonus - storedFen(log, "fee4"),
                             *debt - storedFen(log, "fee5"), *points - rechargeLogPoints(log));
    if (!moved) return moved.failure();
    member = *moved;
  }
  log["fee1"] = yuanOf(*money);
  // In that example 300 - 100 = 200 yuan were paid.
  log["fee2"] = yuanOf(*money - *debt);
  log["fee4"] = yuanOf(*bonus);
  log["fee5"] = yuanOf(*debt);
  log["fee7"] = *points;
  log["points"] = *points;
  // The balance after is taken from the card as it stands now with the difference applied, so
  // anything spent since the recharge is already out of it. fee0 keeps its stored value.
  if (member) log["fee3"] = yuanOf(storedFen(*member, "money") + storedFen(*member, "bonus"));
  // A charge stores these figures a second time under plain names. They follow the fee fields, but
  // only where the log already has them, so no new keys appear.
  const std::pair<const char*, qint64> copies[] = {
      {"money", *money}, {"realpay", *money - *debt}, {"bonus", *bonus}, {"owCharge", *debt}};
  for (const auto& [key, fen] : copies)
    if (log.contains(key)) log[key] = yuanOf(fen);
  log["cdate"] = *at;
  log["paymentId"] = *payment;
  log["paymentid"] = *payment;
  log["remark"] = toStd(c.form().text(QStringLiteral("remark")).value_or(QString()));
  // If only one of the two were stored, the next correction would take its difference from figures
  // the card never received.
  c.ctx.db.transaction([&] {
    if (member) c.ctx.records.replace(QStringLiteral("customer"), jsonInt(log, "customerId"), *member);
    c.ctx.records.replace(kRechargeLogModule, row->id, log);
  });
  return objectAnswer(log, QStringLiteral("修改成功"));
}

// A recharge taken back: the member loses what it credited. Renewals stay.
Json rechargeLogDelete(Call& c) {
  const auto row = rechargeLogOf(c);
  if (!row) return row.failure();
  const auto reason = needText(c.form(), QStringLiteral("remark"), QStringLiteral("删除原因"));
  if (!reason) return reason.failure();
  Json log = row->json;
  if (jsonText(log, "action") == QLatin1String("RENEW")) return badRequest(QStringLiteral("续费记录不能删除"));
  std::optional<Json> member;
  if (!rechargeLogPackage(log)) {
    // The negated figures undo the charge. A recharge of 500 yuan cannot be deleted once the
    // card's money is down to 450, because 45000 - 50000 is below zero.
    auto moved = rechargeLogMovedMember(c, log, -storedFen(log, "fee1"), -storedFen(log, "fee4"), -storedFen(log, "fee5"),
                             -rechargeLogPoints(log));
    if (!moved) return moved.failure();
    member = *moved;
  }
  // The time, the operator and the required reason are written into the log itself before it is
  // marked deleted.
  log["ddate"] = c.ctx.nowMs();
  log["dop"] = toStd(operatorName(c));
  log["dremark"] = toStd(*reason);
  c.ctx.db.transaction([&] {
    if (member) c.ctx.records.replace(QStringLiteral("customer"), jsonInt(log, "customerId"), *member);
    c.ctx.records.markDeleted(kRechargeLogModule, row->id, log);
  });
  return okEnvelope(QStringLiteral("删除成功"));
}

// An employee of the store who may be named as the referrer.
std::optional<Json> rechargeLogEmployee(const Call& c, qint64 id) {
  for (const StoredRecord& e : visibleRows(c, QStringLiteral("employee")))
    if (e.id == id) return e.json;
  return std::nullopt;
}

// The referrer a commission names now: its stored one when the id is unchanged (she may
// work in another store), else an employee of this store.
Result<Json> rechargeLogReferrer(const Call& c, const Json& stored, qint64 id) {
  const Json refer = stored.value("refer", Json());
  // The stored referrer is returned as it was saved, without a fresh look at the employee record.
  // The test for id > 0 keeps an id of 0 from passing as unchanged; for a new commission the
  // stored record is empty and the lookup below decides.
  if (refer.is_object() && jsonInt(refer, "id") == id && id > 0) return refer;
  if (auto e = rechargeLogEmployee(c, id)) return *e;
  return badRequest(QStringLiteral("推荐员工不存在"));
}

// The recharge's commissions as the editor sends them all: changed, added, and those it no
// longer lists deleted.
Json rechargeLogSaveCommissions(Call& c) {
  const auto rechargeId = needInt(c.form(), QStringLiteral("rechargeId"), QStringLiteral("充值记录"));
  if (!rechargeId) return rechargeId.failure();
  const auto recharge = ownRecord(c, kRechargeLogModule, *rechargeId);
  if (!recharge) return recharge.failure();
  const auto data = needJson(c.form(), QStringLiteral("data"), QStringLiteral("提成列表"));
  if (!data) return data.failure();
  if (!data->is_array()) return badRequest(QStringLiteral("提成列表格式错误"));
  // The commissions this recharge has now. They serve twice: an id sent by the editor must be
  // among them, and those it leaves out are deleted at the end.
  QMap<qint64, StoredRecord> current;
  for (const StoredRecord& r : visibleRows(c, kRechargeLogCommissions))
    if (jsonInt(r.json, "secureId") == *rechargeId) current.insert(r.id, r);
  QList<std::pair<qint64, Json>> writes;  // id (0: new) and the record
  QSet<qint64> kept;
  for (const Json& entry : *data) {
    if (!entry.is_object()) return badRequest(QStringLiteral("提成列表格式错误"));
    // A missing, null or zero id means a new commission.
    const qint64 id = entry.contains("id") && !entry["id"].is_null() ? jsonInt(entry, "id") : 0;
    if (id != 0 && !current.contains(id)) return badRequest(QStringLiteral("提成记录不属于该充值记录"));
    if (id != 0 && kept.contains(id)) return badRequest(QStringLiteral("提成列表格式错误"));
    const auto fen = jsonFen(entry, "money", QStringLiteral("提成金额"));
    if (!fen) return fen.failure();
    if (*fen <= 0) return badRequest(QStringLiteral("提成金额不能为0元"));
    const QString type = jsonText(entry, "type");
    if (type != QLatin1String("CHARGE") && type != QLatin1String("CARD")) return badRequest(QStringLiteral("提成方式无效"));
    // Starting from the stored record keeps what the editor does not send, such as the time and
    // the copy of the recharge.
    Json record = id != 0 ? current.value(id).json : Json::object();
    const auto refer = rechargeLogReferrer(c, record, jsonInt(entry, "referId"));
    if (!refer) return refer.failure();
    if (id == 0) {
      // secureId is what ties the commission to its recharge when the list is next saved; the copy
      // in secure is where the referrer totals read the recharge amount.
      record = Json{{"storeId", c.storeId}, {"cdate", c.ctx.nowMs()}, {"secureId", *rechargeId},
                    {"secure", recharge->json}, {"shopName", c.store.value("shopName", Json(""))},
                    {"console", recharge->json.value("console", Json(""))}};
    }
    record["money"] = yuanOf(*fen);
    record["type"] = toStd(type);
    record["refer"] = *refer;
    record["referId"] = jsonInt(*refer, "id");
    writes.append(std::pair<qint64, Json>(id, record));
    // New entries put 0 in the set, and the duplicate check above skips 0, so one request can add
    // several.
    kept.insert(id);
  }
  // Example: with commissions 7, 8 and 9 stored, a list of 8 and one entry without id replaces 8,
  // creates one and deletes 7 and 9. An empty list deletes them all.
  c.ctx.db.transaction([&] {
    for (const auto& [id, record] : writes) {
      if (id != 0)
        c.ctx.records.replace(kRechargeLogCommissions, id, record);
      else
        c.ctx.records.create(kRechargeLogCommissions, c.storeId, c.cloudId, record);
    }
    // This walks the rows read before the writes, so commissions created just above are not taken
    // for dropped ones.
    for (const StoredRecord& r : current)
      if (!kept.contains(r.id)) {
        Json gone = r.json;
        gone["ddate"] = c.ctx.nowMs();
        c.ctx.records.markDeleted(kRechargeLogCommissions, r.id, gone);
      }
  });
  return okEnvelope(QStringLiteral("保存成功"));
}

// One commission corrected: its amount, referrer and time.
Json rechargeLogUpdateCommission(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("提成记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kRechargeLogCommissions, *id);
  if (!row) return row.failure();
  const auto fen = needFen(c.form(), QStringLiteral("money"), QStringLiteral("提成金额"), Sign::Any);
  if (!fen) return fen.failure();
  const auto referId = needInt(c.form(), QStringLiteral("referid"), QStringLiteral("推荐员工"));
  if (!referId) return referId.failure();
  const auto at = needInt(c.form(), QStringLiteral("time"), QStringLiteral("时间"), 0, kRechargeLogYear3000Ms);
  if (!at) return at.failure();
  Json record = row->json;
  // Passing the stored record lets the amount or time be corrected while the referrer stays the
  // same, even if she is not an employee of this store.
  const auto refer = rechargeLogReferrer(c, record, *referId);
  if (!refer) return refer.failure();
  record["money"] = yuanOf(*fen);
  record["refer"] = *refer;
  record["referId"] = *referId;
  // This time decides in which period the referrer totals count the commission.
  record["cdate"] = *at;
  c.ctx.db.transaction([&] { c.ctx.records.replace(kRechargeLogCommissions, row->id, record); });
  return objectAnswer(record, QStringLiteral("修改成功"));
}

// Marks one commission deleted and notes the time; the recharge and the member's balances stay as
// they are.
Json rechargeLogDeleteCommission(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("提成记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kRechargeLogCommissions, *id);
  if (!row) return row.failure();
  Json gone = row->json;
  gone["ddate"] = c.ctx.nowMs();
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(kRechargeLogCommissions, row->id, gone); });
  return okEnvelope(QStringLiteral("删除成功"));
}

// Per referrer, the card openings and recharges she recommended within [start, end] and
// what she earned on them; the money of one is its recharge's amount.
Json rechargeLogReferTotals(Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"), 0, kRechargeLogYear3000Ms);
  if (!start) return start.failure();
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"), 0, kRechargeLogYear3000Ms);
  if (!end) return end.failure();
  // Running sums of one referrer, in fen: how many commissions, the amounts of their recharges,
  // and what she earned. CARD commissions fill the card fields, any other type the charge fields.
  struct Sums {
    Json refer;
    QString shop;
    qint64 cardCount = 0, cardMoney = 0, cardSalary = 0, chargeCount = 0, chargeMoney = 0, chargeSalary = 0;
  };
  QMap<qint64, Sums> by;
  // Referrers in the order they first appear; the map alone would give them sorted by id.
  QList<qint64> order;
  for (const StoredRecord& r : visibleRows(c, kRechargeLogCommissions)) {
    const qint64 at = jsonInt(r.json, "cdate");
    const Json refer = r.json.value("refer", Json());
    // Both ends of the period count. A commission without a referrer object cannot be assigned to
    // anyone and is left out.
    if (at < *start || at > *end || !refer.is_object()) continue;
    const qint64 who = jsonInt(refer, "id");
    // This has to come before by[who], which creates the entry; afterwards contains would be true
    // for everyone and no row would be answered.
    if (!by.contains(who)) order.append(who);
    Sums& s = by[who];
    // The referrer data of the last commission read wins, while the shop name keeps the first one
    // that is not empty.
    s.refer = refer;
    if (s.shop.isEmpty()) s.shop = jsonText(r.json, "shopName");
    // A CARD commission of 20 yuan on a recharge of 500 adds 1 to the count, 50000 fen to the
    // money and 2000 to the salary.
    const qint64 money = storedFen(r.json.value("secure", Json::object()), "fee1");
    if (jsonText(r.json, "type") == QLatin1String("CARD")) {
      ++s.cardCount;
      s.cardMoney += money;
      s.cardSalary += storedFen(r.json, "money");
    } else {
      ++s.chargeCount;
      s.chargeMoney += money;
      s.chargeSalary += storedFen(r.json, "money");
    }
  }
  QList<Json> rows;
  for (const qint64 who : order) {
    const Sums& s = by[who];
    // When none of her commissions names a shop, the row shows the current store's name.
    rows.append(Json{{"shopName", toStd(s.shop.isEmpty() ? jsonText(c.store, "shopName") : s.shop)},
                     {"employeeId", who},
                     {"refId", jsonInt(s.refer, "refId")},
                     {"name", s.refer.value("name", Json(""))},
                     {"cardDeductSalary", yuanOf(s.cardSalary)},
                     {"cardDeductCount", s.cardCount},
                     {"cardDeductMoney", yuanOf(s.cardMoney)},
                     {"chargeDeductSalary", yuanOf(s.chargeSalary)},
                     {"chargeDeductCount", s.chargeCount},
                     {"chargeDeductMoney", yuanOf(s.chargeMoney)},
                     {"startDate", *start},
                     {"endDate", *end},
                     {"storeId", c.storeId}});
  }
  return listAnswer(c, rows);
}

}  // namespace

void registerRechargeLogApi(StoreRoutes& routes) {
  // Correcting and deleting a stored recharge, and its commissions, are the right to change
  // recharges.
  const Access change{.right = AllAuth::udrr};
  routes.add(endpoints::kCashierUpdate, rechargeLogUpdate, change);
  routes.add(endpoints::kCashierUpdateoncecard, rechargeLogUpdateOnceCard, change);
  routes.add(endpoints::kCashierDelete, rechargeLogDelete, change);
  routes.add(endpoints::kCommissionUpdaterecharge, rechargeLogSaveCommissions, change);
  routes.add(endpoints::kCommissionUpdate, rechargeLogUpdateCommission, change);
  routes.add(endpoints::kCommissionDelete, rechargeLogDeleteCommission, change);
  // Reading the totals goes by the page and does not ask for the right to change recharges.
  routes.add(endpoints::kAudit2Queryemployeerecommendcardaudit, rechargeLogReferTotals,
             {.page = Functions::RechargeCreateCard});
}

}  // namespace tallora::standin
