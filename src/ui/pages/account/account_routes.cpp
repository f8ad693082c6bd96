// Sign-in, registration, joining a store and the address pickers: the route table.

#include "ui/pages/areas.h"

#include "core/entity/address_info.h"
#include "core/entity/zelto/application_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerAccountRoutes(RouteTable& t) {
  t.add("/register", "RegisterPage");
  t.add("/login", "LoginPage", {trueKey("logoff"), trueKey("firstAutoLogin")});
  t.add("/logoff", "LogoutAccountPage");
  t.add("/apply", "ApplyJoinStorePage", {}, objectArgs<ApplicationJoinBindData>());
  t.add("/application", "ApplicationStoreEditPage", {}, objectArgs<ApplicationJoinBindData>());
  t.add("/selectAddress", "SelectAddressPage", {boolKey("requestGeocode")}, objectArgs<AddressInfo>());
  t.add("/selectAddressPcc", "SelectAddressPccPage", {intKey("id"), intKey("type")}, objectArgs<AddressInfo>());
}

}  // namespace tallora
