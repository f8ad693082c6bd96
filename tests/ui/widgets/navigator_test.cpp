/*
 * Checks the one stack that holds both pages and dialogs, and the chain that decides what a press
 * of Escape does. Each test builds its own window, whose root page is the bottom entry and counts
 * in the depth. Pages go on through the window's navigator and dialogs through showElasticDialog,
 * after which the checks look at the top, the depth and what is still contained. The Escape tests
 * also set state behind static functions (interceptors, guard, quit handler), which outlives the
 * window and so is undone before they end.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "support/log_capture.h"
#include "ui/shell/key_options.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using tallora::test::pressKey;
using tallora::test::TestWindow;
using tallora::test::waitFor;

TEST(NavigatorStack, PagesAndDialogsShareOneStack) {
  TestWindow w;
  auto* page = new QLabel("page");
  QVariant got;
  int calls = 0;
  w.nav->pushPage(page, [&](const QVariant& v) {
    got = v;
    ++calls;
  });
  EXPECT_EQ(w.host->currentWidget(), page);
  EXPECT_TRUE(w.nav->isTopMostAndVisible(page));
  EXPECT_FALSE(w.nav->isTopMostAndVisible(w.rootPage));

  auto* inside = new QLabel("dialog text");
  ElasticDialogRoute* dlg = showElasticDialog(inside, page);
  EXPECT_EQ(w.nav->top(), dlg);
  EXPECT_TRUE(w.nav->hasAbove(page));
  EXPECT_EQ(w.nav->entryOf(inside), dlg);
  // Root page, page and dialog make three.
  EXPECT_EQ(w.nav->depth(), 3);

  // Closing the page under the dialog through its handle leaves the dialog alone.
  EXPECT_TRUE(w.nav->close(page, QStringLiteral("saved")));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got.toString(), "saved");
  EXPECT_EQ(w.nav->top(), dlg);
  // The host shows pages only, so it falls back to the root page while the dialog is still the top
  // entry.
  EXPECT_EQ(w.host->currentWidget(), w.rootPage);
  EXPECT_FALSE(w.nav->close(page));  // already gone

  dlg->closeWith();
  EXPECT_EQ(w.nav->top(), w.rootPage);
  EXPECT_FALSE(w.nav->canPop());
  EXPECT_FALSE(w.nav->maybePop());  // the root page stays
}

TEST(NavigatorStack, ClosingWithoutAResultRunsNoCallback) {
  TestWindow w;
  int calls = 0;
  auto* page = new QLabel("page");
  w.nav->pushPage(page, [&](const QVariant&) { ++calls; });
  EXPECT_TRUE(w.nav->maybePop());
  // The callback goes with a result: close(page, "saved") ran it once in the test above, while
  // maybePop passes none.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(w.nav->depth(), 1);
}

TEST(NavigatorStack, PopGuardRefusesBackAndCallsTheHandler) {
  TestWindow w;
  auto* page = new QWidget();
  auto* inner = new QLabel("form", page);
  w.nav->pushPage(page);
  QList<bool> invoked;
  // The guard hangs on a label inside the page, so the navigator has to find the entry that holds
  // it. It is called with false because nothing was popped.
  w.nav->addPopGuard(inner, [&](bool didPop) { invoked << didPop; });
  EXPECT_FALSE(w.nav->maybePop());
  EXPECT_EQ(invoked, QList<bool>{false});
  EXPECT_TRUE(w.nav->contains(page));
  // The page itself may still close.
  EXPECT_TRUE(w.nav->close(page));
}

TEST(NavigatorStack, DestroyedEntriesLeaveTheStack) {
  TestWindow w;
  auto* page = new QLabel("page");
  w.nav->pushPage(page);
  QWidget* removed = nullptr;
  QObject::connect(w.nav, &Navigator::entryRemoved, [&](QWidget* e, QWidget*) { removed = e; });
  delete page;
  // Only the address is compared; the widget is already deleted and must not be used through this
  // pointer.
  EXPECT_EQ(removed, page);
  EXPECT_EQ(w.nav->depth(), 1);
}

TEST(EscChain, OnePressClosesOnlyTheTopEntry) {
  TestWindow w;
  auto* page = new QLabel("page");
  w.nav->pushPage(page);
  ElasticDialogRoute* dlg = showElasticDialog(new QLabel("x"), w.window.get());
  ASSERT_TRUE(waitFor([&] { return dlg->isVisible(); }));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_TRUE(w.nav->contains(page));
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(w.nav->contains(page));
}

TEST(EscChain, InterceptorsLastFirstAndErrorsSkipped) {
  TestWindow w;
  auto* page = new QLabel("page");
  w.nav->pushPage(page);
  QStringList asked;
  auto r1 = KeyOptions::registerEscInterceptor([&] {
    asked << "first";
    return true;
  });
  // The return type has to be spelled out: a body that only throws would be deduced as void.
  auto r2 = KeyOptions::registerEscInterceptor([&]() -> bool {
    asked << "second";
    throw std::runtime_error("boom");
  });
  auto r3 = KeyOptions::registerEscInterceptor([&] {
    asked << "third";
    return false;
  });
  tallora::test::LogCapture log;
  // The third returns false and passes the key on, the second throws and is logged, and the first
  // returns true, which ends the chain before the page is closed.
  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(asked, (QStringList{"third", "second", "first"}));
  EXPECT_TRUE(log.contains("ESC interceptor error: "));
  EXPECT_TRUE(w.nav->contains(page));  // the first interceptor handled it
  // Registering hands back the function that unregisters. The lambdas hold references to locals,
  // so they must be gone before the test returns.
  r1();
  r2();
  r3();
  asked.clear();
  KeyOptions::dispatchEscKeyDown();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_FALSE(w.nav->contains(page));
}

TEST(EscChain, GuardSilencesItAndRootAsksToQuit) {
  TestWindow w;
  int quits = 0;
  KeyOptions::setQuitHandler([&] { ++quits; });
  ConfirmDialog::setEscGuard(true);
  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(quits, 0);
  ConfirmDialog::setEscGuard(false);
  KeyOptions::dispatchEscKeyDown();
  EXPECT_EQ(quits, 1);
  // The handler refers to the local counter, so it is taken out while that still exists.
  KeyOptions::setQuitHandler({});
}
