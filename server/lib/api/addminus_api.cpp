#include "lib/api/addminus_api.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "core/enums/zelto.h"

#include <QDate>
#include <QDateTime>

#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

const EnumFields& addminusEnums() {
  static const EnumFields enums{{QStringLiteral("type"), enumNames<AddminusType>()}};
  return enums;
}

bool singleEmployee(const QString& type) {
  return type == enumNameQ(AddminusType::SINGLE_STUFF_CURRENT_MONTH) || type == enumNameQ(AddminusType::SINGLE_STUFF_PER_MONTH);
}
bool oneMonth(const QString& type) {
  return type == enumNameQ(AddminusType::ALL_STUFF_CURRENT_MONTH) || type == enumNameQ(AddminusType::SINGLE_STUFF_CURRENT_MONTH);
}

// The item as the pages list it: with its employee's record.
Json withEmployee(const Call& c, Json item) {
  const qint64 id = jsonInt(item, "employeeId");
  if (id > 0)
    if (const auto e = c.ctx.records.get(QStringLiteral("employee"), id); e && e->storeId == c.storeId) item["employee"] = e->json;
  return item;
}

Json listItems(Call& c) {
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, c.module)) rows.append(withEmployee(c, r.json));
  return listAnswer(c, std::move(rows), &addminusEnums());
}

// The log of a month (`month` yyyyMM: the every-month items booked by its end and the
// one-month items of it) or of all months (`all` 1); with `xls` its workbook.
Json listAddminusLog(Call& c) {
  const bool all = c.form().text(QStringLiteral("all")) == QStringLiteral("1");
  std::optional<QDate> first;
  if (!all) {
    const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 299912);
    if (!month) return month.failure();
    first = QDate(int(*month / 100), int(*month % 100), 1);
    if (!first->isValid()) return badRequest(QStringLiteral("月份无效"));
  }
  const qint64 from = first ? QDateTime(*first, QTime(0, 0)).toMSecsSinceEpoch() : 0;
  const qint64 to = first ? QDateTime(first->addMonths(1), QTime(0, 0)).toMSecsSinceEpoch() : 0;
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, c.module)) {
    const qint64 day = jsonInt(r.json, "cdate");
    const bool inMonth = oneMonth(jsonText(r.json, "type")) ? day >= from && day < to : day < to;
    if (all || inMonth) rows.append(withEmployee(c, r.json));
  }
  return listAnswer(c, std::move(rows), &addminusEnums());
}

// `month` "yyyyMMdd": the day of a one-month item, kept as its `cdate` (local midnight).
Result<std::optional<qint64>> sentMonth(const Call& c) {
  const auto text = c.form().text(QStringLiteral("month"));
  if (!text) return std::optional<qint64>();
  const QDate day = QDate::fromString(*text, QStringLiteral("yyyyMMdd"));
  if (!day.isValid()) return badRequest(QStringLiteral("日期无效"));
  return std::optional<qint64>(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
}

// The checks both saves share: a name, an amount other than 0 of at most two decimals, a
// known type, the store's own employee for a single employee's item.
std::optional<Json> refusedItem(const Call& c, const Json& item) {
  if (jsonText(item, "name").trimmed().isEmpty()) return missingField(QStringLiteral("名称不能为空！"));
  const auto fen = jsonFen(item, "value", QStringLiteral("金额"), Sign::Any);
  if (!fen) return fen.failure();
  if (*fen == 0) return badRequest(QStringLiteral("请输入正确的金额"));
  const QString type = jsonText(item, "type");
  if (!enumByName<AddminusType>(type)) return badRequest(QStringLiteral("类型无效"));
  if (singleEmployee(type)) {
    const auto e = ownRecord(c, QStringLiteral("employee"), jsonInt(item, "employeeId"));
    if (!e) return badRequest(QStringLiteral("员工不能为空！"));
  }
  return std::nullopt;
}

// `addminus` (value, name, remark, employeeId, type) and, for a one-month item, `month`.
Json createItem(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("addminus"), QStringLiteral("加减项"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("加减项格式错误"));
  Json item = Json::object();
  for (const char* key : {"value", "name", "remark", "employeeId", "type"})
    if (sent->contains(key)) item[key] = (*sent)[key];
  if (const auto bad = refusedItem(c, item)) return *bad;
  if (const auto bad = overlongText(item)) return *bad;
  if (!singleEmployee(jsonText(item, "type"))) item["employeeId"] = 0;
  const auto month = sentMonth(c);
  if (!month) return month.failure();
  if (oneMonth(jsonText(item, "type")) && !*month) return missingField(QStringLiteral("日期不能为空！"));
  item["storeId"] = c.storeId;
  item["cdate"] = *month ? **month : c.ctx.nowMs();
  item["udate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(item)); });
  return changed(c, objectAnswer(withEmployee(c, stored), QStringLiteral("新增加减项成功！")));
}

// Flat fields: `id`, `name`, `remark`, `value`, `type` and, for a one-month item, `month`.
Json updateItem(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("加减项编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  Json item = row->json;
  for (const char* key : {"name", "remark", "type"})
    if (const auto v = c.form().text(QString::fromLatin1(key))) item[key] = toStd(*v);
  if (const auto v = c.form().text(QStringLiteral("value"))) {
    const auto fen = fenFromText(*v, Sign::Any);
    if (!fen) return badRequest(QStringLiteral("金额无效"));
    item["value"] = yuanOf(*fen);
  }
  if (const auto bad = refusedItem(c, item)) return *bad;
  if (const auto bad = overlongText(item)) return *bad;
  const auto month = sentMonth(c);
  if (!month) return month.failure();
  if (*month) item["cdate"] = **month;
  item["udate"] = c.ctx.nowMs();
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, item); });
  return changed(c, objectAnswer(withEmployee(c, item), QStringLiteral("修改加减项成功！")));
}

}  // namespace

void registerAddminusApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("addminus"), {.enums = &addminusEnums(), .writePage = Functions::AddMinusItemList});
  routes.add(endpoints::kAddminusQuerylist, listItems, {.page = Functions::AddMinusItemList});
  routes.add(endpoints::kAddminusCreate, createItem, {.page = Functions::AddMinusItemList});
  routes.add(endpoints::kAddminusUpdate, updateItem, {.page = Functions::AddMinusItemList});
  // The booked items by month, as the data search lists them; kept with the same right.
  routes.add(endpoints::kAddminusQuerylistlog, listAddminusLog, {.page = Functions::AddMinus});
  routes.add(endpoints::kAddminusUpdatelog, updateItem, {.page = Functions::AddMinusItemList});
  routes.add(endpoints::kAddminusDeletelog, deleteRecord, {.page = Functions::AddMinusItemList});
}

}  // namespace tallora::standin
