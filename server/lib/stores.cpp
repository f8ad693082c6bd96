/*
 * Runs the SQL behind the accounts, memberships, records, options and rights maps, through the
 * Database that each store class holds by reference. Values are bound to placeholders, and rows
 * are copied out into plain structs, so the stores keep no data between calls. Records and rights
 * maps are saved as JSON text, which one pair of helpers writes and reads. A single look-up
 * without a row gives nullopt, a list without rows an empty list. No method opens a transaction,
 * so grouping several calls into one is up to the caller.
 */
#include "lib/stores.h"

#include <QSqlQuery>

#include "lib/credentials.h"
#include "lib/database.h"

namespace tallora::standin {

namespace {

// Text that does not parse, and JSON that is an array or a bare value, reads as {}. Callers can
// use keys on the result without checking its type first.
Json parseStored(const QString& text) {
  Json j = parseJsonLenient(text.toStdString());
  if (j.is_discarded() || !j.is_object()) return Json::object();
  return j;
}

QString toText(const Json& j) { return toQString(dumpJson(j)); }

// These words are part of the stored rows: with other words, list would no longer find the options
// already saved.
const char* scopeName(OptionStore::Scope s) {
  return s == OptionStore::Scope::Store ? "store" : "op";
}

}  // namespace

// ---- accounts ---------------------------------------------------------------------------

qint64 AccountStore::create(const QString& login, const QString& name,
                            const QString& passwordDigest, qint64 serverId) {
  // The salt is saved beside the hash because checkPassword needs the same bytes to arrive at the
  // same hash.
  const QByteArray salt = newSalt();
  _db.run(QStringLiteral("INSERT INTO accounts (login, name, salt, hash, server_id)"
                         " VALUES (?, ?, ?, ?, ?)"),
          {login, name, salt, hashPasswordDigest(passwordDigest, salt), serverId});
  // The INSERT names no id, so the one the database gave is read back through the login.
  return byLogin(login)->id;
}

// Columns are read by position: both callers must select id, login, name, server_id in that order.
// Salt and hash are not among them, so an Account carries no password data.
static std::optional<Account> accountFrom(QSqlQuery& q) {
  if (!q.next()) return std::nullopt;
  Account a;
  a.id = q.value(0).toLongLong();
  a.login = q.value(1).toString();
  a.name = q.value(2).toString();
  a.serverId = q.value(3).toLongLong();
  return a;
}

std::optional<Account> AccountStore::byLogin(const QString& login) {
  QSqlQuery q = _db.run(
      QStringLiteral("SELECT id, login, name, server_id FROM accounts WHERE login = ?"), {login});
  return accountFrom(q);
}

std::optional<Account> AccountStore::byId(qint64 id) {
  QSqlQuery q = _db.run(
      QStringLiteral("SELECT id, login, name, server_id FROM accounts WHERE id = ?"), {id});
  return accountFrom(q);
}

bool AccountStore::checkPassword(const QString& login, const QString& passwordDigest) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT salt, hash FROM accounts WHERE login = ?"), {login});
  if (!q.next()) {
    // Spend the same work for an unknown login, so that timing does not tell which exist.
    hashPasswordDigest(passwordDigest, QByteArray(16, '\0'));
    return false;
  }
  const QByteArray salt = q.value(0).toByteArray();
  return constantTimeEquals(hashPasswordDigest(passwordDigest, salt), q.value(1).toByteArray());
}

void AccountStore::addMembership(const Membership& m) {
  _db.run(QStringLiteral("INSERT OR REPLACE INTO memberships (account_id, store_id, role, employee_id)"
                         " VALUES (?, ?, ?, ?)"),
          {m.accountId, m.storeId, m.role, m.employeeId});
}

// Both membership queries share this reader and must keep its column order.
static QList<Membership> membershipsFrom(QSqlQuery& q) {
  QList<Membership> out;
  while (q.next()) {
    Membership m;
    m.accountId = q.value(0).toLongLong();
    m.storeId = q.value(1).toLongLong();
    m.role = q.value(2).toString();
    m.employeeId = q.value(3).toLongLong();
    out.append(m);
  }
  return out;
}

QList<Membership> AccountStore::memberships(qint64 accountId) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT account_id, store_id, role, employee_id FROM memberships"
                                       " WHERE account_id = ? ORDER BY store_id"),
                        {accountId});
  return membershipsFrom(q);
}

std::optional<Membership> AccountStore::membership(qint64 accountId, qint64 storeId) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT account_id, store_id, role, employee_id FROM memberships"
                                       " WHERE account_id = ? AND store_id = ?"),
                        {accountId, storeId});
  const auto all = membershipsFrom(q);
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

// ---- records ----------------------------------------------------------------------------

QList<StoredRecord> RecordStore::list(const QString& module, const RecordScope& scope) {
  // The kind decides which id counts; the other is ignored. With storeId 7 and cloudId 3, Store
  // lists the rows of store 7, Chain those of every store saved under cloud 3.
  const bool byStore = scope.kind == RecordScope::Kind::Store;
  QSqlQuery q = _db.run(
      byStore ? QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                               " WHERE module = ? AND store_id = ? AND deleted = 0 ORDER BY id")
              : QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                               " WHERE module = ? AND cloud_id = ? AND deleted = 0 ORDER BY id"),
      {module, byStore ? scope.storeId : scope.cloudId});
  QList<StoredRecord> out;
  while (q.next()) {
    out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                parseStored(q.value(3).toString())});
  }
  return out;
}

// The look-up goes by module and id alone; the returned storeId and cloudId tell the caller whose
// row it is.
std::optional<StoredRecord> RecordStore::get(const QString& module, qint64 id) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT id, store_id, cloud_id, json FROM records"
                                       " WHERE module = ? AND id = ? AND deleted = 0"),
                        {module, id});
  if (!q.next()) return std::nullopt;
  return StoredRecord{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                      parseStored(q.value(3).toString())};
}

Json RecordStore::create(const QString& module, qint64 storeId, qint64 cloudId, Json record) {
  qint64 id = 0;
  // An id given as text, such as "5", does not count as one and is replaced by a new number.
  if (auto it = record.find("id"); it != record.end() && it->is_number_integer())
    id = it->get<qint64>();
  if (id <= 0) {
    // Ids count up per module, and deleted rows are included: with 1, 2 and a deleted 3 the next
    // is 4, in an empty module 1. The INSERT is a separate statement, so no other writer may come
    // between; the server keeps its writes on one thread.
    QSqlQuery q = _db.run(
        QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM records WHERE module = ?"), {module});
    id = q.next() ? q.value(0).toLongLong() : 1;
  }
  record["id"] = id;
  _db.run(QStringLiteral("INSERT INTO records (module, id, store_id, cloud_id, deleted, json)"
                         " VALUES (?, ?, ?, ?, 0, ?)"),
          {module, id, storeId, cloudId, toText(record)});
  return record;
}

// The new JSON takes the place of the old one whole, without merging. The store and cloud columns
// stay as they were, and an unknown id changes nothing.
void RecordStore::replace(const QString& module, qint64 id, const Json& record) {
  _db.run(QStringLiteral("UPDATE records SET json = ? WHERE module = ? AND id = ?"),
          {toText(record), module, id});
}

// The row stays in the table with its last JSON; list and get pass over it.
void RecordStore::markDeleted(const QString& module, qint64 id, const Json& record) {
  _db.run(QStringLiteral("UPDATE records SET deleted = 1, json = ? WHERE module = ? AND id = ?"),
          {toText(record), module, id});
}

// ---- options ----------------------------------------------------------------------------

QList<StoredOption> OptionStore::list(Scope scope, qint64 owner) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT key, value FROM options WHERE scope = ? AND owner = ?"
                                       " ORDER BY key"),
                        {QString::fromLatin1(scopeName(scope)), owner});
  QList<StoredOption> out;
  while (q.next()) {
    StoredOption o;
    o.key = q.value(0).toString();
    // A NULL column leaves the value unset, which is how set saves an option without one.
    if (!q.value(1).isNull()) o.value = q.value(1).toString();
    out.append(o);
  }
  return out;
}

void OptionStore::set(Scope scope, qint64 owner, const StoredOption& option) {
  _db.run(QStringLiteral("INSERT OR REPLACE INTO options (scope, owner, key, value) VALUES (?, ?, ?, ?)"),
          {QString::fromLatin1(scopeName(scope)), owner, option.key,
           option.value ? QVariant(*option.value) : QVariant(QMetaType::fromType<QString>())});
}

// ---- rights -----------------------------------------------------------------------------

std::optional<Json> AuthorityStore::get(qint64 storeId, const QString& level, const QString& subject) {
  QSqlQuery q = _db.run(QStringLiteral("SELECT json FROM authorities WHERE store_id = ? AND level = ?"
                                       " AND subject = ?"),
                        {storeId, level, subject});
  // No row gives nullopt, whereas a saved empty map gives {}, so callers can tell the two apart.
  if (!q.next()) return std::nullopt;
  return parseStored(q.value(0).toString());
}

// The map is saved whole: a right missing from it is not carried over from the row it replaces.
void AuthorityStore::set(qint64 storeId, const QString& level, const QString& subject,
                         const Json& map) {
  _db.run(QStringLiteral("INSERT OR REPLACE INTO authorities (store_id, level, subject, json)"
                         " VALUES (?, ?, ?, ?)"),
          {storeId, level, subject, toText(map)});
}

}  // namespace tallora::standin
