#pragma once

// What the signed-in user changes of the own account and reads of it: the profile
// ("api/auth/update"), the binding to one PC ("bindpc", "unbindpc") and the PC-login policy
// ("setpolicy"), the password ("password", "reset" by an SMS code), the security phone
// ("setemergency") and the login phone ("changePhone"), and the log of sign-ins
// ("secuelog"). Every change proves the caller by the password digest or the codes it
// carries.

#include <QString>

#include "core/entity/json.h"

namespace tallora::standin {

class AccountRoutes;
struct StandinContext;

void registerAccountSecurityApi(AccountRoutes& routes);

// The account's security fields as the login answer gives them: `identity`, `emContact`,
// `loginPolicy` (3 unless forbidden), `bindMode` (0 unless bound).
Json accountSecurityFields(StandinContext& ctx, qint64 accountId);
// Notes a sign-in of the account for its log: the time and the device model.
void recordSignIn(StandinContext& ctx, qint64 accountId, const QString& model);
// Sets the account's security phone (a seed does it as the security page would).
void setSecurityPhone(StandinContext& ctx, qint64 accountId, const QString& mobile);
// The account whose security phone is `mobile`; none when no account has it.
std::optional<qint64> accountBySecurityPhone(StandinContext& ctx, const QString& mobile);

}  // namespace tallora::standin
