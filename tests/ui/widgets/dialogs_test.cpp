/*
 * Opens the dialogs of the app on a TestWindow through the `Utils::show...` calls and checks what
 * the user sees and what the caller gets back. Dialogs with a callback append each accepted text
 * to a list. Dialogs that are awaited run inside small coroutine lambdas, which write the answer
 * into an optional that the test waits on. Input arrives as Qt key events, as card reader events
 * on the bus or by calling a dialog's own methods. Session, store and clock are global state, so
 * tests that depend on them set them before the call under test.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/enums/role.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "forms_support.h"
#include "support/fake_time.h"
#include "ui/framework/utils.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/consume_confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// `confirmed` is captured as a plain pointer, so the list must outlive the dialog. Each accepted
// text is appended, which lets a test check how often the callback ran as well as what it
// received.
InputDialog* openInput(TestWindow& w, InputDialogOptions o, QStringList* confirmed,
                       const QString& title = "自定义月数") {
  Utils::showInputDialog(w.window.get(), [confirmed](const QString& t) { *confirmed << t; }, title,
                         std::move(o));
  return topContent<InputDialog>(w);
}

// The signed-in role and rights for a test.
struct ScopedSession {
  // The rights live in static members of GlobalInfo, so the object has to be a named local that
  // exists before the dialog is opened. The destructor clears both values and does not bring back
  // earlier ones: after a nested session ends, the outer one has no role left.
  ScopedSession(RoleEnum role, QStringList auths) {
    GlobalInfo::role = role;
    GlobalInfo::myAuths = std::move(auths);
  }
  ~ScopedSession() {
    GlobalInfo::role.reset();
    GlobalInfo::myAuths.clear();
  }
};

}  // namespace

TEST(InputDialogReader, EveryButtonOfTheDialogHasAName) {
  TestWindow w;
  QStringList confirmed;
  InputDialog* d = openInput(w, {.hintText = "请填写菜单名称...", .max = 10, .min = 1}, &confirmed, "空菜单");
  ASSERT_TRUE(d);
  // findChildren searches the whole subtree, so buttons nested inside the field or the frame are
  // covered too. A failure prints the class name, since a button without a name has nothing else
  // to identify it by.
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className();
}

TEST(InputDialogChecks, EmptyTooLongAndTooSmall) {
  TestWindow w;
  QStringList confirmed;
  // `min` is left unset here, so the refusals below come from the empty check and from
  // `minNumber`.
  InputDialog* d = openInput(w, {.max = 3, .minNumber = 1}, &confirmed);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->frame()->titleText()->hasFocus());
  d->frame()->confirmButton()->click();
  EXPECT_EQ(takeToast(w), "输入内容不能为空！");
  EXPECT_EQ(topContent<InputDialog>(w), d);  // stays open

  // "0" is not empty, so it passes the first check and is refused by the second: 0 is less than
  // `minNumber` 1.
  QTest::keyClicks(d->field()->editor(), "0");
  d->confirm();
  EXPECT_EQ(takeToast(w), "输入不能小于1！");
  EXPECT_EQ(d->controller()->getText(), "0");  // the text is kept for correcting

  // The refused "0" is still in the field and would count towards the three characters.
  d->controller()->clear();
  QTest::keyClicks(d->field()->editor(), "12345");
  EXPECT_EQ(d->controller()->getText(), "123");  // typing stops at `max`
  EXPECT_EQ(d->counter()->text(), "3/3");
  EXPECT_EQ(d->counter()->accessibleName(), "");
  d->controller()->clear();
  QTest::keyClicks(d->field()->editor(), "12");
  // Return in the editor confirms just as the button does. The two refused attempts left nothing
  // in `confirmed`, so the list holds this one text.
  QTest::keyClick(d->field()->editor(), Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(confirmed, QStringList{"12"});
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(InputDialogChecks, MinimumLengthAboveOne) {
  TestWindow w;
  QStringList confirmed;
  InputDialog* d = openInput(w, {.keyboardType = KeyboardType::phone, .max = 11, .min = 6},
                             &confirmed, "老板手机号");
  // Five characters against a `min` of 6. A text that is too short gets the same message as an
  // empty one.
  QTest::keyClicks(d->field()->editor(), "13800");
  d->confirm();
  EXPECT_EQ(takeToast(w), "输入内容不能为空！");
  EXPECT_TRUE(confirmed.isEmpty());
}

TEST(InputDialogReader, ReaderTextBypassesTheLimitButNotTheChecks) {
  TestWindow w;
  QStringList confirmed;
  InputDialog* d = openInput(w, {.max = 2}, &confirmed);
  focusOn(d->frame()->cancelButton());  // the reader types whatever has the focus
  // Keys would stop at two characters, but the reader's text goes in whole. The length is
  // therefore checked again on confirming, and that check is what refuses "abc".
  readerInput(BleInputEvent::kText, "abc");
  EXPECT_EQ(d->controller()->getText(), "abc");
  // The reader's Enter confirms the dialog even though the cancel button has the focus.
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(takeToast(w), "最多可输入2个字符！");
  ASSERT_EQ(topContent<InputDialog>(w), d);
  // One backspace turns "abc" into "ab", whose length equals `max`; the limit itself is still
  // accepted.
  readerInput(BleInputEvent::kBackspace);
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(confirmed, QStringList{"ab"});
}

TEST(InputDialogReader, NonNumberTextIsRefusedWithTheLeastNumberMessage) {
  TestWindow w;
  QStringList confirmed;
  InputDialog* d = openInput(w, {.keyboardType = KeyboardType::number, .minNumber = 1}, &confirmed);
  // The reader's text is not filtered by the number keyboard, so "1x" reaches the check complete.
  // Text that is no number is treated like a number below the minimum, although it begins with a
  // valid 1.
  readerInput(BleInputEvent::kText, "1x");
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(takeToast(w), "输入不能小于1！");
  EXPECT_EQ(topContent<InputDialog>(w), d);
  EXPECT_TRUE(confirmed.isEmpty());
}

TEST(InputDialogStart, ValueTrimmedZeroEmptyHintsAndSecrets) {
  TestWindow w;
  QStringList confirmed;
  // The start value is trimmed to "0", and a zero opens as an empty field. With no hint given, the
  // hint is built from the title: "请填写" followed by "自定义月数".
  InputDialog* zero = openInput(w, {.value = " 0 "}, &confirmed);
  EXPECT_EQ(zero->controller()->getText(), "");
  EXPECT_EQ(zero->field()->hint(), "请填写自定义月数");
  EXPECT_EQ(zero->field()->editor()->accessibleName(), "自定义月数");
  // Without `max` there is no counter at all, so `counter()` is null and has to be tested before
  // use.
  EXPECT_FALSE(zero->counter());
  // The dialog is closed before the next one opens, because openInput returns whatever dialog
  // content is on top.
  zero->frame()->cancelButton()->click();
  drainEvents();
  EXPECT_TRUE(confirmed.isEmpty());

  InputDialog* twelve = openInput(w, {.value = " 12 "}, &confirmed);
  EXPECT_EQ(twelve->controller()->getText(), "12");
  twelve->frame()->cancelButton()->click();
  drainEvents();

  // For a password the hint handed in is dropped and the field shows none.
  InputDialog* pwd = openInput(w, {.hintText = "请输入老板密码",
                                   .keyboardType = KeyboardType::visiblePassword},
                               &confirmed, "老板密码");
  EXPECT_EQ(pwd->field()->hint(), "");
  EXPECT_EQ(pwd->field()->lineEdit()->echoMode(), QLineEdit::Password);
  QTest::keyClicks(pwd->field()->editor(), "abcd");
  // With the caret at 2 the blank lands between "ab" and "cd". The text is cut from the blank on,
  // so "cd" is lost along with it.
  pwd->field()->lineEdit()->setCursorPosition(2);
  QTest::keyClicks(pwd->field()->editor(), " ");
  EXPECT_EQ(pwd->controller()->getText(), "ab");  // a blank cuts the text there
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(pwd->field()->editor());
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->state().passwordEdit);
  pwd->clearIcon()->click();
  EXPECT_EQ(pwd->controller()->getText(), "");
}

TEST(InputDialogAwait, TitleFromTheHintAndNothingOnCancel) {
  TestWindow w;
  // Two levels: the outer optional says whether the call has finished, the inner one whether a
  // text was given. Cancelling sets the outer and leaves the inner empty.
  std::optional<std::optional<QString>> answer;
  // The lambda captures by reference and is suspended while the dialog is open, so it must stay a
  // named local. A temporary would be gone when the coroutine resumes.
  auto run = [&]() -> QCoro::Task<void> {
    auto asking = Utils::showInputDialogAwait(w.window.get(), {.hintText = "请输入口令"});
    answer = co_await asking;
  };
  // A QCoro task starts running at once and goes on after its Task object is dropped, so the
  // dialog is already open when `run()` returns.
  run();
  InputDialog* d = topContent<InputDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->titleText()->text(), "请输入口令");
  EXPECT_EQ(d->field()->hint(), "请输入口令");
  d->frame()->cancelButton()->click();
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->has_value());

  // Without the reset the next waitFor would succeed at once on the first answer.
  answer.reset();
  run();
  d = topContent<InputDialog>(w);
  QTest::keyClicks(d->field()->editor(), "1234");
  d->confirm();
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->value_or(""), "1234");
}

TEST(ConsumeConfirm, TitleRechargeRightAndEmptyPassword) {
  TestWindow w;
  ScopedSession cashier(RoleEnum::CASHIER, {});
  // Cancelling gives an empty string here, not an empty optional as the input dialog does. One
  // level is enough: it tells whether the call has ended.
  std::optional<QString> answer;
  // Has to exist before the dialog opens, because the voice prompt is played on opening.
  RecordingAudioPlayer player;
  auto run = [&](bool recharge) -> QCoro::Task<void> {
    auto asking = Utils::showConsumeInputDialogAwait(w.window.get(), "本次消费100元", recharge, 7);
    answer = co_await asking;
  };
  // The recharge flag is true, yet the tile is missing below: it needs the flag and the right
  // together.
  run(true);
  auto* d = topContent<ConsumeConfirmDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(player.played, QStringList{"asset:audio/女声/请输入会员密码.wav"});
  EXPECT_EQ(d->frame()->titleText()->text(), "确认结账");
  EXPECT_EQ(d->tipsText()->text(), "本次消费100元");
  EXPECT_FALSE(d->rechargeTile());  // no right `cr`
  EXPECT_EQ(d->passwordController()->fieldKey(), "passwd");
  EXPECT_EQ(d->passwordRow()->field()->lineEdit()->echoMode(), QLineEdit::Password);
  // The password row takes the focus shortly after opening.
  ASSERT_TRUE(waitFor([&] { return d->passwordRow()->field()->editor()->hasFocus(); }));
  // Nothing has been typed yet, so Enter is refused with a toast and the awaiting call stays
  // suspended.
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(takeToast(w), "请输入会员密码！");
  ASSERT_EQ(topContent<ConsumeConfirmDialog>(w), d);
  // The reader's text reaches the password row while it has the focus.
  focusOn(d->passwordRow()->field()->editor());
  readerInput(BleInputEvent::kText, "8888");
  readerInput(BleInputEvent::kEnter);
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "8888");

  answer.reset();
  run(false);
  topContent<ConsumeConfirmDialog>(w)->frame()->cancelButton()->click();
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "");
}

TEST(ConsumeConfirm, RechargeTileWithTheRightOpensTheMembersRechargeAbove) {
  TestWindow w;
  // With this right in the list and the same recharge flag as in the test before, the tile
  // appears.
  ScopedSession cashier(RoleEnum::CASHIER, {"c_cr"});
  // The tile opens its page by route name, so the routes are registered before the click.
  Routes::initRoutes();
  auto asking = Utils::showConsumeInputDialogAwait(w.window.get(), "x", true, 42);
  auto* d = topContent<ConsumeConfirmDialog>(w);
  ASSERT_TRUE(d && d->rechargeTile());
  // Kept for comparison, since the recharge page becomes the top entry after the click.
  QWidget* dialog = w.nav->top();
  d->rechargeTile()->click();
  // The member's recharge page is above the dialog, which stays open under it.
  EXPECT_EQ(w.nav->routeNameOf(w.nav->top()), "/ChargeActivityAdd?customerId=42&layer=1");
  EXPECT_TRUE(w.nav->contains(dialog));
  w.nav->close(w.nav->top());
  drainEvents();
  EXPECT_EQ(w.nav->top(), dialog);
  d->frame()->cancelButton()->click();
  drainEvents();
}

TEST(ConfirmAwaits, DefaultsEscapeAndButtons) {
  TestWindow w;
  std::optional<bool> yes;
  auto ask = [&](int escape) -> QCoro::Task<void> {
    // Both texts are left out, so the dialog falls back to its default question.
    auto asking = Utils::showConfirmDialogAwait(w.window.get(), std::nullopt, std::nullopt,
                                                {.escape = escape});
    yes = co_await asking;
  };
  ask(0);
  auto* c = topContent<ConfirmDialog>(w);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->contentText()->text(), "是否确认此操作？");
  c->frame()->cancelButton()->click();
  ASSERT_TRUE(waitFor([&] { return yes.has_value(); }));
  EXPECT_FALSE(*yes);

  yes.reset();
  // The value of `escape` decides what the Escape key answers: with 1 it counts as yes, while the
  // cancel button above answered no.
  ask(1);
  ASSERT_TRUE(waitFor([&] { return topContent<ConfirmDialog>(w) != nullptr; }));
  // The focus is put inside the dialog before the key is pressed.
  focusOn(topContent<ConfirmDialog>(w)->contentText());
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return yes.has_value(); }));
  EXPECT_TRUE(*yes);

  std::optional<int> pressed;
  auto choose = [&]() -> QCoro::Task<void> {
    auto asking = Utils::showConfirmDialogWithMoreBtnsAwait(w.window.get(), "打印小票？",
                                                            {"打印", "不打印"});
    pressed = co_await asking;
  };
  choose();
  auto* more = topContent<ConfirmDialog>(w);
  ASSERT_TRUE(more);
  auto buttons = more->frame()->findChildren<MyButton*>();
  // The buttons are searched by text, so the test does not depend on the order in which
  // findChildren returns them.
  auto it = std::find_if(buttons.begin(), buttons.end(), [](MyButton* b) { return b->text() == "不打印"; });
  ASSERT_NE(it, buttons.end());
  (*it)->click();
  ASSERT_TRUE(waitFor([&] { return pressed.has_value(); }));
  // The answer is the position in the list passed in, counted from 0: "打印" is 0 and "不打印" is 1.
  EXPECT_EQ(*pressed, 1);

  pressed.reset();
  choose();
  closeDialogOf(topContent<ConfirmDialog>(w));
  ASSERT_TRUE(waitFor([&] { return pressed.has_value(); }));
  // Closing without choosing a button answers -2, which no list position can be.
  EXPECT_EQ(*pressed, -2);
}

TEST(TipAwait, FalseOnceClosedAndForcedClosesBesideIt) {
  TestWindow w;
  std::optional<bool> done;
  auto tip = [&](bool forced) -> QCoro::Task<void> {
    auto shown = Utils::showTipDialogAwait(w.window.get(), "已保存", forced);
    done = co_await shown;
  };
  tip(false);
  ASSERT_TRUE(topContent<ToastDialog>(w));
  // `forced` controls the barrier: with false a tap beside the dialog does not close it, with true
  // it does.
  EXPECT_FALSE(w.topDialog()->barrierDismissible());
  topContent<ToastDialog>(w)->onPress();
  ASSERT_TRUE(waitFor([&] { return done.has_value(); }));
  // Closing the tip answers false, so callers learn from it that the tip is gone and not that
  // something was agreed to.
  EXPECT_FALSE(*done);
  done.reset();
  tip(true);
  ASSERT_TRUE(w.topDialog());
  EXPECT_TRUE(w.topDialog()->barrierDismissible());
  closeDialogOf(topContent<ToastDialog>(w));
  ASSERT_TRUE(waitFor([&] { return done.has_value(); }));
}

TEST(EditableMonths, RefusedBeforeTheLimitWithTheFormattedLimit) {
  TestWindow w;
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
  clock.install();
  // Clears any store left in the global state, so that the limit is worked out without one.
  GlobalInfo::store.reset();
  // With the clock at 15 May 2024 the limit falls on 1 April, the first day of the month before.
  // On that day 10:00 is accepted and 02:00 is refused, so the hour counts as well as the date.
  EXPECT_TRUE(Utils::checkEditableMonths(QDateTime(QDate(2024, 4, 1), QTime(10, 0)), 0));
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_FALSE(Utils::checkEditableMonths(QDateTime(QDate(2024, 4, 1), QTime(2, 0)), 0));
  EXPECT_EQ(takeToast(w), "2024年04月01日之前的时间无法修改");
  // With 4 as the second argument the message also carries the time of the limit, 03:00; the call
  // with 0 named the date alone.
  EXPECT_FALSE(Utils::checkEditableMonths(QDateTime(QDate(2024, 3, 1), QTime(2, 0)), 4));
  EXPECT_EQ(takeToast(w), "2024年04月01日 03:00之前的时间无法修改");
}
