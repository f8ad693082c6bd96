#pragma once

// The local preferences as the session code reads them.

#include <QString>

namespace tallora {

namespace PrefKeys {
inline const QString token = QStringLiteral("token");
inline const QString storeid = QStringLiteral("storeid");
inline const QString test = QStringLiteral("test");
inline const QString password = QStringLiteral("password");
inline const QString blindMode = QStringLiteral("blindMode");
inline const QString bv = QStringLiteral("bv");
}  // namespace PrefKeys

class SpUtilHelper {
 public:
  // Opens the preferences file of the application-data folder (or `path`) and installs it
  // as the program's store. The session token is kept in memory only: never written to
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
};

}  // namespace tallora
