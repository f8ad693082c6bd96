#include "ui/pages/account/login_router.h"

#include "ui/pages/account/login_page.h"

namespace tallora {

void LoginRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/register"), p);  // RegisterPage
  router.define(QStringLiteral("/login"), [](const RouteContext& c) -> QWidget* {
    return new LoginPage(c.equalsTrue(QStringLiteral("logoff")), c.equalsTrue(QStringLiteral("firstAutoLogin")));
  });
  router.define(QStringLiteral("/logoff"), p);  // LogoutAccountPage
  router.define(QStringLiteral("/apply"), p);  // ApplyJoinStorePage
  router.define(QStringLiteral("/application"), p);  // ApplicationStoreEditPage
}

}  // namespace tallora
