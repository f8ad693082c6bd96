#include "lib/api/maintenance_api.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/record_queries.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

// The kinds a deleted record of which can be restored.
constexpr Endpoint kRestorable[] = {endpoints::kEmployeeRecovery, endpoints::kServiceRecovery,
                                    endpoints::kGradeRecovery,    endpoints::kCustomerRecovery,
                                    endpoints::kPaytypeRecovery,  endpoints::kTitleRecovery};

RecordScope scopeOf(const Call& c) { return c.info.chainWide ? chainScope(c) : storeScope(c); }

Json restoreRecord(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("记录编号"));
  if (!id) return id.failure();
  const auto row = record_queries::getDeleted(c.ctx.db, c.module, *id);
  const RecordScope scope = scopeOf(c);
  const bool own = row && (scope.kind == RecordScope::Kind::Chain ? row->cloudId == c.cloudId : row->storeId == c.storeId);
  if (!own) return envelope(code::kEmpty, QStringLiteral("没有找到要恢复的数据"));
  if (c.module == QLatin1String("employee")) {
    const QString sn = jsonText(row->json, "sn").trimmed();
    if (!sn.isEmpty())
      for (const auto& e : c.ctx.records.list(c.module, scope))
        if (jsonText(e.json, "sn").trimmed() == sn) return badRequest(QStringLiteral("员工工号已存在，无法恢复！"));
  }
  Json record = row->json;
  record.erase("ddate");
  record.erase("dop");
  c.ctx.db.transaction([&] { record_queries::restore(c.ctx.db, c.module, row->id, record); });
  return changed(c, objectAnswer(record, QStringLiteral("数据恢复成功")));
}

// ---- exports and imports ----------------------------------------------------------------

// The members of the chain or of one store, as the spreadsheet's rows (the server turns a
// list answer of these endpoints into a workbook).
Json membersSheet(Call& c, bool wholeChain) {
  QList<Json> rows;
  for (const auto& r : c.ctx.records.list(QStringLiteral("customer"), chainScope(c)))
    if (wholeChain || r.storeId == c.storeId) rows.append(r.json);
  Json items = Json::array();
  for (Json& r : rows) items.push_back(std::move(r));
  return itemsAnswer(std::move(items));
}

// An import carries one Excel 97–2003 workbook under `file`.
Json importSheet(Call& c) {
  for (const auto& f : c.form().fields()) {
    if (!f.isFile || f.name != QLatin1String("file")) continue;
    if (!f.value.startsWith(QByteArray::fromHex("D0CF11E0A1")))
      return badRequest(QStringLiteral("文件格式错误，请选择xls文件"));
    return okEnvelope(QStringLiteral("导入成功"));
  }
  return missingField(QStringLiteral("缺少文件"));
}

}  // namespace

bool asksDeleted(const Call& c) { return c.form().text(QStringLiteral("valid")) == QStringLiteral("false"); }

Json deletedRecords(Call& c) {
  if (const auto refused = lacking(c, AllAuth::dr)) return *refused;
  QList<Json> rows;
  for (auto& r : record_queries::listDeleted(c.ctx.db, c.module, scopeOf(c))) rows.append(std::move(r.json));
  return listAnswer(c, std::move(rows));
}

void registerMaintenanceApi(StoreRoutes& routes) {
  const Access restore{.page = Functions::DataRecoveryMain};
  for (const Endpoint& e : kRestorable) routes.add(e, restoreRecord, restore);
  routes.add(
      endpoints::kExportExportaccount, [](Call& c) { return membersSheet(c, true); },
      {.page = Functions::exportTlqData});
  routes.add(
      endpoints::kExportExportlocalaccount, [](Call& c) { return membersSheet(c, false); },
      {.page = Functions::exportTlqData});
  routes.add(
      endpoints::kExportExportstore, [](Call& c) { return membersSheet(c, false); },
      {.page = Functions::exportTlqData});
  routes.add(endpoints::kImportImportfromaccount, importSheet, {.page = Functions::importData});
  routes.add(endpoints::kImportImportlocalaccount, importSheet, {.page = Functions::importData});
}

}  // namespace tallora::standin
