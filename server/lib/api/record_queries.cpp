#include "lib/api/record_queries.h"

#include <QSqlQuery>

#include "lib/database.h"

namespace tallora::standin::record_queries {

namespace {

// The rows a query over (id, store_id, cloud_id, json) found; an unreadable text reads as
// an empty record, as the record store reads it.
QList<StoredRecord> rowsOf(QSqlQuery& q) {
  QList<StoredRecord> out;
  while (q.next()) {
    Json j = parseJsonLenient(q.value(3).toString().toStdString());
    if (j.is_discarded() || !j.is_object()) j = Json::object();
    out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), std::move(j)});
  }
  return out;
}

}  // namespace

QList<StoredRecord> listAll(Database& db, const QString& module) {
  QSqlQuery q = db.run(QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                                      " WHERE module = ? AND deleted = 0 ORDER BY id"),
                       {module});
  return rowsOf(q);
}

qint64 nextId(Database& db, const QString& module) {
  QSqlQuery q = db.run(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM records WHERE module = ?"), {module});
  return q.next() ? q.value(0).toLongLong() : 1;
}

QList<StoredRecord> listDeleted(Database& db, const QString& module, const RecordScope& scope) {
  const bool byStore = scope.kind == RecordScope::Kind::Store;
  QSqlQuery q = db.run(byStore ? QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                                                " WHERE module = ? AND store_id = ? AND deleted = 1 ORDER BY id")
                               : QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                                                " WHERE module = ? AND cloud_id = ? AND deleted = 1 ORDER BY id"),
                       {module, byStore ? scope.storeId : scope.cloudId});
  return rowsOf(q);
}

std::optional<StoredRecord> getDeleted(Database& db, const QString& module, qint64 id) {
  QSqlQuery q = db.run(QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                                      " WHERE module = ? AND id = ? AND deleted = 1"),
                       {module, id});
  const QList<StoredRecord> rows = rowsOf(q);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

void restore(Database& db, const QString& module, qint64 id, const Json& record) {
  db.run(QStringLiteral("UPDATE records SET deleted = 0, json = ? WHERE module = ? AND id = ?"),
         {toQString(dumpJson(record)), module, id});
}

}  // namespace tallora::standin::record_queries
