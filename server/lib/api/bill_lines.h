#pragma once

// The lines of a bill or goods sale as every writer reads them: a service line (of
// `consumeDetail`) or a goods line (of `supplyExpenses`) is an object whose ids, counts,
// points and amounts are numbers of their kind within bounds. A line that is not refuses the
// whole write (4000), so that no report summing the lines later meets it.

#include "lib/api/call.h"

namespace tallora::standin {

// Pieces of one goods line: as many as one purchase may bring in.
constexpr qint64 kMaxGoodsCount = 1'000'000;
// Times (and clock units) of one service line; a half time is 0.5.
constexpr double kMaxServiceCount = 10'000.0;

// One service line: `serviceId`, `employeeId`, `saleId` whole numbers from 0, `serviceCount`
// and `hours` numbers from 0 to kMaxServiceCount, `points` and `onceCardCount` whole numbers
// in their bounds, `price`, `shouldPay`, `realPay`, `oncePrice`, `halfPrice` amounts (each may
// be absent or null).
Result<bool> checkedServiceLine(const Json& line);
// One goods line: `goodId` from 1, `goodCount` from 1 to kMaxGoodsCount (both required),
// `employeeId` a whole number from 0, `points` in bounds, `price`, `shouldPay`, `realPay` and
// the seller's `commission` (a number or its text) amounts.
Result<bool> checkedGoodsLine(const Json& line);
// Both kinds of lines a bill or sale record carries: `consumeDetail` and `supplyExpenses`,
// each absent, null or a list of such lines.
Result<bool> checkedLines(const Json& record);
// The service lines under `key` of another record (a work order's `orderDetail`), read alike.
Result<bool> checkedServiceLines(const Json& record, const char* key);

// A stored goods line's pieces as the reports count them: `goodCount` when the checks above
// would take it, else 0 (a line written before they were made).
qint64 storedGoodsCount(const Json& line);

}  // namespace tallora::standin
