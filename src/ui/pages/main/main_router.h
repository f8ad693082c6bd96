#pragma once

// The tabs of the phone-size main frame and the chain edition's data export.

#include "ui/widgets/routers/router.h"

namespace tallora {

class MainRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
