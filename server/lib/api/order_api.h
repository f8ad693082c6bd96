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
// Inside the checkout's transaction: the orders leave the open list, or the line leaves its
// order (and the order with it when no line is left), marked with the bill that settled them.
void settleOrders(Call& c, const OrderSettlement& settlement, qint64 billId);

class StoreRoutes;
void registerOrderApi(StoreRoutes& routes);

}  // namespace tallora::standin
