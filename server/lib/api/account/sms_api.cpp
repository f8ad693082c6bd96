#include "lib/api/account/sms_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerAccountSmsApi(AccountRoutes& routes) {
  // No SMS signature is set up for the demo chain.
  routes.add(QStringLiteral("auth/getSmsSignStatus"), [](AccountCall&) { return emptyEnvelope(); });
}

}  // namespace tallora::standin
