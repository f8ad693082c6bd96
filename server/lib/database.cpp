#include "lib/database.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>
#include <QThread>

namespace tallora::standin {

namespace {

QAtomicInteger<int> databaseCounter;

// How long a statement waits for the write lock another connection holds (a write from a
// thread outside the requests, a test's set-up) before it fails.
constexpr int kBusyTimeoutMs = 10'000;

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
    : _base(QStringLiteral("tallora-standin-%1").arg(databaseCounter.fetchAndAddRelaxed(1))) {}

Database::~Database() {
  QMutexLocker lock(&_mutex);
  for (auto& [thread, c] : _connections) {
    c->db.close();
    c->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(c->name);
  }
  _connections.clear();
}

Database::Connection& Database::here() {
  QMutexLocker lock(&_mutex);
  std::unique_ptr<Connection>& slot = _connections[QThread::currentThread()];
  if (slot) return *slot;
  auto c = std::make_unique<Connection>();
  c->name = QStringLiteral("%1-%2").arg(_base).arg(++_opened);
  c->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
  c->db.setDatabaseName(_path);
  if (!c->db.open()) {
    const QString why = c->db.lastError().text();
    c->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(c->name);
    _connections.erase(QThread::currentThread());
    throw DatabaseError(why.toStdString());
  }
  slot = std::move(c);
  exec(*slot, QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
  return *slot;
}

void Database::exec(Connection& c, const QString& sql) {
  QSqlQuery q(c.db);
  if (!q.exec(sql)) throw DatabaseError(q.lastError().text().toStdString());
}

bool Database::open(const QString& path, bool* created, QString* error) {
  // The file holds password hashes and members' data: its owner alone reads it. A new file is
  // made so from the start; an older one is narrowed. SQLite gives its journal files the
  // file's own permissions.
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
  _path = path;
  try {
    // Readers beside the writer: kept in the file, so every later connection has it.
    run(QStringLiteral("PRAGMA journal_mode = WAL"));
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
  QSqlQuery q(here().db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw DatabaseError(q.lastError().text().toStdString());
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) throw DatabaseError(q.lastError().text().toStdString());
  return q;
}

void Database::begin(const char* kind) {
  Connection& c = here();
  if (c.depth == 0)
    exec(c, QStringLiteral("BEGIN %1").arg(QLatin1String(kind)));
  else
    exec(c, QStringLiteral("SAVEPOINT s%1").arg(c.depth));
  ++c.depth;
}

void Database::commit() {
  Connection& c = here();
  if (c.depth == 1)
    exec(c, QStringLiteral("COMMIT"));
  else
    exec(c, QStringLiteral("RELEASE s%1").arg(c.depth - 1));
  --c.depth;
}

void Database::rollback() {
  Connection& c = here();
  if (c.depth <= 0) return;
  --c.depth;
  try {
    if (c.depth == 0) {
      exec(c, QStringLiteral("ROLLBACK"));
    } else {
      exec(c, QStringLiteral("ROLLBACK TO s%1").arg(c.depth));
      exec(c, QStringLiteral("RELEASE s%1").arg(c.depth));
    }
  } catch (const DatabaseError&) {
    // SQLite ends a transaction itself on some errors; nothing is left to undo then.
  }
}

Database::Work::Work(Database& db, Kind kind) : _db(db), _kind(kind) {
  Connection& c = db.here();
  if (c.depth != 0) throw std::logic_error("a request's work inside another");
  if (kind == Kind::Read) db.exec(c, QStringLiteral("PRAGMA query_only = 1"));
  try {
    db.begin(kind == Kind::Read ? "DEFERRED" : "IMMEDIATE");
  } catch (...) {
    if (kind == Kind::Read) db.exec(c, QStringLiteral("PRAGMA query_only = 0"));
    throw;
  }
}

Database::Work::~Work() {
  if (_open) _db.rollback();
  Connection& c = _db.here();
  c.depth = 0;
  if (_kind == Kind::Read) {
    try {
      _db.exec(c, QStringLiteral("PRAGMA query_only = 0"));
    } catch (const DatabaseError&) {
    }
  }
}

void Database::Work::commit() {
  _db.commit();
  _open = false;
}

}  // namespace tallora::standin
