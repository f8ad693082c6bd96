#pragma once

// Typed access to the tables of the stand-in's file.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

class Database;

struct Account {
  qint64 id = 0;
  QString login;
  QString name;
  qint64 serverId = 0;
};

struct Membership {
  qint64 accountId = 0;
  qint64 storeId = 0;
  QString role;  // a RoleEnum name
  qint64 employeeId = 0;
};

class AccountStore {
 public:
  explicit AccountStore(Database& db) : _db(db) {}

  // `passwordDigest` is what the client sends: the hex MD5 of the password.
  qint64 create(const QString& login, const QString& name, const QString& passwordDigest,
                qint64 serverId);
  std::optional<Account> byLogin(const QString& login);
  std::optional<Account> byId(qint64 id);
  bool checkPassword(const QString& login, const QString& passwordDigest);

  void addMembership(const Membership& m);
  QList<Membership> memberships(qint64 accountId);
  std::optional<Membership> membership(qint64 accountId, qint64 storeId);

 private:
  Database& _db;
};

// Which rows of a module a list sees.
struct RecordScope {
  enum class Kind { Store, Chain };
  Kind kind = Kind::Store;
  qint64 storeId = 0;
  qint64 cloudId = 0;
};

struct StoredRecord {
  qint64 id = 0;
  qint64 storeId = 0;
  qint64 cloudId = 0;
  Json json;
};

class RecordStore {
 public:
  explicit RecordStore(Database& db) : _db(db) {}

  // Rows that are not deleted, in id order.
  QList<StoredRecord> list(const QString& module, const RecordScope& scope);
  std::optional<StoredRecord> get(const QString& module, qint64 id);
  // Stores a new row; a record without a positive "id" gets the module's next id, which is
  // written into its JSON. Returns the stored JSON.
  Json create(const QString& module, qint64 storeId, qint64 cloudId, Json record);
  void replace(const QString& module, qint64 id, const Json& record);
  void markDeleted(const QString& module, qint64 id, const Json& record);

 private:
  Database& _db;
};

struct StoredOption {
  QString key;
  std::optional<QString> value;
};

// Store options are owned by a store id, operator options by a cloud id.
class OptionStore {
 public:
  enum class Scope { Store, Operator };
  explicit OptionStore(Database& db) : _db(db) {}

  QList<StoredOption> list(Scope scope, qint64 owner);
  void set(Scope scope, qint64 owner, const StoredOption& option);

 private:
  Database& _db;
};

// The rights maps: per employee ("employee", employee id) and per role ("role", role name),
// each a JSON object of prefixed right names to numbers.
class AuthorityStore {
 public:
  explicit AuthorityStore(Database& db) : _db(db) {}

  std::optional<Json> get(qint64 storeId, const QString& level, const QString& subject);
  void set(qint64 storeId, const QString& level, const QString& subject, const Json& map);

 private:
  Database& _db;
};

}  // namespace tallora::standin
