/*
 * Drives NavigatorUtils against a ShellWindow and reads the outcome back from its navigator: entry
 * kind, route name, depth and top entry. A push on a wide window leaves a dialog entry wrapping a
 * DialogPageBox, which boxOf unwraps; on a narrow window, or with the whole option, the page
 * widget is the entry itself. Most tests first put a small page on the shared router through
 * defineResultPage, because a push finds its page by route name. Results travel back through the
 * callback given to pushResult.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "core/entity/page_arguments.h"
#include "core/global/ui_hooks.h"
#include "shell_fixture.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/shell/my_app.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"

using namespace tallora;
using tallora::test::ShellWindow;
using tallora::test::waitFor;

namespace {

// A page that hands back what the test tells it.
class ResultPage : public QLabel {
 public:
  using QLabel::QLabel;
};
// A dynamic_cast, since ResultPage has no Q_OBJECT of its own for qobject_cast to work with. Null
// means that the entry is something else, such as the dialog around the page.
ResultPage* asResultPage(QWidget* w) { return dynamic_cast<ResultPage*>(w); }

// The handler captures lastArguments as a raw pointer and writes through it whenever the route is
// built, so the variable must outlive every opening of "/ResultPage".
void defineResultPage(QVariant* lastArguments = nullptr) {
  Router::shared().define("/ResultPage", [lastArguments](const RouteContext& c) -> QWidget* {
    if (lastArguments) *lastArguments = c.arguments;
    return new ResultPage(c.name);
  });
}

// Unwraps two layers, the dialog route and then its content. A full page, another kind of content
// or a null entry gives null, so callers assert on the result before they use it.
DialogPageBox* boxOf(QWidget* entry) {
  auto* d = qobject_cast<ElasticDialogRoute*>(entry);
  return d ? qobject_cast<DialogPageBox*>(d->content()) : nullptr;
}

}  // namespace

// Width is the window's divided by the factor, 1.5 when none is given; height is the window's less
// 100, held at 0. So 1600 by 900 gives 1066.67 by 800, and a height of 80 gives 0 instead of -20.
// A factor of 0 means the full width, not a division.
TEST(DialogBoxSize, WidthByFactorAndHeightLessAHundred) {
  struct Case {
    QSize window;
    std::optional<double> widthSize;
    QSizeF box;
  };
  const Case cases[] = {
      {{1600, 900}, std::nullopt, {1600 / 1.5, 800}},
      {{1600, 900}, 2.0, {800, 800}},
      {{1600, 900}, 0.0, {1600, 800}},
      {{1000, 80}, std::nullopt, {1000 / 1.5, 0}},
  };
  for (const Case& c : cases) {
    const QSizeF got = NavigatorUtils::dialogBoxSize(c.window, c.widthSize);
    EXPECT_NEAR(got.width(), c.box.width(), 1e-9);
    EXPECT_NEAR(got.height(), c.box.height(), 1e-9);
  }
}

TEST(Navigation, OnALargeWindowAPushIsACentredBox) {
  ShellWindow w;
  defineResultPage();
  QWidget* entry = NavigatorUtils::push(w.rootPage, "/ResultPage");
  DialogPageBox* box = boxOf(entry);
  ASSERT_TRUE(box);
  // boxSize() is the computed size and keeps the fraction: 1600 / 1.5 = 1066.67. It can be read at
  // once, while the box widget below has to be waited for.
  EXPECT_NEAR(box->boxSize().width(), 1066.7, 0.05);
  EXPECT_EQ(box->boxSize().height(), 800);
  ASSERT_TRUE(waitFor([&] { return box->box()->width() > 0; }));
  // The widget has whole pixels, so 1066.67 becomes 1067.
  EXPECT_EQ(box->box()->size(), QSize(1067, 800));
  EXPECT_EQ(box->box()->geometry().center(), box->rect().center());
  EXPECT_TRUE(asResultPage(box->page()));
  // The route name is looked up by the page inside the box, not by the dialog entry that push
  // returned.
  EXPECT_EQ(w.nav()->routeNameOf(box->page()), "/ResultPage");

  PushOptions half;
  half.widthSize = 2.0;
  DialogPageBox* halfBox = boxOf(NavigatorUtils::push(w.rootPage, "/ResultPage", half));
  ASSERT_TRUE(halfBox);
  ASSERT_TRUE(waitFor([&] { return halfBox->box()->width() > 0; }));
  EXPECT_EQ(halfBox->box()->size(), QSize(800, 800));

  // Asked for as a whole page it fills the window.
  PushOptions whole;
  whole.whole = true;
  QWidget* page = NavigatorUtils::push(w.rootPage, "/ResultPage", whole);
  EXPECT_TRUE(asResultPage(page));
  EXPECT_EQ(w.nav()->kindOf(page), Navigator::EntryKind::page);
  EXPECT_EQ(w.nav()->pageHost()->currentWidget(), page);
  // Root, default box, half-width box and whole page: each push stacks on the last and replaces
  // nothing.
  EXPECT_EQ(w.nav()->depth(), 4);
}

// At a width of 419 a push without options already gives a plain page entry, so the return value
// is the page itself and boxOf is not needed.
TEST(Navigation, BelowFourHundredTwentyAPushIsAFullPage) {
  ShellWindow w(QSize(419, 700));
  defineResultPage();
  QWidget* page = NavigatorUtils::push(w.rootPage, "/ResultPage");
  EXPECT_TRUE(asResultPage(page));
  EXPECT_EQ(w.nav()->kindOf(page), Navigator::EntryKind::page);
  // An unknown name opens the not-found page the same way.
  QWidget* missing = NavigatorUtils::push(w.rootPage, "/NoSuchPage");
  EXPECT_TRUE(qobject_cast<NotFoundPage*>(missing));
}

// The callback appends to results, so the list's size tells whether it ran. It is checked straight
// after each close, which means the callback has to run before goBackWithParams returns.
TEST(Navigation, ResultsReachTheCallerOnlyWhenThePageClosesWithOne) {
  ShellWindow w;
  QVariant args;
  defineResultPage(&args);
  QVariantList results;
  InputTextPageArgumentsData a;
  a.title = "标题";
  NavigatorUtils::pushResult(w.rootPage, "/ResultPage", [&](const QVariant& v) { results << v; },
                             QVariant::fromValue(a));
  // The page was built during pushResult, so the route has already copied its arguments out by
  // now.
  EXPECT_EQ(args.value<InputTextPageArgumentsData>().title, "标题");
  DialogPageBox* box = boxOf(w.nav()->top());
  ASSERT_TRUE(box);
  NavigatorUtils::goBackWithParams(box->page(), QStringLiteral("saved"));
  EXPECT_EQ(results, QVariantList{QStringLiteral("saved")});
  EXPECT_FALSE(w.nav()->canPop());

  NavigatorUtils::pushResult(w.rootPage, "/ResultPage", [&](const QVariant& v) { results << v; });
  NavigatorUtils::goBack(boxOf(w.nav()->top())->page());
  EXPECT_EQ(results.size(), 1);  // closed without a result: not called
  EXPECT_FALSE(w.nav()->canPop());

  // A full page (small window path) hands its result the same way.
  w.wm->window()->resize(400, 600);
  NavigatorUtils::pushResult(w.rootPage, "/ResultPage", [&](const QVariant& v) { results << v; });
  QWidget* page = w.nav()->top();
  // Box or page is decided by the window's width at the moment of the push: after the resize to
  // 400 the top entry is the page itself.
  ASSERT_TRUE(asResultPage(page));
  NavigatorUtils::goBackWithParams(page, 42);
  EXPECT_EQ(results.last().toInt(), 42);
}

// The two helpers differ at 0: goBackWithLayer closes one page, goBackWithMoreLayer none. A count
// of -1 closes nothing, and 5 with three pages open closes those three and leaves the root.
TEST(Navigation, GoingBackSeveralLayers) {
  struct Case {
    bool more;
    int n;
    int closed;
  };
  const Case cases[] = {{false, 0, 1}, {true, 0, 0}, {false, 2, 2}, {true, 2, 2}, {false, -1, 0}, {true, 5, 3}};
  for (const Case& c : cases) {
    // A new window for each case, so that each starts at depth 4: the root and three pages.
    ShellWindow w(QSize(400, 600));
    defineResultPage();
    for (int i = 0; i < 3; ++i) NavigatorUtils::push(w.rootPage, "/ResultPage");
    ASSERT_EQ(w.nav()->depth(), 4);
    QWidget* top = w.nav()->top();
    if (c.more)
      NavigatorUtils::goBackWithMoreLayer(top, c.n);
    else
      NavigatorUtils::goBackWithLayer(top, c.n);
    EXPECT_EQ(w.nav()->depth(), 4 - c.closed) << (c.more ? "more " : "layer ") << c.n;
    EXPECT_TRUE(w.nav()->contains(w.rootPage));
  }
}

// One dialog and one full page lie above the root, so the clearing has to cope with both kinds of
// entry at once.
TEST(Navigation, PushAndClearReplacesPagesAndDialogs) {
  ShellWindow w;
  defineResultPage();
  NavigatorUtils::push(w.rootPage, "/ResultPage");
  PushOptions whole;
  whole.whole = true;
  NavigatorUtils::push(w.rootPage, "/ResultPage", whole);
  ASSERT_EQ(w.nav()->depth(), 3);
  // The session's log-off goes through the hook the shell fills.
  MyApp::installShellHooks();
  uiHooks().pushAndClear("/login?logoff=true");
  ASSERT_EQ(w.nav()->depth(), 1);
  // The login page is now the root itself, so the old root went too, and the query's flag reached
  // the page.
  auto* login = qobject_cast<LoginPage*>(w.nav()->rootPage());
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->logoff());
  EXPECT_FALSE(w.nav()->canPop());
  // The hook is global and would stay set after this test's window is gone.
  uiHooks().pushAndClear = nullptr;
}

TEST(Navigation, HelpersNameTheirRoutesAndArguments) {
  ShellWindow w;
  QVariant args;
  QString name;
  // Record what each helper opened.
  auto record = [&](const RouteContext& c) -> QWidget* {
    args = c.arguments;
    name = c.name;
    return new QLabel();
  };
  // The first definition of a path wins, so the router is emptied before the recording routes go
  // in.
  Router::shared().clear();
  for (const char* route : {"/inputTextPage", "/InputTextAction", "/contentPage", "/webViewWindows3"})
    Router::shared().define(route, record);

  NavigatorUtils::goInputTextPage(w.rootPage, "标题", "提示", "内容", [](const QVariant&) {});
  auto a = args.value<InputTextPageArgumentsData>();
  EXPECT_EQ(name, "/inputTextPage");
  EXPECT_EQ(a.title, "标题");
  EXPECT_EQ(a.hintText, "提示");
  EXPECT_EQ(a.content, "内容");
  EXPECT_EQ(a.maxLength, 0);  // no max given
  EXPECT_EQ(a.action, 0);

  NavigatorUtils::goInputTextActionPage(w.rootPage, 7, "标题", "提示", "内容", [](const QVariant&) {}, 20);
  a = args.value<InputTextPageArgumentsData>();
  EXPECT_EQ(name, "/InputTextAction");
  EXPECT_EQ(a.action, 7);
  EXPECT_EQ(a.maxLength, 20);

  NavigatorUtils::goContentPage(w.rootPage, "帮助", "正文");
  EXPECT_EQ(name, "/contentPage");
  DialogPageBox* box = boxOf(w.nav()->top());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->boxSize().width(), 1600);  // widthSize 0: unbounded

  // Both the address and the title below contain "&", and the address has a query of its own. They
  // come back whole only if the helper escapes them when it puts them into the route name.
  qputenv("TALLORA_WEB_PAGE_URL", "https://zelra.example/zelra/admin/login.do?a=1&b=2");
  goWebViewPage(w.rootPage, "隐私 & 政策");
  qunsetenv("TALLORA_WEB_PAGE_URL");
  // Matching the recorded name again decodes the parameters, which makes this a round trip. The
  // matched path has no leading "/".
  const auto m = Router::shared().match(name);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->path, "webViewWindows3");
  EXPECT_EQ(m->params.value("title"), QStringList{"隐私 & 政策"});
  EXPECT_EQ(m->params.value("url"), QStringList{"https://zelra.example/zelra/admin/login.do?a=1&b=2"});
  EXPECT_EQ(w.nav()->kindOf(w.nav()->top()), Navigator::EntryKind::page);  // a whole page
}
