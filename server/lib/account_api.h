#pragma once

// The stand-in account server: login, account lookup and the few start-up queries the
// client sends it.

#include "core/entity/json.h"

namespace tallora::standin {

struct ApiRequest;
struct StandinContext;

class AccountApi {
 public:
  explicit AccountApi(StandinContext& ctx) : _ctx(ctx) {}
  Json handle(const ApiRequest& req);

 private:
  Json login(const ApiRequest& req);
  Json getByLogin(const ApiRequest& req);

  StandinContext& _ctx;
};

}  // namespace tallora::standin
