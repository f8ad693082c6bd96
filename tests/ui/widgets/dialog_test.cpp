/*
 * Drives the application's dialogs in a test window: the common frame, the question, toast
 * messages, the consent dialog and the hooks that open and close them. A dialog is shown as an
 * ElasticDialogRoute, and contentOf reaches the typed widget inside it. Tests then click or press
 * keys, and compare callback counters with the number of dialogs still open. Keys go to whichever
 * widget holds the focus, so tests wait for the dialog's text to take it before pressing. The
 * theme, root navigator, toast speaker and owner-picture switch are shared by the whole process,
 * so a test that changes one sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/global/ui_hooks.h"
#include "core/global/umeng_helper.h"
#include "core/utils/string_ex.h"
#include "support/log_capture.h"
#include "ui/shell/key_options.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/ument_agree_dialog.h"

using namespace tallora;
using tallora::test::pressKey;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

// Yields null both for a null route and for content of another type, so a test that asserts on the
// result checks that a dialog opened and that it is the expected kind.
template <class T>
T* contentOf(ElasticDialogRoute* r) {
  return r ? qobject_cast<T*>(r->content()) : nullptr;
}

// The confirm action is empty, so tests built on this look at the frame itself or at what the
// options add to it.
ElasticDialogRoute* openFrame(TestWindow& w, BaseDialog::Options o, const QString& title = "标题") {
  auto* body = new QLabel("内容");
  return showElasticDialog(new BaseDialog(body, [] {}, title, std::move(o)), w.window.get(), false);
}

}  // namespace

TEST(BaseDialogFrame, NormalThemeLayoutAndButtons) {
  TestWindow w;
  ElasticDialogRoute* r = openFrame(w, {});
  ASSERT_TRUE(r);
  auto* frame = contentOf<BaseDialog>(r);
  // The width is polled because it need not have its final value when the opening call returns;
  // the column is read only after that.
  ASSERT_TRUE(waitFor([&] { return frame->card()->width() == 600; }));
  EXPECT_EQ(frame->column()->width(), 600);  // window height 900 / 1.5
  ASSERT_TRUE(frame->titleBar());
  const QImage bar = frame->titleBar()->grab().toImage();
  // Reads a pixel from the painted bar, not a palette entry, so the test covers what is really
  // drawn. The value is laid out as 0xAARRGGBB.
  EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() - 2).rgba(), 0xFF838CFFu);
  EXPECT_EQ(frame->titleText()->palette().color(QPalette::WindowText), QColor(Qt::white));
  ASSERT_TRUE(frame->confirmButton());
  ASSERT_TRUE(frame->cancelButton());
  EXPECT_EQ(frame->confirmButton()->text(), "确定");
  EXPECT_EQ(frame->cancelButton()->text(), "取消");
  EXPECT_FALSE(frame->closeIcon());
  // The title is read first.
  EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == frame->titleText(); }));
}

// The icon appears when the usual bottom buttons are hidden or replaced by a bottom child, unless
// cancelling is hidden too. With the usual buttons in place there is no icon, as the last row
// shows.
TEST(BaseDialogFrame, CloseIconRules) {
  struct Case {
    bool hiddenBottomBtn;
    bool withBottomChild;
    bool hiddenCancel;
    bool icon;
  };
  const Case cases[] = {{true, false, false, true},
                        {false, true, false, true},
                        {true, false, true, false},
                        {false, true, true, false},
                        {false, false, false, false}};
  for (const Case& c : cases) {
    // A fresh window for each case keeps the frames from stacking on one another.
    TestWindow w;
    BaseDialog::Options o;
    o.hiddenBottomBtn = c.hiddenBottomBtn;
    o.hiddenCancel = c.hiddenCancel;
    if (c.withBottomChild) o.bottomChild = new QLabel("底部");
    auto* frame = contentOf<BaseDialog>(openFrame(w, std::move(o)));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->closeIcon() != nullptr, c.icon)
        << c.hiddenBottomBtn << c.withBottomChild << c.hiddenCancel;
    if (frame->closeIcon()) {
      EXPECT_EQ(frame->closeIcon()->accessibleName(), "关闭");
    }
  }
}

TEST(BaseDialogFrame, CloseIconClosesThenRunsOnCancel) {
  TestWindow w;
  // Starts as true so that the test also fails if onCancel never runs.
  bool openAtCancel = true;
  BaseDialog::Options o;
  o.hiddenBottomBtn = true;
  ElasticDialogRoute* r = nullptr;
  // Captures r by reference because the route does not exist yet; openFrame fills it in before the
  // click. By the time the callback runs, the navigator must have dropped the route.
  o.onCancel = [&] { openAtCancel = w.nav->contains(r); };
  r = openFrame(w, std::move(o));
  auto* frame = contentOf<BaseDialog>(r);
  frame->closeIcon()->click();
  EXPECT_FALSE(openAtCancel);
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(BaseDialogFrame, ColourThemeTitleUsesTheMainColour) {
  TestWindow w;
  ThemeProvider::instance().setTheme("blueAccent", ThemeMode::light);
  auto* frame = contentOf<BaseDialog>(openFrame(w, {}));
  const QImage bar = frame->titleBar()->grab().toImage();
  EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() - 2).rgba(), 0xFF448AFFu);
  EXPECT_EQ(frame->titleText()->palette().color(QPalette::WindowText), QColor(Qt::white));
  // The provider outlives this test, so it is left on the normal theme, whose bar colour another
  // test expects.
  ThemeProvider::instance().setTheme("normal", ThemeMode::system);
}

// Opens a question and waits until its text has the focus, so keys reach it.
struct Question {
  TestWindow w;
  int confirms = 0;
  int cancels = 0;
  ElasticDialogRoute* route = nullptr;
  ConfirmDialog* dialog = nullptr;

  // The escape value picks what the keys answer. With 0, Escape cancels and Return confirms; with
  // 1 the two are swapped; with 2, Return cancels. The callbacks hold this object's address, so a
  // Question must stay where it was built.
  explicit Question(int escape) {
    ConfirmDialog::Options o;
    o.content = "是否确认此操作？";
    o.escape = escape;
    o.onCancel = [this] { ++cancels; };
    route = ConfirmDialog::open(w.window.get(), [this] { ++confirms; }, o);
    dialog = contentOf<ConfirmDialog>(route);
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a missed focus is
    // recorded and the test carries on.
    EXPECT_TRUE(waitFor([this] { return QApplication::focusWidget() == dialog->contentText(); }));
  }
  // Counts the dialogs of this question's own window, so a second dialog opened over it would also
  // read as not open.
  bool open() const { return w.dialogCount() == 1; }
};

// One key closes the question, so each key gets its own block with a new window and counters that
// start at zero.
TEST(ConfirmDialogKeys, EscapeModeZero) {
  {
    Question q(0);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(q.cancels, 1);
    EXPECT_EQ(q.confirms, 0);
    EXPECT_FALSE(q.open());
  }
  {
    Question q(0);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(q.confirms, 1);
    EXPECT_EQ(q.cancels, 0);
    EXPECT_FALSE(q.open());
  }
}

// While a question of this mode is open the guard is set, and Escape must be answered by the
// question alone without the registered interceptors being asked. Either answer clears the guard.
TEST(ConfirmDialogKeys, EscapeModeOneSwapsKeysAndBlocksTheChain) {
  {
    Question q(1);
    EXPECT_TRUE(ConfirmDialog::escGuard());
    bool interceptorAsked = false;
    auto remove = KeyOptions::registerEscInterceptor([&] {
      interceptorAsked = true;
      return false;
    });
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(q.confirms, 1);
    EXPECT_EQ(q.cancels, 0);
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(interceptorAsked);
    EXPECT_FALSE(ConfirmDialog::escGuard());  // cleared as soon as it closed
    // The interceptor refers to a local of this block, so it has to be unregistered before the
    // block ends.
    remove();
  }
  {
    Question q(1);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(q.cancels, 1);
    EXPECT_EQ(q.confirms, 0);
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(ConfirmDialog::escGuard());
  }
}

// Return cancels here as in mode 1, but the guard stays clear: it belongs to mode 1 and not to
// every mode in which Return cancels.
TEST(ConfirmDialogKeys, OtherModeEnterCancels) {
  Question q(2);
  EXPECT_FALSE(ConfirmDialog::escGuard());
  pressKey(Qt::Key_Return);
  EXPECT_EQ(q.cancels, 1);
  EXPECT_EQ(q.confirms, 0);
  EXPECT_FALSE(q.open());
}

// Qt reports the main key as Key_Return and the keypad one as Key_Enter. Only the first answers a
// question, so the keypad key leaves it open with nothing confirmed.
TEST(ConfirmDialogKeys, KeypadEnterIsNotEnter) {
  Question q(0);
  pressKey(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(q.confirms, 0);
  EXPECT_TRUE(q.open());
}

// Keys as the user presses them from the question's text: the arrows and Tab reach the
// buttons, Enter presses the focused one, and with none focused Enter confirms.
TEST(ConfirmDialogKeys, ArrowsAndTabMoveAlongTheButtonsAndEnterPressesTheFocusedOne) {
  struct Case {
    const char* what;
    QList<Qt::Key> keys;
    int confirms;
    int cancels;
  };
  // From the text, Right goes straight to cancel, while Left, Down and Tab go to confirm. So Right
  // then Left ends on confirm and gives 1 and 0, and a second Right has nowhere further to go.
  const Case cases[] = {
      {"Right from the text", {Qt::Key_Right}, 0, 1},
      {"Left from the text", {Qt::Key_Left}, 1, 0},
      {"Down from the text", {Qt::Key_Down}, 1, 0},
      {"Right twice stays on the last", {Qt::Key_Right, Qt::Key_Right}, 0, 1},
      {"Right then Left", {Qt::Key_Right, Qt::Key_Left}, 1, 0},
      {"Right then Up", {Qt::Key_Right, Qt::Key_Up}, 1, 0},
      {"Tab", {Qt::Key_Tab}, 1, 0},
      {"Tab twice", {Qt::Key_Tab, Qt::Key_Tab}, 0, 1},
      {"nothing", {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Question q(0);
    for (Qt::Key k : c.keys) pressKey(k);
    EXPECT_TRUE(q.open());
    if (!c.keys.isEmpty()) {
      // The expected cancel count also tells which button should hold the focus, since Return
      // presses that button.
      auto* expected = c.cancels ? q.dialog->frame()->cancelButton() : q.dialog->frame()->confirmButton();
      EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    pressKey(Qt::Key_Return);
    EXPECT_EQ(q.confirms, c.confirms);
    EXPECT_EQ(q.cancels, c.cancels);
    EXPECT_FALSE(q.open());
  }
}

TEST(ConfirmDialogKeys, ARowOfButtonsIsReachedFromItsFirst) {
  TestWindow w;
  // Starts at a value that is no button position, so an unwanted or missing call shows up.
  int pressed = -9;
  int confirms = 0;
  ConfirmDialog::Options o;
  o.content = "选择";
  o.buttons = {"一", "二", "三"};
  o.btnsCallback = [&](int i) { pressed = i; };
  auto* d = contentOf<ConfirmDialog>(ConfirmDialog::open(
      w.window.get(), [&] { ++confirms; }, o));
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->contentText(); }));
  // Unlike the confirm and cancel pair, a custom row is entered at its first button: the first
  // Right reaches position 0, the second position 1, and Return reports 1. The confirm callback
  // stays unused.
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(confirms, 0);
}

// The question shows the title it is asked under, and none when it has none; the question
// keeps the focus either way, so Enter still answers it.
TEST(ConfirmDialogTitle, ATitleGivenIsShownAndTheQuestionKeepsTheFocus) {
  struct Case {
    const char* title;
    bool bar;
  };
  for (const Case c : {Case{"温馨提示", true}, Case{"", false}}) {
    SCOPED_TRACE(c.title);
    TestWindow w;
    int confirms = 0;
    ConfirmDialog::Options o;
    o.title = c.title;
    o.content = "确定要恢复默认吗？";
    auto* d = contentOf<ConfirmDialog>(ConfirmDialog::open(w.window.get(), [&] { ++confirms; }, o));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frame()->titleBar() != nullptr, c.bar);
    if (c.bar) {
      ASSERT_TRUE(d->frame()->titleText());
      EXPECT_EQ(d->frame()->titleText()->text(), c.title);
      EXPECT_TRUE(d->frame()->titleBar()->isVisible());
    }
    // The focus is checked twice: once when it arrives, and again after the pause, because a later
    // move to the title would slip past the first check.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->contentText(); }));
    QTest::qWait(500);  // past the moment a title would take the focus
    EXPECT_EQ(QApplication::focusWidget(), d->contentText());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(confirms, 1);
  }
}

TEST(ConfirmDialogButtons, ButtonsRowAndCallbackPosition) {
  TestWindow w;
  int pressed = -1;
  ConfirmDialog::Options o;
  o.content = "选择";
  o.buttons = {"一", "二", "三"};
  o.btnsCallback = [&](int i) { pressed = i; };
  auto* d = contentOf<ConfirmDialog>(ConfirmDialog::open(w.window.get(), [] {}, o));
  // findChildren searches the whole card and lists siblings in child order, so index 1 is the
  // second label. The exact count matters: another MyButton anywhere in the card would shift what
  // the index means.
  const auto buttons = d->frame()->card()->findChildren<MyButton*>();
  ASSERT_EQ(buttons.size(), 3);
  ASSERT_TRUE(d->frame()->closeIcon());
  buttons[1]->click();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(ConfirmDialogAwait, AnswersTrueOnlyWhenConfirmed) {
  TestWindow w;
  std::optional<bool> answer;
  // The coroutine reads its captures through this lambda object, so the lambda is a named local
  // that outlives both calls.
  auto ask = [&]() -> QCoro::Task<void> {
    ConfirmDialog::Options o;
    o.content = "确定吗？";
    auto asking = ConfirmDialog::ask(w.window.get(), o);
    answer = co_await asking;
  };
  // A QCoro task starts running at once and goes on to its first suspension, so the dialog is
  // already open when this call returns. Dropping the returned task does not stop it.
  ask();
  auto* d = contentOf<ConfirmDialog>(w.topDialog());
  ASSERT_TRUE(d);
  d->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_TRUE(*answer);

  // Without this the wait below would pass at once on the first answer.
  answer.reset();
  ask();
  contentOf<ConfirmDialog>(w.topDialog())->frame()->cancelButton()->click();
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
}

TEST(ToastMessages, ShowOpensAMessageThatAClickBesideDoesNotClose) {
  TestWindow w;
  // A null text opens nothing, not an empty box.
  Toast::show(QString());
  EXPECT_EQ(w.dialogCount(), 0);
  Toast::show("保存成功");
  ASSERT_EQ(w.dialogCount(), 1);
  auto* d = contentOf<ToastDialog>(w.topDialog());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->messageText()->text(), "保存成功");
  EXPECT_FALSE(d->frame()->cancelButton());
  EXPECT_FALSE(d->frame()->closeIcon());
  // The route itself receives the click, near its corner and away from the card. This message must
  // survive it, unlike one opened through showDialog with true as its last argument.
  QTest::mouseClick(w.topDialog(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(w.dialogCount(), 1);
  // Several messages stack and close last first.
  Toast::show("第二条");
  ASSERT_EQ(w.dialogCount(), 2);
  EXPECT_EQ(contentOf<ToastDialog>(w.topDialog())->messageText()->text(), "第二条");
}

TEST(ToastMessages, AHugeTextFromOutsideIsShownCutToTheBound) {
  TestWindow w;
  const QString huge(3 * 1000 * 1000, QChar(u'错'));
  // The bound counts the kept characters and the ellipsis comes on top, so the shown text is
  // kShownTextMax + 1 long.
  const QString shown = QString(StringEx::kShownTextMax, QChar(u'错')) + QStringLiteral("…");
  Toast::show(huge);
  ASSERT_EQ(w.dialogCount(), 1);
  EXPECT_EQ(contentOf<ToastDialog>(w.topDialog())->messageText()->text(), shown);
  ConfirmDialog::Options o;
  o.content = huge;
  auto* d = contentOf<ConfirmDialog>(ConfirmDialog::open(
      w.window.get(), [] {}, o));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->contentText()->text(), shown);
  // This frame is never shown: the title is already cut once the constructor is done.
  BaseDialog titled(new QLabel(), [] {}, huge, {});
  ASSERT_TRUE(titled.titleText());
  EXPECT_EQ(titled.titleText()->text(), shown);
}

TEST(DialogStacking, ADialogOverADialogIsItsOwnedWindowAndOutlivesItWhenItCloses) {
  TestWindow w;
  ElasticDialogRoute* page = openFrame(w, {});
  // The window system hands the keyboard back to the owner of a closing window: the
  // message over a page must be the page's, so that Esc on it leaves the keys on the page.
  Toast::show("保存成功");
  ElasticDialogRoute* toast = w.topDialog();
  ASSERT_NE(toast, page);
  EXPECT_EQ(toast->parentWidget(), page);
  EXPECT_EQ(page->parentWidget(), w.window.get());

  // The page closes after its save; the message it showed stays, now on the main window.
  QPointer<ElasticDialogRoute> kept(toast);
  page->closeWith();
  tallora::test::drainEvents();
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->isClosed());
  EXPECT_TRUE(kept->isVisible());
  EXPECT_EQ(kept->parentWidget(), w.window.get());
  EXPECT_EQ(w.dialogCount(), 1);
  EXPECT_EQ(w.topDialog(), kept.data());
}

// Where the dialog draws its owner itself (X11), the picture follows the owner: a list that
// fills in under an open dialog shows its rows, not the empty page of the moment it opened.
TEST(DialogStacking, TheOwnersPictureFollowsTheOwnerAsItRepaints) {
  // Forces the picture on whatever the platform, so the behaviour can be tested anywhere. The
  // inner block destroys the window and the dialog before the switch is released again.
  ElasticDialogRoute::setOwnerPicture(true);
  {
    TestWindow w;
    auto* lay = new QVBoxLayout(w.rootPage);
    auto* list = new QWidget();
    // A plain QWidget paints no background of its own without this, and the colours below would
    // not reach the picture.
    list->setAutoFillBackground(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Window, Qt::red);
    list->setPalette(pal);
    lay->addWidget(list);
    tallora::test::drainEvents();
    ElasticDialogRoute* d = openFrame(w, {});
    ASSERT_TRUE(waitFor([&] { return !d->ownerPicture().isNull(); }));
    // A point just inside the list, expressed in window coordinates, which are used directly as
    // pixel positions in the owner's picture.
    const QPoint at = list->mapTo(w.window.get(), QPoint(2, 2));
    EXPECT_EQ(d->ownerPicture().toImage().pixelColor(at), QColor(Qt::red));
    // Only the owner is repainted; the dialog is not touched, so the new colour can arrive only if
    // the picture follows the owner.
    pal.setColor(QPalette::Window, Qt::green);
    list->setPalette(pal);
    list->update();
    EXPECT_TRUE(waitFor([&] { return d->ownerPicture().toImage().pixelColor(at) == QColor(Qt::green); }));
  }
  ElasticDialogRoute::setOwnerPicture(std::nullopt);
}

TEST(ToastMessages, BarrierClickClosesWithoutAction) {
  TestWindow w;
  int actions = 0;
  // The last argument lets a click outside the card close the message. Closing it that way must
  // not run the action, which belongs to the confirm button.
  ElasticDialogRoute* r = Toast::showDialog(w.window.get(), "保存成功", [&] { ++actions; }, true);
  ASSERT_TRUE(waitFor([&] { return r->isVisible(); }));
  // A click on the card is not outside.
  auto* d = contentOf<ToastDialog>(r);
  QTest::mouseClick(d->messageText(), Qt::LeftButton);
  EXPECT_EQ(w.dialogCount(), 1);
  QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(actions, 0);

  r = Toast::showDialog(w.window.get(), "保存成功", [&] { ++actions; }, true);
  contentOf<ToastDialog>(r)->frame()->confirmButton()->click();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(ToastMessages, EnterRunsTheActionEscapeDoesNot) {
  TestWindow w;
  int actions = 0;
  ElasticDialogRoute* r = Toast::showDialog(w.window.get(), "完成", [&] { ++actions; });
  auto* d = contentOf<ToastDialog>(r);
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->messageText(); }));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(w.dialogCount(), 0);

  // The first message is gone, so a new one is opened and its focus awaited again. The count is
  // carried over: staying at 1 shows that Escape closed the message without running the action.
  r = Toast::showDialog(w.window.get(), "完成", [&] { ++actions; });
  d = contentOf<ToastDialog>(r);
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->messageText(); }));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(w.dialogCount(), 0);
}

// The callback must stay silent while the tip is open, and must have run by the time the awaiting
// coroutine continues, which is why it is checked only once done is set.
TEST(ToastMessages, TipDialogCallbackRunsOnlyAfterClosing) {
  TestWindow w;
  bool called = false;
  bool done = false;
  auto run = [&]() -> QCoro::Task<void> {
    auto tip = Toast::showTipDialog("提示", [&] { called = true; });
    co_await tip;
    done = true;
  };
  run();
  tallora::test::drainEvents();
  EXPECT_FALSE(called);
  ASSERT_EQ(w.dialogCount(), 1);
  contentOf<ToastDialog>(w.topDialog())->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_TRUE(called);
}

TEST(ToastMessages, NothingWithoutARootNavigator) {
  Navigator* saved = Navigator::root();
  Navigator::setRoot(nullptr);
  Toast::show("无窗口");
  // There is no navigator to ask for a count, so the application's top-level widgets are searched
  // for a visible route.
  const auto tops = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::none_of(tops.begin(), tops.end(), [](QWidget* w) {
    return qobject_cast<ElasticDialogRoute*>(w) && w->isVisible();
  }));
  // The checks above do not end the test when they fail, so the root navigator is put back in
  // either case.
  Navigator::setRoot(saved);
}

TEST(ToastSpeech, ToastOnlySpeaks) {
  TestWindow w;
  QStringList spoken;
  Toast::setSpeaker([&](const QString& t) { spoken << t; });
  Toast::toast("店铺切换成功");
  // A null text is not spoken, so the list keeps its single entry.
  Toast::toast(QString());
  EXPECT_EQ(spoken, QStringList{"店铺切换成功"});
  EXPECT_EQ(w.dialogCount(), 0);
  // The speaker writes to a local list, so it must be removed before that list goes out of scope.
  Toast::setSpeaker({});
}

TEST(ToastFocus, MovesAfterTheFirstFrameAndDelay) {
  TestWindow w;
  auto* a = new QLabel("a", w.rootPage);
  a->setFocusPolicy(Qt::StrongFocus);
  // Has no parent and is not shown yet, so the focus request is made before the widget can be
  // drawn and has to wait for it.
  auto* late = new QLabel("b");
  late->setFocusPolicy(Qt::StrongFocus);
  Toast::focus(late, true, 50);
  QElapsedTimer t;
  t.start();
  tallora::test::drainEvents();
  EXPECT_NE(QApplication::focusWidget(), late);  // not before it is drawn
  late->setParent(w.rootPage);
  // setParent hides a widget, so it must be shown explicitly afterwards.
  late->show();
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == late; }));
  EXPECT_GE(t.elapsed(), 50);
}

TEST(UmentAgree, AgreeStoresConsentRefuseDoesNot) {
  TestWindow w;
  int agreed = 0;
  auto* d = contentOf<UmentAgreeDialog>(
      showElasticDialog(new UmentAgreeDialog([&] { ++agreed; }), w.window.get(), false));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->frame()->closeIcon());
  EXPECT_EQ(d->policyText()->accessibleName(), UmentAgreeDialog::spokenText());
  // Refusing comes first because the check below needs consent still unset: a refusal leaves it
  // empty and does not store false.
  d->refuseButton()->click();
  EXPECT_EQ(agreed, 0);
  EXPECT_FALSE(UmengHelper::isAgreed().has_value());
  EXPECT_EQ(w.dialogCount(), 0);

  // Enter agrees, so Left from the text reaches "不同意" and Right stays at "同意".
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
    d = contentOf<UmentAgreeDialog>(showElasticDialog(new UmentAgreeDialog([&] { ++agreed; }), w.window.get(), false));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->policyText(); }));
    pressKey(key);
    EXPECT_EQ(QApplication::focusWidget(), key == Qt::Key_Left ? d->refuseButton() : d->agreeButton());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(agreed, key == Qt::Key_Left ? 0 : 1);
    EXPECT_EQ(w.dialogCount(), 0);
  }
  EXPECT_EQ(UmengHelper::isAgreed(), std::optional<bool>(true));
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(SessionDialogs, TheRequestCodesHooksOpenAndCloseTheRealDialogs) {
  TestWindow w;
  hooks::toastShow("店铺切换成功");
  ASSERT_EQ(w.dialogCount(), 1);
  EXPECT_TRUE(contentOf<ToastDialog>(w.topDialog()));
  hooks::run(uiHooks().toastCancel);
  EXPECT_EQ(w.dialogCount(), 0);

  // The progress box counts as a dialog of the same window, so the message opened next lies above
  // it. Closing the progress must remove the lower box and leave the message on top.
  hooks::run(uiHooks().showProgress);
  ASSERT_EQ(w.dialogCount(), 1);
  Toast::show("加载中也可提示");
  hooks::run(uiHooks().closeProgress);  // its own box, not the message above it
  ASSERT_EQ(w.dialogCount(), 1);
  EXPECT_TRUE(contentOf<ToastDialog>(w.topDialog()));
  // With its box already gone, a second close does nothing and must not take the message in its
  // place.
  hooks::run(uiHooks().closeProgress);
  EXPECT_EQ(w.dialogCount(), 1);
}
