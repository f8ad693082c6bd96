#pragma once

// Every endpoint of both servers in one list, the areas' tables joined: for the tests that
// walk them. The client and the stand-in include only the headers of their areas, so that a
// new row rebuilds only that area's users.

#include <cstddef>
#include <iterator>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/service_endpoints.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/offer_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/endpoints/wechat_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"

#define TALLORA_ALL_STORE_ENDPOINTS(X) \
  TALLORA_ATTENDANCE_ENDPOINTS(X) \
  TALLORA_CATALOGUE_ENDPOINTS(X) \
  TALLORA_CHECKOUT_ENDPOINTS(X) \
  TALLORA_CUSTOMER_ENDPOINTS(X) \
  TALLORA_OFFER_ENDPOINTS(X) \
  TALLORA_PAYROLL_ENDPOINTS(X) \
  TALLORA_RESERVATION_ENDPOINTS(X) \
  TALLORA_STAFF_ENDPOINTS(X) \
  TALLORA_STATISTICS_ENDPOINTS(X) \
  TALLORA_STORE_ENDPOINTS(X) \
  TALLORA_WECHAT_ENDPOINTS(X) \
  TALLORA_WORK_ORDER_ENDPOINTS(X) \
  TALLORA_WORK_QUEUE_ENDPOINTS(X)

#define TALLORA_ALL_ACCOUNT_ENDPOINTS(X) \
  TALLORA_ACCOUNT_AUTH_ENDPOINTS(X) \
  TALLORA_ACCOUNT_SERVICE_ENDPOINTS(X) \
  TALLORA_ACCOUNT_WX_ENDPOINTS(X)

namespace tallora::endpoints {
#define TALLORA_ENDPOINT_ITEM(name, ...) name,
#define TALLORA_ACCOUNT_ENDPOINT_ITEM(name, ...) account::name,
inline constexpr Endpoint kAll[] = {TALLORA_ALL_STORE_ENDPOINTS(TALLORA_ENDPOINT_ITEM)
                                        TALLORA_ALL_ACCOUNT_ENDPOINTS(TALLORA_ACCOUNT_ENDPOINT_ITEM)};
#undef TALLORA_ENDPOINT_ITEM
#undef TALLORA_ACCOUNT_ENDPOINT_ITEM

namespace detail {
// Two constants of one endpoint would name it twice.
constexpr bool endpointsUnique() {
  for (std::size_t i = 0; i < std::size(kAll); ++i)
    for (std::size_t j = i + 1; j < std::size(kAll); ++j)
      if (kAll[i].server == kAll[j].server && kAll[i].key == kAll[j].key) return false;
  return true;
}
static_assert(endpointsUnique(), "an endpoint is declared twice");
}  // namespace detail
}  // namespace tallora::endpoints
