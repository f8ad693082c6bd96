#pragma once

// The data-search pages.

#include "ui/widgets/routers/router.h"

namespace tallora {

class DateSearchChildsRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
