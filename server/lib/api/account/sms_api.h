#pragma once

// The chain's SMS signature ("api/auth/getSmsSignStatus"), its broadcasts with their review
// state ("api/inner/querysmsbroadcastlog") and the verification codes ("api/sms/verifycode").

#include <QString>

namespace tallora::standin {

class AccountRoutes;
struct StandinContext;

void registerAccountSmsApi(AccountRoutes& routes);

// Whether `code` is the code sent to `mobile` for `purpose` (0 registration, 3 joining a
// store, 4 a new accountant's login, 8 account log-off); a right code is used up.
bool takeVerifyCode(StandinContext& ctx, const QString& mobile, int purpose, const QString& code);

}  // namespace tallora::standin
