/*
 * The keyboard-driven main frame is opened in a shell window for a signed-in role and worked with
 * key presses. The tests follow the focus from the menu bar through the menus, quick items, list
 * headers and rows, and check the names given to assistive technology. Others cover the column
 * widths, which travel from the splitter to the preferences as shares and back into a new frame.
 * Role and list settings must be in place before the frame is created, so a test that changes role
 * or wants a fresh frame deletes the old one and opens another.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QLineEdit>
#include <QSplitter>

#include "core/eventbus/event_bus.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "pc_fixture.h"
#include "support/fake_http_server.h"
#include "support/ui/answers.h"
#include "support/wait.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/main/main_home_body_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/main_blind_pc_page.h"
#include "ui/pc/navigation_text_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/tap_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The page is held in a QPointer, which turns null when a test deletes the page, so open() can be
// called again. The session is global and is cleared after each test so that no role is carried
// over.
class BlindFrameTest : public ::testing::Test {
 protected:
  MainBlindPcPage* open(RoleEnum role) {
    signIn(role);
    page = new MainBlindPcPage();
    w.nav()->setRootPage(page);
    waitFor([this] { return page->isVisible(); });
    return page;
  }
  void TearDown() override { GlobalInfo::clearData(); }
  // Reads a stored JSON array back as numbers. The text must be valid JSON, since parse throws
  // otherwise, so callers wait until something has been saved.
  QList<double> saved(const char* key) {
    const Json j = Json::parse(SpUtil::get(PrefKey<QString>(QString::fromUtf8(key), "")).toStdString());
    QList<double> out;
    for (const Json& v : j) out << v.get<double>();
    return out;
  }

  ShellWindow w;
  QPointer<MainBlindPcPage> page;
};

}  // namespace

TEST_F(BlindFrameTest, TheBarIsAnnouncedByItsFirstMenuForEachRole) {
  open(RoleEnum::BOSS);
  EXPECT_EQ(page->menuBar()->accessibleName(), QStringLiteral("店面管理[D]，由此菜单"));
  EXPECT_EQ(w.wm->title(), QStringLiteral("演示店"));
  // The first menu depends on the role, so the frame is rebuilt rather than switched: the boss's
  // bar starts with D, the cashier's with Y.
  delete page;
  open(RoleEnum::CASHIER);
  EXPECT_EQ(page->menuBar()->accessibleName(), QStringLiteral("营业管理[Y]，由此菜单"));
  // Every list has its spoken header.
  for (int key : {Qt::Key_Q, Qt::Key_W, Qt::Key_U, Qt::Key_B, Qt::Key_R}) {
    // The null check is fatal because the next line dereferences the header.
    ASSERT_TRUE(page->listHeader(key)) << key;
    EXPECT_FALSE(page->listHeader(key)->accessibleName().isEmpty());
  }
  EXPECT_EQ(page->listHeader(Qt::Key_Q)->accessibleName(), QStringLiteral("当前排钟状态[Q]"));
  EXPECT_EQ(page->searchButton()->accessibleName(), QStringLiteral("搜索"));
}

TEST_F(BlindFrameTest, ArrowsTabAndEnterWorkTheMenus) {
  open(RoleEnum::BOSS);
  const int n = static_cast<int>(page->menus().size());
  // With at least three menus, index 1 and the last index differ, so a step forward cannot be
  // mistaken for a wrap to the end.
  ASSERT_GE(n, 3);
  page->menuBar()->setFocus();
  ASSERT_TRUE(waitFor([this] { return page->menuBar()->hasFocus(); }));
  // The bar counts as standing on its first menu even while all are closed, so Right opens index
  // 1, not 0.
  QTest::keyClick(page->menuBar(), Qt::Key_Right);
  EXPECT_EQ(page->openMenuIndex(), 1);
  ASSERT_TRUE(waitFor([this] { return page->menus()[1]->isVisible(); }));
  // Inside a menu Left goes back, and from the first to the last.
  QTest::keyClick(page->menus()[1], Qt::Key_Left);
  EXPECT_EQ(page->openMenuIndex(), 0);
  QTest::keyClick(page->menus()[0], Qt::Key_Left);
  EXPECT_EQ(page->openMenuIndex(), n - 1);
  // The wrap works in the other direction as well, from n - 1 to 0.
  QTest::keyClick(page->menus()[n - 1], Qt::Key_Right);
  EXPECT_EQ(page->openMenuIndex(), 0);
  // Tab closes the menu and goes to the first quick item.
  QTest::keyClick(page->menus()[0], Qt::Key_Tab);
  // An index of -1 means that no menu is open; passing it to openMenuByIndex closes the current
  // one.
  EXPECT_EQ(page->openMenuIndex(), -1);
  ASSERT_FALSE(page->quickButtons().isEmpty());
  EXPECT_TRUE(waitFor([this] { return page->quickButtons().first()->hasFocus(); }));
  // Enter released on the bar opens the first menu.
  page->menuBar()->setFocus();
  ASSERT_TRUE(waitFor([this] { return page->menuBar()->hasFocus(); }));
  QTest::keyClick(page->menuBar(), Qt::Key_Return);
  EXPECT_EQ(page->openMenuIndex(), 0);
  EXPECT_TRUE(waitFor([this] { return page->menus()[0]->isVisible(); }));
  page->openMenuByIndex(-1);
}

TEST_F(BlindFrameTest, AltLettersFocusTheListsAndOpenTheMenusOnlyOnTheBareFrame) {
  open(RoleEnum::BOSS);
  // Alt+Q moves the focus to the list's header, not into its rows.
  pressKey(Qt::Key_Q, Qt::AltModifier);
  EXPECT_TRUE(waitFor([this] { return page->listHeader(Qt::Key_Q)->hasFocus(); }));
  pressKey(Qt::Key_E, Qt::AltModifier);  // no title of its own here
  EXPECT_EQ(page->openMenuIndex(), -1);
  // A letter without a target must leave the focus where it was, besides opening nothing.
  EXPECT_TRUE(page->listHeader(Qt::Key_Q)->hasFocus());
  pressKey(Qt::Key_S, Qt::AltModifier);
  // Only the fact that some menu opened is checked, so the order of the menus may change.
  EXPECT_NE(page->openMenuIndex(), -1);
  page->openMenuByIndex(-1);
}

TEST_F(BlindFrameTest, SharesComeBackOnlyWhenTheyFitTheColumns) {
  struct Case {
    const char* saved;
    int panes;
    QList<double> expected;
  };
  // A saved list counts only if it has one positive number per column. Two shares for three
  // columns are dropped in favour of 0.3, 0.45, 0.25, while the same two are kept for two columns.
  // A zero share, an object, a text entry or unreadable text gives the even split.
  const Case cases[] = {
      {"", 3, {0.3, 0.45, 0.25}},          {"[0.2,0.5,0.3]", 3, {0.2, 0.5, 0.3}},
      {"[0.6,0.4]", 3, {0.3, 0.45, 0.25}},  {"[0.6,0.4]", 2, {0.6, 0.4}},
      {"[0.7,0]", 2, {0.5, 0.5}},           {"not json", 2, {0.5, 0.5}},
      {"{\"a\":1}", 2, {0.5, 0.5}},         {"[\"x\",1]", 2, {0.5, 0.5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainBlindPcPage::sharesFor(QString::fromUtf8(c.saved), c.panes), c.expected) << c.saved;
}

TEST_F(BlindFrameTest, DraggedSizesAreSavedAndSurviveARebuild) {
  // The window is made wide first, so that the wait for a splitter over 1000 pixels can succeed
  // and the columns have room for the sizes below.
  w.wm->window()->resize(1600, 900);
  open(RoleEnum::BOSS);
  QSplitter* split = page->mainSplit();
  ASSERT_TRUE(split);
  ASSERT_EQ(split->count(), 3);
  ASSERT_TRUE(waitFor([split] { return split->width() > 1000; }));
  split->setSizes({400, 600, 500});
  // setSizes does not emit splitterMoved, which Qt sends when a handle moves, so the signal is
  // raised by hand to trigger the saving.
  Q_EMIT split->splitterMoved(400, 1);
  ASSERT_TRUE(waitFor([this] { return !SpUtil::get(Prefs::pcMainResizableMain).isEmpty(); }));
  const QList<double> shares = saved("pc_main_resizable_main_percentages");
  ASSERT_EQ(shares.size(), 3);
  // Shares are stored, not pixels: 400 of 1500 is about 0.267, whatever width the splitter really
  // has.
  EXPECT_NEAR(shares[0], 400.0 / 1500, 0.01);

  // A fresh frame takes them.
  delete page;
  open(RoleEnum::BOSS);
  ASSERT_TRUE(waitFor([this] { return page->mainSplit()->width() > 1000; }));
  const QList<int> sizes = page->mainSplit()->sizes();
  const double total = sizes[0] + sizes[1] + sizes[2];
  // The tolerance is wider than for the saved value because the shares are turned back into whole
  // pixels.
  EXPECT_NEAR(sizes[0] / total, 400.0 / 1500, 0.02);
}

TEST_F(BlindFrameTest, TwoColumnsWhenTheLeftListsAreSwitchedOff) {
  // The setting is written before the frame opens. With A1 and A3 both off the left column has no
  // list left, so it is dropped entirely and its splitter and the Q header are null.
  w.prefs.putString(QStringLiteral("pc_main_list_display"), QStringLiteral(R"({"A1":false,"A3":false})"));
  open(RoleEnum::BOSS);
  ASSERT_TRUE(page->mainSplit());
  EXPECT_EQ(page->mainSplit()->count(), 2);
  EXPECT_FALSE(page->leftSplit());
  EXPECT_FALSE(page->listHeader(Qt::Key_Q));
  // The shortcut has to cope with the header being null; getting past this line is the check.
  pressKey(Qt::Key_Q, Qt::AltModifier);  // nothing to focus
}

TEST_F(BlindFrameTest, TabFromAListHeaderWalksIntoThatListBeforeTheNextHeaderAndEnterOpensTheRowMenu) {
  FakeHttpServer server;
  DioConfig c;
  c.baseUrl = server.baseUrl("/store/");
  c.baseZelraUrl = server.baseUrl("/zelra/");
  // The address and interceptors are set and the client is refreshed before the frame opens,
  // because its lists start their requests on their own.
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  ASSERT_TRUE(configDio(c));
  DioUtils::instance().refreshDio();
  const Json tech{{"id", 4}, {"sn", "01"}, {"name", "刘芳"}, {"item", "刘芳"}, {"turnCount", 1}};
  server.on("api/queue2/getcurrentqueue.do",
            Reply::json(rowsAnswer(Json::array({tech}))));
  w.prefs.putBool(QStringLiteral("bv"), true);  // the chain edition: the queue has a filter field
  open(RoleEnum::CASHIER);
  auto* queue = dynamic_cast<BaseMainPageStateBase*>(page->listPage(Qt::Key_Q));
  ASSERT_TRUE(queue);
  ASSERT_TRUE(waitFor([queue] { return queue->mounted() && queue->tableWidget() && !queue->isShowDialog(); }));
  // The test needs a visible row that takes Tab focus. The filter field is left out of the search,
  // as it can be there before the answer arrives, and Tab would then skip straight to the next
  // header.
  ASSERT_TRUE(waitFor([this] {
    QWidget* q = page->listPage(Qt::Key_Q);
    for (QWidget* w : q->findChildren<QWidget*>())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && !qobject_cast<QLineEdit*>(w)) return true;
    return false;
  }));

  pressKey(Qt::Key_Q, Qt::AltModifier);
  ASSERT_TRUE(waitFor([this] { return page->listHeader(Qt::Key_Q)->hasFocus(); }));
  // Names the focus by list: the header itself, a line edit inside the list as the field, and
  // anything else inside it as a row. Qt's letter keys have the letter's own code, so QChar(key)
  // prints Q for Key_Q.
  const auto where = [this]() -> QString {
    QWidget* f = QApplication::focusWidget();
    for (int key : {Qt::Key_Q, Qt::Key_U, Qt::Key_W, Qt::Key_R, Qt::Key_B}) {
      if (f == page->listHeader(key)) return QStringLiteral("header ") + QChar(key);
      if (page->listPage(key)->isAncestorOf(f))
        return (qobject_cast<QLineEdit*>(f) ? QStringLiteral("field ") : QStringLiteral("row ")) + QChar(key);
    }
    return QStringLiteral("elsewhere");
  };
  QStringList walk{where()};
  // Three Tab presses give four stops: header, filter field, the single row, then the next list's
  // header.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walk << where();
  }
  EXPECT_EQ(walk, (QStringList{"header Q", "field Q", "row Q", "header U"}));
  // Back again, and Enter on the technician's row opens the queue menu.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  // The position is checked before Enter, since the key goes to whatever has the focus.
  ASSERT_EQ(where(), QStringLiteral("row Q"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The menu opens as a dialog, so both the dialog and the type of its content are waited for
  // before its rows are read.
  ASSERT_TRUE(waitFor([this] {
    ElasticDialogRoute* r = w.topDialog();
    return r && qobject_cast<ListSelectDialog*>(r->content());
  }));
  QStringList entries;
  for (const ObjectItemEntity* r : qobject_cast<ListSelectDialog*>(w.topDialog()->content())->visibleRows())
    entries << r->item.value_or(QString());
  // This entry belongs to the chain edition, so finding it shows that the menu is the queue's and
  // that the stored edition was used.
  EXPECT_TRUE(entries.contains(QStringLiteral("排钟状态调整"))) << entries.join(u',').toStdString();
}
