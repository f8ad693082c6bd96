#include "lib/api/consume_api.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <set>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "lib/api/bill_lines.h"
#include "lib/api/call.h"
#include "lib/api/commission.h"
#include "lib/api/generic_api.h"
#include "lib/api/goods_api.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/order_api.h"
#include "lib/api/password_check.h"
#include "lib/api/record_queries.h"
#include "lib/api/rights.h"
#include "lib/api/store_rules.h"
#include "lib/checked_math.h"

namespace tallora::standin {

namespace {

constexpr qint64 kMemberCard = -2;

// The record sent as JSON text in `name`; an empty object when the field is absent.
Result<Json> recordField(const Call& c, const QString& name, const QString& what) {
  if (!c.form().has(name)) return Json::object();
  const auto j = needJson(c.form(), name, what);
  if (!j) return Failure{j.failure()};
  if (!j->is_object()) return badRequest(what + QStringLiteral("格式错误"));
  return *j;
}

Json heldItems(const Json& member) {
  const QString text = jsonText(member, "onceCardInfos");
  if (text.isEmpty()) return Json::array();
  const auto parsed = parseJsonText(text);
  return parsed && parsed->is_array() ? *parsed : Json::array();
}

// The once-card items a bill line used, as it sent them; none when the line used none.
std::optional<Json> usedItems(const Json& line) {
  const QString used = jsonText(line, "onceCardInfos");
  if (used.isEmpty()) return Json::array();
  const auto items = parseJsonText(used);
  if (!items || !items->is_array()) return std::nullopt;
  return *items;
}

// The once-card items a bill's lines used go back to the member: to the held item of the same
// service, expiry and price, else as an item of their own.
void giveBackOnceCard(Json& member, const Json& lines) {
  if (!lines.is_array()) return;
  Json held = heldItems(member);
  bool touched = false;
  for (const Json& line : lines) {
    const auto items = usedItems(line);
    if (!items) continue;
    for (const Json& it : *items) {
      const qint64 num = jsonInt(it, "num");
      if (num <= 0 || num > kMaxOnceCardTenths) continue;
      auto same = std::find_if(held.begin(), held.end(), [&](const Json& h) {
        return jsonInt(h, "serviceId") == jsonInt(it, "serviceId") && jsonInt(h, "vTime") == jsonInt(it, "vTime") &&
               jsonInt(h, "newPrice") == jsonInt(it, "newPrice");
      });
      if (same != held.end())
        (*same)["num"] = jsonInt(*same, "num") + num;
      else
        held.push_back(it);
      touched = true;
    }
  }
  if (touched) member["onceCardInfos"] = held.dump();
}

// Counts, not money, pay the bills of a once-card holder.
bool onceCardHolder(const Json& member) {
  const auto grade = member.find("grade");
  return grade != member.end() && grade->is_object() && jsonText(*grade, "cardType") == QLatin1String("ONCE_CARD");
}

// The member's once-card items after a bill takes the counts its lines name; a shortfall
// refuses the bill with the service's name.
Result<bool> deductOnceCard(Json& member, const Json& lines) {
  if (!lines.is_array()) return badRequest(QStringLiteral("账单明细格式错误"));
  Json held = heldItems(member);
  bool touched = false;
  for (const Json& line : lines) {
    if (!line.is_object()) return badRequest(QStringLiteral("账单明细格式错误"));
    const auto items = usedItems(line);
    if (!items) return badRequest(QStringLiteral("次数抵扣格式错误"));
    for (const Json& it : *items) {
      const qint64 service = jsonInt(it, "serviceId"), num = jsonInt(it, "num");
      if (num > kMaxOnceCardTenths) return badRequest(QStringLiteral("次数抵扣格式错误"));
      if (num <= 0) continue;
      qint64 need = num;
      for (Json& h : held) {
        if (jsonInt(h, "serviceId") != service || need == 0) continue;
        if (jsonInt(it, "vTime", -1) >= 0 && jsonInt(h, "vTime") != jsonInt(it, "vTime")) continue;
        const qint64 take = std::min(need, std::max<qint64>(jsonInt(h, "num"), 0));
        h["num"] = jsonInt(h, "num") - take;
        need -= take;
      }
      if (need > 0) return badRequest(jsonText(line, "sname") + QStringLiteral("次数不足"));
      touched = true;
    }
  }
  if (touched) member["onceCardInfos"] = held.dump();
  return true;
}

// What a card share took: principal, gift, and what was booked as debt.
struct CardTake {
  qint64 money = 0;
  qint64 bonus = 0;
  qint64 debt = 0;
};

// Takes a card share from the member by the chain's deduction mode ("customer_pay_method":
// 0 principal first, 1 gift first, 2 a fixed share of principal, "customer_pay_ratio"
// percent, 3 principal and gift in proportion to what the card holds); when the share's part
// is short the other pays the rest, and what the card cannot cover is booked as debt when
// the store allows it.
Result<CardTake> takeCard(const Call& c, Json& member, qint64 fen) {
  CardTake t;
  if (fen <= 0) return t;
  const qint64 money = std::max<qint64>(storedFen(member, "money"), 0);
  const qint64 bonus = std::max<qint64>(storedFen(member, "bonus"), 0);
  const qint64 mode = operatorOption(c, "customer_pay_method").toLongLong();
  const qint64 ratio = std::clamp<qint64>(operatorOption(c, "customer_pay_ratio").toLongLong(), 0, 100);
  qint64 wantMoney = fen;  // principal first
  if (mode == 1) wantMoney = 0;
  if (mode == 2) wantMoney = (fen * ratio + 50) / 100;
  if (mode == 3)
    wantMoney = money + bonus > 0 ? qint64(std::llround(double(fen) * double(money) / double(money + bonus))) : fen;
  t.money = std::min(wantMoney, money);
  t.bonus = std::min(fen - t.money, bonus);
  t.money += std::min(fen - t.money - t.bonus, money - t.money);
  t.debt = fen - t.money - t.bonus;
  if (t.debt > 0 && storeOption(c, "customer_pay_debt") != QLatin1String("true"))
    return badRequest(QStringLiteral("会员余额不足"));
  const auto owed = fenSum(storedFen(member, "owConsume"), t.debt);
  if (!owed) return badRequest(QStringLiteral("会员欠款超出上限"));
  member["money"] = yuanOf(storedFen(member, "money") - t.money);
  member["bonus"] = yuanOf(storedFen(member, "bonus") - t.bonus);
  if (t.debt > 0) member["owConsume"] = yuanOf(*owed);
  return t;
}

void keepTake(Json& record, const CardTake& t) {
  record["realMoney"] = yuanOf(t.money);
  record["csMoney"] = yuanOf(t.bonus);
  record["debt"] = yuanOf(t.debt);
}

// What a bill or sale took from the card goes back as it was taken: principal to principal,
// gift to gift, the debt off the member's debt. Records from before the split was kept gave
// all to principal. False, changing nothing, when a balance would pass what it may hold.
bool giveBackCard(Json& member, const Json& record) {
  if (jsonInt(record, "majorPaymentId") != kMemberCard) return true;
  const qint64 debt = storedFen(record, "debt");
  qint64 money = storedFen(record, "realMoney"), bonus = storedFen(record, "csMoney");
  if (!record.contains("csMoney")) {
    money = storedFen(record, "majorPaymentValue") - debt;
    bonus = 0;
  }
  const auto principal = fenSum(storedFen(member, "money"), std::max<qint64>(money, 0));
  const auto gift = fenSum(storedFen(member, "bonus"), std::max<qint64>(bonus, 0));
  if (!principal || !gift) return false;
  member["money"] = yuanOf(*principal);
  member["bonus"] = yuanOf(*gift);
  if (debt > 0) member["owConsume"] = yuanOf(std::max<qint64>(storedFen(member, "owConsume") - debt, 0));
  return true;
}

// The points a member bill earns: with member points on and a grade that earns them, the
// amount (should-pay with "vip_points_cal_style" 1, else real pay) divided by the yuan per
// point of the card's kind, rounded down; none for a bill paid with points.
qint64 earnedPoints(const Call& c, const Json& member, const Json& bill) {
  if (operatorOption(c, "vip_points_turn_on") != QLatin1String("true") || jsonInt(bill, "pointPaymentValue") > 0)
    return 0;
  const Json grade = member.value("grade", Json::object());
  if (!grade.is_object() || jsonInt(grade, "pointable") != 1) return 0;
  const QString kind = jsonText(grade, "cardType");
  const char* prefix = nullptr;
  if (kind == QLatin1String("POINTS") || kind == QLatin1String("EQUITY_CARD")) prefix = "vip_scorecard_consumepoints_";
  if (kind.isEmpty() || kind == QLatin1String("NORMAL") || kind == QLatin1String("DISCOUNT_CARD"))
    prefix = "vip_storedcard_consumepoints_";
  if (!prefix) return 0;
  if (operatorOption(c, (std::string(prefix) + "turn_on").c_str()) != QLatin1String("true")) return 0;
  const qint64 base =
      storedFen(bill, operatorOption(c, "vip_points_cal_style") == QLatin1String("1") ? "shouldPay" : "realPay");
  return pointsAtRate(c, (std::string(prefix) + "exchangevalue").c_str(), base);
}

// The amounts and payments of a sent bill or sale, read once: each amount a decimal of yuan
// that is not negative, each payment one the store knows, the points paid a whole number, and
// its service and goods lines as every writer reads them.
Result<bool> checkedPayments(const Call& c, const Json& record) {
  for (const char* key :
       {"majorPaymentValue", "secondaryPaymentValue", "shouldPay", "realPay", "wxhPayMoney", "couponMoney"})
    if (const auto fen = jsonFen(record, key, QStringLiteral("账单金额")); !fen) return Failure{fen.failure()};
  for (const char* key : {"majorPaymentId", "secondaryPaymentId"})
    if (const auto p = knownPayment(c, jsonInt(record, key)); !p) return Failure{p.failure()};
  if (record.contains("pointPaymentValue") && !record["pointPaymentValue"].is_null()) {
    const Json& v = record["pointPaymentValue"];
    const bool whole = v.is_number_integer() || (v.is_number_float() && v.get<double>() == std::floor(v.get<double>()));
    const qint64 points = jsonInt(record, "pointPaymentValue", -1);
    if (!whole || points < 0 || points > kMaxPoints) return badRequest(QStringLiteral("积分支付无效"));
  }
  return checkedLines(record);
}

// Marks the record deleted and keeps the reason given with it. A deleted bill gives the
// member back its once-card counts, what the card paid as it was taken (its goods sale's
// too, which goes with it) and the points it paid, and takes back the points it earned.
Json deleteWithReason(Call& c, const QString& module) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录"));
  if (!id) return id.failure();
  // A goods sale's bill page deletes it without asking a reason.
  const bool sale = module == QLatin1String("expense");
  const auto reason = sale ? Result<QString>(c.form().text(QStringLiteral("remark")).value_or(QString()))
                           : needText(c.form(), QStringLiteral("remark"), QStringLiteral("删除原因"));
  if (!reason) return reason.failure();
  const auto row = ownRecord(c, module, *id);
  if (!row) return row.failure();
  auto deleted = [&](Json record) {
    record["reason"] = toStd(*reason);
    record["ddate"] = c.ctx.nowMs();
    record["dop"] = toStd(operatorName(c));
    record["vs"] = "INVALID";
    return record;
  };
  QList<StoredRecord> sales;
  if (module == QLatin1String("consume"))
    for (const Json& s : row->json.value("supplys", Json::array()))
      if (auto sale = c.ctx.records.get(QStringLiteral("expense"), jsonInt(s, "id"));
          sale && sale->storeId == c.storeId)
        sales << *sale;
  std::optional<StoredRecord> memberRow;
  Json member;
  const qint64 customerId = jsonInt(row->json, "customerId");
  if (customerId > 0 && jsonText(row->json, "vs") != QLatin1String("INVALID")) {
    if (const auto found = ownRecord(c, QStringLiteral("customer"), customerId)) {
      memberRow = *found;
      member = found->json;
      if (module == QLatin1String("consume")) giveBackOnceCard(member, row->json.value("consumeDetail", Json::array()));
      bool fits = onceCardHolder(member) || giveBackCard(member, row->json);
      for (const StoredRecord& sale : sales) fits = fits && giveBackCard(member, sale.json);
      if (!fits) return badRequest(QStringLiteral("退回后会员余额超出上限"));
      qint64 points =
          jsonInt(member, "points") - jsonInt(row->json, "points") + jsonInt(row->json, "pointPaymentValue");
      for (const StoredRecord& sale : sales) points += jsonInt(sale.json, "pointPaymentValue");
      member["points"] = std::clamp<qint64>(points, 0, kMaxPoints);
    }
  }
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    for (const StoredRecord& sale : sales)
      c.ctx.records.markDeleted(QStringLiteral("expense"), sale.id, deleted(sale.json));
    c.ctx.records.markDeleted(module, row->id, deleted(row->json));
  });
  return changed(c, okEnvelope(QStringLiteral("删除成功")));
}

// The member's account log entry of a bill (CONSUME, with its goods sale) or a goods sale
// alone (SELL): fee0 the balance before, fee1 due, fee2 received, fee3 the balance after,
// fee4 the part made up by a second payment, fee5 the debt left, fee6 the points paid and
// fee7 those earned.
void bookConsumeLog(Call& c, const char* action, const Json& member, qint64 balanceBefore, const Json& stored) {
  qint64 due = storedFen(stored, "shouldPay"), received = storedFen(stored, "realPay");
  qint64 second = storedFen(stored, "secondaryPaymentValue"), debt = storedFen(stored, "debt");
  qint64 pointsPaid = jsonInt(stored, "pointPaymentValue");
  const bool sale = std::string(action) == "SELL";
  if (sale) received = storedFen(stored, "majorPaymentValue") + second;
  for (const Json& s : stored.value("supplys", Json::array())) {
    due += storedFen(s, "shouldPay");
    received += storedFen(s, "majorPaymentValue") + storedFen(s, "secondaryPaymentValue");
    second += storedFen(s, "secondaryPaymentValue");
    debt += storedFen(s, "debt");
    pointsPaid += jsonInt(s, "pointPaymentValue");
  }
  Json entry{{"fee0", yuanOf(balanceBefore)},
             {"fee1", yuanOf(due)},
             {"fee2", yuanOf(received)},
             {"fee3", yuanOf(memberBalanceFen(member))},
             {"fee4", yuanOf(second)},
             {"fee5", yuanOf(debt)},
             {"fee6", pointsPaid},
             {"fee7", jsonInt(stored, "points")},
             {"paymentId", jsonInt(stored, "majorPaymentId")},
             {"remark", stored.value("remark", Json(""))}};
  entry[sale ? "sellId" : "consumeId"] = jsonInt(stored, "id");
  bookMemberLog(c, std::move(entry), action, member);
}

// A bill of service lines (with its goods sale) or a goods sale alone. A serial sent again
// answers the first bill: a retried checkout is booked once. A bill of a work order
// ("ordercriteria", "orderitemId") settles it; an order settled already books nothing.
Json createBill(Call& c, bool saleOnly) {
  const auto bill = recordField(c, QStringLiteral("consume"), QStringLiteral("账单"));
  if (!bill) return bill.failure();
  const auto sale = recordField(c, QStringLiteral("expense"), QStringLiteral("商品销售"));
  if (!sale) return sale.failure();
  if (saleOnly ? sale->empty() : bill->empty()) return missingField(saleOnly ? QStringLiteral("缺少商品销售") : QStringLiteral("缺少账单"));
  const QString module = saleOnly ? QStringLiteral("expense") : QStringLiteral("consume");
  const std::string sn = saleOnly ? std::string() : toStd(jsonText(*bill, "sn"));
  if (!sn.empty())
    for (const auto& row : visibleRows(c, module))
      if (toStd(jsonText(row.json, "sn")) == sn) return objectAnswer(row.json);
  for (const Json* r : {&*bill, &*sale})
    if (!r->empty())
      if (const auto ok = checkedPayments(c, *r); !ok) return ok.failure();
  const auto orders = orderSettlement(c);
  if (!orders) return orders.failure();
  // A goods sale alone takes its goods from this store's stock: never more than it holds.
  QList<std::pair<StoredRecord, qint64>> stockLeft;
  if (saleOnly) {
    QMap<qint64, qint64> wanted;
    for (const Json& line : sale->value("supplyExpenses", Json::array())) {
      // The lines were read above: each count is from 1 to kMaxGoodsCount.
      const auto sum = checkedAdd(wanted.value(jsonInt(line, "goodId")), jsonInt(line, "goodCount"));
      if (!sum) return badRequest(QStringLiteral("商品数量无效"));
      wanted[jsonInt(line, "goodId")] = *sum;
    }
    const QList<StoredRecord> stock = c.ctx.records.list(QStringLiteral("goodstatus"), storeScope(c));
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
      std::optional<StoredRecord> row;
      for (const StoredRecord& r : stock)
        if (jsonInt(r.json, "goodId") == it.key()) {
          row = r;
          break;
        }
      if (!row || jsonInt(row->json, "goodCount") < it.value()) return badRequest(QStringLiteral("库存不足"));
      stockLeft.append({*row, jsonInt(row->json, "goodCount") - it.value()});
    }
  }

  Json record = saleOnly ? *sale : *bill;
  // Ids and the card's figures are the server's.
  for (const char* k : {"id", "supplys", "realMoney", "csMoney", "debt", "moneyAfterConsume", "pointsAfterConsume"})
    record.erase(k);
  record["points"] = 0;
  const qint64 customerId = saleOnly ? c.form().integer(QStringLiteral("customerid")).value_or(jsonInt(*sale, "customerId"))
                                     : jsonInt(*bill, "customerId");
  if (customerId > 0) record["customerId"] = customerId;
  const qint64 now = c.ctx.nowMs();
  std::optional<StoredRecord> memberRow;
  Json member;
  qint64 balanceBefore = 0;
  CardTake billTake, saleTake;
  for (const Json* r : {&*bill, &*sale})
    if (!r->empty() && jsonInt(*r, "majorPaymentId") == kMemberCard && customerId <= 0)
      return missingField(QStringLiteral("缺少会员"));
  if (customerId > 0) {
    const auto row = ownRecord(c, QStringLiteral("customer"), customerId);
    if (!row) return row.failure();
    memberRow = *row;
    member = row->json;
    if (memberRole(c.ctx, c.member) != RoleEnum::BOSS)
      if (const auto refused =
              cardPasswordRefusal(c, member, c.form().text(QStringLiteral("password")).value_or(QString())))
        return *refused;
    balanceBefore = memberBalanceFen(member);
    if (!saleOnly) {
      const auto once = deductOnceCard(member, bill->value("consumeDetail", Json::array()));
      if (!once) return once.failure();
      if (jsonInt(*bill, "majorPaymentId") == kMemberCard && !onceCardHolder(member)) {
        const auto taken = takeCard(c, member, *jsonFen(*bill, "majorPaymentValue", {}));
        if (!taken) return taken.failure();
        billTake = *taken;
      }
    }
    if (!sale->empty() && jsonInt(*sale, "majorPaymentId") == kMemberCard) {
      const auto taken = takeCard(c, member, *jsonFen(*sale, "majorPaymentValue", {}));
      if (!taken) return taken.failure();
      saleTake = *taken;
    }
    const qint64 earned = saleOnly ? 0 : earnedPoints(c, member, *bill);
    const qint64 points =
        jsonInt(member, "points") + earned - jsonInt(*bill, "pointPaymentValue") - jsonInt(*sale, "pointPaymentValue");
    if (points < 0) return badRequest(QStringLiteral("会员积分不足"));
    member["points"] = std::min(points, kMaxPoints);
    record["points"] = earned;
    record["cname"] = toStd(jsonText(member, "name"));
  } else {
    for (const Json* r : {&*bill, &*sale})
      if (jsonInt(*r, "pointPaymentValue") > 0) return badRequest(QStringLiteral("散客不能使用积分支付"));
  }
  // The cash the bill and its sale take goes into the operator's till, which must have room.
  Json paid = record;
  keepTake(paid, saleOnly ? saleTake : billTake);
  qint64 cashIn = cashTakenFen(paid);
  if (!saleOnly && !sale->empty()) {
    Json s = *sale;
    keepTake(s, saleTake);
    cashIn += cashTakenFen(s);
  }
  if (!tillTakes(c, cashIn)) return tillFull();
  record["cdate"] = now;
  if (!saleOnly) record["temperory"] = 0;
  Json stored;
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    if (saleOnly) {
      keepTake(record, saleTake);
      for (auto [row, left] : stockLeft) {
        row.json["goodCount"] = left;
        c.ctx.records.replace(QStringLiteral("goodstatus"), row.id, row.json);
      }
      stampCommissions(c, record);
      stored = bookMoney(c, QStringLiteral("expense"), record, cashTakenFen(record));
    } else {
      keepTake(record, billTake);
      record["moneyAfterConsume"] = yuanOf(storedFen(member, "money") + storedFen(member, "bonus"));
      record["pointsAfterConsume"] = jsonInt(member, "points");
      Json supplys = Json::array();
      if (!sale->empty()) {
        Json s = *sale;
        s.erase("id");
        s["cdate"] = now;
        keepTake(s, saleTake);
        if (customerId > 0) s["customerId"] = customerId;
        stampCommissions(c, s);
        supplys.push_back(bookMoney(c, QStringLiteral("expense"), s, cashTakenFen(s)));
      }
      record["supplys"] = supplys;
      stampCommissions(c, record);
      stored = bookMoney(c, QStringLiteral("consume"), record, cashTakenFen(record));
    }
    if (memberRow) bookConsumeLog(c, saleOnly ? "SELL" : "CONSUME", member, balanceBefore, stored);
    settleOrders(c, *orders, stored);
  });
  const qint64 bits = c.info.changeBits | (orders->orders.isEmpty() ? 0 : change::kOrders);
  return changed(c, objectAnswer(stored, QStringLiteral("结账成功")), bits, false);
}

// A quick checkout by amount: the member card pays `majorvalue` (what it cannot cover is
// booked as debt when the store allows it), another payment pays `secondaryvalue`.
Json quickCheckout(Call& c) {
  const auto major = needInt(c.form(), QStringLiteral("majorpaymentid"), QStringLiteral("结账方式"));
  if (!major) return major.failure();
  if (const auto p = knownPayment(c, *major); !p) return p.failure();
  const auto value = needFen(c.form(), QStringLiteral("majorvalue"), QStringLiteral("结账金额"));
  if (!value) return value.failure();
  const auto second = fenOr0(c.form(), QStringLiteral("secondaryvalue"), QStringLiteral("补差价金额"));
  if (!second) return second.failure();
  const qint64 secondId = c.form().integer(QStringLiteral("secondarypaymentid")).value_or(0);
  if (const auto p = knownPayment(c, secondId); !p) return p.failure();
  const qint64 customerId = c.form().integer(QStringLiteral("customerid")).value_or(0);
  const auto total = fenSum(*value, *second);
  if (!total) return badRequest(QStringLiteral("结账金额无效"));
  const qint64 now = c.ctx.nowMs();
  Json record{{"customerId", customerId},
              {"majorPaymentId", *major},
              {"majorPaymentValue", yuanOf(*value)},
              {"secondaryPaymentId", secondId},
              {"secondaryPaymentValue", yuanOf(*second)},
              {"shouldPay", yuanOf(*total)},
              {"realPay", yuanOf(*total)},
              {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
              {"temperory", 1},
              {"cdate", now}};
  std::optional<StoredRecord> memberRow;
  Json member;
  qint64 balanceBefore = 0;
  if (*major == kMemberCard) {
    if (customerId <= 0) return missingField(QStringLiteral("缺少会员"));
    const auto row = ownRecord(c, QStringLiteral("customer"), customerId);
    if (!row) return row.failure();
    memberRow = *row;
    member = row->json;
    if (memberRole(c.ctx, c.member) != RoleEnum::BOSS)
      if (const auto refused =
              cardPasswordRefusal(c, member, c.form().text(QStringLiteral("password")).value_or(QString())))
        return *refused;
    balanceBefore = memberBalanceFen(member);
    const auto taken = takeCard(c, member, *value);
    if (!taken) return taken.failure();
    keepTake(record, *taken);
    record["cname"] = toStd(jsonText(member, "name"));
    record["moneyAfterConsume"] = yuanOf(storedFen(member, "money") + storedFen(member, "bonus"));
    record["pointsAfterConsume"] = jsonInt(member, "points");
  }
  if (!tillTakes(c, cashTakenFen(record))) return tillFull();
  Json stored;
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    stored = bookMoney(c, QStringLiteral("consume"), record, cashTakenFen(record));
    if (memberRow) bookConsumeLog(c, "CONSUME", member, balanceBefore, stored);
  });
  Json answer{{"id", jsonInt(stored, "id")}};
  if (memberRow) answer["pointsAfterConsume"] = jsonInt(member, "points");
  return changed(c, objectAnswer(answer, QStringLiteral("结账成功")));
}

// A stored bill or goods sale written over by the JSON the client sends.
Json updateBill(Call& c, const QString& module, const QString& field) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, module, *id);
  if (!row) return row.failure();
  const auto sent = recordField(c, field, QStringLiteral("记录"));
  if (!sent) return sent.failure();
  Json record = row->json;
  // What moved money or points stays as it was booked: a correction does not move them.
  static const std::set<std::string> kBooked{
      "id",     "storeId", "sn",        "customerId", "majorPaymentId",    "majorPaymentValue",  "pointPaymentValue",
      "points", "debt",    "realMoney", "csMoney",    "moneyAfterConsume", "pointsAfterConsume", "supplys",
      "vs"};
  for (auto it = sent->begin(); it != sent->end(); ++it)
    if (!kBooked.contains(it.key())) record[it.key()] = it.value();
  // The corrected amounts and payments are read as a new bill's are.
  if (const auto ok = checkedPayments(c, record); !ok) return ok.failure();
  // The bill's lines may use other once-card counts now: the old ones go back, the new are
  // taken (a shortfall refuses the change).
  std::optional<StoredRecord> memberRow;
  Json member;
  const qint64 customerId = jsonInt(row->json, "customerId");
  if (module == QLatin1String("consume") && customerId > 0 && sent->contains("consumeDetail")) {
    const auto found = ownRecord(c, QStringLiteral("customer"), customerId);
    if (found) {
      memberRow = *found;
      member = found->json;
      giveBackOnceCard(member, row->json.value("consumeDetail", Json::array()));
      const auto once = deductOnceCard(member, record.value("consumeDetail", Json::array()));
      if (!once) return once.failure();
    }
  }
  // A corrected goods sale gives back its old lines' stock and takes the new ones'.
  const bool movesStock = module == QLatin1String("expense") && sent->contains("supplyExpenses");
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    if (movesStock)
      moveSaleStock(c, row->json.value("supplyExpenses", Json::array()), record.value("supplyExpenses", Json::array()));
    c.ctx.records.replace(module, row->id, record);
  });
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

// The service lines of the store's bills within [start, end) (epoch milliseconds), one row
// per line with its bill's time and member: the consumption detail list.
Json consumeDetailLines(Call& c) {
  const qint64 start = c.form().integer(QStringLiteral("start")).value_or(0);
  const qint64 end = c.form().integer(QStringLiteral("end")).value_or(0);
  QList<Json> rows;
  for (const auto& bill : c.ctx.records.list(QStringLiteral("consume"), storeScope(c))) {
    const qint64 at = jsonInt(bill.json, "cdate");
    if (at < start || at >= end) continue;
    for (Json line : bill.json.value("consumeDetail", Json::array())) {
      if (!line.is_object()) continue;  // written before the lines were read on the way in
      line["cdate"] = at;
      if (!line.contains("cname")) line["cname"] = bill.json.value("cname", Json());
      rows.append(std::move(line));
    }
  }
  return listAnswer(c, std::move(rows));
}

// The store's bills within [start, end) that one employee ("employeeid") served a line of.
Json employeeBills(Call& c) {
  const qint64 start = c.form().integer(QStringLiteral("start")).value_or(0);
  const qint64 end = c.form().integer(QStringLiteral("end")).value_or(0);
  const qint64 employee = c.form().integer(QStringLiteral("employeeid")).value_or(0);
  QList<Json> rows;
  for (auto& bill : c.ctx.records.list(QStringLiteral("consume"), storeScope(c))) {
    const qint64 at = jsonInt(bill.json, "cdate");
    if (at < start || at >= end) continue;
    bool served = false;
    for (const Json& line : bill.json.value("consumeDetail", Json::array()))
      served |= jsonInt(line, "employeeId") == employee;
    if (served) rows.append(std::move(bill.json));
  }
  return listAnswer(c, std::move(rows));
}

// The bills of the store `partner`, when it is a partner of the caller's, of the caller's
// chain's members.
QList<StoredRecord> partnerBills(Call& c, qint64 partner) {
  const qint64 alliance = jsonInt(c.store, "aliasId", 0);
  const auto store = c.ctx.records.get(QStringLiteral("store"), partner);
  if (alliance == 0 || !store || store->cloudId == c.cloudId || jsonInt(store->json, "aliasId", 0) != alliance)
    return {};
  QList<StoredRecord> out;
  for (auto& r : record_queries::listAll(c.ctx.db, QStringLiteral("consume")))
    if (r.storeId == partner && jsonInt(r.json, "customerBossId") == c.cloudId &&
        jsonText(r.json, "vs") != QLatin1String("INVALID"))
      out.append(std::move(r));
  return out;
}

// Bills of a partner's members marked settled ("settle" 1) or not (0); "ids" as "[12, 15]".
Json settleBills(Call& c) {
  const auto settle = needInt(c.form(), QStringLiteral("settle"), QStringLiteral("结算状态"), 0, 1);
  if (!settle) return settle.failure();
  const auto ids = needJson(c.form(), QStringLiteral("ids"), QStringLiteral("结算记录"));
  if (!ids) return ids.failure();
  if (!ids->is_array() || ids->empty()) return badRequest(QStringLiteral("请选择要结算的记录"));
  QList<StoredRecord> rows;
  for (const Json& id : *ids) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("结算记录格式错误"));
    const auto row = ownRecord(c, QStringLiteral("consume"), id.get<qint64>());
    if (!row) return row.failure();
    rows << *row;
  }
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : rows) {
      Json j = r.json;
      j["settled"] = *settle == 1;
      c.ctx.records.replace(QStringLiteral("consume"), r.id, j);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("结算成功")));
}

// The goods sales of the data searches: of the card type `gradeId` and with a line sold by
// `employeeId`, when given, under the list's criteria; with `xls` the workbook.
Json querySales(Call& c) {
  if (asksDeleted(c)) return deletedRecords(c);
  const qint64 grade = c.form().integer(QStringLiteral("gradeId")).value_or(0);
  const qint64 employee = c.form().integer(QStringLiteral("employeeId")).value_or(0);
  QList<Json> rows;
  for (auto& sale : c.ctx.records.list(QStringLiteral("expense"), storeScope(c))) {
    if (grade > 0 && jsonInt(sale.json, "gradeId") != grade) continue;
    if (employee > 0) {
      bool sold = false;
      for (const Json& line : sale.json.value("supplyExpenses", Json::array())) sold |= jsonInt(line, "employeeId") == employee;
      if (!sold) continue;
    }
    rows.append(std::move(sale.json));
  }
  return listAnswer(c, std::move(rows));
}

// One goods sale of the store (`id`), as the log of the member's purchase leads to it.
Json querySale(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("销售记录"));
  if (!id) return id.failure();
  const auto sale = ownRecord(c, QStringLiteral("expense"), *id);
  if (!sale) return sale.failure();
  Json j = sale->json;
  j["id"] = sale->id;
  return objectAnswer(std::move(j));
}

// The goods-sale commissions of the store's sales within [start, end) (epoch milliseconds),
// one row per seller: pieces sold and commission, oldest seller first as the lines came.
Json sellerGroups(Call& c) {
  const qint64 start = c.form().integer(QStringLiteral("start")).value_or(0);
  const qint64 end = c.form().integer(QStringLiteral("end")).value_or(0);
  QList<qint64> order;
  QMap<qint64, Json> groups;
  QList<StoredRecord> sales = c.ctx.records.list(QStringLiteral("expense"), storeScope(c));
  std::stable_sort(sales.begin(), sales.end(), [](const StoredRecord& a, const StoredRecord& b) {
    return jsonInt(a.json, "cdate") < jsonInt(b.json, "cdate");
  });
  for (const StoredRecord& sale : sales) {
    const qint64 at = jsonInt(sale.json, "cdate");
    if (at < start || at >= end || jsonText(sale.json, "vs") == QLatin1String("INVALID")) continue;
    for (const Json& line : sale.json.value("supplyExpenses", Json::array())) {
      const qint64 employee = jsonInt(line, "employeeId");
      if (employee <= 0) continue;
      if (!groups.contains(employee)) {
        order << employee;
        const auto person = c.ctx.records.get(QStringLiteral("employee"), employee);
        groups[employee] = Json{{"id", employee},
                                {"employeeId", employee},
                                {"ename", toStd(jsonText(line, "ename"))},
                                {"sn", toStd(person ? jsonText(person->json, "sn") : QString())},
                                {"goodCount", 0},
                                {"commission", 0.0}};
      }
      Json& g = groups[employee];
      g["goodCount"] = jsonInt(g, "goodCount") + jsonInt(line, "goodCount");
      g["commission"] = yuanOf(storedFen(g, "commission") + storedFen(line, "commission"));
    }
  }
  Json rows = Json::array();
  for (qint64 e : order) rows.push_back(groups[e]);
  return itemsAnswer(std::move(rows));
}

// The store's bills of the data searches: those with `paymentid` as either payment and of
// the card type `gradeId`, when given, under the list's criteria. A first page (1, or -1 for
// all) begins with the totals row (id 0) over every bill found: amounts, and what the bills
// took of `paymentid`. Asked with `xls`, the rows become the workbook.
Json queryBills(Call& c) {
  if (asksDeleted(c)) return deletedRecords(c);  // the maintenance page's deleted bills
  const qint64 payment = c.form().integer(QStringLiteral("paymentid")).value_or(0);
  const qint64 grade = c.form().integer(QStringLiteral("gradeId")).value_or(0);
  QList<Json> rows;
  const qint64 partner = c.form().integer(QStringLiteral("aliasid")).value_or(0);
  // With "aliasid": this chain's members' bills in that partner store.
  const QList<StoredRecord> bills = partner > 0 ? partnerBills(c, partner)
                                                : c.ctx.records.list(QStringLiteral("consume"), storeScope(c));
  for (StoredRecord bill : bills) {
    if (payment != 0 && jsonInt(bill.json, "majorPaymentId") != payment &&
        jsonInt(bill.json, "secondaryPaymentId") != payment)
      continue;
    if (grade != 0 && jsonInt(bill.json, "gradeId") != grade) continue;
    rows.append(std::move(bill.json));
  }
  Json answer = listAnswer(c, rows);
  const qint64 page = c.form().integer(QStringLiteral("page")).value_or(1);
  if (!answer.contains("items") || (page != 1 && page != -1)) return answer;
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return answer;  // the list answer has refused it already
  qint64 should = 0, real = 0, paid = 0, second = 0;
  for (const Json& bill : rows) {
    if (!criteria->matches(bill, c.info.enums)) continue;
    should += storedFen(bill, "shouldPay");
    real += storedFen(bill, "realPay");
    if (payment == 0 || jsonInt(bill, "majorPaymentId") == payment) paid += storedFen(bill, "majorPaymentValue");
    if (payment == 0 || jsonInt(bill, "secondaryPaymentId") == payment)
      second += storedFen(bill, "secondaryPaymentValue");
  }
  Json& items = answer["items"];
  items.insert(items.begin(), Json{{"id", 0},
                                   {"item", "总计"},
                                   {"shouldPay", yuanOf(should)},
                                   {"realPay", yuanOf(real)},
                                   {"majorPaymentValue", yuanOf(paid)},
                                   {"secondaryPaymentValue", yuanOf(second)}});
  return answer;
}

// A bill's or a goods sale's time corrected ("time", epoch milliseconds).
Json updateRecordTime(Call& c, const QString& module) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录"));
  if (!id) return id.failure();
  // From 2000 to 2100: a time a bill can have.
  const auto time = needInt(c.form(), QStringLiteral("time"), QStringLiteral("时间"), 946684800000LL, 4102444800000LL);
  if (!time) return time.failure();
  const auto row = ownRecord(c, module, *id);
  if (!row) return row.failure();
  Json record = row->json;
  record["cdate"] = *time;
  c.ctx.db.transaction([&] { c.ctx.records.replace(module, row->id, record); });
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

}  // namespace

void registerConsumeApi(StoreRoutes& routes) {
  // Deleting a bill or its goods sale needs the right to change consumption records.
  routes.add(endpoints::kConsumeDelete, [](Call& c) { return deleteWithReason(c, QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(endpoints::kExpenseDeletesell,
             [](Call& c) { return deleteWithReason(c, QStringLiteral("expense")); }, {.right = AllAuth::udcr});
  // The checkout pages are offered to every role.
  routes.add(endpoints::kConsumeCreate, [](Call& c) { return createBill(c, false); },
             {.page = Functions::ConsumeEdit});
  routes.add(endpoints::kExpenseSell, [](Call& c) { return createBill(c, true); },
             {.page = Functions::ConsumeEdit});
  routes.add(endpoints::kConsumeTempconsume, quickCheckout, {.page = Functions::TempConsumeAdd});
  // The goods sales, newest first as the client asks; a read.
  routes.add(endpoints::kExpenseQueryselllist, querySales, kAnyMember);
  routes.add(endpoints::kExpenseQuerysell, querySale, kAnyMember);
  // The data searches' reads of the bills.
  routes.add(endpoints::kExcelQueryconsumedetaillog, consumeDetailLines, kAnyMember);
  routes.add(endpoints::kConsumeQuerylistbyemployee, employeeBills, kAnyMember);
  routes.add(endpoints::kConsumeQuerylist, queryBills, kAnyMember);
  routes.add(endpoints::kExcelQueryconsumelog, queryBills, kAnyMember);
  routes.add(endpoints::kConsumeUpdatetime, [](Call& c) { return updateRecordTime(c, QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(endpoints::kExpenseUpdateselltime,
             [](Call& c) { return updateRecordTime(c, QStringLiteral("expense")); }, {.right = AllAuth::udcr});
  routes.add(endpoints::kExcelQueryselllog, querySales, kAnyMember);
  routes.add(endpoints::kConsumeSettle, settleBills, {.right = AllAuth::e_s});
  routes.add(endpoints::kQueryQueryemployeesellgroup, sellerGroups, {.right = AllAuth::el_gd});
  routes.add(endpoints::kConsumeUpdatev2,
             [](Call& c) { return updateBill(c, QStringLiteral("consume"), QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(endpoints::kExpenseUpdatesell,
             [](Call& c) { return updateBill(c, QStringLiteral("expense"), QStringLiteral("expense")); },
             {.right = AllAuth::udcr});
}

}  // namespace tallora::standin
