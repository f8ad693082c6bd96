#pragma once

// The account login and the look-up of an account by its login ("api/auth/*").

namespace tallora::standin {

class AccountRoutes;
void registerAccountAuthApi(AccountRoutes& routes);

}  // namespace tallora::standin
