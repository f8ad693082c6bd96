/*
 * Expands the work-order and pre-assigned token calls into store-server constants. Both groups
 * belong to module "order", so only the operation separates them: kOrderDelete and
 * kOrderDeleteyuyuetoken are different endpoints.
 */
#pragma once

// The store server's endpoints for work orders and the pre-assigned tokens.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_WORK_ORDER_ENDPOINTS(X) \
  X(kOrderAssign,                   "order/assign") \
  X(kOrderAssignall,                "order/assignall") \
  X(kOrderCreate,                   "order/create") \
  X(kOrderCreateorupdateyuyuetoken, "order/createorupdateyuyuetoken") \
  X(kOrderDelete,                   "order/delete") \
  X(kOrderDeleteyuyuetoken,         "order/deleteyuyuetoken") \
  X(kOrderMergeorder,               "order/mergeorder") \
  X(kOrderOff,                      "order/off") \
  X(kOrderPauseorresume,            "order/pauseorresume") \
  X(kOrderQuery,                    "order/query") \
  X(kOrderQueryautoworkactions,     "order/queryautoworkactions") \
  X(kOrderQuerylist,                "order/querylist") \
  X(kOrderQueryyuyuetokens,         "order/queryyuyuetokens") \
  X(kOrderQuickadd,                 "order/quickadd") \
  X(kOrderUpdate,                   "order/update")
// clang-format on

namespace tallora::endpoints {
// routeKey() converts a key byte by byte as Latin-1, so keys should stay plain ASCII; a UTF-8
// character of several bytes would turn into several wrong ones.
TALLORA_WORK_ORDER_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
