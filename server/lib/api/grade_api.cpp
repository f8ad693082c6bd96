#include "lib/api/grade_api.h"

#include "core/enums/card_type.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"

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

}  // namespace

void registerGradeApi(StoreRoutes& routes) {
  static const EnumFields gradeEnums{{QStringLiteral("cardType"), enumNames<CardType>()},
                                     {QStringLiteral("termType"), enumNames<CustomerTerm>()}};
  routes.describe(QStringLiteral("grade"), {.changeBits = change::kGrades, .chainWide = true, .enums = &gradeEnums, .writePage = Functions::CustomerMainList});

  routes.add(
      QStringLiteral("grade/queryallpriceswithsname"),
      [](Call& c) { return gradePrices(c, internal_module::kServicePrices, QStringLiteral("service")); }, kAnyMember);
  routes.add(
      QStringLiteral("grade/queryallgoodpriceswithsname"),
      [](Call& c) { return gradePrices(c, internal_module::kGoodPrices, QStringLiteral("good")); }, kAnyMember);
}

}  // namespace tallora::standin
