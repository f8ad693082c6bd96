#include "ui/shell/routers/routes.h"

#include <vector>

#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/areas.h"
#include "ui/pages/common_view/content_page.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/employee/employee_main_page.h"
#include "ui/pages/main/manager_main_pages.h"
#include "ui/pages/main/phone_main_page.h"
#include "ui/pages/shell_routes.h"
#include "ui/pc/main_blind_pc_page.h"
#include "ui/pc/main_pc_page.h"
#include "ui/widgets/routers/not_found_page.h"

namespace tallora {
namespace {

// The route table of one area of the pages.
class AreaRouter : public IRouterProvider {
 public:
  explicit AreaRouter(const PageArea& area) : area_(area) {}
  void initRouter(Router& router) override {
    RouteTable t(router);
    area_.routes(t);
  }

 private:
  const PageArea& area_;
};

std::vector<std::unique_ptr<IRouterProvider>>& providers() {
  static std::vector<std::unique_ptr<IRouterProvider>> list;
  return list;
}

}  // namespace

void Routes::initRoutes() {
  Router& r = Router::shared();
  r.clear();
  PageFactories::shared().clear();
  r.setNotFoundHandler([](const RouteContext&) -> QWidget* { return new NotFoundPage(); });

  // The main frames, the role home pages, the web pages, the text input and content pages.
  RouteTable t(r);
  addRoute<PhoneMainRoute>(t);
  addRoute<MainPcRoute>(t);
  addRoute<MainBlindPcRoute>(t);
  addRoute<EmployeeHomeRoute>(t);
  addRoute<AccountingMainRoute>(t);
  addRoute<GoodManagerMainRoute>(t);
  addRoute<WebViewRoute>(t);
  addRoute<WebViewWindowsRoute>(t);
  addRoute<WebViewWindows2Route>(t);
  addRoute<WebViewWindows3Route>(t);
  addRoute<InputTextRoute>(t);
  addRoute<ContentRoute>(t);

  auto& list = providers();
  list.clear();
  for (const PageArea& area : pageAreas()) list.push_back(std::make_unique<AreaRouter>(area));
  for (const auto& provider : list) provider->initRouter(r);
}

QList<IRouterProvider*> Routes::listRouter() {
  QList<IRouterProvider*> out;
  for (const auto& p : providers()) out.append(p.get());
  return out;
}

}  // namespace tallora
