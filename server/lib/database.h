#pragma once

// The stand-in's SQLite file: the schema, and a query helper that only ever binds values.
//
// Requests run on several threads (StandinServer), so each thread gets a connection of its
// own, opened on its first statement. The file is kept in write-ahead mode: a request that
// only reads works on the data as committed when it began, beside the one write at a time,
// and never waits for it.

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <unordered_map>

class QThread;

namespace tallora::standin {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  Database();
  // Closes every thread's connection: no other thread may use the file any more.
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (or creates) the file and its tables. `created` tells whether the file had no
  // schema yet, so that the caller seeds it.
  bool open(const QString& path, bool* created, QString* error);

  // Runs one statement with its values bound in order; throws DatabaseError on failure.
  QSqlQuery run(const QString& sql, const QVariantList& values = {});

  // Runs `work` inside one transaction; rolls back and rethrows when it throws. Inside a
  // request's work (or another transaction) it is a savepoint of it.
  template <class F>
  void transaction(F&& work) {
    begin();
    try {
      work();
    } catch (...) {
      rollback();
      throw;
    }
    commit();
  }

  // One request's work on the calling thread: a write holds the file's write lock from its
  // start, a read sees the data as committed then and can write nothing (a write statement
  // fails). Uncommitted work is rolled back when it ends.
  class Work {
   public:
    enum class Kind { Read, Write };
    Work(Database& db, Kind kind);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    void commit();  // throws DatabaseError

   private:
    Database& _db;
    Kind _kind;
    bool _open = true;
  };

 private:
  struct Connection {
    QString name;
    QSqlDatabase db;
    int depth = 0;  // open transactions and savepoints
  };
  Connection& here();
  void exec(Connection& c, const QString& sql);
  void begin(const char* kind = "IMMEDIATE");
  void commit();
  void rollback();

  QString _base;
  QString _path;
  QMutex _mutex;  // guards _connections
  std::unordered_map<const QThread*, std::unique_ptr<Connection>> _connections;
  int _opened = 0;
};

}  // namespace tallora::standin
