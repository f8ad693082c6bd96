/*
 * Checks the router in itself and with the application's route tables loaded. Tests on the
 * RoutesTest fixture fill the shared router through Routes::initRoutes and open pages by name; the
 * plain tests use a Router or RouteContext of their own and leave the shared one alone. A name is
 * split into path and query, the path finds a handler, and the handler reads typed values, whose
 * failures become an error page.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"

#include <QScopeGuard>
#include <QSet>

#include "core/entity/page_arguments.h"
#include "core/enums/functions.h"
#include "core/enums/key_code_function.h"
#include "support/log_capture.h"
#include "support/scoped_prefs.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/routers/router_first_use.h"
#include "ui/widgets/state_layout.h"

using namespace tallora;

namespace {

class RoutesTest : public ::testing::Test {
 protected:
  // Runs before every test, because some of them clear the shared router or add routes to it.
  void SetUp() override { Routes::initRoutes(); }
  void TearDown() override { GlobalInfo::role.reset(); }
  test::ScopedMemoryPrefs prefs;
};

// Gives an empty string when the page has no bar or the bar no title, so that a comparison fails
// instead of a null pointer being followed.
QString barTitle(QWidget* page) {
  auto* bar = page->findChild<MyAppBar*>();
  return bar && bar->titleText() ? bar->titleText()->text() : QString();
}

// The page a name opens, owned by the caller.
std::unique_ptr<QWidget> open(const QString& name, const QVariant& args = {}) {
  return std::unique_ptr<QWidget>(Router::shared().buildPage(name, nullptr, args));
}

}  // namespace

TEST_F(RoutesTest, EveryTableRegistersItsNamesOnceAndInOrder) {
  const QStringList names = Router::shared().names();
  // 12 top-level, then the tables of the 22 areas (ui/pages/areas.cpp); the two template
  // pages exist in developer builds only.
  EXPECT_EQ(names.size(), developerPagesBuilt() ? 340 : 338);
  EXPECT_EQ(Router::shared().contains(QStringLiteral("/TemplateMain")), developerPagesBuilt());
  QSet<QString> paths;
  // Compares paths and not names, so "/x" and "x" would fall together and leave the set smaller
  // than the list.
  for (const QString& n : names) paths.insert(Router::pathOf(n));
  EXPECT_EQ(paths.size(), names.size()) << "a name is defined twice";
  EXPECT_EQ(names.first(), "/main_page");
  // Indexes 0 to 11 are the top-level names, so 12 is the first one from the area tables.
  EXPECT_EQ(names.at(12), "/register");
  EXPECT_EQ(names.last(), "RoomStatusMain");
  EXPECT_EQ(Routes::listRouter().size(), 22);
  // Starting again gives the same table, not a doubled one.
  Routes::initRoutes();
  EXPECT_EQ(Router::shared().names(), names);
}

// The start leaves the definitions to the router's first use: whatever uses it first finds
// every route, the definitions run once, and a factory set before them stays.
TEST_F(RoutesTest, DefinitionsLeftToTheFirstUseRunOnceBeforeItAnswers) {
  struct Case {
    const char* use;
    std::function<bool()> firstUse;
  };
  const Case cases[] = {
      {"a navigation", [] { return qobject_cast<LoginPage*>(open("/login").get()) != nullptr; }},
      {"a look-up of a name", [] { return Router::shared().contains(QStringLiteral("/CustomerMain")); }},
      {"a look-up of a factory", [] { return PageFactories::shared().contains(QStringLiteral("LoginPage")); }},
  };
  for (const Case& c : cases) {
    // Both registries are emptied, since a look-up in either must be able to set off the
    // definitions.
    Router::shared().clear();
    PageFactories::shared().clear();
    int runs = 0;
    // Counts the runs by reference to this iteration's variable, so the definitions have to be
    // used up before the iteration ends; the use below does that.
    defineRoutesOnFirstUse([&runs] {
      ++runs;
      Routes::initRoutes();
    });
    // Handing over the function must not run it.
    EXPECT_EQ(runs, 0) << c.use;
    EXPECT_TRUE(c.firstUse()) << c.use;
    EXPECT_EQ(runs, 1) << c.use;
    // The same use again: it has to find its route or factory without a second run.
    EXPECT_TRUE(c.firstUse()) << c.use;
    EXPECT_EQ(runs, 1) << c.use << ": defined again";
  }

  defineRoutesOnFirstUse(&Routes::initRoutes);
  QWidget* built = nullptr;
  // Set after the definitions were handed over and before "/webView" is opened, so it is in place
  // before the test asks for the page.
  ScopedPageFactory recording(QStringLiteral("WebViewPage"), [&built](const RouteValues&) {
    built = new QWidget();
    return built;
  });
  auto page = open("/webView?title=a&url=b");
  // The same address proves that this factory made the page. Had another one been used, built
  // would still be null.
  EXPECT_EQ(page.get(), built) << "the definitions replaced a factory set before them";
}

TEST_F(RoutesTest, NamesMatchCaseSensitivelyWithOrWithoutTheLeadingSlash) {
  struct Case {
    const char* name;
    bool found;
  };
  // At most one leading "/" is ignored, so "//CustomerMain" is not found, and a query plays no
  // part. Both "/customerLog" and "/CustomerLog" are found, but "/customerlog" is not. The bare
  // "/" fails, as the tables define no default route.
  const Case cases[] = {
      {"EmployeeSort", true},      {"/EmployeeSort", true},   {"/employeesort", false},
      {"bvExportData", true},      {"/bvExportData", true},   {"/CustomerMain", true},
      {"CustomerMain", true},      {"/customerLog", true},    {"/CustomerLog", true},
      {"/customerlog", false},     {"//CustomerMain", false}, {"/CustomerMain/x", false},
      {"/CustomerMain?id=3", true}, {"", false},              {"/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Router::shared().contains(c.name), c.found) << c.name;

  // The same name with and without "/" builds the same page (for the boss: it needs the
  // reports' right).
  GlobalInfo::role = RoleEnum::BOSS;
  auto a = open("bvExportData");
  auto b = open("/bvExportData");
  // Checks for null before the class names are read: a page refused for lack of rights would be
  // null.
  ASSERT_TRUE(a && b);
  // The class name tells which page was really built; equal titles would not.
  EXPECT_STREQ(a->metaObject()->className(), "tallora::BvExportDataPage");
  EXPECT_STREQ(b->metaObject()->className(), "tallora::BvExportDataPage");
}

TEST_F(RoutesTest, AnUnknownNameOpensThePageThatSaysSo) {
  // Three kinds of miss: a wrong case, an unknown name with a query, and a path of several parts.
  for (const char* name : {"/employeesort", "/NoSuchPage?x=1", "nothing/at/all"}) {
    auto page = open(name);
    ASSERT_TRUE(qobject_cast<NotFoundPage*>(page.get())) << name;
    EXPECT_EQ(barTitle(page.get()), "页面不存在");
    auto* state = page->findChild<StateLayout*>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->type(), StateType::data);
    EXPECT_EQ(state->shownText(), "页面不存在");
  }
}

TEST_F(RoutesTest, TheLoginFlagsAreSetOnlyByTheTextTrue) {
  struct Case {
    const char* name;
    bool logoff;
    bool firstAutoLogin;
  };
  // Anything but "true" leaves a flag off without an error, "1" and "TRUE" included. The two flags
  // are read independently of each other.
  const Case cases[] = {
      {"/login", false, false},
      {"/login?logoff=true", true, false},
      {"/login?logoff=TRUE", false, false},
      {"/login?logoff=1", false, false},
      {"login?firstAutoLogin=true", false, true},
      {"/login?logoff=true&firstAutoLogin=true", true, true},
      {"/login?logoff=false&logoff=true", false, false},  // the first value counts
  };
  for (const Case& c : cases) {
    auto page = open(c.name);
    auto* login = qobject_cast<LoginPage*>(page.get());
    ASSERT_TRUE(login) << c.name;
    EXPECT_EQ(login->logoff(), c.logoff) << c.name;
    EXPECT_EQ(login->firstAutoLogin(), c.firstAutoLogin) << c.name;
  }
}

TEST(RouteQuery, PairsPlusSignsAndPercentEscapes) {
  // Values of a repeated key are kept in order, "+" becomes a space, and escapes are decoded as
  // UTF-8. A key without "=" is present with an empty string, the same as one with nothing after
  // it.
  const RouteParams p = Router::parseQuery("k=a+b&k=c&t=%E6%B5%8B%E8%AF%95&flag&e=&u=https%3A%2F%2Fx.cn%2Fa%3Fb%3D1");
  EXPECT_EQ(p.value("k"), (QStringList{"a b", "c"}));
  EXPECT_EQ(p.value("t"), QStringList{"测试"});
  EXPECT_EQ(p.value("flag"), QStringList{""});
  EXPECT_EQ(p.value("e"), QStringList{""});
  EXPECT_EQ(p.value("u"), QStringList{"https://x.cn/a?b=1"});
  EXPECT_TRUE(Router::parseQuery("").isEmpty());

  // A "/" of a query value stays in the query.
  Router r;
  // Only the match is looked at and the handler is not called, so it may return null.
  r.define("/webViewWindows3", [](const RouteContext&) -> QWidget* { return nullptr; });
  const auto m = r.match("/webViewWindows3?url=https://x.cn/page&title=a");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->params.value("url"), QStringList{"https://x.cn/page"});
}

TEST(RouteContextReads, TypedValuesDefaultsAndFailures) {
  RouteContext c;
  c.path = "p";
  // The value of b is neither a number nor a bool, which makes it the unreadable case for all the
  // typed reads below.
  c.params = Router::parseQuery("a=12&b=x&t=true&f=false&n=null&k=a+b&k=c");
  EXPECT_EQ(c.text("k"), "a b");
  EXPECT_EQ(c.text("missing", "def"), "def");
  EXPECT_EQ(c.intOr("a", 0), 12);
  EXPECT_EQ(c.intOr("missing", 7), 7);
  EXPECT_EQ(c.intOrNone("missing"), std::nullopt);
  // A default stands in for a missing key only. A value that is present but unreadable throws, so
  // a mistyped link is not opened with the default.
  EXPECT_THROW(c.intOr("b", 0), RouteError);
  EXPECT_THROW(c.requiredInt("missing"), RouteError);
  EXPECT_EQ(c.requiredInt("a"), 12);
  EXPECT_TRUE(c.boolOr("t", false));
  EXPECT_FALSE(c.boolOr("f", true));
  EXPECT_TRUE(c.boolOr("missing", true));
  EXPECT_THROW(c.boolOr("b", false), RouteError);
  EXPECT_EQ(c.jsonBool("t"), true);
  EXPECT_EQ(c.jsonBool("f"), false);
  // Three outcomes: true or false, no value for the text "null", and an exception for anything
  // else. The default is itself given as text, and without one a missing key throws.
  EXPECT_EQ(c.jsonBool("n"), std::nullopt);
  EXPECT_EQ(c.jsonBool("missing", "false"), false);
  EXPECT_THROW(c.jsonBool("missing"), RouteError);
  EXPECT_THROW(c.jsonBool("b"), RouteError);

  // Arguments: a new record when none came, the record itself, a failure for another type.
  EXPECT_EQ(c.argsOr<InputTextPageArgumentsData>().maxLength, 0);
  InputTextPageArgumentsData d;
  d.title = "标题";
  c.arguments = QVariant::fromValue(d);
  EXPECT_EQ(c.argsRequired<InputTextPageArgumentsData>().title, "标题");
  c.arguments = QVariant::fromValue(QStringLiteral("text"));
  // argsOr makes a new record only when no arguments came. An object of another type throws, even
  // though a default would be at hand.
  EXPECT_THROW(c.argsOr<InputTextPageArgumentsData>(), RouteError);
}

TEST(RouterDefinitions, FirstDefinitionWinsAndTheDefaultRouteOnce) {
  Router r;
  r.define("/x", [](const RouteContext&) -> QWidget* { return new QLabel("first"); });
  // The same path as "/x", so it is dropped without an error, and names() keeps the first
  // spelling. "/" is the exception: defining it again throws.
  r.define("x", [](const RouteContext&) -> QWidget* { return new QLabel("second"); });
  ASSERT_EQ(r.names(), QStringList{"/x"});
  std::unique_ptr<QWidget> w(r.match("x")->handler({}));
  EXPECT_EQ(qobject_cast<QLabel*>(w.get())->text(), "first");
  r.define("/", [](const RouteContext&) -> QWidget* { return nullptr; });
  EXPECT_THROW(r.define("/", [](const RouteContext&) -> QWidget* { return nullptr; }), RouteError);
  EXPECT_TRUE(r.match("/"));
}

TEST_F(RoutesTest, AFailingFactoryLeavesAnErrorPageAndNoFactoryAnEmptyOne) {
  Router::shared().define("/failing", [](const RouteContext& c) -> QWidget* {
    // Throws when there is no id. The router catches it, logs the failure and builds the error
    // page in its place; with id=3 the same route gives its label.
    c.requiredInt("id");
    return new QLabel();
  });
  Router::shared().define("/nothing", [](const RouteContext&) -> QWidget* { return nullptr; });
  test::LogCapture log;
  auto failed = open("/failing");
  EXPECT_TRUE(qobject_cast<RouteErrorPage*>(failed.get()));
  EXPECT_TRUE(log.contains("failing"));
  auto ok = open("/failing?id=3");
  EXPECT_TRUE(qobject_cast<QLabel*>(ok.get()));
  auto empty = open("/nothing");
  ASSERT_TRUE(empty);
  // Compares the meta-object itself, as a qobject_cast to QWidget would also accept an error page
  // or a label. It has to be a plain, empty QWidget.
  EXPECT_EQ(empty->metaObject(), &QWidget::staticMetaObject);
}

TEST_F(RoutesTest, EveryFunctionKeyAndCatalogueRouteOpensAPage) {
  // The menu words that the menus handle themselves are not routes.
  const QSet<QString> actionKeys{"/queue2Turn",         "/updateShop",    "LogOff",
                                 "/updateShopManager",  "/AttendanceManage", "/privacyPolicy",
                                 "__tlq_pravel_miniprogram__"};
  // Function keys have no exceptions: each of their routes must be registered.
  for (KeyCodeFunction f : enumValues<KeyCodeFunction>())
    EXPECT_TRUE(Router::shared().contains(keyCodeFunctionRoute(f))) << keyCodeFunctionRoute(f).toStdString();
  for (Functions f : enumValues<Functions>()) {
    const QString route = functionRoute(f);
    // An empty route means that the function opens no page by name, so there is nothing to look
    // up.
    if (route.isEmpty() || actionKeys.contains(route)) continue;
    EXPECT_TRUE(Router::shared().contains(route)) << route.toStdString();
  }
}

TEST_F(RoutesTest, APageNotBuiltYetNamesItsFunction) {
  GlobalInfo::role = RoleEnum::BOSS;  // the catalogue's routes open by the session's role and rights
  // Every catalogued function's page is built now, so the placeholder is made for one of their
  // routes directly; the router's own fallback is the uncatalogued case below.
  PendingRoutePage catalogued(QStringLiteral("/WxKfUserMain"));
  EXPECT_EQ(catalogued.title(), "微信客服");
  EXPECT_EQ(barTitle(&catalogued), "微信客服");
  EXPECT_EQ(catalogued.findChild<StateLayout*>()->shownText(), "页面建设中：微信客服");
  // The title is found by the path, so a query does not change it.
  PendingRoutePage withQuery(QStringLiteral("/WxKfUserMain?action=0"));
  EXPECT_EQ(withQuery.title(), "微信客服");
  // Named by none: never the route or class name. Every row's page is built, so a row whose
  // class no factory builds is added here.
  RouteTable extra(Router::shared());
  // Works on the shared router and names a class without a factory, which is what makes the router
  // fall back to the placeholder.
  extra.add("/NotBuiltYet", "NotBuiltYetPage");
  // A guard and not a last line, because a failing ASSERT returns early and would leave the extra
  // route in the shared table.
  const auto restore = qScopeGuard([] { Routes::initRoutes(); });
  auto uncatalogued = open("/NotBuiltYet");
  ASSERT_TRUE(qobject_cast<PendingRoutePage*>(uncatalogued.get()));
  // The general text alone, with no function name after it, as no function in the catalogue has
  // this route.
  EXPECT_EQ(barTitle(uncatalogued.get()), "页面建设中");
  EXPECT_EQ(uncatalogued->findChild<StateLayout*>()->shownText(), "页面建设中");
}
