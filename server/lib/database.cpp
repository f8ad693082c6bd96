#include "lib/database.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>

namespace tallora::standin {

namespace {

QAtomicInteger<int> connectionCounter;

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE,"
    " name TEXT, salt BLOB NOT NULL, hash BLOB NOT NULL, server_id INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS memberships (account_id INTEGER NOT NULL, store_id INTEGER NOT NULL,"
    " role TEXT NOT NULL, employee_id INTEGER NOT NULL, PRIMARY KEY (account_id, store_id))",
    "CREATE TABLE IF NOT EXISTS records (module TEXT NOT NULL, id INTEGER NOT NULL,"
    " store_id INTEGER NOT NULL, cloud_id INTEGER NOT NULL, deleted INTEGER NOT NULL DEFAULT 0,"
    " json TEXT NOT NULL, PRIMARY KEY (module, id))",
    "CREATE INDEX IF NOT EXISTS records_scope ON records (module, store_id, cloud_id)",
    "CREATE TABLE IF NOT EXISTS options (scope TEXT NOT NULL, owner INTEGER NOT NULL,"
    " key TEXT NOT NULL, value TEXT, PRIMARY KEY (scope, owner, key))",
    "CREATE TABLE IF NOT EXISTS authorities (store_id INTEGER NOT NULL, level TEXT NOT NULL,"
    " subject TEXT NOT NULL, json TEXT NOT NULL, PRIMARY KEY (store_id, level, subject))",
};

}  // namespace

Database::Database()
    : _name(QStringLiteral("tallora-standin-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Database::~Database() {
  if (_db.isValid()) {
    _db.close();
    _db = QSqlDatabase();
    QSqlDatabase::removeDatabase(_name);
  }
}

bool Database::open(const QString& path, bool* created, QString* error) {
  // The file holds password hashes and members' data: its owner alone reads it. A new file is
  // made so from the start; an older one is narrowed.
  if (!path.isEmpty() && path != QLatin1String(":memory:")) {
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !file.exists()) {
      *error = file.errorString();
      return false;
    }
    file.close();
    file.setPermissions(ownerOnly);
  }
  _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _name);
  _db.setDatabaseName(path);
  if (!_db.open()) {
    *error = _db.lastError().text();
    return false;
  }
  try {
    QSqlQuery existing = run(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'"));
    bool hadSchema = existing.next() && existing.value(0).toInt() > 0;
    for (const char* statement : kSchema) run(QString::fromLatin1(statement));
    if (hadSchema) {
      QSqlQuery seeded = run(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'"));
      hadSchema = seeded.next();
    }
    *created = !hadSchema;
  } catch (const DatabaseError& e) {
    *error = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
  QSqlQuery q(_db);
  if (!q.prepare(sql)) throw DatabaseError(q.lastError().text().toStdString());
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) throw DatabaseError(q.lastError().text().toStdString());
  return q;
}

}  // namespace tallora::standin
