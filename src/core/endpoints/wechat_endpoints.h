#pragma once

// The store server's endpoints for the WeChat reservation shop (coupons, activities, paid
// orders, the wheel).
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_WECHAT_ENDPOINTS(X) \
  X(kMpCreateWheel,          "mp/createWheel") \
  X(kMphQueryWheel,          "mph/queryWheel") \
  X(kMphQuerysuggesttime,    "mph/querysuggesttime") \
  X(kWxhactivityCopybystore, "wxhactivity/copybystore") \
  X(kWxhactivityCreate,      "wxhactivity/create") \
  X(kWxhactivityDelete,      "wxhactivity/delete") \
  X(kWxhactivityQuerylist,   "wxhactivity/querylist") \
  X(kWxhactivityUpdate,      "wxhactivity/update") \
  X(kWxhcouponCreate,        "wxhcoupon/create") \
  X(kWxhcouponDelete,        "wxhcoupon/delete") \
  X(kWxhcouponOnline,        "wxhcoupon/online") \
  X(kWxhcouponQuerylist,     "wxhcoupon/querylist") \
  X(kWxhcouponUpdate,        "wxhcoupon/update") \
  X(kWxhpayorderQuerylist,   "wxhpayorder/querylist") \
  X(kWxhpayorderSummoney,    "wxhpayorder/summoney")
// clang-format on

namespace tallora::endpoints {
TALLORA_WECHAT_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
