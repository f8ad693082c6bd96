#pragma once

// The data-search pages.

#include "ui/shell/routers/router.h"

namespace tallora {

class DateSearchChildsRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
