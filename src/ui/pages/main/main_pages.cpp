// The factories of the role home pages, the phone-size main frame and the quick search.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/main/manager_main_pages.h"
#include "ui/pages/main/phone_main_page.h"
#include "ui/pages/main/quick_search_main_page.h"

namespace tallora {

void registerMainPages(PageFactories& f) {
  f.add(QStringLiteral("AccountingMainPage"), [](const RouteValues&) -> QWidget* { return new AccountingMainPage(); });
  f.add(QStringLiteral("DataSearchPage"), [](const RouteValues&) -> QWidget* { return new DataSearchPage(); });
  f.add(QStringLiteral("DataStatisticsPage"), [](const RouteValues&) -> QWidget* { return new DataStatisticsPage(); });
  f.add(QStringLiteral("GoodManagerMainPage"), [](const RouteValues&) -> QWidget* { return new GoodManagerMainPage(); });
  f.add(QStringLiteral("HomePage"), [](const RouteValues&) -> QWidget* { return new HomePage(); });
  f.add(QStringLiteral("MainPage"), [](const RouteValues&) -> QWidget* { return new MainPage(); });
  f.add(QStringLiteral("QuickSearchMainPage"), [](const RouteValues&) -> QWidget* { return new QuickSearchMainPage(); });
  f.add(QStringLiteral("SettingPage"), [](const RouteValues&) -> QWidget* { return new SettingPage(); });
}

}  // namespace tallora
