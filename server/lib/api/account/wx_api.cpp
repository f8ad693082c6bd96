#include "lib/api/account/wx_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerWxApi(AccountRoutes& routes) {
  // No WeChat official account is set up for the demo chain.
  routes.add(QStringLiteral("wx/queryoption"), [](AccountCall&) { return emptyEnvelope(); });
  // The member's binding code: the address of a picture the stand-in draws on request.
  routes.add(QStringLiteral("wx/createwxbindcustomerqrcode"), [](AccountCall& c) -> Json {
    const auto id = needInt(c.req.form, QStringLiteral("customerId"), QStringLiteral("会员编号"));
    if (!id) return id.failure();
    return objectAnswer(toStd(c.ctx.storeBaseUrl + QStringLiteral("qrcode/customer_%1.png").arg(*id)));
  });
  routes.add(QStringLiteral("wx/kfcountv2"), [](AccountCall&) { return objectAnswer(Json{{"unreadCount", 0}}); });
}

}  // namespace tallora::standin
