#include "lib/api/account/wx_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerWxApi(AccountRoutes& routes) {
  // No WeChat official account is set up for the demo chain.
  routes.add(QStringLiteral("wx/queryoption"), [](AccountCall&) { return emptyEnvelope(); });
  routes.add(QStringLiteral("wx/kfcountv2"), [](AccountCall&) { return objectAnswer(Json{{"unreadCount", 0}}); });
}

}  // namespace tallora::standin
