#pragma once

// The stand-in's SQLite file: one connection, the schema, and a query helper that only
// ever binds values.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <stdexcept>

namespace tallora::standin {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (or creates) the file and its tables. `created` tells whether the file had no
  // schema yet, so that the caller seeds it.
  bool open(const QString& path, bool* created, QString* error);

  // Runs one statement with its values bound in order; throws DatabaseError on failure.
  QSqlQuery run(const QString& sql, const QVariantList& values = {});

  // Runs `work` inside one transaction; rolls back and rethrows when it throws.
  template <class F>
  void transaction(F&& work) {
    if (!_db.transaction()) throw DatabaseError("begin failed");
    try {
      work();
    } catch (...) {
      _db.rollback();
      throw;
    }
    if (!_db.commit()) {
      _db.rollback();
      throw DatabaseError("commit failed");
    }
  }

 private:
  QString _name;
  QSqlDatabase _db;
};

}  // namespace tallora::standin
