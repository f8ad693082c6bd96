#pragma once

// The account server's endpoints for the account: sign-in, registration, security, SMS
// codes, uploads; and the plain GETs of the address areas, the map geocoder (an outside
// service the stand-in plays) and the web page.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_ACCOUNT_AUTH_ENDPOINTS(X) \
  X(kAdminLogin,             "admin/login.do", EndpointForm::path) \
  X(kAttachmentUpload,       "attachment/upload") \
  X(kAuthApplySmsSign,       "auth/applySmsSign") \
  X(kAuthBindpc,             "auth/bindpc") \
  X(kAuthChangePhone,        "auth/changePhone") \
  X(kAuthGetSmsSignStatus,   "auth/getSmsSignStatus") \
  X(kAuthGetbylogin,         "auth/getbylogin") \
  X(kAuthLogin,              "auth/login") \
  X(kAuthLogoff,             "auth/logoff") \
  X(kAuthPassword,           "auth/password") \
  X(kAuthRegister,           "auth/register") \
  X(kAuthReset,              "auth/reset") \
  X(kAuthSavewxmenuinfo,     "auth/savewxmenuinfo") \
  X(kAuthSecuelog,           "auth/secuelog") \
  X(kAuthSetemergency,       "auth/setemergency") \
  X(kAuthSetpolicy,          "auth/setpolicy") \
  X(kAuthUnbindpc,           "auth/unbindpc") \
  X(kAuthUpdate,             "auth/update") \
  X(kCloudQueryaddressareas, "api/cloud/queryaddressareas.do", EndpointForm::path) \
  X(kGeocoder,               "geocoder/v1/", EndpointForm::path) \
  X(kSmsVerifycode,          "sms/verifycode")
// clang-format on

namespace tallora::endpoints::account {
TALLORA_ACCOUNT_AUTH_ENDPOINTS(TALLORA_ACCOUNT_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints::account
