#pragma once

// The push-notification services. The desktop has no push channel: both exist so that
// their callers need no platform test, and they do nothing.

#include <QString>

namespace tallora {

class NotificationHelper {
 public:
  static NotificationHelper& instance() {
    static NotificationHelper h;
    return h;
  }
  // The operator's nickname changed; no channel to tell.
  void updateAlias(const QString&) {}

 private:
  NotificationHelper() = default;
};

class UmengCommonSdkUtils {
 public:
  static UmengCommonSdkUtils& instance() {
    static UmengCommonSdkUtils u;
    return u;
  }

 private:
  UmengCommonSdkUtils() = default;
};

}  // namespace tallora
