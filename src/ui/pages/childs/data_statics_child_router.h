#pragma once

// The statistics pages.

#include "ui/widgets/routers/router.h"

namespace tallora {

class StatisticsChildsRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
