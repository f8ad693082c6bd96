#pragma once

// The WeChat reservation shop's settings on the store server: bookable technicians
// ("api/employee/updatesubscribes.do"), services hidden in the shop
// ("api/service/hideInWhat.do") and the card change rules ("api/grade/updateallforwxh.do").

namespace tallora::standin {

class StoreRoutes;
void registerWechatShopApi(StoreRoutes& routes);

}  // namespace tallora::standin
