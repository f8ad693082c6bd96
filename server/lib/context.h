#pragma once

// Everything the two stand-in servers share: the data file, its tables and the sessions.
// Requests run on worker threads (StandinServer): the tables take each thread's own
// connection, the sessions and the login throttle lock themselves, and what only writes
// touch (the verification codes) is reached from the one thread that runs the writes.

#include <QDateTime>
#include <QString>
#include <functional>

#include "lib/database.h"
#include "lib/form_data.h"
#include "lib/login_throttle.h"
#include "lib/sessions.h"
#include "lib/stores.h"
#include "lib/verify_codes.h"

namespace tallora::standin {

struct StandinContext {
  Database db;
  AccountStore accounts{db};
  RecordStore records{db};
  OptionStore options{db};
  AuthorityStore rights{db};
  SessionRegistry sessions;
  LoginThrottle logins;
  VerifyCodes codes;  // the SMS codes "sent" (printed on the console)
  QString storeBaseUrl;  // named in the account login answer
  // The servers' "now" in epoch milliseconds; the system clock unless a test sets one. The
  // stand-in is another program than the client, so the client's clock does not move it.
  std::function<qint64()> clock;

  qint64 nowMs() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
  QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

// One request as the servers see it: the endpoint below the base path and its fields.
struct ApiRequest {
  QString endpoint;  // for example "api/service/querylist.do"
  FormData form;
  QString peer;  // the caller's address
};

// Internal modules, kept in the records table but never reachable through the generic
// operations (their names cannot match an endpoint's module).
namespace internal_module {
inline const QString kFinance = QStringLiteral("_finance");
inline const QString kServicePrices = QStringLiteral("_serviceprice");
inline const QString kGoodPrices = QStringLiteral("_goodprice");
// The chain's WeChat official account, kept by the account server.
inline const QString kWxAccount = QStringLiteral("_wxaccount");
// What the service's operators booked on a store's account (service months, SMS credits).
inline const QString kOperationLog = QStringLiteral("_oplog");
}  // namespace internal_module

}  // namespace tallora::standin
