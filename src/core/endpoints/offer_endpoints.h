#pragma once

// The store server's endpoints for time-slot offers and recharge activities.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_OFFER_ENDPOINTS(X) \
  X(kChargeactivityCreate,    "chargeactivity/create") \
  X(kChargeactivityDelete,    "chargeactivity/delete") \
  X(kChargeactivityMerge,     "chargeactivity/merge") \
  X(kChargeactivityQuerylist, "chargeactivity/querylist") \
  X(kChargeactivitySort,      "chargeactivity/sort") \
  X(kChargeactivityUpdate,    "chargeactivity/update") \
  X(kOfferBatchenable,        "offer/batchenable") \
  X(kOfferCreate,             "offer/create") \
  X(kOfferDelete,             "offer/delete") \
  X(kOfferQuerylist,          "offer/querylist") \
  X(kOfferUpdate,             "offer/update")
// clang-format on

namespace tallora::endpoints {
TALLORA_OFFER_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
