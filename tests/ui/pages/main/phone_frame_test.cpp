// The phone-size main frame signed in on the local stand-in with a small working window, as
// a user would meet it: the home bar collapsing with the list, a focused tile kept clear of
// the pinned header, the settings header's refresh, the tabs, and Escape as the frame's back.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "support/fake_connectivity.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/road.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/main/phone_main_page.h"
#include "ui/pages/work_queue/work_queue_page.h"
#include "ui/shell/key_options.h"
#include "ui/shell/my_app.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/double_tap_back_exit_app.h"
#include "ui/widgets/my_flexible_space_bar.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

QString toastText(ShellWindow& w) {
  auto* r = w.topDialog();
  auto* d = r ? qobject_cast<ToastDialog*>(r->content()) : nullptr;
  return d ? d->messageText()->text() : QString();
}

class PhoneFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    standin = std::make_unique<RoadStandin>();
    ASSERT_TRUE(standin->start(&error)) << error.toStdString();
    GlobalInfo::clearData();
    GlobalInfo::remindShown = true;
    qputenv("TALLORA_WORKING_WINDOW_SIZE", "400x720");
    MyApp::installShellHooks();
    w = std::make_unique<ShellWindow>(QSize(400, 720));
    w->prefs.putBool(QStringLiteral("umeng_agree"), true);
    standin->pointAccountClient();
  }
  void TearDown() override {
    w.reset();
    standin.reset();
    qunsetenv("TALLORA_WORKING_WINDOW_SIZE");
    GlobalInfo::clearData();
  }

  // Signs the boss in; the phone frame once it is the root page with its tiles.
  MainPage* signIn(const QString& login = QStringLiteral("13800138000")) {
    if (!signInOnLoginPage(w->nav(), login)) return nullptr;
    auto* frame = qobject_cast<MainPage*>(w->nav()->rootPage());
    if (frame)
      waitFor([&] {
        return !home(frame)->lowerTiles()->tiles().isEmpty() && home(frame)->isVisible() &&
               home(frame)->scrollArea()->verticalScrollBar()->maximum() > 0;
      });
    return frame;
  }

  static HomePage* home(MainPage* f) { return qobject_cast<HomePage*>(f->tabPage(0)); }
  static SettingPage* settings(MainPage* f) { return qobject_cast<SettingPage*>(f->tabPage(4)); }

  std::unique_ptr<RoadStandin> standin;
  ScopedMemoryProtector protector;
  RecordingTextToSpeech tts;
  FakeConnectivity online;
  std::unique_ptr<ShellWindow> w;
};

}  // namespace

TEST_F(PhoneFrameTest, TheHomeBarCollapsesWithTheListAndTheStripStaysPinnedUnderIt) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  HomePage* h = home(frame);
  QScrollBar* list = h->scrollArea()->verticalScrollBar();
  ASSERT_GE(list->maximum(), 60) << "the boss's tiles are taller than the small window";
  EXPECT_EQ(h->title()->title(), QStringLiteral("Tallora演示店"));

  struct Case {
    int scroll, bar;
    double t;
  };
  for (const Case c : {Case{0, 100, 0.0}, Case{22, 78, 0.5}, Case{44, 56, 1.0}, Case{60, 56, 1.0}}) {
    list->setValue(c.scroll);
    EXPECT_EQ(h->barHeight(), c.bar) << c.scroll;
    EXPECT_DOUBLE_EQ(h->title()->t(), c.t) << c.scroll;
    EXPECT_EQ(h->strip()->y(), c.bar) << c.scroll;  // the top group right under the bar
  }
  list->setValue(0);
  EXPECT_EQ(h->barHeight(), 100);  // back at the top the bar opens again
  EXPECT_TRUE(h->title()->titleBold());
}

TEST_F(PhoneFrameTest, ALowerTileTakingTheFocusIsScrolledClearOfThePinnedHeader) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  HomePage* h = home(frame);
  QScrollBar* list = h->scrollArea()->verticalScrollBar();
  list->setValue(list->maximum());
  QWidget* first = h->lowerTiles()->tiles().first();
  const auto topInViewport = [&] { return first->mapTo(h->scrollArea()->viewport(), QPoint(0, 0)).y(); };
  ASSERT_LT(topInViewport(), h->barHeight() + h->strip()->height());  // hidden under the header
  first->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitFor([&] { return topInViewport() >= h->barHeight() + h->strip()->height(); }));
  EXPECT_TRUE(first->hasFocus());
}

TEST_F(PhoneFrameTest, TheSettingsHeaderRefreshesTheStoreAndKeepsItsNameWhenTheServerIsDown) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  SettingPage* s = settings(frame);
  frame->tabButton(4)->click();
  ASSERT_EQ(frame->currentIndex(), 4);
  EXPECT_EQ(s->headerText(), QStringLiteral("Tallora演示店"));
  EXPECT_EQ(s->header()->accessibleName(), QStringLiteral("Tallora演示店，点击进入我的信息"));
  EXPECT_EQ(s->refreshButton()->accessibleName(), QStringLiteral("刷新"));
  EXPECT_EQ(s->refreshButton()->toolTip(), QStringLiteral("刷新"));

  // The session's record is stale: shown again, the header draws it as it is now...
  GlobalInfo::store->shopName = QStringLiteral("旧店名");
  frame->tabButton(0)->click();
  frame->tabButton(4)->click();
  EXPECT_EQ(s->headerText(), QStringLiteral("旧店名"));
  // ...and the refresh reloads it from the server.
  s->refreshButton()->click();
  ASSERT_TRUE(waitFor([&] { return s->headerText() == QStringLiteral("Tallora演示店"); }, 8000));
  ASSERT_TRUE(waitFor([&] { return w->topDialog() == nullptr; }));  // the progress closed
  EXPECT_GE(GlobalInfo::stores.size(), 2);  // the boss's two stores, reloaded

  standin.reset();  // the servers are gone
  s->refreshButton()->click();
  ASSERT_TRUE(waitFor([&] { return !toastText(*w).isEmpty(); }, 8000));  // the link's error
  EXPECT_EQ(s->headerText(), QStringLiteral("Tallora演示店"));
}

TEST_F(PhoneFrameTest, EscapeIsTheFramesBackTheHintFirstThenTheBackgroundWithinTwoAndAHalfSeconds) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
  clock.install();
  int background = 0;
  DoubleTapBackExitApp::setMoveToBackground([&](QWidget*) { ++background; });

  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(toastText(*w), QStringLiteral("再次点击回到桌面"));
  EXPECT_EQ(w->exits, 0);
  KeyOptions::dispatchEscKeyDown();  // closes the hint over the frame
  ASSERT_TRUE(waitFor([&] { return w->topDialog() == nullptr; }));
  clock.advanceMs(2000);
  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(background, 1);
  EXPECT_EQ(w->nav()->rootPage(), frame);  // never closed by back

  clock.advanceMs(2501);  // counted from the first back
  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(background, 1);
  EXPECT_EQ(toastText(*w), QStringLiteral("再次点击回到桌面"));
  DoubleTapBackExitApp::setMoveToBackground({});
}

TEST_F(PhoneFrameTest, EachTabIsSpokenByItsTitleAndTheArrowsWalkTheBarShowingEachPage) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  const QStringList titles = MainPage::tabTitles();
  for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(frame->tabButton(i)->accessibleName(), titles.at(i));
  // Like any tab bar: Tab reaches the marked tab, the arrows move along the bar.
  TapButton* marked = frame->tabButton(0);
  EXPECT_TRUE(marked->focusPolicy() & Qt::TabFocus);
  for (int i = 1; i < titles.size(); ++i) {
    frame->tabButton(i - 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frame->tabButton(i - 1), Qt::Key_Right);
    EXPECT_EQ(frame->currentIndex(), i);
    EXPECT_EQ(QApplication::focusWidget(), frame->tabButton(i));
    EXPECT_TRUE(frame->tabButton(i)->isChecked());
    // A reminder the statistics tab may raise is closed again.
    deleteOpenDialogs(w->nav());
  }
  frame->tabButton(0)->click();
  EXPECT_EQ(frame->currentIndex(), 0);
}

TEST_F(PhoneFrameTest, TheBusinessStateTabShowsTheTurnQueue) {
  MainPage* frame = signIn();
  ASSERT_TRUE(frame);
  frame->tabButton(1)->click();
  EXPECT_EQ(frame->currentIndex(), 1);
  auto* state = qobject_cast<WorkQueuePage*>(frame->tabPage(1));
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->isVisible());
  auto* queue = dynamic_cast<WorkQueueListPage<EmployeeItemEntity>*>(state->tabPage(0));
  ASSERT_TRUE(queue);
  ASSERT_TRUE(waitFor([&] { return queue->presenter() && queue->presenter()->items.size() == 4; }));
  EXPECT_EQ(queue->presenter()->items.at(0).name, QStringLiteral("刘芳"));
  deleteOpenDialogs(w->nav());
}
