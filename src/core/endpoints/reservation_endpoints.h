/*
 * Turns the reservation rows into store-server constants, all posted in the default "api/<key>.do"
 * form.
 */
#pragma once

// The store server's endpoints for reservations and their log.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_RESERVATION_ENDPOINTS(X) \
  X(kReservationCreatebyjson,        "reservation/createbyjson") \
  X(kReservationDelete,              "reservation/delete") \
  X(kReservationExamineRefund,       "reservation/examineRefund") \
  X(kReservationQuery,               "reservation/query") \
  X(kReservationQuerylist,           "reservation/querylist") \
  X(kReservationQuerylistbyemployee, "reservation/querylistbyemployee") \
  X(kReservationQueryloglist,        "reservation/queryloglist") \
  X(kReservationQueryrecordlist,     "reservation/queryrecordlist") \
  X(kReservationRefuseExamineRefund, "reservation/refuseExamineRefund") \
  X(kReservationStatus,              "reservation/status") \
  X(kReservationUpdate,              "reservation/update")
// clang-format on

namespace tallora::endpoints {
// Capitals inside an operation are part of its key, so kReservationExamineRefund gives
// "api/reservation/examineRefund.do". kReservationRefuseExamineRefund has a key of its own,
// "reservation/refuseExamineRefund", rather than a parameter on the first.
TALLORA_RESERVATION_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
