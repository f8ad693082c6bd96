#pragma once

// The store server's endpoints for the turn queue and its circles.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_WORK_QUEUE_ENDPOINTS(X) \
  X(kCircleAssign,          "circle/assign") \
  X(kCircleCreate,          "circle/create") \
  X(kCircleDelete,          "circle/delete") \
  X(kCircleJoinCircleQueue, "circle/joinCircleQueue") \
  X(kCircleQuerylist,       "circle/querylist") \
  X(kCircleUpdate,          "circle/update") \
  X(kQueue2Adjust,          "queue2/adjust") \
  X(kQueue2Getcurrentqueue, "queue2/getcurrentqueue") \
  X(kQueue2Getrefqueue,     "queue2/getrefqueue") \
  X(kQueue2Nextturn,        "queue2/nextturn") \
  X(kQueue2Querylog,        "queue2/querylog") \
  X(kQueue2Setcurrentqueue, "queue2/setcurrentqueue") \
  X(kQueue2Setrefqueue,     "queue2/setrefqueue") \
  X(kQueue2Turn,            "queue2/turn")
// clang-format on

namespace tallora::endpoints {
TALLORA_WORK_QUEUE_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
