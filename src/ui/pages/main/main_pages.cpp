// The factories of the role home pages and the phone-size main frame.

#include "ui/pages/main/manager_main_pages.h"
#include "ui/shell/routers/page_factories.h"

namespace tallora {

void registerMainPages(PageFactories& f) {
  f.add(QStringLiteral("AccountingMainPage"), [](const RouteValues&) -> QWidget* { return new AccountingMainPage(); });
  f.add(QStringLiteral("GoodManagerMainPage"), [](const RouteValues&) -> QWidget* { return new GoodManagerMainPage(); });
}

}  // namespace tallora
