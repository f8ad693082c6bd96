/*
 * Drives the home body's tabs with stub lists in place of the real ones: which tabs appear, which
 * letters select them, and what the body asks of the list it shows. The fixture swaps the body's
 * static list factory for one that makes counting stubs, so the swap comes before a body is opened
 * and is undone after each test. Tests reach the stubs through the body's listPage, and their
 * counters tell building, refreshing and jumping apart.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "ui/pages/main/main_home_body_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A home list that counts what the body asks of it.
class FakeListPage : public QWidget, public HomeListPage {
 public:
  explicit FakeListPage(QString title)
      : title(std::move(title)), firstRow(new QPushButton(QStringLiteral("行"), this)) {}
  void onRefresh() override { ++refreshes; }
  void jumpToFirst() override {
    ++jumps;
    firstRow->setFocus(Qt::TabFocusReason);
  }
  QString title;
  QPushButton* firstRow;
  int refreshes = 0;
  int jumps = 0;
};

class HomeBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = MainHomeBodyPage::listPageFactory();
    MainHomeBodyPage::listPageFactory() = [](const HomeItem& tab) -> QWidget* {
      return new FakeListPage(tab.title.value_or(QString()));
    };
    signIn(RoleEnum::CASHIER);
  }
  void TearDown() override {
    // The window is still alive here, as members are destroyed only after TearDown. The QPointer
    // reads null when a test opened no body, which makes the delete harmless.
    delete body;
    MainHomeBodyPage::listPageFactory() = saved_;
    GlobalInfo::clearData();
  }

  MainHomeBodyPage* open() {
    body = new MainHomeBodyPage(MainPcProvider::findHomeManagerItem(), w.rootPage);
    body->resize(1200, 700);
    body->show();
    waitFor([this] { return body->isVisible(); });
    return body;
  }
  // Null for a tab whose list has not been built yet, so tests check it before using the counters.
  FakeListPage* list(int i) const { return dynamic_cast<FakeListPage*>(body->listPage(i)); }

  ShellWindow w;
  QPointer<MainHomeBodyPage> body;

 private:
  MainHomeBodyPage::ListPageFactory saved_;
};

}  // namespace

TEST_F(HomeBodyTest, AHiddenTabTakesItsLetterAlong) {
  // Stored before open(), so the tabs are chosen with it in place. With this tab gone the next one
  // moves up to index 1, and Alt+W below has nothing to select.
  w.prefs.putString(QStringLiteral("pc_main_list_display"), QStringLiteral(R"({"A2":false})"));
  open();
  ASSERT_EQ(body->items().size(), 4);
  EXPECT_EQ(body->items()[1].icon, QStringLiteral("tab/预约列表"));
  EXPECT_EQ(body->tabEntry(1)->toolTip(), QStringLiteral("预约用户列表[U]"));
  pressKey(Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(body->currentIndex(), 0);
  // Only the shown tab's list was built.
  EXPECT_TRUE(list(0));
  EXPECT_FALSE(body->listPage(1));
}

TEST_F(HomeBodyTest, LettersJumpAndFocusAListBuiltBefore) {
  open();
  pressKey(Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(body->currentIndex(), 3);
  ASSERT_TRUE(list(3));
  EXPECT_EQ(list(3)->jumps, 0);  // built only now
  pressKey(Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(body->currentIndex(), 0);
  EXPECT_EQ(list(0)->jumps, 1);
  pressKey(Qt::Key_B, Qt::AltModifier);
  // The first Alt+B only built this list, so two presses count as one jump.
  EXPECT_EQ(list(3)->jumps, 1);
}

TEST_F(HomeBodyTest, TheRefreshReloadsTheListShownUnlessSomethingIsOpen) {
  open();
  body->tabEntry(2)->click();
  EXPECT_EQ(body->currentIndex(), 2);
  static_cast<QAbstractButton*>(body->refreshButton())->click();
  static_cast<QAbstractButton*>(body->refreshButton())->click();
  EXPECT_EQ(list(2)->refreshes, 2);
  EXPECT_EQ(body->refreshButton()->toolTip(), QStringLiteral("刷新"));
  pressKey(Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(list(2)->refreshes, 3);
  EXPECT_EQ(list(0)->refreshes, 0);

  // With a page above the body both shortcuts must do nothing: the count stays at 3 and the tab at
  // 2.
  NavigatorUtils::push(body, QStringLiteral("/CustomerMain"));
  ASSERT_TRUE(w.nav()->canPop());
  pressKey(Qt::Key_F5, Qt::ControlModifier);
  pressKey(Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(list(2)->refreshes, 3);
  EXPECT_EQ(body->currentIndex(), 2);
}

TEST_F(HomeBodyTest, TabFromTheLastTabReachesTheRowsOfTheListShown) {
  open();
  // What the window made before the list was built (the rail, the quick bar) comes earlier
  // in the window's Tab chain than the list's rows.
  auto* before = new QPushButton(QStringLiteral("之前的"), w.rootPage);
  before->show();
  body->tabEntry(2)->click();
  ASSERT_TRUE(list(2));
  TapButton* last = body->tabEntry(int(body->items().size()) - 1);
  last->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitFor([last] { return last->hasFocus(); }));
  QTest::keyClick(last, Qt::Key_Tab);
  // Following the plain Tab chain would reach the button made above first. The jump count of 1
  // shows that the body itself moved the focus, through jumpToFirst.
  EXPECT_TRUE(list(2)->firstRow->hasFocus());
  EXPECT_EQ(list(2)->jumps, 1);
}
