#pragma once

// The store server's endpoints for the rules and their log, leave, overtime, shifts and the
// schedule.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_ATTENDANCE_ENDPOINTS(X) \
  X(kAddWorkCreate,          "addWork/create") \
  X(kAddWorkDelete,          "addWork/delete") \
  X(kAddWorkQuerylist,       "addWork/querylist") \
  X(kAddWorkUpdate,          "addWork/update") \
  X(kAttendanceEnable,       "attendance/enable") \
  X(kAttendanceGetopt,       "attendance/getopt") \
  X(kAttendanceQueryloglist, "attendance/queryloglist") \
  X(kAttendanceSetopt,       "attendance/setopt") \
  X(kLeaveCreate,            "leave/create") \
  X(kLeaveDelete,            "leave/delete") \
  X(kLeaveQuerylist,         "leave/querylist") \
  X(kLeaveUpdate,            "leave/update") \
  X(kScheduleAdjust,         "schedule/adjust") \
  X(kScheduleQuerylist,      "schedule/querylist") \
  X(kShiftCreate,            "shift/create") \
  X(kShiftDelete,            "shift/delete") \
  X(kShiftQuerylist,         "shift/querylist") \
  X(kShiftUpdate,            "shift/update")
// clang-format on

namespace tallora::endpoints {
TALLORA_ATTENDANCE_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
