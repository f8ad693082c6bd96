#include "lib/api/wechat_shop_api.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/wechat_endpoints.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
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


// ---- coupons and charge activities -------------------------------------------------------
// Both belong to the chain's shop: the rows are the chain's, whichever store wrote them.

const QString kWxhCouponModule = QStringLiteral("wxhcoupon");
const QString kWxhActivityModule = QStringLiteral("wxhactivity");

const EnumFields& wxhCouponEnums() {
  static const EnumFields enums{{QStringLiteral("type"), enumNames<CouponType>()}};
  return enums;
}
const EnumFields& wxhActivityEnums() {
  static const EnumFields enums{{QStringLiteral("termType"), enumNames<CustomerTerm>()}};
  return enums;
}

// An integer field where a blank or absent one means `fallback`.
Result<qint64> wxhIntOr(const FormData& form, const QString& name, qint64 fallback, const QString& what, qint64 min,
                        qint64 max) {
  if (form.text(name).value_or(QString()).trimmed().isEmpty()) return fallback;
  return needInt(form, name, what, min, max);
}
// A flag field; absent or blank means `fallback`.
Result<bool> wxhFlagOr(const FormData& form, const QString& name, bool fallback, const QString& what) {
  if (form.text(name).value_or(QString()).trimmed().isEmpty()) return fallback;
  return needBool(form, name, what);
}

constexpr qint64 kWxhMaxMs = 32503680000000;  // year 3000

// The fields a coupon save sends, checked, over `coupon`.
std::optional<Json> wxhCouponFields(Call& c, Json& coupon, bool creating) {
  const FormData& f = c.form();
  const auto name = needText(f, QStringLiteral("name"), QStringLiteral("优惠券名称"));
  if (!name) return name.failure();
  const auto satisfy = needFen(f, QStringLiteral("satisfy"), QStringLiteral("满额"));
  if (!satisfy) return satisfy.failure();
  if (*satisfy <= 0) return badRequest(QStringLiteral("满额必须大于0")).answer;
  const auto money = needFen(f, QStringLiteral("money"), QStringLiteral("减额"));
  if (!money) return money.failure();
  if (*money > *satisfy) return badRequest(QStringLiteral("减额不能大于满额")).answer;
  const auto allStore = wxhFlagOr(f, QStringLiteral("allStore"), true, QStringLiteral("适用门店"));
  if (!allStore) return allStore.failure();
  const auto wxPayOnly = wxhFlagOr(f, QStringLiteral("wxpayonly"), false, QStringLiteral("支付适用范围"));
  if (!wxPayOnly) return wxPayOnly.failure();
  const auto total = wxhIntOr(f, QStringLiteral("total"), 0, QStringLiteral("发放数量"), 0, 999999999);
  if (!total) return total.failure();
  const auto days = wxhIntOr(f, QStringLiteral("days"), 0, QStringLiteral("有效天数"), 0, 36500);
  if (!days) return days.failure();
  const auto start = wxhIntOr(f, QStringLiteral("start"), 0, QStringLiteral("开始时间"), 0, kWxhMaxMs);
  if (!start) return start.failure();
  const auto end = wxhIntOr(f, QStringLiteral("end"), 0, QStringLiteral("结束时间"), 0, kWxhMaxMs);
  if (!end) return end.failure();
  if (*days == 0 && (*start == 0 || *end <= *start)) return badRequest(QStringLiteral("有效期无效")).answer;
  const auto useStart = wxhIntOr(f, QStringLiteral("useStartTime"), 0, QStringLiteral("开始时间"), 0, 1439);
  if (!useStart) return useStart.failure();
  const auto useEnd = wxhIntOr(f, QStringLiteral("useEndTime"), 0, QStringLiteral("结束时间"), 0, 1439);
  if (!useEnd) return useEnd.failure();
  const auto recharge = wxhIntOr(f, QStringLiteral("recharge"), 0, QStringLiteral("优惠券可用范围"), 0, 2);
  if (!recharge) return recharge.failure();
  const auto fullStar = wxhFlagOr(f, QStringLiteral("fullStar"), false, QStringLiteral("仅五星评价后赠送"));
  if (!fullStar) return fullStar.failure();
  const auto charge = fenOr0(f, QStringLiteral("chargeMoney"), QStringLiteral("最低充值金额"));
  if (!charge) return charge.failure();

  // The kind: a new coupon may only be of a kind the store makes itself; a stored one keeps
  // its kind when that is a fixed one.
  const QString sentType = f.text(QStringLiteral("type")).value_or(QStringLiteral("Common")).trimmed();
  const auto type = enumByName<CouponType>(sentType);
  if (!type) return badRequest(QStringLiteral("优惠券类型无效")).answer;
  const auto stored = enumByName<CouponType>(jsonText(coupon, "type"));
  if (!creating && stored && couponTypeAutomatic(*stored)) {
    // unchanged
  } else if (couponTypeAutomatic(*type)) {
    return badRequest(QStringLiteral("优惠券类型无效")).answer;
  } else {
    coupon["type"] = toStd(sentType);
  }
  if (*total <= 0 && !(stored && couponTypeAutomatic(*stored) && !creating))
    return badRequest(QStringLiteral("发放数量必须大于0")).answer;

  coupon["name"] = toStd(*name);
  coupon["satisfy"] = yuanOf(*satisfy);
  coupon["money"] = yuanOf(*money);
  coupon["storeId"] = *allStore ? 0 : c.storeId;
  coupon["wxPayOnly"] = *wxPayOnly;
  coupon["total"] = *total;
  coupon["days"] = *days;
  if (*days > 0) {
    coupon.erase("start");
    coupon.erase("end");
  } else {
    coupon["start"] = *start;
    coupon["end"] = *end;
  }
  coupon["remark"] = toStd(f.text(QStringLiteral("remark")).value_or(QString()));
  if (jsonText(coupon, "type") == QLatin1String("ChargeActivity"))
    coupon["chargeMoney"] = yuanOf(*charge);
  else
    coupon.erase("chargeMoney");
  coupon["useStartTime"] = *useStart;
  coupon["useEndTime"] = *useEnd;
  coupon["recharge"] = *recharge;
  coupon["fullStar"] = jsonText(coupon, "type") == QLatin1String("Comment") && *fullStar;
  if (!creating) {
    for (const auto& [field, key] : {std::pair{"inviteeMoney", "invitee_money"}, std::pair{"inviteeSatisfy", "invitee_satisfy"}}) {
      const auto fen = fenOr0(f, QString::fromLatin1(field), QStringLiteral("邀请人金额"));
      if (!fen) return fen.failure();
      if (f.has(QString::fromLatin1(field))) coupon[key] = yuanOf(*fen);
    }
    if (jsonReal(coupon, "invitee_money") > jsonReal(coupon, "invitee_satisfy"))
      return badRequest(QStringLiteral("邀请人减额不能大于邀请人满额")).answer;
  }
  return std::nullopt;
}

Json createCoupon(Call& c) {
  Json coupon{{"bossId", c.cloudId}, {"online", false}, {"count", 0}, {"autoGet", true}, {"invitee_money", 0},
              {"invitee_satisfy", 0}, {"cdate", c.ctx.nowMs()}};
  if (const auto bad = wxhCouponFields(c, coupon, true)) return *bad;
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(coupon)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updateCoupon(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("优惠券编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  Json coupon = row->json;
  if (const auto bad = wxhCouponFields(c, coupon, false)) return *bad;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, coupon); });
  return changed(c, objectAnswer(coupon, QStringLiteral("修改成功")));
}

Json setCouponOnline(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("优惠券编号"));
  if (!id) return id.failure();
  const auto online = needBool(c.form(), QStringLiteral("online"), QStringLiteral("上线状态"));
  if (!online) return online.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  Json coupon = row->json;
  coupon["online"] = *online;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, coupon); });
  return changed(c, okEnvelope(*online ? QStringLiteral("已上线") : QStringLiteral("已下线")));
}

// The card types an activity names: a JSON list of the chain's card type ids.
Result<Json> wxhGradeIds(Call& c, const QString& text) {
  if (text.trimmed().isEmpty()) return Json::array();
  const auto list = parseJsonText(text);
  if (!list || !list->is_array()) return badRequest(QStringLiteral("会员卡类型格式错误"));
  QSet<qint64> known;
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("grade"))) known.insert(r.id);
  for (const Json& v : *list)
    if (!v.is_number_integer() || !known.contains(v.get<qint64>())) return badRequest(QStringLiteral("会员卡类型无效"));
  return *list;
}

// The checked activity fields over `activity`, read through `get` (the record's or the
// form's keys, which differ by operation).
std::optional<Json> wxhActivityFields(Call& c, Json& activity, const std::function<std::optional<QString>(const char*)>& get,
                                      const char* chargeKey, const char* addKey, const char* termTypeKey,
                                      const char* termKey, const QString& gradeText) {
  const QString name = get("name").value_or(QString()).trimmed();
  if (name.isEmpty()) return missingField(QStringLiteral("充值活动名称不能为空")).answer;
  const auto charge = fenFromText(get(chargeKey).value_or(QString()).trimmed());
  if (!charge || *charge <= 0) return badRequest(QStringLiteral("充值金额必须大于0")).answer;
  const auto add = fenFromText(get(addKey).value_or(QString()).trimmed());
  if (!add) return badRequest(QStringLiteral("赠送金额必须大于等于0")).answer;
  const QString termType = get(termTypeKey).value_or(QStringLiteral("NONE")).trimmed();
  if (!enumByName<CustomerTerm>(termType)) return badRequest(QStringLiteral("有效期变更无效")).answer;
  bool termOk = false;
  const QString termText = get(termKey).value_or(QStringLiteral("0")).trimmed();
  const qint64 term = termText.isEmpty() ? 0 : termText.toLongLong(&termOk);
  if ((!termText.isEmpty() && !termOk) || term < 0 || term > 99999) return badRequest(QStringLiteral("有效期无效")).answer;
  const auto grades = wxhGradeIds(c, gradeText);
  if (!grades) return grades.failure();
  activity["name"] = toStd(name);
  activity["chargeValue"] = yuanOf(*charge);
  activity["addValue"] = yuanOf(*add);
  activity["remark"] = toStd(get("remark").value_or(QString()));
  activity["termType"] = toStd(termType);
  activity["term"] = term;
  activity["gradeIds"] = grades->dump();
  activity["allGrade"] = grades->empty();
  return std::nullopt;
}

// `mpactivity` (the record: name, addValue, chargeValue, bossId, remark, allGrade, term,
// termType) and `gradeids`.
Json createActivity(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("mpactivity"), QStringLiteral("充值活动"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("充值活动格式错误"));
  const Json& r = *sent;
  const auto get = [&r](const char* key) -> std::optional<QString> {
    const auto it = r.find(key);
    if (it == r.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? toQString(it->get<std::string>()) : toQString(it->dump());
  };
  Json activity{{"bossId", c.cloudId}, {"vs", "VALID"}, {"cdate", c.ctx.nowMs()}};
  if (const auto bad = wxhActivityFields(c, activity, get, "chargeValue", "addValue", "termType", "term",
                                         c.form().text(QStringLiteral("gradeids")).value_or(QString())))
    return *bad;
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(activity)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// Flat fields with lower-case amounts; `field` is the term type and `term` the term.
Json updateActivity(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("充值活动编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  Json activity = row->json;
  const FormData& f = c.form();
  const auto get = [&f](const char* key) { return f.text(QString::fromLatin1(key)); };
  if (const auto bad = wxhActivityFields(c, activity, get, "chargevalue", "addvalue", "field", "term",
                                         f.text(QStringLiteral("gradeids")).value_or(QString())))
    return *bad;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, activity); });
  return changed(c, objectAnswer(activity, QStringLiteral("修改成功")));
}

// The chain's activities become copies of the recharge activities of the store the call
// names (`storeid`, one of the caller's chain: the call is refused before otherwise).
Json copyActivitiesFromStore(Call& c) {
  const auto source = needInt(c.form(), QStringLiteral("storeid"), QStringLiteral("店铺"));
  if (!source) return source.failure();
  const auto from = c.ctx.records.list(QStringLiteral("chargeactivity"), {RecordScope::Kind::Store, *source, c.cloudId});
  c.ctx.db.transaction([&] {
    for (const StoredRecord& r : visibleRows(c, c.module)) c.ctx.records.markDeleted(c.module, r.id, r.json);
    for (const StoredRecord& r : from) {
      const Json& a = r.json;
      if (jsonFlag(a, "onceCard")) continue;  // the shop sells stored value only
      const qint64 grade = jsonInt(a, "gradeId");
      Json ids = grade > 0 ? Json::array({grade}) : Json::array();
      Json copy{{"bossId", c.cloudId},
                {"name", a.value("name", Json(""))},
                {"chargeValue", jsonReal(a, "chargeValue")},
                {"addValue", jsonReal(a, "addValue")},
                {"remark", a.value("remark", Json(""))},
                {"termType", a.value("termType", Json("NONE"))},
                {"term", jsonInt(a, "term")},
                {"gradeIds", ids.dump()},
                {"allGrade", ids.empty()},
                {"vs", "VALID"},
                {"cdate", c.ctx.nowMs()}};
      c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(copy));
    }
  });
  return changed(c, okEnvelope(QStringLiteral("拷贝成功")));
}

// ---- comments -----------------------------------------------------------------------------
// The comments customers left on the store; hidden ones only their writer sees in the shop.

const QString kWxhReplyModule = QStringLiteral("wxhreply");

Json listComments(Call& c) {
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, kWxhReplyModule)) rows.append(r.json);
  return listAnswer(c, std::move(rows));
}

Json changeCommentState(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("评论编号"));
  if (!id) return id.failure();
  const auto hide = needBool(c.form(), QStringLiteral("hide"), QStringLiteral("公开状态"));
  if (!hide) return hide.failure();
  const auto row = ownRecord(c, kWxhReplyModule, *id);
  if (!row) return row.failure();
  Json comment = row->json;
  comment["hide"] = *hide;
  c.ctx.db.transaction([&] { c.ctx.records.replace(kWxhReplyModule, row->id, comment); });
  return changed(c, okEnvelope(*hide ? QStringLiteral("评论已隐藏") : QStringLiteral("评论已公开")));
}

// One option of the store the call names (`storeid`, which the caller must work in): what
// the remark copy reads from another store; 9004 when that store has not set it.
Json getStoreOption(Call& c) {
  const auto key = needText(c.form(), QStringLiteral("key"), QStringLiteral("设置项"));
  if (!key) return key.failure();
  for (const auto& o : c.ctx.options.list(OptionStore::Scope::Store, c.storeId))
    if (o.key == *key && o.value && !o.value->isEmpty())
      return objectAnswer(Json{{"key", toStd(o.key)}, {"value", toStd(*o.value)}});
  return envelope(code::kEmpty, QStringLiteral("未查询到设置"));
}

// ---- the carousel -------------------------------------------------------------------------
// Five picture addresses per chain ("" an empty slot), read by the chain's id.

const QString kWheelModule = QStringLiteral("mpwheel");
constexpr int kWheelSlots = 5;

Json queryWheel(Call& c) {
  const auto boss = needInt(c.form(), QStringLiteral("bossid"), QStringLiteral("老板编号"));
  if (!boss) return boss.failure();
  if (*boss != c.cloudId) return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的轮播图"));
  const auto rows = c.ctx.records.list(kWheelModule, chainScope(c));
  if (rows.isEmpty()) return objectAnswer(Json::array());
  const auto urls = parseJsonText(jsonText(rows.first().json, "urls"));
  return objectAnswer(urls && urls->is_array() ? *urls : Json::array());
}

Json createWheel(Call& c) {
  const auto urls = needJson(c.form(), QStringLiteral("urls"), QStringLiteral("轮播图"));
  if (!urls) return urls.failure();
  if (!urls->is_array() || urls->size() > kWheelSlots) return badRequest(QStringLiteral("轮播图格式错误"));
  for (const Json& u : *urls)
    if (!u.is_string()) return badRequest(QStringLiteral("轮播图格式错误"));
  const auto rows = c.ctx.records.list(kWheelModule, chainScope(c));
  Json record{{"bossId", c.cloudId}, {"urls", urls->dump()}, {"createDate", c.ctx.nowMs()}};
  if (!rows.isEmpty()) record["id"] = rows.first().id;
  c.ctx.db.transaction([&] {
    if (rows.isEmpty())
      c.ctx.records.create(kWheelModule, c.storeId, c.cloudId, record);
    else
      c.ctx.records.replace(kWheelModule, rows.first().id, record);
  });
  return okEnvelope(QStringLiteral("保存成功"));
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
  routes.add(endpoints::kEmployeeUpdatesubscribes, updateSubscribes, {.page = Functions::WechatAppointment});
  routes.add(endpoints::kServiceHideInWhat, hideServices, {.page = Functions::WechatAppointment});
  routes.add(endpoints::kGradeUpdateallforwxh, updateGradesForShop, {.page = Functions::WechatAppointment});
  const Access shop{.page = Functions::WechatAppointment};
  routes.describe(kWxhCouponModule, {.chainWide = true, .enums = &wxhCouponEnums(), .writePage = Functions::WechatAppointment});
  routes.add(endpoints::kWxhcouponQuerylist, [](Call& c) { return queryRecords(c, false); }, shop);
  routes.add(endpoints::kWxhcouponCreate, createCoupon, shop);
  routes.add(endpoints::kWxhcouponUpdate, updateCoupon, shop);
  routes.add(endpoints::kWxhcouponOnline, setCouponOnline, shop);
  routes.add(endpoints::kWxhcouponDelete, deleteRecord, shop);
  routes.describe(kWxhActivityModule, {.chainWide = true, .enums = &wxhActivityEnums(), .writePage = Functions::WechatAppointment});
  routes.add(endpoints::kWxhactivityQuerylist, [](Call& c) { return queryRecords(c, false); }, shop);
  routes.add(endpoints::kWxhactivityCreate, createActivity, shop);
  routes.add(endpoints::kWxhactivityUpdate, updateActivity, shop);
  routes.add(endpoints::kWxhactivityDelete, deleteRecord, shop);
  routes.add(endpoints::kWxhactivityCopybystore, copyActivitiesFromStore, shop);
  routes.add(endpoints::kStoreQuerywxhreplylist, listComments, shop);
  routes.add(endpoints::kStoreChangereplystate, changeCommentState, shop);
  routes.add(endpoints::kStoreGetoption, getStoreOption, shop);
  routes.add(endpoints::kMphQueryWheel, queryWheel, shop);
  routes.add(endpoints::kMpCreateWheel, createWheel, shop);
  // Each kind of payment with its right (checked in the handlers).
  routes.add(endpoints::kWxhpayorderQuerylist, shopPayOrders, kAnyMember);
  routes.add(endpoints::kWxhpayorderSummoney, shopPaySums, kAnyMember);
}

}  // namespace tallora::standin
