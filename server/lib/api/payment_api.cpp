#include "lib/api/payment_api.h"

#include <cmath>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/store_rules.h"
#include "lib/api/taken_values.h"

namespace tallora::standin {

namespace {

// A rate of the form in percent within [min, max] (min itself only when `minIncluded`).
Result<double> rateOf(const Call& c, const char* name, const QString& what, double fallback, double min,
                      bool minIncluded, double max) {
  const QString text = c.form().text(QString::fromLatin1(name)).value_or(QString()).trimmed();
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v) || v > max || v < min || (!minIncluded && v == min))
    return badRequest(what + QStringLiteral("无效"));
  return v;
}

// The fixed service prices of a save: a JSON array of {serviceId, price (whole fen), serviceName}
// naming services of the chain; kept as the text sent.
Result<QString> fixedPrices(const Call& c) {
  const QString text = c.form().text(QStringLiteral("prices")).value_or(QString()).trimmed();
  if (text.isEmpty()) return QStringLiteral("[]");
  const auto list = parseJsonText(text);
  if (!list || !list->is_array()) return badRequest(QStringLiteral("指定价格格式错误"));
  QList<qint64> services;
  for (const auto& s : visibleRows(c, QStringLiteral("service"))) services << s.id;
  for (const Json& e : *list) {
    const qint64 fen = jsonInt(e, "price", -1);
    if (!e.is_object() || !services.contains(jsonInt(e, "serviceId")) || fen < 0 || fen > kMaxAmountFen)
      return badRequest(QStringLiteral("指定价格格式错误"));
  }
  return QString::fromStdString(dumpJson(*list));
}

// The payment type as the editor sends it: flat `name`, `remark`, `prices`, `ratio`, `fee`;
// fields not sent are left out, `creating` needs the name.
Result<Json> paymentFields(const Call& c, bool creating) {
  const FormData& f = c.form();
  Json out = Json::object();
  if (f.has(QStringLiteral("name")) || creating) {
    const auto name = needText(f, QStringLiteral("name"), QStringLiteral("支付方式名称"));
    if (!name) return Failure{name.failure()};
    out["name"] = toStd(*name);
    out["item"] = toStd(*name);
    out["description"] = toStd(*name);
  }
  if (f.has(QStringLiteral("remark"))) out["remark"] = toStd(f.text(QStringLiteral("remark")).value_or(QString()));
  if (f.has(QStringLiteral("prices")) || creating) {
    const auto prices = fixedPrices(c);
    if (!prices) return Failure{prices.failure()};
    out["prices"] = toStd(*prices);
  }
  if (f.has(QStringLiteral("ratio")) || creating) {
    const auto ratio = rateOf(c, "ratio", QStringLiteral("折扣率"), 100.0, 1.0, true, 100.0);
    if (!ratio) return Failure{ratio.failure()};
    out["ratio"] = *ratio;
  }
  if (f.has(QStringLiteral("fee")) || creating) {
    const auto fee = rateOf(c, "fee", QStringLiteral("手续费率"), 0.0, 0.0, true, 100.0);
    if (!fee) return Failure{fee.failure()};
    out["fee"] = *fee;
  }
  return out;
}

qint64 nextLv(const Call& c) {
  qint64 lv = 0;
  for (const auto& p : visibleRows(c, c.module)) lv = std::max(lv, jsonInt(p.json, "lv"));
  return lv + 1;
}

Json createPayment(Call& c) {
  // A page that sends the record whole takes the generic create.
  if (!c.form().has(QStringLiteral("name"))) return createRecord(c);
  auto fields = paymentFields(c, true);
  if (!fields) return fields.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"))) return alreadyTaken();
  Json record{{"name", ""},        {"remark", ""},    {"ratio", 100.0},        {"category", "OTHERS"},
              {"prices", "[]"},    {"lv", nextLv(c)}, {"storeId", c.storeId},  {"item", ""},
              {"description", ""}, {"fee", 0.0},      {"cdate", c.ctx.nowMs()}};
  for (auto it = fields->begin(); it != fields->end(); ++it) record[it.key()] = *it;
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updatePayment(Call& c) {
  if (!c.form().has(QStringLiteral("name"))) return updateRecord(c);
  auto fields = paymentFields(c, false);
  if (!fields) return fields.failure();
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"), row->id)) return alreadyTaken();
  Json merged = row->json;
  for (auto it = fields->begin(); it != fields->end(); ++it) merged[it.key()] = *it;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")));
}

// Copies of another store's payment types (`sourceid`, of the same chain, where the caller
// works too) join this store's.
Json mergePayments(Call& c) {
  const auto source = needInt(c.form(), QStringLiteral("sourceid"), QStringLiteral("店面编号"));
  if (!source) return source.failure();
  if (*source == c.storeId) return badRequest(QStringLiteral("不能从本店拷贝"));
  if (!otherStoreOfChain(c, *source)) return envelope(code::kForbidden, QStringLiteral("无权访问该店面"));
  const QList<StoredRecord> copies =
      c.ctx.records.list(c.module, RecordScope{RecordScope::Kind::Store, *source, c.cloudId});
  qint64 lv = nextLv(c);
  c.ctx.db.transaction([&] {
    for (const StoredRecord& p : copies) {
      Json copy = p.json;
      copy.erase("id");
      copy["storeId"] = c.storeId;
      copy["lv"] = lv++;
      copy["cdate"] = c.ctx.nowMs();
      c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(copy));
    }
  });
  return changed(c, okEnvelope(QStringLiteral("拷贝成功")));
}

}  // namespace

void registerPaymentApi(StoreRoutes& routes) {
  static const EnumFields paymentEnums{{QStringLiteral("category"), enumNames<PaymentType>()}};
  routes.describe(QStringLiteral("paytype"), {.changeBits = change::kPayments, .enums = &paymentEnums, .writePage = Functions::PaymentTypeMain});
  routes.add(endpoints::kPaytypeCreate, createPayment, {.page = Functions::PaymentTypeMain});
  routes.add(endpoints::kPaytypeUpdate, updatePayment, {.page = Functions::PaymentTypeMain});
  routes.add(endpoints::kPaytypeMerge, mergePayments, {.page = Functions::PaymentTypeMain});
}

}  // namespace tallora::standin
