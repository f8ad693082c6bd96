#pragma once

// The account server's endpoints for feedback, updates, system notices, the broadcast log,
// contact; and the plain GET of the help document.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_ACCOUNT_SERVICE_ENDPOINTS(X) \
  X(kContractmeQuerylist,       "contractme/querylist") \
  X(kFeedbackCreate,            "feedback/create") \
  X(kFeedbackQuerylist,         "feedback/querylist") \
  X(kFeedbackQuerysummarylist,  "feedback/querysummarylist") \
  X(kInnerQuerysmsbroadcastlog, "inner/querysmsbroadcastlog") \
  X(kNoticeQuerysysnoticelist,  "notice/querysysnoticelist") \
  X(kUpdateCheckupdate,         "update/checkupdate") \
  X(kUpdateQuerylist,           "update/querylist") \
  X(kUseInstructions,           "zelto/use_instructions.json", EndpointForm::path)
// clang-format on

namespace tallora::endpoints::account {
TALLORA_ACCOUNT_SERVICE_ENDPOINTS(TALLORA_ACCOUNT_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints::account
