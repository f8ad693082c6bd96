#pragma once

// Slows repeated failed account logins, per login and per address: after a few failures
// every further attempt waits a growing delay (a minute, doubling up to a quarter of an
// hour). A success clears the login's count. Times are the servers' clock. Safe to call from
// the servers' worker threads.

#include <QHash>
#include <QMutex>
#include <QString>

namespace tallora::standin {

class LoginThrottle {
 public:
  static constexpr int kFreeFailures = 5;              // per login
  static constexpr int kFreeFailuresPerAddress = 20;   // one address trying many logins
  static constexpr qint64 kFirstDelayMs = 60'000;
  static constexpr qint64 kMaxDelayMs = 15 * 60'000;
  // Past this many remembered logins or addresses, those not waiting are forgotten.
  static constexpr int kMaxRemembered = 10'000;

  // Milliseconds the caller must still wait before its next attempt; 0 when it may try.
  qint64 waitMs(const QString& login, const QString& address, qint64 nowMs) const;
  void failed(const QString& login, const QString& address, qint64 nowMs);
  void succeeded(const QString& login);

 private:
  struct Count {
    int failures = 0;
    qint64 blockedUntil = 0;
  };
  static void fail(QHash<QString, Count>& counts, const QString& key, int free, qint64 nowMs);

  mutable QMutex _mutex;
  QHash<QString, Count> _logins;
  QHash<QString, Count> _addresses;
};

}  // namespace tallora::standin
