#include "lib/api/chain_api.h"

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

}  // namespace

void registerChainApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("store"), {.changeBits = change::kStores, .chainWide = true, .writePage = Functions::StoreManager});
  routes.describe(QStringLiteral("settleprice"), {.changeBits = change::kSettlePrices});

  routes.add(QStringLiteral("store/querylistbycloudid"), storesOfChain, kAnyMember);
  routes.add(QStringLiteral("store/update"), [](Call& c) { return updateRecord(c, keepChain); },
             {.page = Functions::StoreManager});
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
