#pragma once

// The account server's endpoints for the official account: its options, replies, agreements,
// broadcasts, customer service and QR codes (and the stand-in's follower command).
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_ACCOUNT_WX_ENDPOINTS(X) \
  X(kWxAddorupdateagreement,       "wx/addorupdateagreement") \
  X(kWxBroadcast,                  "wx/broadcast") \
  X(kWxCreatereply,                "wx/createreply") \
  X(kWxCreatewxbindcustomerqrcode, "wx/createwxbindcustomerqrcode") \
  X(kWxDeletereply,                "wx/deletereply") \
  X(kWxDeleteuseragreement,        "wx/deleteuseragreement") \
  X(kWxKf,                         "wx/kf") \
  X(kWxKfcountv2,                  "wx/kfcountv2") \
  X(kWxKfdelete,                   "wx/kfdelete") \
  X(kWxMedia,                      "wx/media") \
  X(kWxQuerybroadcastcount,        "wx/querybroadcastcount") \
  X(kWxQuerybroadcastlist,         "wx/querybroadcastlist") \
  X(kWxQuerykflist,                "wx/querykflist") \
  X(kWxQueryoption,                "wx/queryoption") \
  X(kWxQueryreplylist,             "wx/queryreplylist") \
  X(kWxQueryuseragreementlist,     "wx/queryuseragreementlist") \
  X(kWxQueryusermessagelist,       "wx/queryusermessagelist") \
  X(kWxQuerywxqr,                  "wx/querywxqr", EndpointForm::bare) \
  X(kWxSetoption,                  "wx/setoption") \
  X(kWxStandinfollowermessage,     "wx/standinfollowermessage") \
  X(kWxUpdatereply,                "wx/updatereply")
// clang-format on

namespace tallora::endpoints::account {
TALLORA_ACCOUNT_WX_ENDPOINTS(TALLORA_ACCOUNT_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints::account
