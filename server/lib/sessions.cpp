/*
 * Keeps the signed-in sessions in one hash under one mutex, from login to removal. A session
 * starts without a store, settle places it in one, and from then on changed can match it by store
 * or chain. Changes pile up in the session until takePending empties them.
 */
#include "lib/sessions.h"

#include <algorithm>

#include "lib/credentials.h"

namespace tallora::standin {

Session SessionRegistry::create(qint64 accountId) {
  QMutexLocker lock(&_mutex);
  QList<const Session*> mine;
  for (const auto& s : _sessions)
    if (s.accountId == accountId) mine.append(&s);
  // Makes room for the new session too: with 16 held, i stops at 0 and one goes; with 18, three go
  // and 15 remain.
  if (mine.size() >= kMaxPerAccount) {
    std::sort(mine.begin(), mine.end(),
              [](const Session* a, const Session* b) { return a->serial < b->serial; });
    // Tokens are copied out first, because removing from the hash can invalidate the pointers in
    // mine.
    QStringList stale;
    for (int i = 0; i <= mine.size() - kMaxPerAccount; ++i) stale.append(mine[i]->token);
    for (const auto& t : stale) _sessions.remove(t);
  }
  Session s;
  do {
    s.token = newToken();
  } while (_sessions.contains(s.token));
  s.accountId = accountId;
  s.serial = ++_serial;
  _sessions.insert(s.token, s);
  return s;
}

std::optional<Session> SessionRegistry::find(const QString& token) const {
  if (token.isEmpty()) return std::nullopt;
  QMutexLocker lock(&_mutex);
  const auto it = _sessions.constFind(token);
  if (it == _sessions.cend()) return std::nullopt;
  // The caller gets a copy, so later changes to the session do not show in it.
  return *it;
}

void SessionRegistry::drop(const QString& token) {
  QMutexLocker lock(&_mutex);
  _sessions.remove(token);
}

void SessionRegistry::settle(const QString& token, qint64 storeId, qint64 cloudId) {
  QMutexLocker lock(&_mutex);
  if (const auto it = _sessions.find(token); it != _sessions.end()) {
    it->storeId = storeId;
    it->cloudId = cloudId;
  }
}

PendingChanges SessionRegistry::takePending(const QString& token) {
  QMutexLocker lock(&_mutex);
  PendingChanges out;
  // An unknown token yields empty changes.
  if (const auto it = _sessions.find(token); it != _sessions.end()) {
    out.bits = std::exchange(it->pendingBits, 0);
    out.notices = std::exchange(it->pendingNotices, {});
  }
  return out;
}

// Lists an account once however many sessions it has there; store 0 gives an empty list.
QList<qint64> SessionRegistry::accountsIn(qint64 storeId) const {
  QMutexLocker lock(&_mutex);
  QList<qint64> out;
  for (const auto& s : _sessions)
    if (storeId != 0 && s.storeId == storeId && !out.contains(s.accountId)) out.append(s.accountId);
  return out;
}

void SessionRegistry::changed(qint64 storeId, qint64 cloudId, bool chainWide, qint64 bits,
                              const QString& exceptToken, const QMap<qint64, QString>& notices) {
  // Without bits nothing is recorded, not even the notices.
  if (bits == 0) return;
  QMutexLocker lock(&_mutex);
  for (auto& s : _sessions) {
    if (s.token == exceptToken) continue;
    const bool concerned = chainWide ? (s.cloudId == cloudId && cloudId != 0) : s.storeId == storeId;
    if (!concerned) continue;
    // Bits merge, so 1 and then 4 leave 5, while a later notice replaces an earlier one under the
    // same key.
    s.pendingBits |= bits;
    for (auto it = notices.begin(); it != notices.end(); ++it) s.pendingNotices.insert(it.key(), it.value());
  }
}

}  // namespace tallora::standin
