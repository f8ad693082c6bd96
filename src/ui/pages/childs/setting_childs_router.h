#pragma once

// The settings and administration pages.

#include "ui/widgets/routers/router.h"

namespace tallora {

class SettingChildsRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
