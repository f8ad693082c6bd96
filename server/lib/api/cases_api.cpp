#include "lib/api/cases_api.h"

#include "core/endpoints/customer_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/routes.h"
#include "lib/xls/xls_reader.h"

namespace tallora::standin {

namespace {

const QString kCasesModule = QStringLiteral("cases");
const QString kCasesLogModule = QStringLiteral("caseslog");

enum CasesLogKind { kCaseCreated = 0, kCaseChanged = 1, kCaseDeleted = 2, kCaseImported = 3, kCaseExported = 4 };

void logCasesChange(Call& c, qint64 caseId, int kind, const QString& content) {
  Json entry{{"caseId", caseId},
             {"operator", toStd(operatorName(c))},
             {"operatorId", c.member.employeeId},
             {"cdate", c.ctx.nowMs()},
             {"content", toStd(content)},
             {"type", kind}};
  c.ctx.records.create(kCasesLogModule, c.storeId, c.cloudId, std::move(entry));
}

QString casesNameOf(const Json& record) { return jsonText(record, "name"); }

bool casesAsksWorkbook(const Call& c) {
  const auto xls = c.form().text(QStringLiteral("xls"));
  return xls == QStringLiteral("true") || xls == QStringLiteral("1");
}

Json listCases(Call& c) {
  Json answer = queryRecords(c, false);
  if (casesAsksWorkbook(c)) {
    c.ctx.db.transaction([&] { logCasesChange(c, 0, kCaseExported, QStringLiteral("导出病历数据")); });
  }
  return answer;
}

Json createCase(Call& c) {
  const auto sent = sentRecord(c);
  if (!sent) return sent.failure();
  if (!*sent || !(*sent)->is_object()) return missingField(QStringLiteral("缺少病历数据"));
  Json record = **sent;
  record.erase("id");
  const QString by = operatorName(c);
  record["creator"] = toStd(by);
  record["modifier"] = toStd(by);
  record["mdate"] = c.ctx.nowMs();
  if (jsonInt(record, "cdate") <= 0) record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(kCasesModule, c.storeId, c.cloudId, std::move(record));
    logCasesChange(c, jsonInt(stored, "id"), kCaseCreated, QStringLiteral("创建病历：") + casesNameOf(stored));
  });
  return changed(c, objectAnswer(stored, QStringLiteral("创建成功")));
}

Json updateCase(Call& c) {
  const QString by = operatorName(c);
  const qint64 now = c.ctx.nowMs();
  Json answer = updateRecord(c, [&](const StoredRecord& before, Json& merged, QMap<qint64, QString>&) {
    // Who made the record stays the server's.
    merged["creator"] = before.json.contains("creator") ? before.json["creator"] : Json();
    merged["modifier"] = toStd(by);
    merged["mdate"] = now;
  });
  if (jsonInt(answer, "code") == 200 && answer.contains("object")) {
    const Json& stored = answer["object"];
    c.ctx.db.transaction(
        [&] { logCasesChange(c, jsonInt(stored, "id"), kCaseChanged, QStringLiteral("修改病历：") + casesNameOf(stored)); });
  }
  return answer;
}

Json deleteCase(Call& c) {
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json answer = deleteRecord(c);
  if (jsonInt(answer, "code") == 200)
    c.ctx.db.transaction([&] { logCasesChange(c, row->id, kCaseDeleted, QStringLiteral("删除病历：") + casesNameOf(row->json)); });
  return answer;
}

// The fields of an imported row by the labels of the list's grid and of the sections.
const QHash<QString, QString>& casesImportKeys() {
  static const QHash<QString, QString> kKeys{
      {QStringLiteral("卡号"), QStringLiteral("serial")},         {QStringLiteral("姓名"), QStringLiteral("name")},
      {QStringLiteral("手机号"), QStringLiteral("phone")},        {QStringLiteral("性别"), QStringLiteral("sex")},
      {QStringLiteral("年龄"), QStringLiteral("age")},            {QStringLiteral("民族"), QStringLiteral("nation")},
      {QStringLiteral("职业"), QStringLiteral("job")},            {QStringLiteral("婚姻状况"), QStringLiteral("marriage")},
      {QStringLiteral("发病日期"), QStringLiteral("diseaseDate")}, {QStringLiteral("就诊日期"), QStringLiteral("cdate")},
      {QStringLiteral("主诉"), QStringLiteral("chiefComplaint")},  {QStringLiteral("初步诊断"), QStringLiteral("preliminaryDiagnosis")},
      {QStringLiteral("治则"), QStringLiteral("treatmentPrinciple")}, {QStringLiteral("现病史"), QStringLiteral("presentIllnessHistory")},
      {QStringLiteral("既往史"), QStringLiteral("pastHistory")},   {QStringLiteral("治疗方案"), QStringLiteral("treatmentPlan")},
      {QStringLiteral("复诊批注"), QStringLiteral("revisitComment")}, {QStringLiteral("处方"), QStringLiteral("prescription")},
      {QStringLiteral("详细病情"), QStringLiteral("detailedCondition")}, {QStringLiteral("医生批注"), QStringLiteral("doctorComment")}};
  return kKeys;
}

// One imported cell as the record keeps it; none for a value that cannot be read.
std::optional<Json> casesCellValue(const QString& key, const QString& text) {
  if (key == QLatin1String("sex") || key == QLatin1String("marriage")) {
    if (text.isEmpty()) return Json();
    if (text == (key == QLatin1String("sex") ? QStringLiteral("男") : QStringLiteral("未婚"))) return Json(true);
    if (text == (key == QLatin1String("sex") ? QStringLiteral("女") : QStringLiteral("已婚"))) return Json(false);
    return std::nullopt;
  }
  if (key == QLatin1String("age")) {
    if (text.isEmpty()) return Json();
    bool ok = false;
    const double age = text.toDouble(&ok);
    if (!ok || age < 0 || age > 200) return std::nullopt;
    return Json(static_cast<qint64>(age));
  }
  if (key == QLatin1String("diseaseDate") || key == QLatin1String("cdate")) {
    if (text.isEmpty()) return Json();
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) t = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!t.isValid()) return std::nullopt;
    return Json(t.toMSecsSinceEpoch());
  }
  return Json(toStd(text));
}

// An Excel 97–2003 workbook under `file`: a header row of the grid's labels, then one case
// a row. A file that cannot be read, or a row with a value that cannot, imports nothing.
Json importCases(Call& c) {
  const FormField* file = nullptr;
  for (const auto& f : c.form().fields())
    if (f.isFile && f.name == QLatin1String("file")) file = &f;
  if (!file) return missingField(QStringLiteral("缺少文件"));
  const auto cells = xlsCells(file->value);
  if (!cells || cells->isEmpty()) return badRequest(QStringLiteral("文件格式错误，请选择xls文件"));
  QList<QString> keys;
  for (const QString& label : cells->first()) keys << casesImportKeys().value(label.trimmed());
  if (!keys.contains(QStringLiteral("name"))) return badRequest(QStringLiteral("文件中没有姓名列"));
  QList<Json> records;
  for (qsizetype r = 1; r < cells->size(); ++r) {
    const QStringList& row = cells->at(r);
    Json record = Json::object();
    for (qsizetype i = 0; i < keys.size() && i < row.size(); ++i) {
      if (keys[i].isEmpty()) continue;
      const auto value = casesCellValue(keys[i], row[i].trimmed());
      if (!value) return badRequest(QStringLiteral("第%1行的%2无法识别").arg(r + 1).arg(cells->first().at(i)));
      record[toStd(keys[i])] = *value;
    }
    if (jsonText(record, "name").isEmpty()) continue;  // blank rows
    records << std::move(record);
  }
  if (records.isEmpty()) return badRequest(QStringLiteral("文件中没有病历"));
  const QString by = operatorName(c);
  const qint64 now = c.ctx.nowMs();
  c.ctx.db.transaction([&] {
    for (Json& record : records) {
      record["creator"] = toStd(by);
      record["modifier"] = toStd(by);
      record["mdate"] = now;
      if (jsonInt(record, "cdate") <= 0) record["cdate"] = now;
      const Json stored = c.ctx.records.create(kCasesModule, c.storeId, c.cloudId, std::move(record));
      logCasesChange(c, jsonInt(stored, "id"), kCaseImported, QStringLiteral("导入病历：") + casesNameOf(stored));
    }
  });
  return changed(c, okEnvelope(QStringLiteral("导入成功")));
}

Json listCasesLog(Call& c) {
  const auto caseId = intOr(c.form(), QStringLiteral("caseId"), 0, QStringLiteral("病历"));
  if (!caseId) return caseId.failure();
  const auto type = intOr(c.form(), QStringLiteral("type"), -1, QStringLiteral("操作类型"), -1, 4);
  if (!type) return type.failure();
  const auto operatorId = intOr(c.form(), QStringLiteral("operatorId"), 0, QStringLiteral("操作人"));
  if (!operatorId) return operatorId.failure();
  QList<Json> rows;
  for (auto& r : c.ctx.records.list(kCasesLogModule, storeScope(c))) {
    if (*caseId > 0 && jsonInt(r.json, "caseId") != *caseId) continue;
    if (*type >= 0 && jsonInt(r.json, "type") != *type) continue;
    if (*operatorId > 0 && jsonInt(r.json, "operatorId") != *operatorId) continue;
    rows.append(std::move(r.json));
  }
  return listAnswer(c, std::move(rows));
}

}  // namespace

void registerCasesApi(StoreRoutes& routes) {
  routes.describe(kCasesModule, {.writePage = Functions::caseMain});
  routes.describe(kCasesLogModule, {});
  const Access cases{.page = Functions::caseMain};
  routes.add(endpoints::kCasesQuerylist, listCases, cases);
  routes.add(endpoints::kCasesCreate, createCase, cases);
  routes.add(endpoints::kCasesUpdate, updateCase, cases);
  routes.add(endpoints::kCasesDelete, deleteCase, cases);
  routes.add(endpoints::kCasesImport, importCases, cases);
  routes.add(endpoints::kCasesQueryloglist, listCasesLog, cases);
}

}  // namespace tallora::standin
