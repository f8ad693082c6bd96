/*
 * Defines constants for two modules whose operations partly share the same words, so the module
 * part of the key decides where a request goes. For example, kConsumeSendsms gives
 * "api/consume/sendsms.do" while kExpenseSendsms gives "api/expense/sendsms.do".
 */
#pragma once

// The store server's endpoints for bills (consume) and goods sales (expense).
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_CHECKOUT_ENDPOINTS(X) \
  X(kConsumeCreate,              "consume/create") \
  X(kConsumeDelete,              "consume/delete") \
  X(kConsumeQuery,               "consume/query") \
  X(kConsumeQuerylist,           "consume/querylist") \
  X(kConsumeQuerylistbyemployee, "consume/querylistbyemployee") \
  X(kConsumeSendsms,             "consume/sendsms") \
  X(kConsumeSettle,              "consume/settle") \
  X(kConsumeTempconsume,         "consume/tempconsume") \
  X(kConsumeUpdatetime,          "consume/updatetime") \
  X(kConsumeUpdatev2,            "consume/updatev2") \
  X(kExpenseCreate,              "expense/create") \
  X(kExpenseDelete,              "expense/delete") \
  X(kExpenseDeletesell,          "expense/deletesell") \
  X(kExpenseQuerylist,           "expense/querylist") \
  X(kExpenseQuerysell,           "expense/querysell") \
  X(kExpenseQueryselllist,       "expense/queryselllist") \
  X(kExpenseQuerystatus,         "expense/querystatus") \
  X(kExpenseSell,                "expense/sell") \
  X(kExpenseSendsms,             "expense/sendsms") \
  X(kExpenseUpdate,              "expense/update") \
  X(kExpenseUpdatesell,          "expense/updatesell") \
  X(kExpenseUpdateselltime,      "expense/updateselltime")
// clang-format on

namespace tallora::endpoints {
// These constants share one namespace with those of the other store tables. The module prefix
// keeps kConsumeDelete and kExpenseDelete apart; a name repeated in two tables is a redefinition
// error as soon as one source file includes both headers.
TALLORA_CHECKOUT_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
