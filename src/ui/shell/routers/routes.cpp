#include "ui/shell/routers/routes.h"

#include <vector>

#include "ui/pages/account/login_router.h"
#include "ui/pages/childs/data_search_childs_router.h"
#include "ui/pages/childs/data_statics_child_router.h"
#include "ui/pages/childs/employee_childs_router.h"
#include "ui/pages/childs/home_childs_router.h"
#include "ui/pages/childs/setting_childs_router.h"
#include "ui/pages/main/main_router.h"
#include "ui/pc/main_pc_page.h"
#include "ui/widgets/routers/not_found_page.h"

namespace tallora {
namespace {
std::vector<std::unique_ptr<IRouterProvider>>& providers() {
  static std::vector<std::unique_ptr<IRouterProvider>> list;
  return list;
}

}  // namespace

void Routes::initRoutes() {
  Router& r = Router::shared();
  r.clear();
  r.setNotFoundHandler([](const RouteContext&) -> QWidget* { return new NotFoundPage(); });

  // The main frames, the role home pages, the web pages, the text input and content pages.
  const RouteHandler p = Router::pending();
  r.define(QStringLiteral("/main_page"), p);            // MainPage
  r.define(QStringLiteral("/main_pc_page"), [](const RouteContext&) -> QWidget* { return new MainPcPage(); });
  r.define(QStringLiteral("/main_blind_pc_page"), p);   // MainBlindPcPage
  r.define(QStringLiteral("/empMain"), p);              // EmployeeMainPage
  r.define(QStringLiteral("/accountingMain"), p);       // AccountingMainPage
  r.define(QStringLiteral("/goodmanagerMain"), p);      // GoodManagerMainPage
  r.define(QStringLiteral("/webView"), p);              // WebViewPage(title, url)
  r.define(QStringLiteral("/webViewWindows"), p);       // WebViewWindowsPage(title, url)
  r.define(QStringLiteral("/webViewWindows2"), p);      // WebViewWindowsPage2(url)
  r.define(QStringLiteral("/webViewWindows3"), p);      // WebViewWindowsPage3(url)
  r.define(QStringLiteral("/inputTextPage"), p);        // InputTextPage, args required
  r.define(QStringLiteral("/contentPage"), p);          // ContentPage, args required

  auto& list = providers();
  list.clear();
  list.push_back(std::make_unique<LoginRouter>());
  list.push_back(std::make_unique<MainRouter>());
  list.push_back(std::make_unique<HomeChildsRouter>());
  list.push_back(std::make_unique<StatisticsChildsRouter>());
  list.push_back(std::make_unique<DateSearchChildsRouter>());
  list.push_back(std::make_unique<SettingChildsRouter>());
  list.push_back(std::make_unique<EmployeeChildRouter>());
  for (const auto& provider : list) provider->initRouter(r);
}

QList<IRouterProvider*> Routes::listRouter() {
  QList<IRouterProvider*> out;
  for (const auto& p : providers()) out.append(p.get());
  return out;
}

}  // namespace tallora
