#pragma once

// The account login and the look-up of an account by its login ("api/auth/*").

#include <QString>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

class AccountRoutes;
struct AccountCall;
void registerAccountAuthApi(AccountRoutes& routes);

// A login's password under the login slow-down, as every password check of the servers:
// nothing when the digest is the login's, else the envelope to answer.
std::optional<Json> checkAccountPassword(AccountCall& c, const QString& login, const QString& digest);

}  // namespace tallora::standin
