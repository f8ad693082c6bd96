// The factories of the role home pages and the phone-size main frame.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/main/manager_main_pages.h"
#include "ui/pages/main/phone_main_page.h"

namespace tallora {

void registerMainPages(PageFactories& f) {
  f.add(QStringLiteral("AccountingMainPage"), [](const RouteValues&) -> QWidget* { return new AccountingMainPage(); });
  f.add(QStringLiteral("GoodManagerMainPage"), [](const RouteValues&) -> QWidget* { return new GoodManagerMainPage(); });
  f.add(QStringLiteral("MainPage"), [](const RouteValues&) -> QWidget* { return new MainPage(); });
}

}  // namespace tallora
