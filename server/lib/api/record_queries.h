#pragma once

// Reads of the record table that the record store leaves to the areas needing them: rows of
// every chain (partner stores, a partner's card types), the next id of a module, and the
// deleted rows that data recovery lists and restores.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "lib/stores.h"

namespace tallora::standin {

class Database;

namespace record_queries {

// Rows of every store and chain that are not deleted, in id order.
QList<StoredRecord> listAll(Database& db, const QString& module);
// The id a new row of the module gets.
qint64 nextId(Database& db, const QString& module);
// Deleted rows in the scope, in id order; one of them; and its return as a row.
QList<StoredRecord> listDeleted(Database& db, const QString& module, const RecordScope& scope);
std::optional<StoredRecord> getDeleted(Database& db, const QString& module, qint64 id);
void restore(Database& db, const QString& module, qint64 id, const Json& record);

}  // namespace record_queries
}  // namespace tallora::standin
