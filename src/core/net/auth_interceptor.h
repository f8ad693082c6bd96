#pragma once

#include "core/net/request_options.h"

namespace tallora {

// Adds the session token (a form field, never in the address) and the store id (a form field
// and a query parameter) to every request of both servers. Keeps no state: it reads the
// preferences `token` and `storeid` each time.
class AuthInterceptor : public Interceptor {
 public:
  void onRequest(RequestOptions& options) override;
};

}  // namespace tallora
