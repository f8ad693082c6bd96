/*
 * Counts failures under one mutex, per login and per address, and turns each count into a time
 * before which further attempts must wait.
 */
#include "lib/login_throttle.h"

#include <algorithm>
#include <iterator>

namespace tallora::standin {

qint64 LoginThrottle::waitMs(const QString& login, const QString& address, qint64 nowMs) const {
  QMutexLocker lock(&_mutex);
  // An unknown key reads as a default Count, so it adds neither a wait nor an entry.
  const qint64 until = std::max(_logins.value(login).blockedUntil, _addresses.value(address).blockedUntil);
  return std::max<qint64>(0, until - nowMs);
}

void LoginThrottle::failed(const QString& login, const QString& address, qint64 nowMs) {
  QMutexLocker lock(&_mutex);
  fail(_logins, login, kFreeFailures, nowMs);
  fail(_addresses, address, kFreeFailuresPerAddress, nowMs);
}

void LoginThrottle::succeeded(const QString& login) {
  QMutexLocker lock(&_mutex);
  _logins.remove(login);
}

void LoginThrottle::fail(QHash<QString, Count>& counts, const QString& key, int free, qint64 nowMs) {
  if (counts.size() >= kMaxRemembered && !counts.contains(key)) {
    for (auto it = counts.begin(); it != counts.end();)
      it = it->blockedUntil <= nowMs ? counts.erase(it) : std::next(it);
  }
  Count& c = counts[key];
  ++c.failures;
  if (c.failures < free) return;
  // With 5 free, failure 5 waits 60 s, failure 6 waits 120 s, and failure 9 would wait 960 s but
  // is cut to 900 s.
  const int doublings = std::min(c.failures - free, 4);
  c.blockedUntil = nowMs + std::min(kFirstDelayMs << doublings, kMaxDelayMs);
}

}  // namespace tallora::standin
