#pragma once

// The account pages: registration, login, account log-off, joining a store.

#include "ui/widgets/routers/router.h"

namespace tallora {

class LoginRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
