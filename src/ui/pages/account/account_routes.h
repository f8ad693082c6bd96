#pragma once

// The routes of sign-in, registration, joining a store and the address pickers
// (typed_route.h). The login flags are set only by the text "true", whatever else is written.

#include <QList>

#include "core/entity/address_info.h"
#include "core/entity/zelto/application_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class ApplicationStoreEditPage;
class ApplyJoinStorePage;
class LoginPage;
class LogoutAccountPage;
class RegisterPage;
class SelectAddressPage;
class SelectAddressPccPage;

struct RegisterRoute {
  static constexpr const char* path = "/register";
  using Page = RegisterPage;
};

// The home page: opened after a log-off, or to sign in again at once with the saved login.
struct LoginRoute {
  static constexpr const char* path = "/login";
  using Page = LoginPage;
  bool logoff = false;
  bool firstAutoLogin = false;
  static QList<RouteField<LoginRoute>> keys() {
    return {routeKey(trueKey("logoff"), &LoginRoute::logoff),
            routeKey(trueKey("firstAutoLogin"), &LoginRoute::firstAutoLogin)};
  }
};

struct LogoutAccountRoute {
  static constexpr const char* path = "/logoff";
  using Page = LogoutAccountPage;
};

// Joining the chosen store with a code.
struct ApplyJoinStoreRoute {
  static constexpr const char* path = "/apply";
  using Page = ApplyJoinStorePage;
  ApplicationJoinBindData bind{};
  static RouteObject<ApplyJoinStoreRoute> object() { return routeObject(&ApplyJoinStoreRoute::bind); }
};

// The application for the store's boss to decide.
struct ApplicationStoreEditRoute {
  static constexpr const char* path = "/application";
  using Page = ApplicationStoreEditPage;
  ApplicationJoinBindData bind{};
  static RouteObject<ApplicationStoreEditRoute> object() { return routeObject(&ApplicationStoreEditRoute::bind); }
};

// The address page: the address to edit, geocoded on confirming when asked.
struct SelectAddressRoute {
  static constexpr const char* path = "/selectAddress";
  using Page = SelectAddressPage;
  bool requestGeocode = false;
  AddressInfo address{};
  static QList<RouteField<SelectAddressRoute>> keys() {
    return {routeKey("requestGeocode", &SelectAddressRoute::requestGeocode)};
  }
  static RouteObject<SelectAddressRoute> object() { return routeObject(&SelectAddressRoute::address); }
};

// One level of the area picker: the level (0 the provinces … 3 the towns), the area above
// it and the address filled so far.
struct SelectAddressPccRoute {
  static constexpr const char* path = "/selectAddressPcc";
  using Page = SelectAddressPccPage;
  qint64 id = 0;
  qint64 type = 0;
  AddressInfo address{};
  static QList<RouteField<SelectAddressPccRoute>> keys() {
    return {routeKey("id", &SelectAddressPccRoute::id), routeKey("type", &SelectAddressPccRoute::type)};
  }
  static RouteObject<SelectAddressPccRoute> object() { return routeObject(&SelectAddressPccRoute::address); }
};

}  // namespace tallora
