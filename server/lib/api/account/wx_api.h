#pragma once

// The chain's WeChat official account and its customer-service messages ("api/wx/*").

namespace tallora::standin {

class AccountRoutes;
void registerWxApi(AccountRoutes& routes);

}  // namespace tallora::standin
