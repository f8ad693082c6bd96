#pragma once

// The shell's own routes (typed_route.h): the main frames, the role home pages and the text
// input and content pages. They sit beside the areas so that the pages can push them; the
// shell's table (ui/shell/routers/routes.cpp) adds them.

#include "core/entity/page_arguments.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AccountingMainPage;
class ContentPage;
class EmployeeMainPage;
class GoodManagerMainPage;
class InputTextPage;
class MainBlindPcPage;
class MainPage;
class MainPcPage;
class WebViewWindowsPage;

// The phone-size main frame of the boss, manager and cashier.
struct PhoneMainRoute {
  static constexpr const char* path = "/main_page";
  using Page = MainPage;
};

struct MainPcRoute {
  static constexpr const char* path = "/main_pc_page";
  using Page = MainPcPage;
};

struct MainBlindPcRoute {
  static constexpr const char* path = "/main_blind_pc_page";
  using Page = MainBlindPcPage;
};

// The technician's home; the staff list of "/EmployeeMain" is the factory "EmployeeMainPage".
struct EmployeeHomeRoute {
  static constexpr const char* path = "/empMain";
  static constexpr const char* pageName = "EmployeeRoleMainPage";
  using Page = EmployeeMainPage;
};

struct AccountingMainRoute {
  static constexpr const char* path = "/accountingMain";
  using Page = AccountingMainPage;
};

struct GoodManagerMainRoute {
  static constexpr const char* path = "/goodmanagerMain";
  using Page = GoodManagerMainPage;
};

// The web page: its title and its address. Four routes show it, each its own factory.
inline constexpr const char* kWebViewPaths[] = {"/webView", "/webViewWindows", "/webViewWindows2", "/webViewWindows3"};
inline constexpr const char* kWebViewPages[] = {"WebViewPage", "WebViewWindowsPage", "WebViewWindowsPage2",
                                                "WebViewWindowsPage3"};
template <int N>
struct WebViewRouteOf {
  static constexpr const char* path = kWebViewPaths[N];
  static constexpr const char* pageName = kWebViewPages[N];
  using Page = WebViewWindowsPage;
  QString title{};
  QString url{};
  static QList<RouteField<WebViewRouteOf>> keys() {
    return {routeKey("title", &WebViewRouteOf::title), routeKey("url", &WebViewRouteOf::url)};
  }
};
using WebViewRoute = WebViewRouteOf<0>;
using WebViewWindowsRoute = WebViewRouteOf<1>;
using WebViewWindows2Route = WebViewRouteOf<2>;
using WebViewWindows3Route = WebViewRouteOf<3>;

// One longer text to edit; the page closes with it.
struct InputTextRoute {
  static constexpr const char* path = "/inputTextPage";
  using Page = InputTextPage;
  InputTextPageArgumentsData args{};
  static RouteObject<InputTextRoute> object() {
    return routeObject(&InputTextRoute::args, requiredObject<InputTextPageArgumentsData>());
  }
};

// A title and a long text to read.
struct ContentRoute {
  static constexpr const char* path = "/contentPage";
  using Page = ContentPage;
  InputTextPageArgumentsData args{};
  static RouteObject<ContentRoute> object() {
    return routeObject(&ContentRoute::args, requiredObject<InputTextPageArgumentsData>());
  }
};

}  // namespace tallora
