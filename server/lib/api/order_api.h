#pragma once

// Work orders ("api/order/*").

#include <QList>

#include "lib/api/call.h"

namespace tallora::standin {

// The work order a checkout settles: "ordercriteria" (the JSON list of order ids: whole
// orders) or "orderitemId" (one line of an open order). 9003 "工单不存在或已结账" when one is
// not open any more (settled already, merged or deleted): the checkout then books nothing.
// No orders when the form names none.
struct OrderSettlement {
  QList<StoredRecord> orders;
  qint64 lineId = 0;  // the one line settled, else 0 (whole orders)
};
Result<OrderSettlement> orderSettlement(const Call& c);
// Inside the checkout's transaction, once the bill is stored: the lines (the one line with
// its added time, or every line not settled yet) are settled by the bill. Each takes the
// bill's id, a finish time where it had none, the income of the bill's line that stands for
// it (that line then counts only through the order's) and its commission. An order with no
// line left to settle leaves the open list; the reports still read it.
void settleOrders(Call& c, const OrderSettlement& settlement, const Json& bill);

class StoreRoutes;
void registerOrderApi(StoreRoutes& routes);

}  // namespace tallora::standin
