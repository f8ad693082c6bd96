#pragma once

// The pages of the employee role.

#include "ui/widgets/routers/router.h"

namespace tallora {

class EmployeeChildRouter : public IRouterProvider {
 public:
  void initRouter(Router& router) override;
};

}  // namespace tallora
