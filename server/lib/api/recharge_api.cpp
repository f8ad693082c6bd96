#include "lib/api/recharge_api.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// A form amount in yuan as whole fen; 0 when the field is absent.
Result<qint64> fenOr0(const FormData& form, const QString& name, const QString& what) {
  if (!form.has(name)) return qint64(0);
  const auto v = needNumber(form, name, what);
  if (!v) return Failure{v.failure()};
  return qint64(std::llround(*v * 100));
}

double yuanOf(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end()) return 0;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
  return 0;
}

void addYuan(Json& record, const char* key, qint64 fen) {
  const qint64 now = std::llround(yuanOf(record, key) * 100) + fen;
  record[key] = double(now) / 100.0;
}

// The items a charge grants, appended to the member's; a given item with days of validity
// expires that many days from now.
Result<bool> addItems(Json& member, const FormData& form, qint64 nowMs) {
  if (!form.has(QStringLiteral("addOnceCardInfos"))) return true;
  const auto given = needJson(form, QStringLiteral("addOnceCardInfos"), QStringLiteral("服务次数"));
  if (!given) return Failure{given.failure()};
  if (!given->is_array()) return badRequest(QStringLiteral("服务次数格式错误"));
  Json held = Json::array();
  const std::string text = member.value("onceCardInfos", std::string());
  if (!text.empty()) {
    const auto parsed = parseJsonText(QString::fromStdString(text));
    if (parsed && parsed->is_array()) held = *parsed;
  }
  for (Json item : *given) {
    if (!item.is_object() || jsonInt(item, "serviceId") < 1 || jsonInt(item, "num") < 1)
      return badRequest(QStringLiteral("服务次数格式错误"));
    const qint64 days = jsonInt(item, "vDuration");
    item["vTime"] = days > 0 ? nowMs + days * kDayMs : 0;
    held.push_back(item);
  }
  member["onceCardInfos"] = held.dump();
  return true;
}

// The validity change `field`/`term`: FOREVER clears the expiry, TIMESTAMP sets it, MONTH
// and DAY extend the current expiry (from now when the card has none).
Result<bool> applyTerm(Json& member, const FormData& form, qint64 nowMs) {
  if (!form.has(QStringLiteral("field"))) return true;
  const auto field = needText(form, QStringLiteral("field"), QStringLiteral("有效期类型"));
  if (!field) return Failure{field.failure()};
  const auto term = needInt(form, QStringLiteral("term"), QStringLiteral("有效期"));
  if (!term) return Failure{term.failure()};
  const qint64 current = jsonInt(member, "vdate");
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(current > 0 ? current : nowMs);
  if (*field == QLatin1String("FOREVER")) member["vdate"] = 0;
  else if (*field == QLatin1String("TIMESTAMP")) member["vdate"] = *term;
  else if (*field == QLatin1String("MONTH")) member["vdate"] = from.addMonths(int(*term)).toMSecsSinceEpoch();
  else if (*field == QLatin1String("DAY")) member["vdate"] = from.toMSecsSinceEpoch() + *term * kDayMs;
  else return badRequest(QStringLiteral("有效期类型无效"));
  return true;
}

// Credits a member's card and books the recharge log; `package` is a once-card purchase.
Json charge(Call& c, bool package) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("会员编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, QStringLiteral("customer"), *id);
  if (!row) return row.failure();
  const auto realpay = fenOr0(c.form(), QStringLiteral("realpay"), QStringLiteral("实付金额"));
  if (!realpay) return realpay.failure();
  const auto bonus = fenOr0(c.form(), QStringLiteral("bonus"), QStringLiteral("赠送金额"));
  if (!bonus) return bonus.failure();
  const auto debt = fenOr0(c.form(), QStringLiteral("owCharge"), QStringLiteral("欠款金额"));
  if (!debt) return debt.failure();
  const auto points = intOr(c.form(), QStringLiteral("points"), 0, QStringLiteral("积分"));
  if (!points) return points.failure();
  const auto paymentId = needInt(c.form(), QStringLiteral("paymentid"), QStringLiteral("支付方式"));
  if (!paymentId) return paymentId.failure();
  if (*realpay < 0 || *bonus < 0 || *debt < 0 || *points < 0) return badRequest(QStringLiteral("金额无效"));

  Json member = row->json;
  const qint64 now = c.ctx.nowMs();
  if (!package) {
    // The card holds the whole amount, the part still owed included.
    addYuan(member, "money", *realpay + *debt);
    addYuan(member, "bonus", *bonus);
    addYuan(member, "owCharge", *debt);
    member["points"] = jsonInt(member, "points") + *points;
  }
  const auto items = addItems(member, c.form(), now);
  if (!items) return items.failure();
  const auto term = applyTerm(member, c.form(), now);
  if (!term) return term.failure();

  Json log{{"customerId", *id},
           {"customerName", member.value("name", std::string())},
           {"money", double(*realpay + *debt) / 100.0},
           {"realpay", double(*realpay) / 100.0},
           {"bonus", double(*bonus) / 100.0},
           {"owCharge", double(*debt) / 100.0},
           {"paymentid", *paymentId},
           {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
           {"type", package ? "ONCE_CARD" : "CHARGE"},
           {"cdate", now},
           {"oname", toStd(operatorName(c))}};
  Json stored;
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("customer"), row->id, member);
    stored = c.ctx.records.create(QStringLiteral("chargelog"), c.storeId, c.cloudId, log);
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
  const auto store = c.ctx.records.get(QStringLiteral("store"), *source);
  if (!store || *source == c.storeId || jsonInt(store->json, "cloudId", store->cloudId) != c.cloudId)
    return failure(code::kForbidden, QStringLiteral("暂无分店"));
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

void registerRechargeApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("chargeactivity"), {.changeBits = change::kChargeActivities, .writePage = Functions::RechargeActivityMain});
  // A recharge needs the recharge right.
  routes.add(QStringLiteral("customer/charge"), [](Call& c) { return charge(c, false); }, {.right = AllAuth::cr});
  routes.add(QStringLiteral("customer/chargeoncecard"), [](Call& c) { return charge(c, true); }, {.right = AllAuth::cr});
  // The order and the copy are the activity list's, with its rights.
  routes.add(QStringLiteral("chargeactivity/sort"), sortActivities, {.page = Functions::RechargeActivityMain});
  routes.add(QStringLiteral("chargeactivity/merge"), mergeActivities, {.page = Functions::RechargeActivityMain});
  routes.addBeforeStore(QStringLiteral("chargeactivity/querylist"), listActivities);
}

}  // namespace tallora::standin
