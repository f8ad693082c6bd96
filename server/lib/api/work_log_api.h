#pragma once

// The data searches over the store's work and logs: service records and single works
// ("api/query/queryservicelist.do", "api/query/queryworklist.do"), employees' work of a span
// ("api/query/queryallemployeelist.do"), clock records ("api/employee/queryworklist.do"), the
// management, work-order and turn-queue logs ("api/actionlog/querylist.do",
// "api/actionlog/queryworkorderloglist.do", "api/queue2/querylog.do"), reservation changes
// ("api/reservation/queryrecordlist.do"), and the boss's take of business money
// ("api/cashier/takeby.do", listed by "api/cashier/querycashierlist.do").

namespace tallora::standin {

class StoreRoutes;
void registerWorkLogApi(StoreRoutes& routes);

}  // namespace tallora::standin
