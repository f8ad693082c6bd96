#include "lib/api/chain_api.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/record_queries.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

// The stores of the caller's chain that the account belongs to.
Json storesOfChain(Call& c) {
  for (const QString& name : {QStringLiteral("cloudId"), QStringLiteral("cloudid")}) {
    if (c.form().has(name) && c.form().integer(name) != c.cloudId)
      return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的店面"));
  }
  Json items = Json::array();
  for (const auto& m : c.ctx.accounts.memberships(c.session.accountId)) {
    const auto s = c.ctx.records.get(QStringLiteral("store"), m.storeId);
    if (s && s->cloudId == c.cloudId) items.push_back(s->json);
  }
  return itemsAnswer(std::move(items));
}

// The fields of the caller's own store that pages post one by one, without a record: the
// WeChat booking hours ("HH:mm", an end on the next day as "凌晨HH:mm", 24:00 the midnight
// after).
bool bookingHour(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(凌晨)?(([01][0-9]|2[0-3]):[0-5][0-9]|24:00)$"));
  return re.match(text).hasMatch();
}

// The WeChat shop's payment ways: codes 0 (WeChat pay), 1 (the card's balance) and 2 (at
// the store), joined by ","; empty for none.
bool payTypeCodes(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^([012](,[012])*)?$"));
  return re.match(text).hasMatch();
}

// The shop profile's fields as the page posts them, by their stored keys.
std::optional<Failure> shopProfileFields(Call& c, Json& fields) {
  const FormData& f = c.form();
  const struct {
    const char* sent;
    const char* stored;
    int max;
  } texts[] = {{"shopname", "shopName", 50}, {"tel", "tel", 16},        {"tel2", "tel2", 16},
               {"location", "location", 200}, {"address", "mpAddress", 200}, {"icon", "icon", 500}};
  for (const auto& t : texts) {
    const auto v = f.text(QString::fromLatin1(t.sent));
    if (!v) continue;
    if (v->size() > t.max) return badRequest(QStringLiteral("店面信息过长"));
    fields[t.stored] = toStd(*v);
  }
  if (fields.contains("shopName") && QString::fromStdString(fields["shopName"].get<std::string>()).trimmed().isEmpty())
    return badRequest(QStringLiteral("店名不能为空"));
  if (f.has(QStringLiteral("price"))) {
    const auto fen = fenOr0(f, QStringLiteral("price"), QStringLiteral("人均消费"));
    if (!fen) return Failure{fen.failure()};
    fields["price"] = yuanOf(*fen);
  }
  for (const char* name : {"latitude", "longitude"}) {
    const auto v = f.text(QString::fromLatin1(name));
    if (!v) continue;
    bool ok = false;
    const double d = v->toDouble(&ok);
    if (!ok || d < -180.0 || d > 180.0) return badRequest(QStringLiteral("坐标无效"));
    fields[name] = d;
  }
  if (f.has(QStringLiteral("images"))) {
    const auto list = needJson(f, QStringLiteral("images"), QStringLiteral("店铺图片"));
    if (!list) return Failure{list.failure()};
    if (!list->is_array() || list->size() > 5) return badRequest(QStringLiteral("店铺图片格式错误"));
    for (const Json& e : *list)
      if (!e.is_string()) return badRequest(QStringLiteral("店铺图片格式错误"));
    fields["images"] = *list;
  }
  if (const auto v = f.text(QStringLiteral("wxhPayTypes"))) {
    if (!payTypeCodes(*v)) return badRequest(QStringLiteral("支付方式格式错误"));
    fields["wxhPayTypes"] = toStd(*v);
  }
  return std::nullopt;
}

// The fields pages post one by one: the booking hours and the shop profile.
Result<Json> flatStoreFields(Call& c) {
  Json fields = Json::object();
  for (const char* name : {"yuyueStart", "yuyueEnd"}) {
    const auto v = c.form().text(QString::fromLatin1(name));
    if (!v) continue;
    if (!bookingHour(*v)) return badRequest(QStringLiteral("预约时间格式错误"));
    fields[name] = toStd(*v);
  }
  if (const auto refused = shopProfileFields(c, fields)) return *refused;
  return fields;
}

// A store record sent whole: its name and contact texts under their stored keys. What else a
// store holds (its chain, owner, partners, settlement day, service terms) changes only by its
// own operations, so a record naming it is refused; keys sent as null are left as stored.
Result<Json> recordStoreFields(const Json& sent) {
  static const QHash<QString, int> kTexts{{QStringLiteral("item"), 50},      {QStringLiteral("shopName"), 50},
                                          {QStringLiteral("tel"), 16},       {QStringLiteral("tel2"), 16},
                                          {QStringLiteral("location"), 200}, {QStringLiteral("address"), 200},
                                          {QStringLiteral("mpAddress"), 200}, {QStringLiteral("remark"), 200},
                                          {QStringLiteral("icon"), 500}};
  Json fields = Json::object();
  for (auto it = sent.begin(); it != sent.end(); ++it) {
    const QString key = toQString(it.key());
    if (key == QLatin1String("id") || it->is_null()) continue;
    if (!kTexts.contains(key)) return badRequest(QStringLiteral("店面的%1不能在此修改").arg(key));
    if (!it->is_string()) return badRequest(QStringLiteral("店面信息格式错误"));
    if (toQString(it->get<std::string>()).size() > kTexts.value(key)) return badRequest(QStringLiteral("店面信息过长"));
    fields[it.key()] = *it;
  }
  // The store's name is kept twice, as the lists and the profile read it.
  for (const char* key : {"item", "shopName"}) {
    if (!fields.contains(key)) continue;
    const QString name = toQString(fields[key].get<std::string>()).trimmed();
    if (name.isEmpty()) return badRequest(QStringLiteral("店名不能为空"));
    fields["item"] = toStd(name);
    fields["shopName"] = toStd(name);
  }
  return fields;
}

// Plain fields: the booking hours are the endpoint's own page's (the reservation settings);
// the shop's payment ways are the WeChat shop's, the rest of its profile the shop profile
// page's.
std::optional<Json> plainFieldsRefusal(const Call& c, const Json& fields) {
  bool ways = false, profile = false;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (it.key() == "wxhPayTypes") ways = true;
    else if (it.key() != "yuyueStart" && it.key() != "yuyueEnd") profile = true;
  }
  if (ways)
    if (auto refused = pageRefusal(c.ctx, c.member, Functions::WechatAppointment)) return refused;
  if (profile)
    if (auto refused = pageRefusal(c.ctx, c.member, Functions::WechatStoreSetting)) return refused;
  return std::nullopt;
}

// A store record (its `id` naming the store) or plain fields, with `id` for another store of
// the chain than the caller's. A record or an id is the boss's store management, in the store
// it names.
Json updateStore(Call& c) {
  const auto sent = sentRecord(c);
  if (!sent) return sent.failure();
  const qint64 id = sentRecordId(c, *sent);
  const bool named = *sent || c.form().has(QStringLiteral("id"));
  if (named) {
    const qint64 target = id > 0 ? id : c.storeId;
    const auto there = target == c.storeId ? std::optional<Membership>(c.member)
                                           : c.ctx.accounts.membership(c.session.accountId, target);
    if (!there) return envelope(code::kForbidden, QStringLiteral("无权修改该店面"));
    if (const auto refused = pageRefusal(c.ctx, *there, Functions::branchManage)) return *refused;
  }
  const auto fields = *sent ? recordStoreFields(**sent) : flatStoreFields(c);
  if (!fields) return fields.failure();
  if (fields->empty()) return missingField(QStringLiteral("缺少店面数据"));
  if (!named)
    if (const auto refused = plainFieldsRefusal(c, *fields)) return *refused;
  const auto row = ownRecord(c, id > 0 ? id : c.storeId);
  if (!row) return row.failure();
  Json merged = row->json;
  merged.update(*fields);
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")), c.info.changeBits, c.info.chainWide);
}

// The store record a create sends (`store`: its name, settlement day 1 to 28, contact
// texts), for the chain `cloudId`.
Result<Json> storeToOpen(Call& c, qint64 cloudId, Json ownerId) {
  const auto sent = needJson(c.form(), QStringLiteral("store"), QStringLiteral("店面"));
  if (!sent) return Failure{sent.failure()};
  if (!sent->is_object()) return badRequest(QStringLiteral("店面格式错误"));
  const QString name = jsonText(*sent, "shopName").trimmed();
  if (name.isEmpty()) return missingField(QStringLiteral("缺少店名"));
  const qint64 day = jsonInt(*sent, "sdate", 0);
  if (day < 1 || day > 28) return badRequest(QStringLiteral("结算日范围必须为1号到28号"));
  return Json{{"item", toStd(name)},
              {"shopName", toStd(name)},
              {"cloudId", cloudId},
              {"ownerId", std::move(ownerId)},
              {"tel", toStd(jsonText(*sent, "tel"))},
              {"location", toStd(jsonText(*sent, "location"))},
              {"address", toStd(jsonText(*sent, "address"))},
              {"remark", toStd(jsonText(*sent, "remark"))},
              {"sdate", day},
              {"aliasId", 0},
              {"cdate", c.ctx.nowMs()}};
}

// Stores `store` under a new id, with the caller working there as its boss.
Json openStore(Call& c, Json store, qint64 cloudId, qint64 employeeId) {
  Json stored;
  c.ctx.db.transaction([&] {
    // A store row belongs to the store itself, as the seeded one does.
    const qint64 id = record_queries::nextId(c.ctx.db, QStringLiteral("store"));
    store["id"] = id;
    stored = c.ctx.records.create(QStringLiteral("store"), id, cloudId, std::move(store));
    c.ctx.accounts.addMembership({c.session.accountId, id, QStringLiteral("BOSS"), employeeId});
  });
  return stored;
}

// A new store of the caller's chain, opened by its boss, who works in it as boss. Its
// settlement day (1 to 28) is fixed from now on.
Json createStore(Call& c) {
  if (c.member.role != QLatin1String("BOSS")) return envelope(code::kForbidden, QStringLiteral("只有老板可以开店"));
  auto store = storeToOpen(c, c.cloudId, c.store.value("ownerId", Json(0)));
  if (!store) return store.failure();
  const Json stored = openStore(c, std::move(*store), c.cloudId, c.member.employeeId);
  return changed(c, objectAnswer(stored, QStringLiteral("开店成功")), c.info.changeBits, true);
}

// The first store of an account that works in none (a new account's "我想要开店"): a chain
// of its own, under the account's id unless a chain already has that id.
Json createFirstStore(Call& c) {
  qint64 cloudId = c.session.accountId;
  qint64 highest = 0;
  bool taken = false;
  for (const StoredRecord& r : record_queries::listAll(c.ctx.db, QStringLiteral("store"))) {
    highest = std::max(highest, r.cloudId);
    taken = taken || r.cloudId == cloudId;
  }
  if (taken) cloudId = std::max(highest, cloudId) + 1;
  auto store = storeToOpen(c, cloudId, Json(0));
  if (!store) return store.failure();
  return objectAnswer(openStore(c, std::move(*store), cloudId, 0), QStringLiteral("开店成功"));
}

// Closes a store of the caller's chain (the form's store id names it): the boss only; the
// record stays, marked deleted.
Json deleteStore(Call& c) {
  if (c.member.role != QLatin1String("BOSS"))
    return envelope(code::kForbidden, QStringLiteral("您没有权限删除店面"));
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("店面编号"));
  if (!id) return id.failure();
  if (*id != c.storeId) return badRequest(QStringLiteral("店面编号不一致"));
  const auto row = c.ctx.records.get(QStringLiteral("store"), *id);
  if (!row || row->cloudId != c.cloudId) return envelope(code::kForbidden, QStringLiteral("无权删除其他连锁的店面"));
  Json record = row->json;
  record["ddate"] = c.ctx.nowMs();
  record["dop"] = toStd(operatorName(c));
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(QStringLiteral("store"), *id, record); });
  return changed(c, okEnvelope(QStringLiteral("删除成功")), c.info.changeBits, true);
}

// The partner stores: the stores of other chains in the caller's store's alliance (the same
// `aliasId`, not 0).
Json partnerStores(Call& c) {
  const qint64 alliance = jsonInt(c.store, "aliasId", 0);
  QList<Json> rows;
  if (alliance != 0) {
    for (auto& r : record_queries::listAll(c.ctx.db, QStringLiteral("store")))
      if (r.cloudId != c.cloudId && jsonInt(r.json, "aliasId", 0) == alliance) rows.append(std::move(r.json));
  }
  return listAnswer(c, std::move(rows));
}

// Whether the caller's store and the chain of `bossId` are partners.
bool isPartnerChain(Call& c, qint64 bossId) {
  const qint64 alliance = jsonInt(c.store, "aliasId", 0);
  if (alliance == 0 || bossId == c.cloudId) return false;
  for (const auto& r : record_queries::listAll(c.ctx.db, QStringLiteral("store")))
    if (r.cloudId == bossId && jsonInt(r.json, "aliasId", 0) == alliance) return true;
  return false;
}

// A partner boss's card types, for the partner-price page.
Json partnerGrades(Call& c) {
  const auto boss = needInt(c.form(), QStringLiteral("bossid"), QStringLiteral("合作老板编号"));
  if (!boss) return boss.failure();
  if (!isPartnerChain(c, *boss)) return envelope(code::kForbidden, QStringLiteral("不是合作店面"));
  QList<Json> rows;
  for (auto& r : record_queries::listAll(c.ctx.db, QStringLiteral("grade")))
    if (r.cloudId == *boss) rows.append(std::move(r.json));
  return listAnswer(c, std::move(rows));
}

// The partner-price page's fields: `bossid`, `serviceid`, `price` (a map of card type id to
// price with bare keys) and `benefit`, as a settle price record.
Result<Json> priceFields(Call& c, bool creating) {
  Json fields = Json::object();
  if (creating) {
    const auto boss = needInt(c.form(), QStringLiteral("bossid"), QStringLiteral("合作老板编号"));
    if (!boss) return Failure{boss.failure()};
    if (!isPartnerChain(c, *boss)) return badRequest(QStringLiteral("不是合作店面"));
    fields["bossId"] = *boss;
  }
  const auto service = needInt(c.form(), QStringLiteral("serviceid"), QStringLiteral("服务项目编号"));
  if (!service) return Failure{service.failure()};
  fields["serviceId"] = *service;
  const auto prices = intKeyMapOr0(c.form(), QStringLiteral("price"), QStringLiteral("价格"));
  if (!prices) return Failure{prices.failure()};
  Json map = Json::object();
  for (const auto& [grade, value] : *prices) {
    if (!value.is_number() || value.get<double>() < 0) return badRequest(QStringLiteral("价格无效"));
    map[std::to_string(grade)] = value;
  }
  fields["prices"] = map;
  if (creating) {
    const auto benefit = fenOr0(c.form(), QStringLiteral("benefit"), QStringLiteral("结算金额"));
    if (!benefit) return Failure{benefit.failure()};
    fields["benefit"] = static_cast<double>(*benefit) / 100.0;
  }
  return fields;
}

// A settle price: the partner-price page posts plain fields and needs its own right; other
// pages send the record.
Json createSettlePrice(Call& c) {
  if (!c.form().has(QStringLiteral("price"))) return createRecord(c);
  if (const auto refused = lacking(c, AllAuth::s_fm_sp)) return *refused;
  auto fields = priceFields(c, true);
  if (!fields) return fields.failure();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(*fields)); });
  return changed(c, objectAnswer(stored, QStringLiteral("设置成功")));
}

Json updateSettlePrice(Call& c) {
  if (!c.form().has(QStringLiteral("price"))) return updateRecord(c);
  if (const auto refused = lacking(c, AllAuth::s_fm_sp)) return *refused;
  auto fields = priceFields(c, false);
  if (!fields) return fields.failure();
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json merged = row->json;
  merged.update(*fields);
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("设置成功")));
}

// The settle prices kept by store `aliasid` (the caller's store when absent): all of the
// caller's own; of a partner store, only those it agreed with the caller's chain, so that no
// store reads what a partner settles with a third chain. Any other store answers nothing.
Json settlePrices(Call& c) {
  const qint64 asked = c.form().integer(QStringLiteral("aliasid")).value_or(0);
  if (asked <= 0 || asked == c.storeId) return queryRecords(c, false);
  QList<Json> rows;
  const qint64 alliance = jsonInt(c.store, "aliasId", 0);
  const auto partner = c.ctx.records.get(QStringLiteral("store"), asked);
  if (alliance != 0 && partner && partner->cloudId != c.cloudId && jsonInt(partner->json, "aliasId", 0) == alliance)
    for (auto& r : record_queries::listAll(c.ctx.db, c.module))
      if (r.storeId == asked && jsonInt(r.json, "bossId") == c.cloudId) rows.append(std::move(r.json));
  return listAnswer(c, std::move(rows));
}

// The financial actions the service's operators booked on the store's account, newest first.
Json storeFinanceLog(Call& c) {
  QList<Json> rows;
  for (const StoredRecord& r : c.ctx.records.list(internal_module::kOperationLog, storeScope(c))) rows.prepend(r.json);
  return listAnswer(c, std::move(rows), nullptr);
}

}  // namespace

void registerChainApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("store"), {.changeBits = change::kStores, .chainWide = true, .writePage = Functions::branchManage});
  routes.describe(QStringLiteral("settleprice"), {.changeBits = change::kSettlePrices});

  routes.add(endpoints::kStoreQuerylistbycloudid, storesOfChain, kAnyMember);
  // The booking hours of the reservation settings; the other fields need their own pages
  // (checked in the handler).
  routes.add(endpoints::kStoreUpdate, updateStore, {.page = Functions::SettingCustomerTipMain});
  // Opening and closing stores are the boss's store management.
  routes.add(endpoints::kStoreCreate, createStore, {.page = Functions::branchManage}).withoutStore =
      createFirstStore;
  routes.add(endpoints::kStoreDelete, deleteStore, {.page = Functions::branchManage});
  routes.add(endpoints::kStoreQueryaliaslist, partnerStores, kAnyMember);
  routes.add(endpoints::kGradeQuerylistbyboss, partnerGrades, kAnyMember);
  routes.add(endpoints::kOpQuerylist, storeFinanceLog, {.page = Functions::storeFinance});
  // Settle prices need the right to change them; the partner prices need theirs too.
  const Access settle{.right = AllAuth::s_sp};
  routes.add(endpoints::kSettlepriceCreate, createSettlePrice, settle);
  routes.add(endpoints::kSettlepriceUpdate, updateSettlePrice, settle);
  routes.add(endpoints::kSettlepriceDelete, deleteRecord, settle);
  routes.add(endpoints::kSettlepriceQuerylist, settlePrices, kAnyMember);
}

}  // namespace tallora::standin
