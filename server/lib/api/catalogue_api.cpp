#include "lib/api/catalogue_api.h"

#include <cmath>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/generic_api.h"
#include "lib/api/store_rules.h"
#include "lib/api/taken_values.h"
#include "platform/pinyin/pinyin.h"

namespace tallora::standin {

namespace {

// The search texts of a service named `name`: its pinyin initials in lower case ("ajll" for
// 艾灸理疗) and its full pinyin.
void withNamePinyin(Json& service) {
  const QString name = jsonText(service, "name").trimmed();
  service["py"] = toStd(Pinyin::initials(name).toLower());
  service["pinyin"] = toStd(Pinyin::full(name));
}

// One row per store: the ids of the catalogue services the store offers, in its order.
// The services a store offers, in its order.
const StorePick kStoreServices{QStringLiteral("_storeservices"), "services"};

constexpr double kMaxServiceHours = 100.0;
constexpr qint64 kMaxServiceMinutes = 9999;

// 0 or 1, as a number or its text.
std::optional<qint64> zeroOrOne(const Json& v) {
  const qint64 n = jsonInt(Json{{"v", v}}, "v", -1);
  if (n != 0 && n != 1) return std::nullopt;
  return n;
}

// The fields of a service as the editor sends them (the `service` record of a create, or
// the flat fields of an update gathered under the same names), checked and in the form the
// records keep: numbers for the texts, `deduct` as `saleDeduct`, the name also as `item`.
// Keys the editor does not send are left out; `creating` requires the name.
Result<Json> serviceFields(const Json& sent, bool creating) {
  Json out = Json::object();
  if (sent.contains("name")) {
    const QString name = jsonText(sent, "name").trimmed();
    if (name.isEmpty()) return missingField(QStringLiteral("缺少服务名称"));
    if (name.size() > 64) return badRequest(QStringLiteral("服务名称过长"));
    out["name"] = toStd(name);
    out["item"] = toStd(name);
  } else if (creating) {
    return missingField(QStringLiteral("缺少服务名称"));
  }
  for (const char* key : {"py", "remark"})
    if (sent.contains(key)) out[key] = toStd(jsonText(sent, key));
  if (sent.contains("hours")) {
    const auto hours = realIn(sent["hours"], kMaxServiceHours);
    if (!hours) return badRequest(QStringLiteral("折合钟数无效"));
    out["hours"] = *hours;
  }
  if (sent.contains("duration")) {
    const auto minutes = realIn(sent["duration"], double(kMaxServiceMinutes));
    if (!minutes || *minutes != std::floor(*minutes)) return badRequest(QStringLiteral("服务时长无效"));
    out["duration"] = qint64(*minutes);
  }
  if (sent.contains("deduct")) {
    const auto fen = jsonFen(sent, "deduct", QStringLiteral("推荐提成"));
    if (!fen) return Failure{fen.failure()};
    out["saleDeduct"] = yuanOf(*fen);
  }
  for (const char* key : {"flag", "turnCount", "halfTurnCount"}) {
    if (!sent.contains(key)) continue;
    const auto v = zeroOrOne(sent[key]);
    if (!v) return badRequest(QStringLiteral("服务设置无效"));
    out[key] = *v;
  }
  return out;
}

struct GradeValue {
  qint64 gradeId = 0;
  std::optional<qint64> priceFen;
  std::optional<qint64> points;
};

// The `price` and `points` maps of a save, per card type of the chain.
Result<QList<GradeValue>> gradeValues(const Call& c) {
  const auto prices = intKeyMapOr0(c.form(), QStringLiteral("price"), QStringLiteral("服务价格"));
  if (!prices) return Failure{prices.failure()};
  const auto points = intKeyMapOr0(c.form(), QStringLiteral("points"), QStringLiteral("服务积分"));
  if (!points) return Failure{points.failure()};
  QList<GradeValue> out;
  const auto entry = [&out](qint64 gradeId) -> GradeValue& {
    for (GradeValue& v : out)
      if (v.gradeId == gradeId) return v;
    out.append(GradeValue{gradeId, {}, {}});
    return out.last();
  };
  for (const auto& [gradeId, value] : *prices) {
    if (const auto grade = knownGrade(c, gradeId); !grade) return Failure{grade.failure()};
    const auto fen = jsonFen(Json{{"v", value}}, "v", QStringLiteral("服务价格"));
    if (!fen) return Failure{fen.failure()};
    entry(gradeId).priceFen = *fen;
  }
  for (const auto& [gradeId, value] : *points) {
    if (const auto grade = knownGrade(c, gradeId); !grade) return Failure{grade.failure()};
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0 || d > double(kMaxPoints) || d != std::floor(d))
      return badRequest(QStringLiteral("服务积分无效"));
    entry(gradeId).points = qint64(d);
  }
  return out;
}

// The service's rows of the grade price table take the sent values; a value not sent
// keeps what the row holds (0 for a new row).
void storeGradeValues(Call& c, qint64 serviceId, const QList<GradeValue>& values) {
  const QList<StoredRecord> rows = c.ctx.records.list(internal_module::kServicePrices, chainScope(c));
  for (const GradeValue& v : values) {
    std::optional<StoredRecord> row;
    for (const StoredRecord& r : rows)
      if (jsonInt(r.json, "pid") == serviceId && jsonInt(r.json, "gradeId") == v.gradeId) row = r;
    Json j = row ? row->json : Json{{"gradeId", v.gradeId}, {"pid", serviceId}, {"price", 0.0}, {"points", 0}};
    if (v.priceFen) j["price"] = yuanOf(*v.priceFen);
    if (v.points) j["points"] = *v.points;
    if (row) c.ctx.records.replace(internal_module::kServicePrices, row->id, j);
    else c.ctx.records.create(internal_module::kServicePrices, c.storeId, c.cloudId, std::move(j));
  }
}

// This store's services: those of its saved order, in that order; without one, the
// services the store created, in id order.
Json storeServices(Call& c) {
  if (asksDeleted(c)) return deletedRecords(c);
  return listAnswer(c, kStoreServices.rows(c, visibleRows(c, c.module)));
}

Json createService(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("service"), QStringLiteral("服务项目"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("服务项目格式错误"));
  auto fields = serviceFields(*sent, true);
  if (!fields) return fields.failure();
  if (const QString py = c.form().text(QStringLiteral("py")).value_or(QString()).trimmed(); !py.isEmpty())
    (*fields)["py"] = toStd(py);
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"))) return alreadyTaken();
  // Without initials of its own the service is found by those of its name, as a member is.
  if (jsonText(*fields, "py").trimmed().isEmpty()) withNamePinyin(*fields);
  const auto values = gradeValues(c);
  if (!values) return values.failure();

  Json record{{"name", ""},
              {"item", ""},
              {"py", ""},
              {"hours", 1.0},
              {"duration", 60},
              {"flag", 0},
              {"turnCount", 1},
              {"halfTurnCount", 1},
              {"saleDeduct", 0.0},
              {"wxprice", 0.0},
              {"hideInWechat", false},
              {"remark", ""},
              {"halfPrice", ""},
              {"checked", false},
              {"cdate", c.ctx.nowMs()}};
  for (auto it = fields->begin(); it != fields->end(); ++it) record[it.key()] = *it;
  Json stored;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(record));
    const qint64 id = jsonInt(stored, "id");
    stored["priority"] = id;
    c.ctx.records.replace(c.module, id, stored);
    storeGradeValues(c, id, *values);
    // A store that keeps its own order offers the new service at its end.
    kStoreServices.append(c, id);
  });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updateService(Call& c) {
  // The flat fields under the names of the sent record; the two turn flags come in lower case.
  Json sent = Json::object();
  for (const char* key : {"name", "hours", "deduct", "duration", "py", "remark", "flag"})
    if (const auto t = c.form().text(QString::fromLatin1(key))) sent[key] = toStd(*t);
  for (const auto& [formKey, key] : {std::pair{"turncount", "turnCount"}, std::pair{"halfturncount", "halfTurnCount"},
                                     std::pair{"turnCount", "turnCount"}, std::pair{"halfTurnCount", "halfTurnCount"}})
    if (const auto t = c.form().text(QString::fromLatin1(formKey))) sent[key] = toStd(*t);
  auto fields = serviceFields(sent, false);
  if (!fields) return fields.failure();
  const auto values = gradeValues(c);
  if (!values) return values.failure();
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  if (valueTaken(c, c.module, "name", jsonText(*fields, "name"), row->id)) return alreadyTaken();
  Json merged = row->json;
  for (auto it = fields->begin(); it != fields->end(); ++it) merged[it.key()] = *it;
  if (jsonText(merged, "py").trimmed().isEmpty()) withNamePinyin(merged);
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(c.module, row->id, merged);
    storeGradeValues(c, row->id, *values);
  });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")));
}

// The half-service settings: `price` the JSON text of {allowHalfTime, prices}, "" clears
// them, no field keeps them.
Json saveHalfPrice(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("服务编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  Json merged = row->json;
  if (const auto text = c.form().text(QStringLiteral("price"))) {
    const QString t = text->trimmed();
    if (!t.isEmpty()) {
      const auto half = parseJsonText(t);
      if (!half || !half->is_object() || !half->value("prices", Json::array()).is_array())
        return badRequest(QStringLiteral("半次服务设置格式错误"));
      for (const Json& p : half->value("prices", Json::array())) {
        if (!p.is_object()) return badRequest(QStringLiteral("半次服务设置格式错误"));
        if (const auto grade = knownGrade(c, jsonInt(p, "memberTypeId")); !grade) return grade.failure();
        if (const auto fen = jsonFen(p, "halfTimePrice", QStringLiteral("半次价格")); !fen) return fen.failure();
        const qint64 points = jsonInt(p, "integration", -1);
        if (points < 0 || points > kMaxPoints) return badRequest(QStringLiteral("半次积分无效"));
      }
    }
    merged["halfPrice"] = toStd(t);
  }
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")));
}

// The services this store offers, in its order: `services` a JSON array of catalogue ids.
Json updateStoreServices(Call& c) {
  const auto list = needJson(c.form(), QStringLiteral("services"), QStringLiteral("服务项目"));
  if (!list) return list.failure();
  QList<qint64> known;
  for (const StoredRecord& s : visibleRows(c, QStringLiteral("service"))) known << s.id;
  const auto ids = StorePick::sentIds(*list, [&](qint64 id) { return known.contains(id); });
  if (!ids) return badRequest(list->is_array() ? QStringLiteral("服务项目不存在") : QStringLiteral("服务项目格式错误"));
  c.ctx.db.transaction([&] { kStoreServices.save(c, *ids); });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), change::kStoreCatalogue, false);
}

}  // namespace

void registerCatalogueApi(StoreRoutes& routes) {
  // The catalogue of services is the chain's; each store offers a part of it in its order.
  routes.describe(QStringLiteral("service"), {.changeBits = change::kServices | change::kStoreCatalogue,
                                              .chainWide = true,
                                              .writePage = Functions::serviceMain});
  routes.describe(QStringLiteral("good"),
                  {.changeBits = change::kAllGoods | change::kStoreCatalogue, .textCdate = true, .writePage = Functions::GoodsMain});
  routes.add(endpoints::kServiceQuerylist, storeServices, kAnyMember);
  // The editor's rights: adding, changing and deleting a service each have their own.
  routes.add(endpoints::kServiceCreate, createService, {.page = Functions::serviceMain, .right = AllAuth::as});
  routes.add(endpoints::kServiceUpdate, updateService, {.page = Functions::serviceMain, .right = AllAuth::us});
  routes.add(endpoints::kServiceDelete, deleteRecord, {.page = Functions::serviceMain, .right = AllAuth::ds});
  // Part of the save of both a new and a changed service.
  routes.add(endpoints::kServiceHalfprice, saveHalfPrice, {.page = Functions::serviceMain});
  routes.add(endpoints::kStoreUpdateservicelist, updateStoreServices, {.page = Functions::StoreServiceMain});
}

}  // namespace tallora::standin
