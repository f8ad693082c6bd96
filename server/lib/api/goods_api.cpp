#include "lib/api/goods_api.h"

#include <cmath>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/store_rules.h"

namespace tallora::standin {

namespace {

// The stock of a store, one row per goods item.
const QString kStock = QStringLiteral("goodstatus");
// The goods this store sells, in its order.
const StorePick kGoodsPick{kStoreGoods, "goods"};

constexpr qint64 kMaxPurchaseCount = 1'000'000;
constexpr double kMaxCommission = 1'000'000.0;

std::optional<StoredRecord> catalogueItem(const Call& c, qint64 id) {
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("good"), chainScope(c)))
    if (r.id == id) return r;
  return std::nullopt;
}

// The goods item as the editor sends it: the `good` record of a create or the flat fields
// of an update, `commtype` kept as `commType`; fields not sent are left out.
Result<Json> goodsFields(const Json& sent, bool creating) {
  Json out = Json::object();
  if (sent.contains("name") || creating) {
    const QString name = jsonText(sent, "name").trimmed();
    if (name.isEmpty()) return missingField(QStringLiteral("缺少商品名称"));
    if (name.size() > 30) return badRequest(QStringLiteral("商品名称过长"));
    out["name"] = toStd(name);
    out["item"] = toStd(name);
    out["description"] = toStd(name);
  }
  if (sent.contains("remark")) out["remark"] = toStd(jsonText(sent, "remark"));
  qint64 type = 0;
  if (sent.contains("commtype")) {
    type = jsonInt(sent, "commtype", -1);
    if (type != 0 && type != 1) return badRequest(QStringLiteral("提成模式无效"));
    out["commType"] = type;
  }
  if (sent.contains("commission")) {
    // An update sends its fields as form text, a create inside the `good` record as numbers.
    const auto v = realIn(sent["commission"], type == 1 ? 100.0 : kMaxCommission);
    if (!v) return badRequest(QStringLiteral("提成额度无效"));
    out["commission"] = *v;
  }
  return out;
}

// The item's rows of the goods price table take the sent prices and points per card type.
Json storeGoodsPrices(Call& c, qint64 goodId) {
  const auto prices = intKeyMapOr0(c.form(), QStringLiteral("price"), QStringLiteral("商品价格"));
  if (!prices) return prices.failure();
  const auto points = intKeyMapOr0(c.form(), QStringLiteral("points"), QStringLiteral("商品积分"));
  if (!points) return points.failure();
  const auto put = [&](qint64 gradeId, const char* key, const Json& value) {
    putGradePrice(c, internal_module::kGoodPrices, gradeId, goodId, key, value);
  };
  for (const auto& [gradeId, v] : *prices) {
    if (const auto grade = knownGrade(c, gradeId); !grade) return grade.failure();
    const auto fen = jsonFen(Json{{"v", v}}, "v", QStringLiteral("商品价格"));
    if (!fen) return fen.failure();
    put(gradeId, "price", yuanOf(*fen));
  }
  for (const auto& [gradeId, v] : *points) {
    if (const auto grade = knownGrade(c, gradeId); !grade) return grade.failure();
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0 || d > double(kMaxPoints) || d != std::floor(d))
      return badRequest(QStringLiteral("商品积分无效"));
    put(gradeId, "points", qint64(d));
  }
  return Json();
}

Json createGoods(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("good"), QStringLiteral("商品"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("商品格式错误"));
  const auto fields = goodsFields(*sent, true);
  if (!fields) return fields.failure();
  Json record{{"bossId", c.cloudId}, {"remark", ""}, {"commission", 0.0}, {"commType", 0}, {"supplier", nullptr},
              {"cdate", toStd(c.ctx.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))}};
  for (auto it = fields->begin(); it != fields->end(); ++it) record[it.key()] = *it;
  Json stored;
  Json refused;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(QStringLiteral("good"), c.storeId, c.cloudId, std::move(record));
    refused = storeGoodsPrices(c, jsonInt(stored, "id"));
    // The store that adds an item sells it, as its session now shows.
    if (refused.is_null()) kGoodsPick.append(c, jsonInt(stored, "id"));
  });
  if (!refused.is_null()) return refused;
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")), change::kAllGoods | change::kStoreCatalogue,
                 true);
}

Json updateGoods(Call& c) {
  Json sent = Json::object();
  for (const char* key : {"name", "remark", "commtype", "commission"})
    if (const auto v = c.form().text(QString::fromLatin1(key))) sent[key] = toStd(*v);
  const auto fields = goodsFields(sent, false);
  if (!fields) return fields.failure();
  const auto row = catalogueItem(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return envelope(code::kEmpty, QStringLiteral("商品不存在"));
  Json merged = row->json;
  for (auto it = fields->begin(); it != fields->end(); ++it) merged[it.key()] = *it;
  Json refused;
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("good"), row->id, merged);
    refused = storeGoodsPrices(c, row->id);
  });
  if (!refused.is_null()) return refused;
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")), change::kAllGoods | change::kStoreCatalogue,
                 true);
}

// This store's goods: those of its list, in that order; without one, the goods it created.
Json storeGoods(Call& c) {
  if (asksDeleted(c)) return deletedRecords(c);
  return listAnswer(c, kGoodsPick.rows(c, c.ctx.records.list(QStringLiteral("good"), chainScope(c))));
}

Json updateStoreGoods(Call& c) {
  const auto list = needJson(c.form(), QStringLiteral("goods"), QStringLiteral("商品"));
  if (!list) return list.failure();
  const auto ids = StorePick::sentIds(*list, [&](qint64 id) { return catalogueItem(c, id).has_value(); });
  if (!ids) return badRequest(list->is_array() ? QStringLiteral("商品不存在") : QStringLiteral("商品格式错误"));
  c.ctx.db.transaction([&] { kGoodsPick.save(c, *ids); });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), change::kStoreCatalogue, false);
}

// The stock row of a goods item in the caller's store.
std::optional<StoredRecord> stockRowOf(const Call& c, qint64 goodId) {
  for (const StoredRecord& r : c.ctx.records.list(kStock, storeScope(c)))
    if (jsonInt(r.json, "goodId") == goodId) return r;
  return std::nullopt;
}

// A purchase: the stock row of the item grows (made when missing) and the purchase is kept
// as a stock-in record, in one step.
Json createPurchase(Call& c) {
  const auto goodId = needInt(c.form(), QStringLiteral("goodid"), QStringLiteral("商品"));
  if (!goodId) return goodId.failure();
  const auto goods = catalogueItem(c, *goodId);
  if (!goods) return badRequest(QStringLiteral("商品不存在"));
  const auto sent = needJson(c.form(), QStringLiteral("expense"), QStringLiteral("采购"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("采购格式错误"));
  const qint64 count = jsonInt(*sent, "goodCount", 0);
  if (count < 1 || count > kMaxPurchaseCount) return badRequest(QStringLiteral("采购数量无效"));
  const auto fen = jsonFen(*sent, "price", QStringLiteral("采购总价"));
  if (!fen) return fen.failure();
  const auto payment = knownPayment(c, jsonInt(*sent, "paymentId", 0));
  if (!payment) return payment.failure();
  if (*payment == 0) return missingField(QStringLiteral("缺少支付方式"));
  const QString name = jsonText(goods->json, "name");
  // The stock row keeps what its goods cost in all: that sum must stay an amount.
  const auto stock = stockRowOf(c, *goodId);
  const auto stockFen = fenSum(stock ? storedFen(stock->json, "price") : 0, *fen);
  if (!stockFen) return badRequest(QStringLiteral("库存采购总价超出上限"));
  Json record{{"goodId", *goodId},
              {"gname", toStd(name)},
              {"goodCount", count},
              {"totalCount", count},
              {"price", yuanOf(*fen)},
              {"paymentId", *payment},
              {"remark", toStd(jsonText(*sent, "remark"))},
              {"type", "BUY"},
              {"operator", Json{{"name", toStd(operatorName(c))}}},
              {"cdate", c.ctx.nowMs()}};
  Json stored;
  c.ctx.db.transaction([&] {
    if (stock) {
      Json j = stock->json;
      j["goodCount"] = jsonInt(j, "goodCount") + count;
      j["totalCount"] = jsonInt(j, "totalCount") + count;
      j["price"] = yuanOf(*stockFen);
      c.ctx.records.replace(kStock, stock->id, j);
    } else {
      // The counter finds a stock row by the goods' id: the row takes it when it is free.
      Json row{{"goodId", *goodId}, {"gname", toStd(name)}, {"goodCount", count},
               {"totalCount", count}, {"price", yuanOf(*fen)}, {"item", toStd(name)}, {"description", toStd(name)}};
      if (!c.ctx.records.get(kStock, *goodId)) row["id"] = *goodId;
      c.ctx.records.create(kStock, c.storeId, c.cloudId, std::move(row));
    }
    stored = c.ctx.records.create(kStockIn, c.storeId, c.cloudId, record);
  });
  return changed(c, objectAnswer(stored, QStringLiteral("采购成功")), change::kStoreCatalogue, false);
}

// Moves a stock row by a count and a purchase amount (fen), both possibly negative.
void moveStockRow(Call& c, qint64 goodId, qint64 count, qint64 fen) {
  const auto row = stockRowOf(c, goodId);
  if (!row) return;
  Json j = row->json;
  j["goodCount"] = jsonInt(j, "goodCount") + count;
  j["totalCount"] = jsonInt(j, "totalCount") + count;
  if (fen != 0) j["price"] = yuanOf(storedFen(j, "price") + fen);
  c.ctx.records.replace(kStock, row->id, j);
}

// A purchase corrected ("expense": goodCount and price as texts or numbers, paymentId,
// remark); the stock follows the new count and amount. The purchase's own payment type may
// stay although it was deleted since.
Json updateStockIn(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("入库记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kStockIn, *id);
  if (!row) return row.failure();
  const auto sent = needJson(c.form(), QStringLiteral("expense"), QStringLiteral("入库记录"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("入库记录格式错误"));
  const std::optional<double> count = realIn(sent->value("goodCount", Json()), double(kMaxPurchaseCount));
  if (!count || *count < 1 || *count != std::floor(*count)) return badRequest(QStringLiteral("采购数量无效"));
  const auto fen = jsonFen(*sent, "price", QStringLiteral("采购总价"));
  if (!fen) return fen.failure();
  qint64 payment = jsonInt(row->json, "paymentId");
  if (const qint64 asked = jsonInt(*sent, "paymentId", payment); asked != payment) {
    const auto known = knownPayment(c, asked);
    if (!known) return known.failure();
    if (*known == 0) return missingField(QStringLiteral("缺少支付方式"));
    payment = *known;
  }
  Json record = row->json;
  const qint64 oldCount = jsonInt(record, "goodCount");
  const qint64 oldFen = storedFen(record, "price");
  record["goodCount"] = qint64(*count);
  record["price"] = yuanOf(*fen);
  record["paymentId"] = payment;
  record["remark"] = toStd(jsonText(*sent, "remark"));
  if (const auto stock = stockRowOf(c, jsonInt(record, "goodId"));
      stock && !fenSum(storedFen(stock->json, "price"), *fen - oldFen))
    return badRequest(QStringLiteral("库存采购总价超出上限"));
  c.ctx.db.transaction([&] {
    moveStockRow(c, jsonInt(record, "goodId"), qint64(*count) - oldCount, *fen - oldFen);
    c.ctx.records.replace(kStockIn, row->id, record);
  });
  return changed(c, objectAnswer(record, QStringLiteral("更新成功")), change::kStoreCatalogue, false);
}

// A purchase deleted: its count and amount leave the stock with it.
Json deleteStockIn(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("入库记录"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, kStockIn, *id);
  if (!row) return row.failure();
  Json record = row->json;
  c.ctx.db.transaction([&] {
    moveStockRow(c, jsonInt(record, "goodId"), -jsonInt(record, "goodCount"), -storedFen(record, "price"));
    record["vs"] = "INVALID";
    c.ctx.records.markDeleted(kStockIn, row->id, record);
  });
  return changed(c, okEnvelope(QStringLiteral("删除成功")), change::kStoreCatalogue, false);
}

}  // namespace

void moveSaleStock(Call& c, const Json& oldLines, const Json& newLines) {
  if (oldLines.is_array())
    for (const Json& l : oldLines) moveStockRow(c, jsonInt(l, "goodId"), jsonInt(l, "goodCount"), 0);
  if (newLines.is_array())
    for (const Json& l : newLines) moveStockRow(c, jsonInt(l, "goodId"), -jsonInt(l, "goodCount"), 0);
}

void registerGoodsApi(StoreRoutes& routes) {
  const Access goodsRight{.page = Functions::GoodsMain, .right = AllAuth::gm};
  const Access storeGoodsRight{.page = Functions::StoreGoodsMain, .right = AllAuth::sgm};
  routes.add(endpoints::kGoodCreate, createGoods, goodsRight);
  routes.add(endpoints::kGoodUpdate, updateGoods, goodsRight);
  routes.add(endpoints::kGoodDelete, deleteRecord, goodsRight);
  routes.add(endpoints::kGoodQuerylist, storeGoods, kAnyMember);
  routes.add(endpoints::kStoreUpdategoodlist, updateStoreGoods, storeGoodsRight);
  // The stock of this store's goods, one status row per goods item; "page" -1 answers all.
  routes.add(
      endpoints::kExpenseQuerystatus,
      [](Call& c) {
        QList<Json> rows;
        for (auto& r : c.ctx.records.list(kStock, storeScope(c))) rows.append(std::move(r.json));
        return listAnswer(c, std::move(rows));
      },
      kAnyMember);
  routes.add(endpoints::kExpenseCreate, createPurchase, storeGoodsRight);
  // The stock-in records' corrections.
  routes.add(endpoints::kExpenseUpdate, updateStockIn, {.right = AllAuth::gbr_m});
  routes.add(endpoints::kExpenseDelete, deleteStockIn, {.right = AllAuth::gbr_m});
  // The purchases (stock-in records), with the list's criteria and order.
  routes.add(
      endpoints::kExpenseQuerylist,
      [](Call& c) {
        QList<Json> rows;
        for (auto& r : c.ctx.records.list(kStockIn, storeScope(c))) rows.append(std::move(r.json));
        return listAnswer(c, std::move(rows));
      },
      kAnyMember);
}

}  // namespace tallora::standin
