/*
 * Gathers the staff calls into one table and expands it into constants in tallora::endpoints. The
 * backslashes join the rows into a single macro definition, so a row appended at the end needs a
 * backslash added to the row before it. Several names differ by one word only:
 * kEmployeeGetauthority and kEmployeeGetroleauthority have separate keys, and so do their Set
 * counterparts.
 */
#pragma once

// The store server's endpoints for employees, their rights, job titles, commission schemes,
// join applications.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_STAFF_ENDPOINTS(X) \
  X(kApplicantCancel,          "applicant/cancel") \
  X(kApplicantCreate,          "applicant/create") \
  X(kApplicantDelete,          "applicant/delete") \
  X(kApplicantQuerylist,       "applicant/querylist") \
  X(kApplicantUpdatestate,     "applicant/updatestate") \
  X(kCommissionDelete,         "commission/delete") \
  X(kCommissionQuerylist,      "commission/querylist") \
  X(kCommissionUpdate,         "commission/update") \
  X(kCommissionUpdaterecharge, "commission/updaterecharge") \
  X(kEmployeeAddaccounting,    "employee/addaccounting") \
  X(kEmployeeBind,             "employee/bind") \
  X(kEmployeeCreate,           "employee/create") \
  X(kEmployeeDelete,           "employee/delete") \
  X(kEmployeeDispatch,         "employee/dispatch") \
  X(kEmployeeGetauthority,     "employee/getauthority") \
  X(kEmployeeGetroleauthority, "employee/getroleauthority") \
  X(kEmployeeLeave,            "employee/leave") \
  X(kEmployeeQuery,            "employee/query") \
  X(kEmployeeQueryaccounting,  "employee/queryaccounting") \
  X(kEmployeeQuerylist,        "employee/querylist") \
  X(kEmployeeQuerylistbyboss,  "employee/querylistbyboss") \
  X(kEmployeeQuerylistbystore, "employee/querylistbystore") \
  X(kEmployeeQueryworklist,    "employee/queryworklist") \
  X(kEmployeeRecovery,         "employee/recovery") \
  X(kEmployeeSetauthority,     "employee/setauthority") \
  X(kEmployeeSetroleauthority, "employee/setroleauthority") \
  X(kEmployeeSuspension,       "employee/suspension") \
  X(kEmployeeUnlink,           "employee/unlink") \
  X(kEmployeeUpdate,           "employee/update") \
  X(kEmployeeUpdatesubscribes, "employee/updatesubscribes") \
  X(kTitleCreate,              "title/create") \
  X(kTitleDelete,              "title/delete") \
  X(kTitleMerge,               "title/merge") \
  X(kTitleQuerylist,           "title/querylist") \
  X(kTitleRecovery,            "title/recovery") \
  X(kTitleUpdate,              "title/update")
// clang-format on

namespace tallora::endpoints {
// A row added to the table becomes a constant here with no further edit. Because the constants are
// constexpr, they are ready before any dynamic initialisation runs, so static objects in other
// source files can use them regardless of initialisation order.
TALLORA_STAFF_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
