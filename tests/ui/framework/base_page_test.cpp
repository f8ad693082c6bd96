/*
 * Pushes pages onto a test window and checks what they leave behind: dialogs on the navigator,
 * entries in a log, and counters bumped by save keys and bus events. Pages go through pushPage,
 * which returns once they are mounted, so presenter and listeners are running before a test acts.
 * The presenter writes to a list it shares with its page, which makes the order of start and
 * dispose readable from outside. The last test builds its page by hand, because it also needs to
 * act before the page starts.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "support/log_capture.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/change_notifier.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using tallora::test::pressKey;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

struct Ping {
  int n = 0;
};

// initState() records whether view() is already set, so the log tells a presenter linked before
// its start from one linked afterwards.
class CountingPresenter : public BasePresenter {
 public:
  std::shared_ptr<QStringList> log;
  explicit CountingPresenter(std::shared_ptr<QStringList> l) : log(std::move(l)) {}
  void initState() override { *log << (view() ? "presenter init with view" : "presenter init"); }
  void dispose() override { *log << "presenter dispose"; }
};

class TestPage : public BasePage {
 public:
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
  int saves = 0;
  bool throwOnSave = false;
  QList<int> pings;

 protected:
  BasePresenter* createPresenter() override { return new CountingPresenter(log); }
  void initState() override {
    BasePage::initState();
    // The handler captures the page, so delivery has to stop once the page closes; the lifecycle
    // test publishes a second Ping to check that.
    listen<Ping>([this](const Ping& p) { pings << p.n; });
  }
  void keyCtrlS2SaveData() override {
    if (throwOnSave) throw std::runtime_error("disk full");
    ++saves;
  }
};

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
// function that returns a pointer.
TestPage* pushPage(TestWindow& w) {
  auto* p = new TestPage();
  w.nav->pushPage(p);
  EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
  return p;
}

}  // namespace

TEST(PageProgress, OneDialogForTwoShowsAndASecondCloseDoesNothing) {
  TestWindow w;
  TestPage* page = pushPage(w);
  page->showProgress();
  page->showProgress();
  EXPECT_EQ(w.dialogCount(), 1);
  EXPECT_TRUE(page->isShowDialog());
  page->closeProgress();
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_FALSE(page->isShowDialog());
  page->closeProgress();
  // The page is still there and the depth is 2, one route below the page; a close that popped
  // whatever was on top would have left 1.
  EXPECT_TRUE(w.nav->contains(page));
  EXPECT_EQ(w.nav->depth(), 2);
}

TEST(PageProgress, EscapeClosesTheBoxAndALaterCloseLeavesThePage) {
  TestWindow w;
  TestPage* page = pushPage(w);
  page->showProgressTips("正在保存...");
  // The key is pressed only once the box is visible, since it has to reach the box and not the
  // page.
  ASSERT_TRUE(waitFor([&] { return page->progressDialog() && page->progressDialog()->isVisible(); }));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_FALSE(page->isShowDialog());
  page->closeProgress();
  EXPECT_TRUE(w.nav->contains(page));
}

TEST(PageProgress, ClosingTheBoxLeavesADialogAboveIt) {
  TestWindow w;
  TestPage* page = pushPage(w);
  page->showProgress();
  ElasticDialogRoute* message = showElasticDialog(new QLabel("消息"), page);
  // The message was opened after the box, so the close must take out its own route from under it:
  // two dialogs become one and the message stays on top.
  page->closeProgress();
  EXPECT_EQ(w.nav->top(), message);
  EXPECT_EQ(w.dialogCount(), 1);
}

TEST(PageLifecycle, PresenterLinkedBeforeItStartsAndDisposedWithThePage) {
  TestWindow w;
  TestPage* page = pushPage(w);
  ASSERT_TRUE(page->presenter());
  EXPECT_EQ(page->presenter()->view(), static_cast<IMvpView*>(page));
  EXPECT_EQ(*page->log, QStringList{"presenter init with view"});
  EventBus::instance().publish(Ping{1});
  ASSERT_TRUE(waitFor([&] { return page->pings.size() == 1; }));
  page->showProgress();
  // The event loop turns below may delete the closed page, so later reads go through a QPointer.
  QPointer<TestPage> guard(page);
  w.nav->close(page);
  EXPECT_EQ(page->log->last(), "presenter dispose");
  EXPECT_FALSE(page->mounted());
  EXPECT_EQ(w.dialogCount(), 0);  // its box went with it
  EventBus::instance().publish(Ping{2});
  tallora::test::drainEvents();
  if (guard) {
    // Still only the first Ping: the one published after the close was not delivered.
    EXPECT_EQ(guard->pings, QList<int>{1});
  }
}

TEST(PageLifecycle, TopPageFollowsPushAndPop) {
  TestWindow w;
  TestPage* a = pushPage(w);
  EXPECT_EQ(BaseHotKeyPage::topPage(), a);
  TestPage* b = pushPage(w);
  EXPECT_EQ(BaseHotKeyPage::topPage(), b);
  w.nav->close(b);
  EXPECT_EQ(BaseHotKeyPage::topPage(), a);
  // A dialog opened and closed over the page must not disturb which page counts as top.
  a->showProgress();
  a->closeProgress();
  EXPECT_EQ(BaseHotKeyPage::topPage(), a);
}

TEST(PageSaveKey, OnlyTheUncoveredTopPageSaves) {
  TestWindow w;
  TestPage* page = pushPage(w);
  BaseHotKeyPage::deliverSaveKey();
  EXPECT_EQ(page->saves, 1);
  ElasticDialogRoute* d = showElasticDialog(new QLabel("x"), page);
  BaseHotKeyPage::deliverSaveKey();
  EXPECT_EQ(page->saves, 1);
  d->closeWith();
  page->throwOnSave = true;
  tallora::test::LogCapture log;
  BaseHotKeyPage::deliverSaveKey();
  // The exception is caught inside deliverSaveKey() and logged; if it escaped, the test would fail
  // at the call above.
  EXPECT_TRUE(log.contains("Error calling keyCtrlS2SaveData: disk full"));
  w.nav->close(page);
  BaseHotKeyPage::deliverSaveKey();  // no top page: nothing
  EXPECT_EQ(BaseHotKeyPage::topPage(), nullptr);
}

namespace {
class FormPage : public BasePage, public ChangeNotifierMixin {
 public:
  QPointer<ChangeNotifier> name = new ChangeNotifier(this);
  QStringList heard;

 protected:
  BasePresenter* createPresenter() override {
    heard << "presenter";
    return new BasePresenter();
  }
  ChangeNotifierMap changeNotifier() override {
    // The list under a null notifier checks that such an entry is tolerated when the page starts.
    return {{name, QList<std::function<void()>>{[this] { heard << "name changed"; }}},
            {nullptr, QList<std::function<void()>>{[this] { heard << "never"; }}}};
  }
};
}  // namespace

TEST(PageNotifiers, ListenersFromStartToCloseThenNotifiersDisposed) {
  TestWindow w;
  auto* page = new FormPage();
  page->name->notifyListeners();  // not started yet
  w.nav->pushPage(page);
  ASSERT_TRUE(waitFor([&] { return page->mounted(); }));
  page->name->notifyListeners();
  // Only the second notification was heard, and after "presenter", so listeners are attached once
  // the presenter exists.
  EXPECT_EQ(page->heard, (QStringList{"presenter", "name changed"}));
  QPointer<ChangeNotifier> n = page->name;
  w.nav->close(page);
  // Objects given to deleteLater() go away only when their DeferredDelete event is handled, so it
  // is forced here before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(n);
}
