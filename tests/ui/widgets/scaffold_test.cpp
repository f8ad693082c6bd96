/*
 * Checks the frame around a page and the bars that go with it: app bar, scaffold with help button
 * and pop guard, double press to leave, collapsing title and search bar. Most tests push a
 * scaffold onto a window's navigator and then look at focus, accessible names and stack depth. The
 * help lookup and the move to the background are set through static functions and shared by all
 * instances, so tests that replace them put the defaults back at the end. Showing and focusing can
 * take a few event rounds, which is why many checks wait first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/utils/clock.h"
#include "support/fake_time.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/double_tap_back_exit_app.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_flexible_space_bar.h"
#include "ui/widgets/my_search_bar.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

// Pushes a page framed by a scaffold with this app bar.
MyAppBar* pushBar(TestWindow& w, MyAppBar::Options o, BaseScaffold::Options so = {}) {
  // The options are taken by value and an app bar already set in them is replaced. The returned
  // pointer serves for looking at the bar while its page is on the stack.
  auto* bar = new MyAppBar(std::move(o));
  so.appBar = bar;
  auto* page = new BaseScaffold(new QLabel("body"), std::move(so));
  w.nav->pushPage(page);
  return bar;
}

// Gives the route up front, so the help button can be checked on a scaffold that was never pushed.
BaseScaffold::Options onRoute(const QString& route) {
  BaseScaffold::Options o;
  o.routeName = route;
  return o;
}

// Gives an empty string when no dialog is open or the top one is not a toast, so a missing toast
// fails the comparison instead of crashing.
QString toastText(TestWindow& w) {
  auto* r = w.topDialog();
  auto* d = r ? qobject_cast<ToastDialog*>(r->content()) : nullptr;
  return d ? d->messageText()->text() : QString();
}

}  // namespace

TEST(AppBar, TitleTakesTheFocusAndTheBackIconFollowsTheWindowSize) {
  TestWindow w;
  MyAppBar::Options o;
  o.title = "会员管理";
  MyAppBar* bar = pushBar(w, o);
  EXPECT_EQ(bar->height(), 48);
  EXPECT_EQ(bar->titleText()->text(), "会员管理");
  EXPECT_EQ(bar->backButton()->accessibleName(), "关闭");
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == bar->titleText(); }));
  // Normal theme: a white bar with dark text.
  EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() - 3, 3).rgba(), 0xFFFFFFFFu);

  // The same options in a window 400 wide: the button is now named for going back, no longer for
  // closing.
  TestWindow small(QSize(400, 800));
  MyAppBar* bar2 = pushBar(small, o);
  ASSERT_TRUE(waitFor([&] { return bar2->isVisible(); }));
  EXPECT_EQ(bar2->backButton()->accessibleName(), "返回");
}

TEST(AppBar, BackClosesItsOwnRoute) {
  TestWindow w;
  MyAppBar* bar = pushBar(w, {});
  ASSERT_EQ(w.nav->depth(), 2);
  bar->backButton()->click();
  EXPECT_EQ(w.nav->depth(), 1);
}

TEST(AppBar, ActionsAndSearchIcon) {
  TestWindow w;
  int searches = 0, first = 0;
  MyAppBar::Options o;
  o.title = "列表";
  o.subTitle = "今日";
  o.showSearch = true;
  o.onSearch = [&] { ++searches; };
  o.actionName = "保存";
  o.onPressed = [&] { ++first; };
  o.actionName2 = "删除";  // no handler: shown, does nothing
  MyAppBar* bar = pushBar(w, o);
  ASSERT_TRUE(bar->searchIcon());
  EXPECT_EQ(bar->searchIcon()->accessibleName(), "更多筛选");
  bar->searchIcon()->click();
  EXPECT_EQ(searches, 1);
  ASSERT_TRUE(bar->actionButton());
  // The object names are fixed and do not follow the button texts, so a button can be found by
  // name whatever it says.
  EXPECT_EQ(bar->actionButton()->objectName(), "actionName");
  bar->actionButton()->click();
  EXPECT_EQ(first, 1);
  ASSERT_TRUE(bar->actionButton2());
  EXPECT_EQ(bar->actionButton2()->objectName(), "actionName2");
  EXPECT_TRUE(bar->actionButton2()->isEnabled());
  bar->actionButton2()->click();
  EXPECT_TRUE(bar->subTitleText()->isVisible());
  // Title and subtitle are read as one node, joined by a line break.
  EXPECT_EQ(bar->titleGroup()->accessibleName(), "列表\n今日");

  MyAppBar::Options bare;
  MyAppBar* plain = pushBar(w, bare);
  EXPECT_FALSE(plain->hasActions());
}

TEST(AppBar, FilterLineMode) {
  TestWindow w;
  int searches = 0;
  QList<int> menu;
  MyAppBar::Options o;
  o.title = "预约记录";
  o.subTitle = "全部";
  o.searchHint = "预约时间时间";
  o.showSearch = true;
  // This mode moves things to a second line: the subtitle becomes the filter button and the search
  // hint the time button. The bar grows from 48 to 108.
  o.headerInBarBottom = true;
  o.actionName = "添加";
  o.onSearch = [&] { ++searches; };
  MyAppBar* bar = pushBar(w, o);
  EXPECT_EQ(bar->height(), 108);
  EXPECT_FALSE(bar->hasActions());  // no bottom-menu handler: no actions at all
  EXPECT_FALSE(bar->subTitleText()->isVisible());
  EXPECT_EQ(bar->filterButton()->text(), "全部");
  EXPECT_EQ(bar->filterButton()->accessibleName(), "筛选：全部");
  // Every 时间 in the hint is replaced by 时间选择. The hint holds it twice, so the longer form appears
  // twice as well; the plain "时间" further down yields it once.
  EXPECT_EQ(bar->timeButton()->accessibleName(), "预约时间选择时间选择");
  bar->timeButton()->click();
  EXPECT_EQ(searches, 1);

  // Empty texts hide both buttons, but the line keeps its height of 50, and a later refresh brings
  // them back.
  bar->refresh(QString(), QString());
  EXPECT_TRUE(bar->filterButton()->isHidden());
  EXPECT_TRUE(bar->timeButton()->isHidden());
  EXPECT_EQ(bar->filterLine()->height(), 50);
  bar->refresh("会员卡：金卡", "时间");
  EXPECT_FALSE(bar->filterButton()->isHidden());
  EXPECT_EQ(bar->timeButton()->accessibleName(), "时间选择");

  // pushBar got a copy of the options, so they can be reused with just the menu handler added.
  // That handler is what makes the actions appear.
  o.onTapBottomMenuClick = [&](int i) { menu << i; };
  MyAppBar* withMenu = pushBar(w, o);
  EXPECT_TRUE(withMenu->hasActions());
  EXPECT_FALSE(withMenu->searchIcon());  // never in filter-line mode
  withMenu->filterButton()->click();
  EXPECT_EQ(menu, QList<int>{0});
}

TEST(Scaffold, PopGuardKeepsThePageOpen) {
  TestWindow w;
  QList<bool> invoked;
  BaseScaffold::Options so;
  so.onPopInvoked = [&](bool didPop) { invoked << didPop; };
  MyAppBar* bar = pushBar(w, {}, std::move(so));
  ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
  tallora::test::pressKey(Qt::Key_Escape);
  EXPECT_EQ(invoked, (QList<bool>{false}));
  // Both ways out, Escape and the back button, are refused and reported with false, and the page
  // stays as the second entry.
  bar->backButton()->click();
  EXPECT_EQ(invoked, (QList<bool>{false, false}));
  EXPECT_EQ(w.nav->depth(), 2);
}

TEST(Scaffold, HelpButtonOnlyForCataloguedRoutes) {
  TestWindow w;
  // The lookup has two stages: findFunction turns a route into a name, and findHelpItem turns that
  // name into a title and a text. The button needs only the first; the second is asked when help
  // is opened.
  auto& help = BaseScaffold::help();
  help.findFunction = [](const QString& route) -> std::optional<QString> {
    if (route == "/CustomerMain") return QString("customer");
    if (route == "/ServiceMain") return QString("service");
    if (route == "/Untitled") return QString("untitled");
    return std::nullopt;
  };
  help.findHelpItem = [](const QString& name) -> std::optional<ScaffoldHelp::Item> {
    if (name == "customer") return ScaffoldHelp::Item{"会员帮助", "会员说明"};
    if (name == "untitled") return ScaffoldHelp::Item{"", "说明"};
    if (name == "service") return ScaffoldHelp::Item{"服务", ""};
    return std::nullopt;
  };
  QStringList opened;
  help.openContentPage = [&](QWidget*, const QString& title, const QString& text, double width) {
    opened << QString("%1|%2|%3").arg(title, text).arg(width);
  };

  BaseScaffold none(new QLabel, onRoute("/Other"));
  EXPECT_FALSE(none.helpButton());

  BaseScaffold customer(new QLabel, onRoute("/CustomerMain"));
  ASSERT_TRUE(customer.helpButton());
  EXPECT_EQ(customer.helpButton()->accessibleName(), "帮助");
  customer.helpButton()->click();
  BaseScaffold untitled(new QLabel, onRoute("/Untitled"));
  untitled.checkHelp();
  // An empty title is replaced by "帮助", as the second entry shows. Clicking the button and calling
  // checkHelp lead to the same page.
  EXPECT_EQ(opened, (QStringList{"会员帮助|会员说明|2", "帮助|说明|2"}));

  BaseScaffold empty(new QLabel, onRoute("/ServiceMain"));
  // A title without a text is not enough: no page is opened and a toast says so.
  empty.checkHelp();
  EXPECT_EQ(toastText(w), "此界面暂无帮助信息");
  // The functions refer to the local list, so they are replaced by an empty set before it goes
  // away.
  help = ScaffoldHelp{};
}

TEST(Scaffold, TabReachesHelpAfterRowsThePageAddedLater) {
  TestWindow w;
  BaseScaffold::help().findFunction = [](const QString&) -> std::optional<QString> { return QString("bill"); };
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* first = new QLineEdit;
  column->addWidget(first);
  auto* page = new BaseScaffold(body, onRoute("/ConsumeEdit"));
  w.nav->pushPage(page);
  ASSERT_TRUE(waitFor([&] { return page->isVisible() && page->helpButton(); }));
  // Qt's default tab order follows the order of creation, so this field, made after the help
  // button, would come behind it unless the scaffold arranges the order anew.
  auto* line = new QLineEdit;  // a service line added after the page showed
  column->addWidget(line);
  line->show();
  first->setFocus();
  ASSERT_TRUE(waitFor([&] { return first->hasFocus(); }));
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(line->hasFocus());
  QTest::keyClick(line, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), page->helpButton());
  // Going back must retrace the same path, so the new field has to be linked in both directions.
  QTest::keyClick(page->helpButton(), Qt::Key_Backtab);
  EXPECT_TRUE(line->hasFocus());
  BaseScaffold::help() = ScaffoldHelp{};
}

// The title has the keyboard when the page opens (it is read first), but Tab from the close
// button goes on to the page's first field, not back to the title.
TEST(Scaffold, TabFromTheCloseButtonReachesTheFirstFieldNotTheTitle) {
  TestWindow w;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* first = new QLineEdit;
  column->addWidget(first);
  MyAppBar::Options o;
  o.title = "添加服务";
  auto* bar = new MyAppBar(std::move(o));
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* page = new BaseScaffold(body, std::move(so));
  w.nav->pushPage(page);
  ASSERT_TRUE(bar->backButton());
  ASSERT_TRUE(waitFor([&] { return bar->titleText()->hasFocus(); })) << "the title is read first";
  // The title got the focus on opening, so it is moved to the button by hand to start from there.
  bar->backButton()->setFocus();
  ASSERT_TRUE(waitFor([&] { return bar->backButton()->hasFocus(); }));
  QTest::keyClick(bar->backButton(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), bar->backButton());
}

// A page whose title follows its mode ("查看…" to "编辑…") is read by the new title.
TEST(Scaffold, TheSpokenTitleFollowsATitleSetLater) {
  TestWindow w;
  MyAppBar::Options o;
  o.title = "查看会员卡类型";
  MyAppBar* bar = pushBar(w, o);
  // The group carries the merged spoken name. It has to follow setText on the title by itself, as
  // no refresh is called on the bar.
  auto* group = bar->findChild<MergeSemanticsLayout*>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->accessibleName(), "查看会员卡类型");
  bar->titleText()->setText("编辑会员卡类型");
  EXPECT_EQ(group->accessibleName(), "编辑会员卡类型");
}

TEST(Scaffold, RouteNameFromTheNavigator) {
  TestWindow w;
  BaseScaffold::help().findFunction = [](const QString& route) -> std::optional<QString> {
    return route == "/CustomerMain" ? std::optional<QString>("customer") : std::nullopt;
  };
  auto* page = new BaseScaffold(new QLabel);
  w.nav->pushPage(page);
  // The route is known only after the push, so the scaffold may already have looked for help
  // without finding a route.
  w.nav->setRouteName(page, "/CustomerMain");
  ASSERT_TRUE(waitFor([&] { return page->isVisible(); }));
  page->hide();
  page->show();  // looked up again while none is known
  EXPECT_TRUE(page->helpButton());
  BaseScaffold::help() = ScaffoldHelp{};
}

TEST(DoubleTapBack, SecondPressWithinTwoAndAHalfSeconds) {
  TestWindow w;
  // Time stands still unless it is advanced here, which allows exact checks at the edge of the
  // limit.
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
  clock.install();
  int background = 0;
  DoubleTapBackExitApp::setMoveToBackground([&](QWidget*) { ++background; });
  DoubleTapBackExitApp guard(new QLabel("main"));
  EXPECT_FALSE(guard.onBackPressed());
  EXPECT_EQ(toastText(w), "再次点击回到桌面");
  // The limit is inclusive: a second press after exactly 2500 ms still counts.
  clock.advanceMs(2500);
  guard.onBackPressed();
  EXPECT_EQ(background, 1);
  clock.advanceMs(2500);  // still counted from the first press: 5 s
  guard.onBackPressed();
  EXPECT_EQ(background, 1);
  EXPECT_EQ(w.dialogCount(), 2);  // the hint again
  // The press before this one was too late and started a new count. 2501 ms is one past the limit,
  // so this one does not leave either.
  clock.advanceMs(2501);
  guard.onBackPressed();
  EXPECT_EQ(background, 1);
  DoubleTapBackExitApp::setMoveToBackground({});
}

TEST(FlexibleSpaceBar, CollapseArithmetic) {
  auto* bg = new QWidget;
  MyFlexibleSpaceBar bar("首页", bg, true, MyFlexibleSpaceBar::CollapseMode::pin);
  bar.resize(400, 200);
  bar.setScreenWidth(400);
  // The arguments are the current, smallest and largest height. t runs from 0 when fully open to 1
  // when collapsed, and the title shrinks from 1.5 towards 1 with it.
  bar.setExtents(200, 56, 200);
  EXPECT_DOUBLE_EQ(bar.t(), 0.0);
  EXPECT_TRUE(bar.titleBold());
  EXPECT_DOUBLE_EQ(bar.titleScale(), 1.5);
  // (200 - 128) / (200 - 56) = 72 / 144 = 0.5, so the scale is halfway at 1.25 and the title is no
  // longer bold.
  bar.setExtents(128, 56, 200);
  EXPECT_DOUBLE_EQ(bar.t(), 0.5);
  EXPECT_FALSE(bar.titleBold());
  EXPECT_DOUBLE_EQ(bar.titleScale(), 1.25);
  EXPECT_DOUBLE_EQ(bar.backgroundOffset(), 72);  // pin: max - current
  EXPECT_DOUBLE_EQ(bar.titleTranslation(), 0.5 * ((400 - 32) / 2.0 - bar.halfTitleWidth()));
  EXPECT_EQ(bg->y(), -72);

  MyFlexibleSpaceBar par("首页", nullptr, true, MyFlexibleSpaceBar::CollapseMode::parallax);
  par.setExtents(128, 56, 200);
  // Parallax moves the background by a quarter of the full travel: 144 / 4 * 0.5 = 18, against 72
  // when pinned.
  EXPECT_DOUBLE_EQ(par.backgroundOffset(), 144 / 4.0 * 0.5);
  MyFlexibleSpaceBar fixed("首页", nullptr, true, MyFlexibleSpaceBar::CollapseMode::none);
  fixed.setExtents(100, 56, 200);
  // The bar is partly collapsed here as well, yet in this mode the background does not move.
  EXPECT_DOUBLE_EQ(fixed.backgroundOffset(), 0);
}

TEST(SearchBar, SubmitAndClear) {
  TestWindow w;
  QStringList searched;
  MySearchBar bar([&](const QString& t) { searched << t; });
  EXPECT_EQ(bar.field()->placeholderText(), "搜索地址");
  EXPECT_EQ(bar.backButton()->accessibleName(), "返回");
  // An empty field is submitted too and gives the first, empty entry in the list.
  bar.searchButton()->click();
  bar.field()->setText("西湖");
  QTest::keyClick(bar.field(), Qt::Key_Return);
  bar.clearButton()->click();
  ASSERT_TRUE(waitFor([&] { return bar.field()->text().isEmpty(); }));
  // Still two entries, so clearing the field did not start a search.
  EXPECT_EQ(searched, (QStringList{"", "西湖"}));
}
