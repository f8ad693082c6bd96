#pragma once

// The customer notices: the SMS and WeChat messages sent to a member after a bill, a goods
// sale, a recharge, a transfer, a points gift or a refund ("api/consume/sendsms.do",
// "api/expense/sendsms.do", "api/customer/chargesmsv2.do").

namespace tallora::standin {

class StoreRoutes;
void registerNoticeApi(StoreRoutes& routes);

}  // namespace tallora::standin
