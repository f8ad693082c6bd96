#include "lib/api/offer_api.h"

#include "core/endpoints/offer_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

// "api/offer/create.do": the offer as the JSON text of `activity`; a new offer is off
// until it is enabled.
Json createOffer(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("activity"), QStringLiteral("优惠活动"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("优惠活动格式错误"));
  Json record = *sent;
  record.erase("id");
  record["enable"] = false;
  record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// "api/offer/update.do": flat fields and `id`. Week days belong to weekly offers only, and
// the flag changes only by enabling.
Json updateOffer(Call& c) {
  const bool enableSent = c.form().text(QStringLiteral("enable")).has_value();
  return updateRecord(c, [enableSent](const StoredRecord& before, Json& merged, QMap<qint64, QString>&) {
    if (jsonText(merged, "periodLoop") != QLatin1String("WEEK")) merged.erase("weekDays");
    if (enableSent) merged["enable"] = jsonFlag(before.json, "enable");
  });
}

// "api/offer/batchenable.do": `enable` true leaves exactly the listed offers of the store
// enabled; false disables the listed ones.
Json batchEnable(Call& c) {
  const auto enable = needBool(c.form(), QStringLiteral("enable"), QStringLiteral("启用状态"));
  if (!enable) return enable.failure();
  const auto ids = needJson(c.form(), QStringLiteral("ids"), QStringLiteral("优惠活动编号"));
  if (!ids) return ids.failure();
  if (!ids->is_array()) return badRequest(QStringLiteral("优惠活动编号格式错误"));
  QList<qint64> listed;
  for (const Json& v : *ids) {
    if (!v.is_number_integer()) return badRequest(QStringLiteral("优惠活动编号格式错误"));
    listed.append(v.get<qint64>());
  }
  c.ctx.db.transaction([&] {
    for (StoredRecord& r : c.ctx.records.list(c.module, storeScope(c))) {
      const bool named = listed.contains(r.id);
      const bool before = jsonFlag(r.json, "enable");
      const bool after = *enable ? named : (named ? false : before);
      if (after == before) continue;
      r.json["enable"] = after;
      c.ctx.records.replace(c.module, r.id, r.json);
    }
  });
  return changed(c, okEnvelope(*enable ? QStringLiteral("启用成功") : QStringLiteral("不启用成功")));
}

}  // namespace

void registerOfferApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("offer"), {.changeBits = change::kOffers, .writePage = Functions::OfferActivityMain});
  routes.add(endpoints::kOfferCreate, createOffer, {.page = Functions::OfferActivityMain});
  routes.add(endpoints::kOfferUpdate, updateOffer, {.page = Functions::OfferActivityMain});
  routes.add(endpoints::kOfferBatchenable, batchEnable, {.page = Functions::OfferActivityMain});
}

}  // namespace tallora::standin
