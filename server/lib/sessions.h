#pragma once

// Signed-in sessions, keyed by their random token, and the change bits each one has not
// yet been told about. Requests run on several threads, so the registry hands out copies
// and changes a session only through its own calls, each under one lock.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <optional>

namespace tallora::standin {

struct Session {
  QString token;
  qint64 accountId = 0;
  qint64 storeId = 0;  // the store the session works in; 0 before the store login
  qint64 cloudId = 0;
  qint64 serial = 0;   // creation order, to drop the oldest session of an account
  qint64 pendingBits = 0;
  QMap<qint64, QString> pendingNotices;
};

// What a heartbeat takes: the bits and notices gathered since the last one.
struct PendingChanges {
  qint64 bits = 0;
  QMap<qint64, QString> notices;
};

class SessionRegistry {
 public:
  // Sessions one account may hold at once; a newer login drops the oldest beyond it.
  static constexpr int kMaxPerAccount = 16;

  Session create(qint64 accountId);
  std::optional<Session> find(const QString& token) const;
  void drop(const QString& token);
  // The store a session works in now (its last call's).
  void settle(const QString& token, qint64 storeId, qint64 cloudId);
  // Hands over the session's pending changes and clears them.
  PendingChanges takePending(const QString& token);
  // The accounts with a session signed in to the store.
  QList<qint64> accountsIn(qint64 storeId) const;

  // Records a change for every other session of the store (or of the whole chain).
  void changed(qint64 storeId, qint64 cloudId, bool chainWide, qint64 bits,
               const QString& exceptToken, const QMap<qint64, QString>& notices = {});

 private:
  mutable QMutex _mutex;
  QHash<QString, Session> _sessions;
  qint64 _serial = 0;
};

}  // namespace tallora::standin
