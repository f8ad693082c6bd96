#include "lib/api/chain_api.h"

#include <QRegularExpression>

#include "lib/api/call.h"
#include "lib/api/generic_api.h"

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

// A store stays in its chain whatever the update says.
void keepChain(const StoredRecord& before, Json& merged, QMap<qint64, QString>&) {
  merged["cloudId"] = before.cloudId;
}

// The fields of the caller's own store that pages post one by one, without a record: the
// WeChat booking hours ("HH:mm", an end on the next day as "凌晨HH:mm", 24:00 the midnight
// after).
bool bookingHour(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(凌晨)?(([01][0-9]|2[0-3]):[0-5][0-9]|24:00)$"));
  return re.match(text).hasMatch();
}

Json updateOwnStore(Call& c) {
  Json fields = Json::object();
  for (const char* name : {"yuyueStart", "yuyueEnd"}) {
    const auto v = c.form().text(QString::fromLatin1(name));
    if (!v) continue;
    if (!bookingHour(*v)) return badRequest(QStringLiteral("预约时间格式错误"));
    fields[name] = toStd(*v);
  }
  if (fields.empty()) return missingField(QStringLiteral("缺少店面数据"));
  const auto row = ownRecord(c, c.storeId);
  if (!row) return row.failure();
  Json merged = row->json;
  merged.update(fields);
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")), c.info.changeBits, c.info.chainWide);
}

// A store record (or an id) changes that store; plain fields alone change the caller's.
Json updateStore(Call& c) {
  const auto sent = sentRecord(c);
  if (!sent) return sent.failure();
  if (*sent || c.form().has(QStringLiteral("id"))) return updateRecord(c, keepChain);
  return updateOwnStore(c);
}

}  // namespace

void registerChainApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("store"), {.changeBits = change::kStores, .chainWide = true, .writePage = Functions::StoreManager});
  routes.describe(QStringLiteral("settleprice"), {.changeBits = change::kSettlePrices});

  routes.add(QStringLiteral("store/querylistbycloudid"), storesOfChain, kAnyMember);
  routes.add(QStringLiteral("store/update"), updateStore, {.page = Functions::StoreManager});
  // Opening and closing stores belong to their own pages, not to the generic operations.
  routes.add(
      QStringLiteral("store/create"), [](Call&) { return unknownOperation(); }, kAnyMember);
  routes.add(
      QStringLiteral("store/delete"), [](Call&) { return unknownOperation(); }, kAnyMember);
  // The demo chain has no partner stores.
  routes.add(
      QStringLiteral("store/queryaliaslist"), [](Call&) { return emptyEnvelope(); }, kAnyMember);
  // Settle prices are the partner-price page's, with the right to change them.
  const Access settle{.right = AllAuth::s_sp};
  routes.add(QStringLiteral("settleprice/create"), createRecord, settle);
  routes.add(
      QStringLiteral("settleprice/update"), [](Call& c) { return updateRecord(c); }, settle);
  routes.add(QStringLiteral("settleprice/delete"), deleteRecord, settle);
}

}  // namespace tallora::standin
