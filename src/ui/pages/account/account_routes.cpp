// Sign-in, registration, joining a store and the address pickers: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/account/account_pages.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/account/address_pages.h"
#include "ui/pages/account/application_store_edit_page.h"
#include "ui/pages/account/login_page.h"

namespace tallora {

void registerAccountRoutes(RouteTable& t) {
  addRoute<RegisterRoute>(t);
  addRoute<LoginRoute>(t);
  addRoute<LogoutAccountRoute>(t);
  addRoute<ApplyJoinStoreRoute>(t);
  addRoute<ApplicationStoreEditRoute>(t);
  addRoute<SelectAddressRoute>(t);
  addRoute<SelectAddressPccRoute>(t);
}

}  // namespace tallora
