/*
 * Defines the payroll and front-desk constants from one row table. The module ends at the slash of
 * the key, not at a capital in the name: kBalanceitemCreate belongs to module "balanceitem" and
 * posts to "api/balanceitem/create.do", whereas kBalanceCreate posts to "api/balance/create.do".
 */
#pragma once

// The store server's endpoints for payroll, the front desk's shift hand-over, income and
// expense, salary advances.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_PAYROLL_ENDPOINTS(X) \
  X(kBalanceCreate,             "balance/create") \
  X(kBalanceDelete,             "balance/delete") \
  X(kBalanceQuerylist,          "balance/querylist") \
  X(kBalanceQuerysummarylist,   "balance/querysummarylist") \
  X(kBalanceUpdate,             "balance/update") \
  X(kBalanceitemCreate,         "balanceitem/create") \
  X(kBalanceitemDelete,         "balanceitem/delete") \
  X(kBalanceitemQuerylist,      "balanceitem/querylist") \
  X(kBalanceitemUpdate,         "balanceitem/update") \
  X(kCashierDelete,             "cashier/delete") \
  X(kCashierDuty,               "cashier/duty") \
  X(kCashierQuerycashierlist,   "cashier/querycashierlist") \
  X(kCashierSupply,             "cashier/supply") \
  X(kCashierTake,               "cashier/take") \
  X(kCashierTakeby,             "cashier/takeby") \
  X(kCashierUpdate,             "cashier/update") \
  X(kCashierUpdateoncecard,     "cashier/updateoncecard") \
  X(kEmployeePayRollDelete,     "employeePayRoll/delete") \
  X(kEmployeePayRollQuerylist,  "employeePayRoll/querylist") \
  X(kEmployeePayRollQuerylist2, "employeePayRoll/querylist2") \
  X(kEmployeePayRollSend,       "employeePayRoll/send") \
  X(kEmployeePayRollUpdate,     "employeePayRoll/update") \
  X(kLoanCreate,                "loan/create") \
  X(kLoanDelete,                "loan/delete") \
  X(kLoanQuerylist,             "loan/querylist")
// clang-format on

namespace tallora::endpoints {
// The key goes into the path unchanged, with its capitals and digits: kEmployeePayRollQuerylist2
// gives "api/employeePayRoll/querylist2.do". Renaming a constant therefore affects only the C++
// code that uses it, while editing its key changes both the request path and the route key.
TALLORA_PAYROLL_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
