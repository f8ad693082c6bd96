#include "lib/api/recharge_api.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/offer_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/rights.h"
#include "lib/api/store_rules.h"

namespace tallora::standin {

namespace {

constexpr qint64 kChargeDayMs = 24LL * 3600 * 1000;
constexpr qint64 kMaxDays = 36'600, kMaxMonths = 1200, kYear3000Ms = 32'503'680'000'000LL;

void addFen(Json& record, const char* key, qint64 fen) { record[key] = yuanOf(storedFen(record, key) + fen); }

Json memberHeldItems(const Json& member) {
  const QString text = jsonText(member, "onceCardInfos");
  const auto parsed = text.isEmpty() ? std::nullopt : parseJsonText(text);
  return parsed && parsed->is_array() ? *parsed : Json::array();
}

// The items a charge grants (a package without items of its own grants its grade's), each
// a service of the store in bounds; a given item with days of validity expires that many
// days from now.
Result<Json> grantedItems(const Call& c, const Json& member, bool package) {
  Json sent = nullptr;
  if (c.form().has(QStringLiteral("addOnceCardInfos")))
    sent = toStd(c.form().text(QStringLiteral("addOnceCardInfos")).value_or(QString()));
  else if (package && member.contains("grade") && member["grade"].is_object())
    sent = member["grade"].value("onceCardInfos", Json());
  auto items = onceCardItems(c, sent, QStringLiteral("服务次数"));
  if (!items) return items;
  Json out = Json::array();
  for (Json item : *items) {
    const qint64 days = jsonInt(item, "vDuration");
    if (days < 0 || days > kMaxDays) return badRequest(QStringLiteral("服务次数格式错误"));
    item["vTime"] = days > 0 ? c.ctx.nowMs() + days * kChargeDayMs : 0;
    out.push_back(std::move(item));
  }
  return out;
}

// The validity change `field`/`term`: FOREVER clears the expiry, TIMESTAMP sets it, MONTH
// and DAY extend the current expiry (from now when the card has none).
Result<bool> applyTerm(Json& member, const FormData& form, qint64 nowMs) {
  if (!form.has(QStringLiteral("field"))) return true;
  const auto field = needText(form, QStringLiteral("field"), QStringLiteral("有效期类型"));
  if (!field) return Failure{field.failure()};
  const bool months = *field == QLatin1String("MONTH"), days = *field == QLatin1String("DAY");
  const qint64 bound = months ? kMaxMonths : days ? kMaxDays : kYear3000Ms;
  const auto term = needInt(form, QStringLiteral("term"), QStringLiteral("有效期"), months || days ? -bound : 0, bound);
  if (!term) return Failure{term.failure()};
  const qint64 current = jsonInt(member, "vdate");
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(current > 0 ? current : nowMs);
  if (*field == QLatin1String("FOREVER")) member["vdate"] = 0;
  else if (*field == QLatin1String("TIMESTAMP")) member["vdate"] = *term;
  else if (months) member["vdate"] = from.addMonths(int(*term)).toMSecsSinceEpoch();
  else if (days) member["vdate"] = from.toMSecsSinceEpoch() + *term * kChargeDayMs;
  else return badRequest(QStringLiteral("有效期类型无效"));
  return true;
}

// The points a stored-value recharge earns: with "vip_storedcard_chargepoints_turn_on" and
// a grade that earns points, the amount divided by the yuan per point, rounded down.
qint64 rechargePoints(const Call& c, const Json& member, qint64 amountFen) {
  const Json grade = member.value("grade", Json::object());
  const QString kind = grade.is_object() ? jsonText(grade, "cardType") : QString();
  if (!grade.is_object() || jsonInt(grade, "pointable") != 1 ||
      !(kind.isEmpty() || kind == QLatin1String("NORMAL") || kind == QLatin1String("DISCOUNT_CARD")))
    return 0;
  if (operatorOption(c, "vip_storedcard_chargepoints_turn_on") != QLatin1String("true")) return 0;
  return pointsAtRate(c, "vip_storedcard_chargepoints_exchangevalue", amountFen);
}

// The services and counts of a gift list, for comparing two of them.
QMap<qint64, qint64> giftCounts(const Json& items) {
  QMap<qint64, qint64> counts;
  if (items.is_array())
    for (const Json& it : items) counts[jsonInt(it, "serviceId")] += jsonInt(it, "num");
  return counts;
}

// Whether one of the store's activities for the member's grade offers the charge: its amount
// and gift, and, when `gifts` is given, its gift services.
bool activityOffers(Call& c, const Json& member, bool package, qint64 amount, qint64 bonus, const Json* gifts) {
  const Json grade = member.value("grade", Json::object());
  const qint64 gradeId = grade.is_object() ? jsonInt(grade, "id") : 0;
  for (const StoredRecord& a : visibleRows(c, QStringLiteral("chargeactivity"))) {
    const qint64 forGrade = jsonInt(a.json, "gradeId");
    if ((forGrade != 0 && forGrade != gradeId) || jsonFlag(a.json, "onceCard") != package) continue;
    if (storedFen(a.json, "chargeValue") != amount || storedFen(a.json, "addValue") != bonus) continue;
    if (!gifts) return true;
    const auto given = onceCardItems(c, a.json.value("addOnceCardInfos", Json()), {});
    if (given && giftCounts(*given) == giftCounts(*gifts)) return true;
  }
  return false;
}

// Credits a member's card and books the recharge log; `package` is a once-card purchase.
Json charge(Call& c, bool package) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("会员编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, QStringLiteral("customer"), *id);
  if (!row) return row.failure();
  // The member form's package purchase names the paid amount `realPay`.
  const QString paidField =
      !c.form().has(QStringLiteral("realpay")) && package && c.form().has(QStringLiteral("realPay"))
          ? QStringLiteral("realPay")
          : QStringLiteral("realpay");
  const auto realpay = fenOr0(c.form(), paidField, QStringLiteral("实付金额"));
  if (!realpay) return realpay.failure();
  const auto bonus = fenOr0(c.form(), QStringLiteral("bonus"), QStringLiteral("赠送金额"));
  if (!bonus) return bonus.failure();
  const auto debt = fenOr0(c.form(), QStringLiteral("owCharge"), QStringLiteral("欠款金额"));
  if (!debt) return debt.failure();
  const auto secondary = fenOr0(c.form(), QStringLiteral("secondarymoney"), QStringLiteral("补差价金额"));
  if (!secondary) return secondary.failure();
  // The client works the points out too; the card is credited those of the store's rules.
  const auto sentPoints = intOr(c.form(), QStringLiteral("points"), 0, QStringLiteral("积分"), 0, kMaxPoints);
  if (!sentPoints) return sentPoints.failure();
  // The member form's package purchase sends none when no payment type was chosen.
  const auto paymentId = intOr(c.form(), QStringLiteral("paymentid"), 0, QStringLiteral("支付方式"));
  if (!paymentId) return paymentId.failure();
  for (const qint64 p : {*paymentId, c.form().integer(QStringLiteral("secondarypaymentid")).value_or(0)})
    if (const auto known = knownPayment(c, p); !known) return known.failure();

  Json member = row->json;
  const qint64 before = memberBalanceFen(member);
  const qint64 amount = *realpay + *debt;
  const auto items = grantedItems(c, member, package);
  if (!items) return items.failure();
  // A once-card grade's own package needs no activity.
  if (!package || c.form().has(QStringLiteral("addOnceCardInfos")))
    if (const auto refused = directChargeRefusal(c, member, package, amount, *bonus, &*items)) return *refused;
  const qint64 now = c.ctx.nowMs();
  qint64 points = 0;
  if (!package) {
    if (storedFen(member, "money") + amount > kMaxAmountFen || storedFen(member, "bonus") + *bonus > kMaxAmountFen)
      return badRequest(QStringLiteral("充值后余额超出上限"));
    // The card holds the whole amount, the part still owed included.
    addFen(member, "money", amount);
    addFen(member, "bonus", *bonus);
    addFen(member, "owCharge", *debt);
    points = rechargePoints(c, member, amount);
    member["points"] = std::min(jsonInt(member, "points") + points, kMaxPoints);
  }
  if (!items->empty()) {
    Json held = memberHeldItems(member);
    for (const Json& item : *items) held.push_back(item);
    member["onceCardInfos"] = held.dump();
  }
  const auto term = applyTerm(member, c.form(), now);
  if (!term) return term.failure();

  // The member's account log holds the charge as it holds every operation on the card
  // (what its notices and reprints read): fee0 the balance before, fee1 the amount, fee2 paid,
  // fee3 the balance after, fee4 the gift, fee5 the debt, fee7 the points.
  const qint64 secondaryId = c.form().integer(QStringLiteral("secondarypaymentid")).value_or(0);
  Json log{{"customerName", toStd(jsonText(member, "name"))},
           {"fee0", yuanOf(before)},
           {"fee1", yuanOf(amount)},
           {"fee2", yuanOf(*realpay)},
           {"fee3", yuanOf(memberBalanceFen(member))},
           {"fee4", yuanOf(*bonus)},
           {"fee5", yuanOf(*debt)},
           {"fee7", points},
           {"money", yuanOf(amount)},
           {"realpay", yuanOf(*realpay)},
           {"bonus", yuanOf(*bonus)},
           {"owCharge", yuanOf(*debt)},
           {"points", points},
           {"paymentid", *paymentId},
           {"paymentId", *paymentId},
           {"secondaryPaymentId", secondaryId},
           {"secondaryPaymentValue", yuanOf(*secondary)},
           {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
           {"type", package ? "ONCE_CARD" : "CHARGE"}};
  // What was paid in cash goes into the till: the major payment's share (all that was paid
  // less the secondary amount) and the secondary amount.
  const qint64 cash = (*paymentId == kCashPayment ? std::max<qint64>(*realpay - *secondary, 0) : 0) +
                      (secondaryId == kCashPayment ? *secondary : 0);
  if (!tillTakes(c, cash)) return tillFull();
  Json stored;
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("customer"), row->id, member);
    stored = bookMemberLog(c, std::move(log), "RECHARGE", member, cash);
  });
  Json answer = objectAnswer(member, QStringLiteral("充值成功"));
  answer["logId"] = jsonInt(stored, "id");
  return answer;
}

// Numbers the priorities of the store's activities from 0 in the order of `ids`.
Json sortActivities(Call& c) {
  const auto ids = needJson(c.form(), QStringLiteral("ids"), QStringLiteral("活动顺序"));
  if (!ids) return ids.failure();
  if (!ids->is_array()) return badRequest(QStringLiteral("活动顺序格式错误"));
  QList<StoredRecord> rows;
  for (const Json& id : *ids) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("活动顺序格式错误"));
    const auto row = ownRecord(c, QStringLiteral("chargeactivity"), id.get<qint64>());
    if (!row) return row.failure();
    rows << *row;
  }
  c.ctx.db.transaction([&] {
    qint64 priority = 0;
    for (const StoredRecord& r : rows) {
      Json record = r.json;
      record["priority"] = priority++;
      c.ctx.records.replace(QStringLiteral("chargeactivity"), r.id, record);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("位置保存成功")));
}

// Appends copies of another store's activities (of the same chain) after the store's own.
Json mergeActivities(Call& c) {
  const auto source = needInt(c.form(), QStringLiteral("sourceid"), QStringLiteral("来源店铺"));
  if (!source) return source.failure();
  if (!otherStoreOfChain(c, *source)) return failure(code::kForbidden, QStringLiteral("暂无分店"));
  qint64 next = 0;
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("chargeactivity")))
    next = std::max(next, jsonInt(r.json, "priority") + 1);
  const auto copies = c.ctx.records.list(QStringLiteral("chargeactivity"), {RecordScope::Kind::Store, *source, c.cloudId});
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : copies) {
      Json record = r.json;
      record.erase("id");
      record["storeId"] = c.storeId;
      record["priority"] = next++;
      c.ctx.records.create(QStringLiteral("chargeactivity"), c.storeId, c.cloudId, record);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("拷贝成功")));
}

// The activities of the store the form names (the session's by default): the copy page lists
// another store's this way, and the session stays in its own store for the copy after it.
Json listActivities(Call& c) {
  const auto storeId = intOr(c.form(), QStringLiteral("storeid"), c.session.storeId, QStringLiteral("店面编号"));
  if (!storeId) return storeId.failure();
  const auto member = c.ctx.accounts.membership(c.session.accountId, *storeId);
  const auto store = c.ctx.records.get(QStringLiteral("store"), *storeId);
  if (!member || !store) return envelope(code::kForbidden, QStringLiteral("无权访问该店面"));
  c.member = *member;
  c.storeId = *storeId;
  c.cloudId = store->cloudId;
  c.store = store->json;
  return queryRecords(c, false);
}

}  // namespace

std::optional<Json> directChargeRefusal(Call& c, const Json& member, bool package, qint64 amountFen, qint64 bonusFen,
                                        const Json* gifts) {
  if (memberHolds(c.ctx, c.member, AllAuth::al_dr)) return std::nullopt;
  const Json grade = member.value("grade", Json::object());
  if (grade.is_object() && jsonText(grade, "cardType") == QLatin1String("POINTS")) return std::nullopt;
  if (activityOffers(c, member, package, amountFen, bonusFen, gifts)) return std::nullopt;
  return envelope(code::kForbidden, QStringLiteral("当前权限不允许直充，请按充值活动充值"));
}

void registerRechargeApi(StoreRoutes& routes) {
  // A recharge without the right of direct charges must match an activity's amounts.
  routes.describe(QStringLiteral("chargeactivity"),
                  {.changeBits = change::kChargeActivities,
                   .writePage = Functions::RechargeActivityMain,
                   .amounts = {{"chargeValue", QStringLiteral("充值金额")},
                               {"addValue", QStringLiteral("赠送金额")},
                               {"commission_money", QStringLiteral("充值提成")},
                               {"card_commission_money", QStringLiteral("开卡提成")}}});
  // A recharge needs the recharge right.
  routes.add(endpoints::kCustomerCharge, [](Call& c) { return charge(c, false); }, {.right = AllAuth::cr});
  routes.add(endpoints::kCustomerChargeoncecard, [](Call& c) { return charge(c, true); }, {.right = AllAuth::cr});
  // The order and the copy are the activity list's, with its rights.
  routes.add(endpoints::kChargeactivitySort, sortActivities, {.page = Functions::RechargeActivityMain});
  routes.add(endpoints::kChargeactivityMerge, mergeActivities, {.page = Functions::RechargeActivityMain});
  routes.addBeforeStore(endpoints::kChargeactivityQuerylist, listActivities);
}

}  // namespace tallora::standin
