#include "ui/shell/routers/routes.h"

#include <vector>

#include "core/entity/page_arguments.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/areas.h"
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

// The pages of the shell itself.
void registerShellPages(PageFactories& f) {
  f.add(QStringLiteral("MainPcPage"), [](const RouteValues&) -> QWidget* { return new MainPcPage(); });
  f.add(QStringLiteral("MainBlindPcPage"), [](const RouteValues&) -> QWidget* { return new MainBlindPcPage(); });
}

}  // namespace

void registerPageFactories(PageFactories& factories) {
  registerShellPages(factories);
  for (const PageArea& area : pageAreas())
    if (area.pages) area.pages(factories);
}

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
  for (const PageArea& area : pageAreas()) list.push_back(std::make_unique<AreaRouter>(area));
  for (const auto& provider : list) provider->initRouter(r);
}

QList<IRouterProvider*> Routes::listRouter() {
  QList<IRouterProvider*> out;
  for (const auto& p : providers()) out.append(p.get());
  return out;
}

}  // namespace tallora
