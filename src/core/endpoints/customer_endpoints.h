/*
 * Expands a single row table into typed constants for the member, card and case-record calls. The
 * compiler rejects a name that does not exist, but it cannot notice a wrong neighbour:
 * kCustomerTransfer and kCustomerTransfersms are both valid Endpoint values and lead to different
 * paths, as do kCustomerQuery and kCustomerQuerylist.
 */
#pragma once

// The store server's endpoints for members, their cards and money, their case records.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_CUSTOMER_ENDPOINTS(X) \
  X(kCasesCreate,                 "cases/create") \
  X(kCasesDelete,                 "cases/delete") \
  X(kCasesImport,                 "cases/import") \
  X(kCasesQuerylist,              "cases/querylist") \
  X(kCasesQueryloglist,           "cases/queryloglist") \
  X(kCasesUpdate,                 "cases/update") \
  X(kCustomerCharge,              "customer/charge") \
  X(kCustomerChargeoncecard,      "customer/chargeoncecard") \
  X(kCustomerChargesmsv2,         "customer/chargesmsv2") \
  X(kCustomerCreate,              "customer/create") \
  X(kCustomerCreatearray,         "customer/createarray") \
  X(kCustomerCreatecustomerbytel, "customer/createcustomerbytel") \
  X(kCustomerDelete,              "customer/delete") \
  X(kCustomerLosscard,            "customer/losscard") \
  X(kCustomerOpencard,            "customer/opencard") \
  X(kCustomerPassword,            "customer/password") \
  X(kCustomerQuery,               "customer/query") \
  X(kCustomerQueryconsumecount,   "customer/queryconsumecount") \
  X(kCustomerQuerylist,           "customer/querylist") \
  X(kCustomerRecovery,            "customer/recovery") \
  X(kCustomerRepay,               "customer/repay") \
  X(kCustomerResetpoints,         "customer/resetpoints") \
  X(kCustomerSendbroadcast,       "customer/sendbroadcast") \
  X(kCustomerTransfer,            "customer/transfer") \
  X(kCustomerTransfersms,         "customer/transfersms") \
  X(kCustomerUnlosscard,          "customer/unlosscard") \
  X(kCustomerUpdate,              "customer/update") \
  X(kCustomerUpdategrade,         "customer/updategrade") \
  X(kCustomerWxpassword,          "customer/wxpassword")
// clang-format on

namespace tallora::endpoints {
// Each constant's key is a string_view on the string literal in its row. A literal lives as long
// as the program, so an Endpoint can be copied freely without its key dangling; a key built at run
// time would not give that guarantee.
TALLORA_CUSTOMER_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
