#include "lib/api/grade_api.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/store_rules.h"
#include "lib/api/taken_values.h"

namespace tallora::standin {

namespace {

// Per grade, the price of each service (or goods item) at that grade with the item's name;
// grades without prices are left out.
Json gradePrices(Call& c, const QString& priceModule, const QString& itemModule) {
  const RecordScope chain = chainScope(c);
  QHash<qint64, QString> itemNames;
  for (const auto& r : c.ctx.records.list(itemModule, chain)) itemNames.insert(r.id, jsonText(r.json, "name"));
  const auto prices = c.ctx.records.list(priceModule, chain);
  Json items = Json::array();
  for (const auto& g : c.ctx.records.list(QStringLiteral("grade"), chain)) {
    Json rows = Json::array();
    for (const auto& p : prices) {
      const qint64 pid = jsonInt(p.json, "pid");
      if (jsonInt(p.json, "gradeId") != g.id || !itemNames.contains(pid)) continue;
      rows.push_back(Json{{"pid", pid},
                          {"price", jsonReal(p.json, "price")},
                          {"points", jsonInt(p.json, "points")},
                          {"pname", toStd(itemNames.value(pid))}});
    }
    if (rows.empty()) continue;
    items.push_back(Json{{"gradeId", g.id},
                         {"gradeName", toStd(jsonText(g.json, "name"))},
                         {"priceGradeQueries", std::move(rows)}});
  }
  return itemsAnswer(std::move(items));
}

// The card type as its editor sends it: flat fields, `field` the validity's kind, `cardtype`
// the card's kind, `once_infos` the once-card services; fields not sent are left out.
Result<Json> gradeFields(const Call& c, bool creating) {
  const FormData& f = c.form();
  Json out = Json::object();
  if (creating || f.has(QStringLiteral("name"))) {
    const auto name = needText(f, QStringLiteral("name"), QStringLiteral("会员卡名称"));
    if (!name) return Failure{name.failure()};
    out["name"] = toStd(*name);
    out["item"] = toStd(*name);
    out["description"] = toStd(*name);
  }
  for (const auto& [formKey, key, names] : {std::tuple{"field", "termType", enumNames<CustomerTerm>()},
                                            std::tuple{"cardtype", "cardType", enumNames<CardType>()}}) {
    if (!creating && !f.has(QString::fromLatin1(formKey))) continue;
    const QString v = f.text(QString::fromLatin1(formKey)).value_or(QString()).trimmed();
    if (!names.contains(v)) return badRequest(QStringLiteral("会员卡类型或有效期无效"));
    out[key] = toStd(v);
  }
  for (const char* key : {"term", "rechargeable", "pointable", "discountRate", "onceCardCommission", "oncePerDay"}) {
    if (!f.has(QString::fromLatin1(key))) continue;
    const auto v = needInt(f, QString::fromLatin1(key), QString::fromLatin1(key), 0, kMaxAmountFen);
    if (!v) return Failure{v.failure()};
    out[key] = *v;
  }
  if (f.has(QStringLiteral("fee"))) {
    const auto fee = fenOr0(f, QStringLiteral("fee"), QStringLiteral("金额"));
    if (!fee) return Failure{fee.failure()};
    out["fee"] = yuanOf(*fee);
  }
  if (f.has(QStringLiteral("onceCardRepeatBuy")))
    out["onceCardRepeatBuy"] = f.text(QStringLiteral("onceCardRepeatBuy")).value_or(QString()) == QLatin1String("true");
  for (const char* key : {"remark", "timeCardServices"})
    if (f.has(QString::fromLatin1(key))) out[key] = toStd(f.text(QString::fromLatin1(key)).value_or(QString()));
  if (f.has(QStringLiteral("once_infos"))) {
    const auto infos = parseJsonText(f.text(QStringLiteral("once_infos")).value_or(QString()));
    if (!infos || !infos->is_array()) return badRequest(QStringLiteral("次卡服务项目格式错误"));
    out["onceCardInfos"] = dumpJson(*infos);
  }
  return out;
}

// The card type's rows of the service price table take the sent prices and points.
Json storeGradePrices(Call& c, qint64 gradeId) {
  const auto prices = intKeyMapOr0(c.form(), QStringLiteral("price"), QStringLiteral("价格"));
  if (!prices) return prices.failure();
  const auto points = intKeyMapOr0(c.form(), QStringLiteral("points"), QStringLiteral("积分"));
  if (!points) return points.failure();
  const auto put = [&](qint64 pid, const char* key, const Json& value) {
    putGradePrice(c, internal_module::kServicePrices, gradeId, pid, key, value);
  };
  for (const auto& [pid, v] : *prices) {
    const auto fen = jsonFen(Json{{"v", v}}, "v", QStringLiteral("价格"));
    if (!fen) return fen.failure();
    put(pid, "price", yuanOf(*fen));
  }
  for (const auto& [pid, v] : *points) put(pid, "points", qint64(v.get<double>()));
  return Json();
}

Json createGrade(Call& c) {
  auto fields = gradeFields(c, true);
  if (!fields) return fields.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"))) return alreadyTaken();
  Json record{{"remark", ""},
              {"readonly", 0},
              {"termType", "FOREVER"},
              {"term", 0},
              {"rechargeable", 1},
              {"pointable", 1},
              {"fee", 0.0},
              {"onceCardCommission", 0},
              {"minChargeMoney", -1.0},
              {"allowDemotion", false},
              {"onceCardRepeatBuy", true},
              {"discountRate", 100},
              {"oncePerDay", 0}};
  for (auto it = fields->begin(); it != fields->end(); ++it) record[it.key()] = *it;
  Json stored;
  Json refused;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record));
    refused = storeGradePrices(c, jsonInt(stored, "id"));
  });
  if (!refused.is_null()) return refused;
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updateGrade(Call& c) {
  auto fields = gradeFields(c, false);
  if (!fields) return fields.failure();
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"), row->id)) return alreadyTaken();
  Json merged = row->json;
  for (auto it = fields->begin(); it != fields->end(); ++it) merged[it.key()] = *it;
  Json refused;
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(c.module, row->id, merged);
    refused = storeGradePrices(c, row->id);
  });
  if (!refused.is_null()) return refused;
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")));
}

// The built-in grade of customers without a card stays.
Json deleteGrade(Call& c) {
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  if (jsonInt(row->json, "readonly") == 1) return envelope(code::kForbidden, QStringLiteral("此卡不允许删除！"));
  return deleteRecord(c);
}

}  // namespace

void registerGradeApi(StoreRoutes& routes) {
  static const EnumFields gradeEnums{{QStringLiteral("cardType"), enumNames<CardType>()},
                                     {QStringLiteral("termType"), enumNames<CustomerTerm>()}};
  routes.describe(QStringLiteral("grade"), {.changeBits = change::kGrades, .chainWide = true, .enums = &gradeEnums, .writePage = Functions::CustomerMainList});

  routes.add(endpoints::kGradeCreate, createGrade, {.page = Functions::CustomerMainList, .right = AllAuth::cgm});
  routes.add(endpoints::kGradeUpdate, updateGrade, {.page = Functions::CustomerMainList, .right = AllAuth::cgm});
  routes.add(endpoints::kGradeDelete, deleteGrade, {.page = Functions::CustomerMainList, .right = AllAuth::cgm});
  routes.add(
      endpoints::kGradeQueryallpriceswithsname,
      [](Call& c) { return gradePrices(c, internal_module::kServicePrices, QStringLiteral("service")); }, kAnyMember);
  routes.add(
      endpoints::kGradeQueryallgoodpriceswithsname,
      [](Call& c) { return gradePrices(c, internal_module::kGoodPrices, QStringLiteral("good")); }, kAnyMember);
}

}  // namespace tallora::standin
