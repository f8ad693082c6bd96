#pragma once

#include "core/net/request_options.h"

namespace tallora {

// Adds the session token and the store id to every request of both servers. Keeps no state:
// it reads the preferences `token` and `storeid` each time.
class AuthInterceptor : public Interceptor {
 public:
  void onRequest(RequestOptions& options) override;
};

}  // namespace tallora
