#pragma once

// The pages of the store's daily work, the shared pickers and the quick search.

#include "ui/widgets/routers/router.h"

namespace tallora {

class HomeChildsRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
