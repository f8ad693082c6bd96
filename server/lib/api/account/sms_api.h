#pragma once

// The chain's SMS signature ("api/auth/getSmsSignStatus").

namespace tallora::standin {

class AccountRoutes;
void registerAccountSmsApi(AccountRoutes& routes);

}  // namespace tallora::standin
