#pragma once

// The employee statistics: an employee's days, the rankings and the work summary
// ("api/query/queryemployeeworkauditcashier.do", "api/audit2/rank*.do",
// "api/query/queryworksummarylist.do").

#include <QList>
#include <QPair>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
struct StandinContext;
class StoreRoutes;
void registerStaffStatApi(StoreRoutes& routes);

// The store of a chain whose work is read.
struct WorkScope {
  StandinContext& ctx;
  qint64 storeId;
  qint64 cloudId;
};

// The store's work lines finished within [first, second), each once: the service lines of
// its work orders finished there (open orders, and settled ones with a bill still valid), and
// the service lines of its valid bills that settle no order line. Each carries `id`,
// `fdate`, `employee` {id, name, sn}, `service` {id, name, hours}, `serviceCount`,
// `assignType`, `deduct` (yuan), and once settled `consumeId`, `customerId`, `cname`,
// `shouldPay`, `realPay`, `realMoney` (yuan, the card's principal of it) and `saleId`; an
// order's line its `orderId`, a bill's line `consumeLine` (its place in the bill).
QList<Json> finishedLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period);
QList<Json> finishedLines(const WorkScope& scope, const QPair<qint64, qint64>& period);
// A bill's service line (`line`, at `index` of its `consumeDetail`) as a work line, finished
// when the bill was made.
Json billWorkLine(const WorkScope& scope, const Json& bill, const Json& line, int index);
// The goods lines of the store's valid goods sales made within [first, second), each with the
// sale's `cdate` and its main payment as `paymentId`; its seller is `employeeId`, what she
// earns on it `commission` (yuan).
QList<Json> soldGoodsLines(const Call& c, qint64 storeId, const QPair<qint64, qint64>& period);
// A line's clock units: its count × its service's hours (1 when the service has none).
double lineHours(const Json& line);

}  // namespace tallora::standin
