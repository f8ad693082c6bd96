// The factories of the account pages opened from the login page.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/account/account_pages.h"
#include "ui/pages/account/application_store_edit_page.h"

namespace tallora {

void registerAddressPages(PageFactories& f);  // address_pages.cpp

void registerAccountPages(PageFactories& f) {
  registerAddressPages(f);
  f.add(QStringLiteral("ApplicationStoreEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ApplicationStoreEditPage(v.args<ApplicationJoinBindData>());
  });
  f.add(QStringLiteral("ApplyJoinStorePage"), [](const RouteValues& v) -> QWidget* {
    return new ApplyJoinStorePage(v.args<ApplicationJoinBindData>());
  });
  f.add(QStringLiteral("LogoutAccountPage"), [](const RouteValues&) -> QWidget* { return new LogoutAccountPage(); });
  f.add(QStringLiteral("RegisterPage"), [](const RouteValues&) -> QWidget* { return new RegisterPage(); });
}

}  // namespace tallora
