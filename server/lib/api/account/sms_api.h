#pragma once

// The chain's SMS signature ("api/auth/getSmsSignStatus"), its broadcasts with their review
// state ("api/inner/querysmsbroadcastlog") and the verification codes ("api/sms/verifycode").

#include <QList>
#include <QString>

#include "core/entity/json.h"

namespace tallora::standin {

class AccountRoutes;
struct StandinContext;
struct StoredRecord;

void registerAccountSmsApi(AccountRoutes& routes);

// Rows of the account server as a list answer in their order, in pages of 20 ("page" from 1);
// 9004 when the page has none.
Json pageOfTwenty(const QList<StoredRecord>& rows, qint64 page);
// The rows of an account-server log (stored oldest first) as pageOfTwenty, newest first.
Json newestFirstPage(QList<StoredRecord> rows, qint64 page);

// Whether `code` is the code sent to `mobile` for `purpose` (0 registration, 1 password
// reset, 3 joining a store, 4 a new accountant's login, 8 account log-off, 9 the security
// phone, 10 a new login phone, 11 the account's own phones); a right code is used up.
bool takeVerifyCode(StandinContext& ctx, const QString& mobile, int purpose, const QString& code);

}  // namespace tallora::standin
