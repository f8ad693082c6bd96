#pragma once

// The stand-in account server: login, account look-up and the few start-up queries the
// client sends it, answered from the areas' table (lib/api/areas.cpp).

#include "core/entity/json.h"
#include "lib/api/routes.h"

namespace tallora::standin {

struct ApiRequest;
struct StandinContext;

class AccountApi {
 public:
  // Throws std::logic_error when two areas claim one endpoint.
  explicit AccountApi(StandinContext& ctx);
  Json handle(const ApiRequest& req);

 private:
  StandinContext& _ctx;
  AccountRoutes _routes;
};

}  // namespace tallora::standin
