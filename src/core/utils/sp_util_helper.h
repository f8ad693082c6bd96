#pragma once

// Opens the local preferences at start-up, and the session values kept there. Every key,
// with its type and default, is declared in core/utils/sp_util.h.

#include <QString>

namespace tallora {

class SpUtilHelper {
 public:
  // Opens the preferences file of the application-data folder (or `path`) and installs it
  // as the program's store. A file that cannot be read, or is no JSON (not UTF-8 text, a
  // lone "{"), is deleted first, so that start-up goes on with every preference at its
  // default; any JSON value is kept. Nothing may read a preference before this. The session token is kept in memory only: never written to
  // the file, and a token found in the file is removed.
  static void init(const QString& path = QString());

  // The session token (empty when none).
  static QString token();
  static void setToken(const QString& token);
  static void clearToken();
  // The store id of requests: 2 when never written.
  static qint64 storeId();
  static void setStoreId(qint64 id);
  // Whether the test account server is chosen.
  static bool isTest();
  // "blindMode": the blind-mode main page and speaking controls; true when never written.
  static bool isBlindMode();
};

}  // namespace tallora
