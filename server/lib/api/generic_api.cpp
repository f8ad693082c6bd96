#include "lib/api/generic_api.h"

#include "lib/api/maintenance_api.h"

namespace tallora::standin {

namespace {

// The record that a create or update carries: the JSON field named after the module, or
// else the only field whose text is a JSON object. Nothing when the form has none.
Result<std::optional<Json>> jsonRecordField(const FormData& form, const QString& module) {
  if (const auto named = form.text(module)) {
    const auto j = parseJsonText(*named);
    if (!j || !j->is_object()) return badRequest(QStringLiteral("字段 %1 不是有效的记录").arg(module));
    return std::optional<Json>(*j);
  }
  std::optional<Json> found;
  for (const auto& f : form.fields()) {
    if (f.isFile || isControlField(f.name)) continue;
    const QByteArray trimmed = f.value.trimmed();
    if (!trimmed.startsWith('{')) continue;
    const auto j = parseJsonText(QString::fromUtf8(trimmed));
    if (!j || !j->is_object()) continue;
    if (found) return badRequest(QStringLiteral("请求中有多条记录，无法确定要保存哪一条"));
    found = j;
  }
  return found;
}

// A flat field as a JSON value like the one already stored under the same key.
Json flatValue(const QString& text, const Json& existing) {
  if (existing.is_boolean()) {
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  } else if (existing.is_number_integer()) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok) return v;
    const double d = text.toDouble(&ok);
    if (ok) return d;
  } else if (existing.is_number()) {
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok) return d;
  }
  return toStd(text);
}

// The module's amounts in a record about to be stored, read as the money endpoints read
// theirs: 4000 "<name>无效" for one that is not a decimal of yuan within bounds.
std::optional<Json> unreadableAmount(const Call& c, const Json& record) {
  for (const auto& [key, what] : c.info.amounts)
    if (const auto fen = jsonFen(record, key, what); !fen) return fen.failure();
  return std::nullopt;
}

}  // namespace

Result<std::optional<Json>> sentRecord(const Call& c) { return jsonRecordField(c.form(), c.module); }

qint64 sentRecordId(const Call& c, const std::optional<Json>& sent) {
  // The id travels as a field of its own or inside the record.
  const qint64 id = c.form().integer(QStringLiteral("id")).value_or(0);
  return id <= 0 && sent ? jsonInt(*sent, "id") : id;
}

Json genericOperation(Call& c) {
  if (c.op == QLatin1String("querylist")) return queryRecords(c, false);
  if (c.op == QLatin1String("querylistall")) return queryRecords(c, true);
  if (c.op == QLatin1String("query") || c.op == QLatin1String("get")) return queryRecord(c);
  // A module whose own endpoints check its writes takes none of these.
  if (c.info.ownWritesOnly) return unknownOperation();
  if (c.op == QLatin1String("create")) return createRecord(c);
  if (c.op == QLatin1String("update")) return updateRecord(c);
  if (c.op == QLatin1String("delete")) return deleteRecord(c);
  return unknownOperation();
}

Json queryRecords(Call& c, bool wholeChain) {
  if (asksDeleted(c)) return deletedRecords(c);
  QList<Json> rows;
  for (auto& r : c.ctx.records.list(c.module, wholeChain || c.info.chainWide ? chainScope(c) : storeScope(c)))
    rows.append(std::move(r.json));
  return listAnswer(c, std::move(rows));
}

Json queryRecord(Call& c) {
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  return objectAnswer(row->json);
}

Json createRecord(Call& c) {
  auto sent = sentRecord(c);
  if (!sent) return sent.failure();
  std::optional<Json>& record = *sent;
  if (!record) {
    // Pages that post plain fields: keep their texts; the records read numbers leniently.
    record = Json::object();
    for (const auto& f : c.form().fields()) {
      if (f.isFile || isControlField(f.name) || f.name == QLatin1String("id")) continue;
      if (!record->contains(f.name.toStdString())) (*record)[f.name.toStdString()] = toStd(QString::fromUtf8(f.value));
    }
    if (record->empty()) return envelope(code::kMissingField, QStringLiteral("缺少记录数据"));
  }
  record->erase("id");  // ids are the server's
  if (const auto bad = unreadableAmount(c, *record)) return *bad;
  if (const auto bad = overlongText(*record)) return *bad;
  if (!record->contains("cdate") || (*record)["cdate"].is_null()) {
    if (c.info.textCdate)
      (*record)["cdate"] = toStd(c.ctx.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    else
      (*record)["cdate"] = c.ctx.nowMs();
  }
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(*record)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updateRecord(Call& c, const UpdateHook& hook) {
  const auto sentField = sentRecord(c);
  if (!sentField) return sentField.failure();
  const std::optional<Json>& sent = *sentField;
  const auto row = ownRecord(c, sentRecordId(c, sent));
  if (!row) return row.failure();

  Json merged = row->json;
  if (sent) {
    // Keys sent as null keep what is stored: the pages send whole records, nulls included.
    for (auto it = sent->begin(); it != sent->end(); ++it)
      if (!it->is_null()) merged[it.key()] = *it;
  } else {
    for (const auto& f : c.form().fields()) {
      if (f.isFile || isControlField(f.name) || f.name == QLatin1String("id")) continue;
      // Names are matched exactly: "Role" is not "role", whatever the rights check read.
      const std::string key = f.name.toStdString();
      const Json existing = merged.contains(key) ? merged[key] : Json();
      merged[key] = flatValue(QString::fromUtf8(f.value), existing);
    }
  }
  merged["id"] = row->id;
  QMap<qint64, QString> notices;
  if (hook) hook(*row, merged, notices);
  if (const auto bad = unreadableAmount(c, merged)) return *bad;
  if (const auto bad = overlongText(merged)) return *bad;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, merged); });

  qint64 bits = c.info.changeBits;
  for (auto it = notices.begin(); it != notices.end(); ++it) bits |= it.key();
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")), bits, c.info.chainWide, notices);
}

Json deleteRecord(Call& c) {
  const auto row = ownRecord(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json record = row->json;
  record["ddate"] = c.ctx.nowMs();
  record["dop"] = toStd(operatorName(c));
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(c.module, row->id, record); });
  return changed(c, okEnvelope(QStringLiteral("删除成功")));
}

}  // namespace tallora::standin
