#include "ui/shell/routers/routes.h"

#include <vector>

#include "ui/pages/account/login_router.h"
#include "ui/pages/childs/data_search_childs_router.h"
#include "ui/pages/childs/data_statics_child_router.h"
#include "ui/pages/childs/employee_childs_router.h"
#include "ui/pages/childs/home_childs_router.h"
#include "ui/pages/childs/setting_childs_router.h"
#include "ui/pages/main/main_router.h"
#include "core/entity/page_arguments.h"
#include "ui/shell/routers/route_table.h"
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
  PageFactories::shared().clear();
  registerPageFactories(PageFactories::shared());
  r.setNotFoundHandler([](const RouteContext&) -> QWidget* { return new NotFoundPage(); });

  // The main frames, the role home pages, the web pages, the text input and content pages.
  RouteTable t(r);
  t.add("/main_page", "MainPage");
  t.add("/main_pc_page", "MainPcPage");
  t.add("/main_blind_pc_page", "MainBlindPcPage");
  // The technician's home; "EmployeeMainPage" is the staff list of "/EmployeeMain".
  t.add("/empMain", "EmployeeRoleMainPage");
  t.add("/accountingMain", "AccountingMainPage");
  t.add("/goodmanagerMain", "GoodManagerMainPage");
  t.add("/webView", "WebViewPage", {textKey("title"), textKey("url")});
  t.add("/webViewWindows", "WebViewWindowsPage", {textKey("title"), textKey("url")});
  t.add("/webViewWindows2", "WebViewWindowsPage2", {textKey("title"), textKey("url")});
  t.add("/webViewWindows3", "WebViewWindowsPage3", {textKey("title"), textKey("url")});
  t.add("/inputTextPage", "InputTextPage", {}, requiredObject<InputTextPageArgumentsData>());
  t.add("/contentPage", "ContentPage", {}, requiredObject<InputTextPageArgumentsData>());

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
