#include "lib/api/consume_api.h"

#include <algorithm>
#include <cmath>

#include "lib/api/call.h"

namespace tallora::standin {

namespace {

qint64 fenOf(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end()) return 0;
  if (it->is_number()) return std::llround(it->get<double>() * 100);
  if (it->is_string()) return std::llround(QString::fromStdString(it->get<std::string>()).toDouble() * 100);
  return 0;
}

void setFen(Json& j, const char* key, qint64 fen) { j[key] = double(fen) / 100.0; }

bool storeFlag(const Call& c, const char* key) {
  for (const auto& o : c.ctx.options.list(OptionStore::Scope::Store, c.storeId))
    if (o.key == QLatin1String(key)) return o.value.value_or(QString()) == QLatin1String("true");
  return false;
}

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

// The once-card items a bill's lines used go back to the member: to the held item of the same
// service, expiry and price, else as an item of their own.
void giveBackOnceCard(Json& member, const Json& lines) {
  Json held = heldItems(member);
  bool touched = false;
  for (const Json& line : lines) {
    const QString used = jsonText(line, "onceCardInfos");
    if (used.isEmpty()) continue;
    const auto items = parseJsonText(used);
    if (!items || !items->is_array()) continue;
    for (const Json& it : *items) {
      const qint64 num = jsonInt(it, "num");
      if (num <= 0) continue;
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
  Json held = heldItems(member);
  bool touched = false;
  for (const Json& line : lines) {
    const std::string used = toStd(jsonText(line, "onceCardInfos"));
    if (used.empty()) continue;
    const auto items = parseJsonText(QString::fromStdString(used));
    if (!items || !items->is_array()) return badRequest(QStringLiteral("次数抵扣格式错误"));
    for (const Json& it : *items) {
      const qint64 service = jsonInt(it, "serviceId"), num = jsonInt(it, "num");
      if (num <= 0) continue;
      qint64 need = num;
      for (Json& h : held) {
        if (jsonInt(h, "serviceId") != service || need == 0) continue;
        if (jsonInt(it, "vTime", -1) >= 0 && jsonInt(h, "vTime") != jsonInt(it, "vTime")) continue;
        const qint64 take = std::min(need, jsonInt(h, "num"));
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

// Takes a bill's card share from the member: money first, then the gift; what the card
// cannot cover is booked as debt when the store allows it.
Result<qint64> takeCard(const Call& c, Json& member, qint64 fen) {
  if (fen <= 0) return qint64(0);
  qint64 money = fenOf(member, "money"), bonus = fenOf(member, "bonus");
  const qint64 fromMoney = std::min(fen, std::max<qint64>(money, 0));
  money -= fromMoney;
  qint64 rest = fen - fromMoney;
  const qint64 fromBonus = std::min(rest, std::max<qint64>(bonus, 0));
  bonus -= fromBonus;
  rest -= fromBonus;
  if (rest > 0 && !storeFlag(c, "customer_pay_debt")) return badRequest(QStringLiteral("会员余额不足"));
  setFen(member, "money", money);
  setFen(member, "bonus", bonus);
  if (rest > 0) setFen(member, "owConsume", fenOf(member, "owConsume") + rest);
  return rest;
}

// Marks the record deleted and keeps the reason given with it.
Json deleteWithReason(Call& c, const QString& module) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录"));
  if (!id) return id.failure();
  const auto reason = needText(c.form(), QStringLiteral("remark"), QStringLiteral("删除原因"));
  if (!reason) return reason.failure();
  const auto row = ownRecord(c, module, *id);
  if (!row) return row.failure();
  Json record = row->json;
  record["reason"] = toStd(*reason);
  record["ddate"] = c.ctx.nowMs();
  record["dop"] = toStd(operatorName(c));
  record["vs"] = "INVALID";
  // A deleted bill gives the member back its once-card counts and what the card paid.
  std::optional<StoredRecord> memberRow;
  Json member;
  const qint64 customerId = jsonInt(row->json, "customerId");
  if (module == QLatin1String("consume") && customerId > 0 && row->json.value("vs", std::string()) != "INVALID") {
    if (const auto found = ownRecord(c, QStringLiteral("customer"), customerId)) {
      memberRow = *found;
      member = found->json;
      giveBackOnceCard(member, row->json.value("consumeDetail", Json::array()));
      if (jsonInt(row->json, "majorPaymentId") == -2 && !onceCardHolder(member)) {
        const qint64 debt = fenOf(row->json, "debt");
        setFen(member, "money", fenOf(member, "money") + fenOf(row->json, "majorPaymentValue") - debt);
        if (debt > 0) setFen(member, "owConsume", std::max<qint64>(fenOf(member, "owConsume") - debt, 0));
      }
    }
  }
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    c.ctx.records.markDeleted(module, row->id, record);
  });
  return changed(c, okEnvelope(QStringLiteral("删除成功")));
}

// A bill of service lines (with its goods sale) or a goods sale alone. A serial sent again
// answers the first bill: a retried checkout is booked once.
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

  Json record = saleOnly ? *sale : *bill;
  const qint64 customerId = saleOnly ? c.form().integer(QStringLiteral("customerid")).value_or(jsonInt(*sale, "customerId"))
                                     : jsonInt(*bill, "customerId");
  const qint64 now = c.ctx.nowMs();
  std::optional<StoredRecord> memberRow;
  Json member;
  qint64 debt = 0, saleDebt = 0;
  if (customerId > 0) {
    const auto row = ownRecord(c, QStringLiteral("customer"), customerId);
    if (!row) return row.failure();
    memberRow = *row;
    member = row->json;
    const std::string stored = toStd(jsonText(member, "passwd"));
    const bool boss = c.member.role == QLatin1String("BOSS");
    if (!stored.empty() && !boss && c.form().text(QStringLiteral("password")).value_or(QString()).toStdString() != stored)
      return badRequest(QStringLiteral("会员密码错误"));
    if (!saleOnly) {
      const auto once = deductOnceCard(member, bill->value("consumeDetail", Json::array()));
      if (!once) return once.failure();
      const auto taken = takeCard(c, member, onceCardHolder(member) ? 0 : fenOf(*bill, "majorPaymentValue"));
      if (!taken) return taken.failure();
      debt = *taken;
    }
    if (!sale->empty()) {
      const auto taken = takeCard(c, member, fenOf(*sale, "majorPaymentValue"));
      if (!taken) return taken.failure();
      saleDebt = *taken;
    }
    qint64 points = jsonInt(member, "points") + jsonInt(*bill, "points");
    points -= jsonInt(*bill, "pointPaymentValue") + jsonInt(*sale, "pointPaymentValue");
    if (points < 0) return badRequest(QStringLiteral("会员积分不足"));
    member["points"] = points;
    record["cname"] = toStd(jsonText(member, "name"));
  }
  record["cdate"] = now;
  record["oname"] = toStd(operatorName(c));
  Json stored;
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    if (saleOnly) {
      record["debt"] = double(saleDebt) / 100.0;
      stored = c.ctx.records.create(QStringLiteral("expense"), c.storeId, c.cloudId, record);
      return;
    }
    record["debt"] = double(debt) / 100.0;
    record["moneyAfterConsume"] = double(fenOf(member, "money") + fenOf(member, "bonus")) / 100.0;
    record["pointsAfterConsume"] = jsonInt(member, "points");
    Json supplys = Json::array();
    if (!sale->empty()) {
      Json s = *sale;
      s["cdate"] = now;
      s["debt"] = double(saleDebt) / 100.0;
      supplys.push_back(c.ctx.records.create(QStringLiteral("expense"), c.storeId, c.cloudId, s));
    }
    record["supplys"] = supplys;
    stored = c.ctx.records.create(QStringLiteral("consume"), c.storeId, c.cloudId, record);
  });
  return changed(c, objectAnswer(stored, QStringLiteral("结账成功")));
}

// A quick checkout by amount: the member card pays `majorvalue` (what it cannot cover is
// booked as debt when the store allows it), another payment pays the rest.
Json quickCheckout(Call& c) {
  const auto major = needInt(c.form(), QStringLiteral("majorpaymentid"), QStringLiteral("结账方式"));
  if (!major) return major.failure();
  const auto value = needNumber(c.form(), QStringLiteral("majorvalue"), QStringLiteral("结账金额"));
  if (!value) return value.failure();
  const double second = c.form().has(QStringLiteral("secondaryvalue"))
                            ? c.form().text(QStringLiteral("secondaryvalue")).value_or(QString()).toDouble()
                            : 0.0;
  if (*value < 0 || second < 0) return badRequest(QStringLiteral("金额无效"));
  const qint64 customerId = c.form().integer(QStringLiteral("customerid")).value_or(0);
  const qint64 now = c.ctx.nowMs();
  Json record{{"customerId", customerId},
              {"majorPaymentId", *major},
              {"majorPaymentValue", *value},
              {"secondaryPaymentId", c.form().integer(QStringLiteral("secondarypaymentid")).value_or(0)},
              {"secondaryPaymentValue", second},
              {"shouldPay", *value + second},
              {"realPay", *value + second},
              {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
              {"temperory", 1},
              {"cdate", now},
              {"oname", toStd(operatorName(c))}};
  std::optional<StoredRecord> memberRow;
  Json member;
  if (*major == -2) {
    if (customerId <= 0) return missingField(QStringLiteral("缺少会员"));
    const auto row = ownRecord(c, QStringLiteral("customer"), customerId);
    if (!row) return row.failure();
    memberRow = *row;
    member = row->json;
    const QString stored = jsonText(member, "passwd");
    if (!stored.isEmpty() && c.member.role != QLatin1String("BOSS") &&
        c.form().text(QStringLiteral("password")).value_or(QString()) != stored)
      return badRequest(QStringLiteral("会员密码错误"));
    const auto taken = takeCard(c, member, std::llround(*value * 100));
    if (!taken) return taken.failure();
    record["debt"] = double(*taken) / 100.0;
    record["cname"] = toStd(jsonText(member, "name"));
    record["pointsAfterConsume"] = jsonInt(member, "points");
  }
  Json stored;
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    stored = c.ctx.records.create(QStringLiteral("consume"), c.storeId, c.cloudId, record);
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
  for (auto it = sent->begin(); it != sent->end(); ++it)
    if (it.key() != "id" && it.key() != "debt" && it.key() != "storeId") record[it.key()] = it.value();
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
  c.ctx.db.transaction([&] {
    if (memberRow) c.ctx.records.replace(QStringLiteral("customer"), memberRow->id, member);
    c.ctx.records.replace(module, row->id, record);
  });
  return changed(c, objectAnswer(record, QStringLiteral("修改成功")));
}

}  // namespace

void registerConsumeApi(StoreRoutes& routes) {
  // Deleting a bill or its goods sale needs the right to change consumption records.
  routes.add(QStringLiteral("consume/delete"), [](Call& c) { return deleteWithReason(c, QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(QStringLiteral("expense/deletesell"),
             [](Call& c) { return deleteWithReason(c, QStringLiteral("expense")); }, {.right = AllAuth::udcr});
  routes.add(QStringLiteral("consume/create"), [](Call& c) { return createBill(c, false); });
  routes.add(QStringLiteral("expense/sell"), [](Call& c) { return createBill(c, true); });
  routes.add(QStringLiteral("consume/tempconsume"), quickCheckout);
  routes.add(QStringLiteral("consume/updatev2"),
             [](Call& c) { return updateBill(c, QStringLiteral("consume"), QStringLiteral("consume")); },
             {.right = AllAuth::udcr});
  routes.add(QStringLiteral("expense/updatesell"),
             [](Call& c) { return updateBill(c, QStringLiteral("expense"), QStringLiteral("expense")); },
             {.right = AllAuth::udcr});
}

}  // namespace tallora::standin
