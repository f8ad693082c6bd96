#include "lib/api/wechat_shop_api.h"

#include <QSet>
#include <algorithm>

#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"
#include "lib/api/routes.h"
#include "lib/criteria.h"

namespace tallora::standin {

namespace {

// A JSON list of record ids as a form field sends it; each must be a row the caller sees.
Result<QList<qint64>> shopIdList(Call& c, const QString& field, const QString& what, const QString& module) {
  const auto list = needJson(c.form(), field, what);
  if (!list) return Failure{list.failure()};
  if (!list->is_array()) return badRequest(what + QStringLiteral("格式错误"));
  QSet<qint64> known;
  for (const StoredRecord& r : visibleRows(c, module)) known.insert(r.id);
  QList<qint64> out;
  for (const Json& v : *list) {
    if (!v.is_number_integer()) return badRequest(what + QStringLiteral("格式错误"));
    const qint64 id = v.get<qint64>();
    if (!known.contains(id)) return failure(code::kEmpty, what + QStringLiteral("中有不存在的记录"));
    out.append(id);
  }
  return out;
}

// Technicians that customers may book in the shop, and those they no longer may.
Json updateSubscribes(Call& c) {
  const QString module = QStringLiteral("employee");
  const auto on = shopIdList(c, QStringLiteral("subscribes"), QStringLiteral("可预约技师"), module);
  if (!on) return on.failure();
  const auto off = shopIdList(c, QStringLiteral("unsubscribe"), QStringLiteral("不可预约技师"), module);
  if (!off) return off.failure();
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : visibleRows(c, module)) {
      const bool subscribe = on->contains(r.id);
      if (!subscribe && !off->contains(r.id)) continue;
      Json record = r.json;
      record["subscribable"] = subscribe;
      c.ctx.records.replace(module, r.id, record);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), change::kEmployees, false);
}

// The services the shop does not show: every service named, and no other.
Json hideServices(Call& c) {
  const QString module = QStringLiteral("service");
  const auto hidden = shopIdList(c, QStringLiteral("ids"), QStringLiteral("服务项目"), module);
  if (!hidden) return hidden.failure();
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : visibleRows(c, module)) {
      const bool hide = hidden->contains(r.id);
      if (jsonFlag(r.json, "hideInWechat") == hide) continue;
      Json record = r.json;
      record["hideInWechat"] = hide;
      c.ctx.records.replace(module, r.id, record);
    }
  });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), change::kServices, true);
}

// The card change rules of card types (`data`: a list of records with `id`,
// `minChargeMoney` (negative: takes no part), `allowDemotion`, `benefit`, `remark`). Two card
// types of the chain may not share a minimum that takes part.
Json updateGradesForShop(Call& c) {
  const QString module = QStringLiteral("grade");
  const auto sent = needJson(c.form(), QStringLiteral("data"), QStringLiteral("会员卡变更方案"));
  if (!sent) return sent.failure();
  if (!sent->is_array() || sent->empty()) return badRequest(QStringLiteral("会员卡变更方案格式错误"));
  QMap<qint64, Json> rows;
  for (const StoredRecord& r : visibleRows(c, module)) rows.insert(r.id, r.json);
  QMap<qint64, Json> changedRows;
  for (const Json& e : *sent) {
    if (!e.is_object()) return badRequest(QStringLiteral("会员卡变更方案格式错误"));
    const qint64 id = jsonInt(e, "id", 0);
    if (!rows.contains(id)) return failure(code::kEmpty, QStringLiteral("会员卡类型不存在"));
    const auto money = e.find("minChargeMoney");
    if (money == e.end() || !money->is_number()) return badRequest(QStringLiteral("最低充值金额无效"));
    qint64 fen = -100;
    if (money->get<double>() >= 0) {
      const auto checked = jsonFen(e, "minChargeMoney", QStringLiteral("最低充值金额"));
      if (!checked) return checked.failure();
      fen = *checked;
    }
    Json record = rows.value(id);
    record["minChargeMoney"] = yuanOf(fen);
    record["allowDemotion"] = jsonFlag(e, "allowDemotion");
    record["benefit"] = toStd(jsonText(e, "benefit"));
    record["remark"] = toStd(jsonText(e, "remark"));
    changedRows.insert(id, record);
    rows.insert(id, record);
  }
  QSet<qint64> minimums;
  for (const Json& r : rows) {
    const double m = jsonReal(r, "minChargeMoney", -1.0);
    if (m < 0) continue;
    const qint64 fen = qRound64(m * 100.0);
    if (minimums.contains(fen)) return badRequest(QStringLiteral("不同会员卡类型不能设置相同的最低充值金额"));
    minimums.insert(fen);
  }
  c.ctx.db.transaction([&] {
    for (auto it = changedRows.cbegin(); it != changedRows.cend(); ++it) c.ctx.records.replace(module, it.key(), it.value());
  });
  return changed(c, okEnvelope(QStringLiteral("修改成功")), change::kGrades, true);
}

// The members' payments in the shop: recharges ("Activity") and consumption ("Order"), each
// kind read with its own right.
const QString kShopPayOrders = QStringLiteral("wxhpayorder");
const QString kShopRecharges = QStringLiteral("Activity");
const QString kShopConsumption = QStringLiteral("Order");

bool shopMayRead(Call& c, const QString& style) {
  return memberHolds(c.ctx, c.member, style == kShopRecharges ? AllAuth::q_w_r : AllAuth::q_w_c);
}

// The store's payments of one kind (`style`) under the list's criteria, newest first.
Json shopPayOrders(Call& c) {
  const auto style = needText(c.form(), QStringLiteral("style"), QStringLiteral("支付类型"));
  if (!style) return style.failure();
  if (*style != kShopRecharges && *style != kShopConsumption) return badRequest(QStringLiteral("支付类型无效"));
  if (!shopMayRead(c, *style)) return failure(code::kForbidden, QStringLiteral("无此权限"));
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, kShopPayOrders))
    if (jsonText(r.json, "style") == *style) {
      Json j = r.json;
      j["id"] = r.id;
      rows.append(std::move(j));
    }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Json& a, const Json& b) { return jsonInt(a, "cdate") > jsonInt(b, "cdate"); });
  return listAnswer(c, std::move(rows));
}

// What the payments under the criteria come to, per kind the caller may read, as text of two
// decimals: {"Activity": "…", "Order": "…"}.
Json shopPaySums(Call& c) {
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return badRequest(QStringLiteral("查询条件格式错误：") + error);
  if (!shopMayRead(c, kShopRecharges) && !shopMayRead(c, kShopConsumption))
    return failure(code::kForbidden, QStringLiteral("无此权限"));
  QMap<QString, qint64> fen{{kShopRecharges, 0}, {kShopConsumption, 0}};
  for (const StoredRecord& r : visibleRows(c, kShopPayOrders)) {
    const QString style = jsonText(r.json, "style");
    if (fen.contains(style) && criteria->matches(r.json)) fen[style] += storedFen(r.json, "payMoney");
  }
  Json sums = Json::object();
  for (auto it = fen.cbegin(); it != fen.cend(); ++it)
    if (shopMayRead(c, it.key())) sums[it.key().toStdString()] = QString::number(yuanOf(it.value()), 'f', 2).toStdString();
  return objectAnswer(std::move(sums));
}

}  // namespace

void registerWechatShopApi(StoreRoutes& routes) {
  routes.add(QStringLiteral("employee/updatesubscribes"), updateSubscribes, {.page = Functions::WechatAppointment});
  routes.add(QStringLiteral("service/hideInWhat"), hideServices, {.page = Functions::WechatAppointment});
  routes.add(QStringLiteral("grade/updateallforwxh"), updateGradesForShop, {.page = Functions::WechatAppointment});
  // Each kind of payment with its right (checked in the handlers).
  routes.add(QStringLiteral("wxhpayorder/querylist"), shopPayOrders, kAnyMember);
  routes.add(QStringLiteral("wxhpayorder/summoney"), shopPaySums, kAnyMember);
}

}  // namespace tallora::standin
