/*
 * Runs the member list page in a real window against a scripted fake server and checks its narrow
 * layout: rows, footer, state view, bar and keyboard focus. A test scripts the server's answer
 * first, then opens the page through open() or pushes its own subclass, and waits for the rows
 * before it looks at widgets. Requests and the progress box finish through the event loop, so
 * results are polled with waitRows or waitFor. The small page subclasses answer the page's virtual
 * questions from public fields or fixed values, which lets a test change an answer while the page
 * is open.
 */
#include "list_fixture.h"

#include <QLineEdit>

#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/semantics.h"

namespace tallora::test {
namespace {

using PhoneList = ListPageTest;

TEST_F(PhoneList, AllRowsInShowTheEndFooterAndNoRowsTheStateView) {
  server.on(path, Reply::json(pageAnswer(1, 25, 1, false)));
  open(QSize(400, 700));
  ASSERT_TRUE(waitRows(25));
  DeerListView* list = page->phoneList();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->showsState());
  EXPECT_EQ(list->itemCount(), 25);
  ASSERT_TRUE(list->footer());
  EXPECT_EQ(list->footer()->text(), "没有了哦！");
  // The phone bar keeps its back button; the page still has no grid on a phone.
  EXPECT_TRUE(page->appBar()->backButton() && !page->appBar()->backButton()->isHidden());
  EXPECT_EQ(page->tableWidget(), nullptr);
  // Drops the first window before the failing answer is scripted, so the second half looks at a
  // fresh page. Page pointers from the first half must not be used after this.
  w.reset();

  server.on(path, Reply::json(failAnswer(9004, "查询失败:数据为空")));
  open(QSize(400, 700));
  // Waits for the state view and for the progress box to be gone, so the checks below do not
  // depend on which comes first.
  ASSERT_TRUE(waitFor([&] { return page->phoneList() && page->phoneList()->showsState() && !page->isShowDialog(); }));
  EXPECT_EQ(page->rows(), 0);
  EXPECT_EQ(page->phoneList()->stateLayout()->type(), StateType::empty);
  // The server's "查询失败:数据为空" is shown without the part up to the colon.
  EXPECT_EQ(page->phoneList()->stateLayout()->shownText(), "数据为空");
  EXPECT_EQ(page->phoneList()->footer(), nullptr);
}

TEST_F(PhoneList, MoreRowsShowTheLoadingFooterAndTheEndOfTheListAsksForThemOnce) {
  server.onNext(path, Reply::json(pageAnswer(1, 25, 1, true)));
  open(QSize(400, 700));
  ASSERT_TRUE(waitRows(25));
  EXPECT_EQ(page->phoneList()->footer()->text(), "正在加载中...");
  QScrollBar* bar = page->scrollController();
  // The range is 0 until the rows are laid out. Without this wait the jump to the maximum would
  // leave the value at 0 and ask for nothing.
  ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));
  // The delay keeps the second page on its way while the bar leaves the end and comes back to it.
  server.onNext(path, Reply::json(pageAnswer(26, 25, 2, false)).delayed(100));
  bar->setValue(bar->maximum());
  // A scroll bar reports no change when it is set to the value it already has, so it has to step
  // back 10 before it can reach the end a second time.
  bar->setValue(bar->maximum() - 10);
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitRows(50));
  // Two requests in all: the first page and one further page, although the end was reached twice.
  EXPECT_EQ(server.count(), 2) << "one further-page request at a time";
  EXPECT_EQ(page->phoneList()->footer()->text(), "没有了哦！");

  // A refresh scrolls back to the top with the new first page.
  page->scrollToBottom();
  EXPECT_GT(bar->value(), 0);
  // The "新" prefix tells the refreshed rows from the old ones: row 0 changes from "会员1" to "新1",
  // and the count falls from 50 back to 25.
  server.onNext(path, Reply::json(pageAnswer(1, 25, 1, true, "新")));
  page->phoneList()->refresh();
  ASSERT_TRUE(waitFor([&] { return page->rowName(0) == "新1" && page->rows() == 25; }));
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(server.last().field("page"), "1");
}

class NoRefreshPage : public MemberListPage {
 public:
  bool isRefreshEnabled() override { return false; }
};

TEST_F(PhoneList, RefreshCanBeSwitchedOff) {
  server.on(path, Reply::json(pageAnswer(1, 25, 1, false)));
  w = std::make_unique<TestWindow>(QSize(400, 700));
  // The window is set up by hand here because the test needs its own page class in it.
  auto* p = new NoRefreshPage();
  page = p;
  w->nav->pushPage(p);
  ASSERT_TRUE(waitRows(25));
  auto refresh = p->onBaseRefresh();
  drainEvents();
  // The one request is the first load. The refresh sent none, even after the pending events ran.
  EXPECT_EQ(server.count(), 1);
}

// The overrides answer from the public fields, so a test changes a field and then asks the page to
// update its bar. The counter and the index list record the calls that come back from the bar.
class AppBarPage : public MemberListPage {
 public:
  QString sub = "全部会员";
  std::optional<QString> hint;
  int searches = 0;
  QList<int> bottom;
  QString getSubTitle() override { return sub; }
  std::optional<QString> getSearchHint() override { return hint; }
  bool isShowSearch() override { return true; }
  void onSearch() override { ++searches; }
  bool inBarBottom = false;
  bool isHeaderInBarBottom() override { return inBarBottom; }
  bool hasBottomMenu() override { return true; }
  void onTapBottomMenuClick(int index) override { bottom << index; }
  QWidget* buildHeader() override { return new QLabel("头部"); }
  QWidget* buildFooter() override { return new QLabel("合计"); }
};

TEST_F(PhoneList, TheBarFollowsThePagesAnswersAndItsUpdates) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  // Wide enough to start in the grid layout; the resize further down then forces the change to the
  // phone layout.
  w = std::make_unique<TestWindow>(QSize(1600, 900));
  auto* p = new AppBarPage();
  page = p;
  // Before the page is built there is no bar to update.
  p->updateMyBar();
  p->updateSubTitle();
  w->nav->pushPage(p);
  ASSERT_TRUE(waitRows(3));
  MyAppBar* bar = p->appBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->titleText()->text(), "会员列表");
  EXPECT_EQ(bar->subTitle(), "全部会员");
  // With no hint from the page, the search icon carries this default name.
  EXPECT_EQ(bar->searchIcon()->accessibleName(), "更多筛选");
  bar->searchIcon()->click();
  EXPECT_EQ(p->searches, 1);

  p->sub = "女会员";
  p->hint = "按时间";
  // One call takes over both the new subtitle and the new hint; updateSubTitle() below is checked
  // for the subtitle alone.
  p->updateMyBar();
  EXPECT_EQ(bar->subTitle(), "女会员");
  EXPECT_EQ(bar->searchHint(), "按时间");
  p->sub = "男会员";
  p->updateSubTitle();
  EXPECT_EQ(bar->subTitle(), "男会员");

  // Header and footer sit around the rows, and stay through a change of layout.
  auto headerShown = [&] {
    // Counts the visible labels by their text: 2 means one header and one footer. A hidden copy is
    // not counted, and a visible duplicate would make it 3.
    const QList<QLabel*> labels = p->findChildren<QLabel*>();
    int shown = 0;
    for (QLabel* l : labels)
      if ((l->text() == "头部" || l->text() == "合计") && l->isVisible()) ++shown;
    return shown;
  };
  EXPECT_EQ(headerShown(), 2);
  w->window->resize(400, 700);
  ASSERT_TRUE(waitFor([&] { return !p->isGridLayout(); }));
  EXPECT_EQ(headerShown(), 2);
  // Asks the page for its bar again rather than using the pointer taken in the wide layout.
  EXPECT_EQ(p->appBar()->subTitle(), "男会员");
}

TEST_F(PhoneList, TheFilterLineUnderTheBarRunsTheBottomMenu) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  w = std::make_unique<TestWindow>(QSize(1600, 900));
  auto* p = new AppBarPage();
  // Set before the page is pushed, so the answer is in place when the bar is built.
  p->inBarBottom = true;
  page = p;
  w->nav->pushPage(p);
  ASSERT_TRUE(waitRows(3));
  ASSERT_TRUE(p->appBar()->filterButton());
  EXPECT_EQ(p->appBar()->filterButton()->text(), "全部会员");
  p->appBar()->filterButton()->click();
  // The list holds one entry per call, so this checks both the index 0 and that one click makes
  // one call.
  EXPECT_EQ(p->bottom, QList<int>{0});
}

// The phone row that has the keyboard, by its name; empty for anything else.
QString phoneListFocusedRow() {
  auto* row = qobject_cast<BaseListItem*>(QApplication::focusWidget());
  return row ? row->title() : QString();
}

// The progress box of the request took the activation: the offscreen platform hands it back
// only when asked, and without it no widget has the application's keyboard.
bool phoneListActivate(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

TEST_F(PhoneList, TheFirstRowTakesTheKeyboardAndTheArrowsMoveBetweenRows) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  open(QSize(400, 700));
  ASSERT_TRUE(waitRows(3));
  ASSERT_TRUE(phoneListActivate(w->window.get()));
  // Focus arrives through the event loop, so it is polled. On a failure the message names the row
  // that has the keyboard instead.
  ASSERT_TRUE(waitFor([] { return phoneListFocusedRow() == "会员1"; })) << phoneListFocusedRow().toStdString();
  // Each key goes to whichever widget has the focus at that moment, so it follows the moves of the
  // keys before it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(phoneListFocusedRow(), "会员2");
  // From row 2 the first press reaches row 3 and the second has nowhere to go.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(phoneListFocusedRow(), "会员3") << "the last row keeps it";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(phoneListFocusedRow(), "会员2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(phoneListFocusedRow(), "会员1") << "the first row keeps it";
}

class PhoneSearchFieldPage : public MemberListPage {
 public:
  // Null until the page builds its header, and null again if the field is deleted, so the test
  // cannot end up comparing with a dangling pointer.
  QPointer<QLineEdit> field;
  QWidget* buildHeader() override {
    field = new QLineEdit();
    return field;
  }
};

TEST_F(PhoneList, AFieldOfThePageThatHasTheKeyboardKeepsItWhenRowsArrive) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  w = std::make_unique<TestWindow>(QSize(400, 700));
  auto* p = new PhoneSearchFieldPage();
  page = p;
  w->nav->pushPage(p);
  ASSERT_TRUE(waitFor([&] { return p->rows() == 3 && !p->isShowDialog(); }));
  ASSERT_TRUE(phoneListActivate(w->window.get()));
  // The first row has to hold the keyboard before the field takes it; otherwise the rows' own
  // focus step could still be pending and blur the result.
  ASSERT_TRUE(waitFor([] { return phoneListFocusedRow() == "会员1"; })) << phoneListFocusedRow().toStdString();
  p->field->setFocus();
  // The refresh's progress box takes the activation again and gives it back only when asked:
  // the field the user reached keeps the keyboard all the same.
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false, "新")));
  auto refresh = p->onBaseRefresh();
  // The old first row is "会员1", so "新1" proves that the refreshed rows have arrived.
  ASSERT_TRUE(waitFor([&] { return p->rowName(0) == "新1" && !p->isShowDialog(); }));
  // That no late focus change happens cannot be polled for, so the test gives one 400 ms to show
  // itself.
  QTest::qWait(400);
  ASSERT_TRUE(phoneListActivate(w->window.get()));
  EXPECT_EQ(QApplication::focusWidget(), p->field.data());
}

}  // namespace
}  // namespace tallora::test
