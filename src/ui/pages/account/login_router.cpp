#include "ui/pages/account/login_router.h"

#include "core/entity/zelto/application_entity.h"
#include "ui/shell/routers/route_table.h"

namespace tallora {

void LoginRouter::initRouter(Router& router) {
  // In table order; each row names the page it builds (page_factories.h).
  RouteTable t(router);
  t.add("/register", "RegisterPage");
  t.add("/login", "LoginPage", {trueKey("logoff"), trueKey("firstAutoLogin")});
  t.add("/logoff", "LogoutAccountPage");
  t.add("/apply", "ApplyJoinStorePage", {}, objectArgs<ApplicationJoinBindData>());
  t.add("/application", "ApplicationStoreEditPage", {}, objectArgs<ApplicationJoinBindData>());
}

}  // namespace tallora
