#pragma once

// The stand-in store server: finds the session and the store a call acts on, then answers
// with the endpoint's handler from the areas' table (lib/api/areas.cpp), or else with the
// generic record operations.

#include "core/entity/json.h"
#include "lib/api/routes.h"

namespace tallora::standin {

struct ApiRequest;
struct StandinContext;

class StoreApi {
 public:
  // Throws std::logic_error when two areas claim one endpoint or module.
  explicit StoreApi(StandinContext& ctx);
  Json handle(const ApiRequest& req);
  // Whether the endpoint only reads: one added as a read, or a generic list or look-up.
  bool readsOnly(const QString& endpoint) const;

 private:
  StandinContext& _ctx;
  StoreRoutes _routes;
};

}  // namespace tallora::standin
