/*
 * Checks the rows that forms are built from: text rows, click rows, drawer rows, split rows and
 * the text block with a counter. Most tests use RowFixture, which joins a controller holding the
 * text to a row holding the field, and adds a second control so that the row can lose the focus.
 * That matters because zero handling and input messages act on gaining or leaving the focus. Input
 * arrives as key presses, as reader events or through the controller, and the result is read back
 * from the controller, the toast or the accessible names.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "forms_support.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_text_item.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A page with one form row and a second control to move the focus to.
struct RowFixture {
  // Members are initialised in the order they are declared, so w has to stay above page, which is
  // built from it. The first options go to the controller (text, keyboard, length) and the second
  // to the row (callbacks, stepping, height).
  explicit RowFixture(TextEditController::Options co = {}, TextFieldItem::Options ro = {},
                      const QString& title = "时长")
      : page(w) {
    controller = new TextEditController("hours", title, std::move(co), w.rootPage);
    row = page.add(new TextFieldItem(controller, std::move(ro)));
    other = page.add(new QLineEdit());
  }
  QWidget* editor() const { return row->field()->editor(); }
  void focusRow() { focusOn(editor()); }
  // Moves the focus to a real second control, which is what sets off the row's work on leaving.
  void leaveRow() { focusOn(other); }

  TestWindow w;
  FormPage page;
  TextEditController* controller;
  TextFieldItem* row;
  QLineEdit* other;
};

}  // namespace

TEST(FormRowZero, NumericRowClearsOnFocusAndGetsZeroBack) {
  // No row options are given, so clearing a zero on focus and putting it back on leaving is the
  // default behaviour.
  RowFixture f({.text = "0"});
  EXPECT_TRUE(f.row->numericAtStart());
  f.focusRow();
  EXPECT_EQ(f.controller->getText(), "");
  f.leaveRow();
  EXPECT_EQ(f.controller->getText(), "0");
}

TEST(FormRowZero, OnlyRowsThatStartedAsNumbers) {
  struct Case {
    QString start;
    bool autoZero;
    QString typed;
    QString afterFocus;
    QString afterLeave;
  };
  // Whether a row is numeric is settled by its first text. "0.0005" is cleared on focus and comes
  // back as "0", not as it was, while "12" is a number too but not a zero, so it stays.
  const Case cases[] = {
      {"", true, "", "", ""},               // empty at first show: never "0"
      {"0", false, "", "", ""},             // no zero written back
      {"0.0005", true, "", "", "0"},        // below 0.001 counts as zero
      {"12", true, "", "12", "12"},
      {"张三", true, "", "张三", "张三"},  // not a number: never cleared
  };
  for (const Case& c : cases) {
    RowFixture f({.text = c.start}, {.autoNumberZero = c.autoZero});
    f.focusRow();
    EXPECT_EQ(f.controller->getText(), c.afterFocus) << c.start.toStdString();
    f.leaveRow();
    EXPECT_EQ(f.controller->getText(), c.afterLeave) << c.start.toStdString();
  }
}

TEST(FormRowZero, SelectCountTurnsFocusHandlingOff) {
  int focusCalls = 0;
  // With selectCount on, the zero is not cleared and the row's own onFocus is not called either.
  RowFixture f({.text = "0"}, {.onFocus = [&] { ++focusCalls; }, .selectCount = true});
  f.focusRow();
  f.leaveRow();
  EXPECT_EQ(f.controller->getText(), "0");
  EXPECT_EQ(focusCalls, 0);
}

TEST(FormRowFocus, SelectAllOrCaretAtTheEndAndTheTitleAsPrefix) {
  int focusCalls = 0;
  RowFixture f({.text = "abcd"}, {.focusSelectAll = true, .onFocus = [&] { ++focusCalls; }},
               "名称");
  // The title has two places: in front of the text while the row is unfocused, and as the label
  // once it has the focus, when the prefix is empty.
  EXPECT_EQ(f.row->field()->prefix(), "名称");  // unfocused with text
  f.focusRow();
  EXPECT_EQ(focusCalls, 1);
  EXPECT_EQ(f.row->field()->lineEdit()->selectedText(), "abcd");
  EXPECT_EQ(f.row->field()->prefix(), "");
  EXPECT_EQ(f.row->field()->label(), "名称");
  EXPECT_EQ(KeyboardVisibilityManager::instance().focusNode(), f.editor());
  f.leaveRow();

  RowFixture g({.text = "abcd"});
  g.focusRow();
  EXPECT_EQ(g.row->field()->lineEdit()->selectedText(), "");
  // Without focusSelectAll nothing is selected and the caret stands behind the fourth and last
  // character.
  EXPECT_EQ(g.row->field()->lineEdit()->cursorPosition(), 4);
  EXPECT_EQ(g.editor()->accessibleName(), "时长");
}

TEST(FormRowStep, ArrowKeysStepInBlindMode) {
  ScopedBlindMode blind(true);
  struct Case {
    double step, min, max;
    QString start;
    QList<Qt::Key> keys;
    QString result;
  };
  // Down adds a step and Up takes one off. 9.5 + 0.5 gives 10.0, where a second press is held at
  // the maximum. A step of 0.5 writes one decimal and a step of 1 writes none. Empty text counts
  // as 0. "2.7" becomes "3" because decimals are cut off: rounding 3.7 would give 4. With minimum
  // and maximum both 0 there are no bounds, so four presses take 3 to -1.
  const Case cases[] = {
      {0.5, 0.5, 10, "9.5", {Qt::Key_Down}, "10.0"},
      {0.5, 0.5, 10, "9.5", {Qt::Key_Down, Qt::Key_Down}, "10.0"},
      {0.5, 0.5, 10, "1", {Qt::Key_Down}, "1.5"},
      {0.5, 0.5, 10, "1", {Qt::Key_Down, Qt::Key_Down}, "2.0"},
      {1, 1, 10, "", {Qt::Key_Down}, "1"},
      {1, 1, 10, "10", {Qt::Key_Down}, "10"},
      {1, 1, 10, "1", {Qt::Key_Up}, "1"},
      {1, 1, 10, "2.7", {Qt::Key_Down}, "3"},
      {1, 0, 0, "3", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "-1"},  // unbounded
  };
  for (const Case& c : cases) {
    QStringList changes;
    RowFixture f({.text = c.start},
                 {.onChanged = [&](const QString& t) { changes << t; },
                  .stepMaxNumber = c.max, .stepMinNumber = c.min, .stepNumber = c.step});
    SpokenTexts spoken;
    for (Qt::Key k : c.keys) QTest::keyClick(f.editor(), k);
    EXPECT_EQ(f.controller->getText(), c.result) << c.start.toStdString();
    EXPECT_EQ(changes.size(), c.keys.size());  // also when the bound held the value
    EXPECT_EQ(spoken.last(), c.result);       // the new value is heard at once
  }
}

TEST(FormRowStep, NoSteppingOutsideBlindModeAndTheChevronComesBack) {
  {
    // The inner block ends this mode and destroys its row before blind mode is switched on for the
    // second half.
    ScopedBlindMode blind(false);
    RowFixture f({.text = "9.5"}, {.onMoreTap = [] {}, .onMoreTapLabel = "次数下拉列表",
                                   .stepMaxNumber = 10, .stepMinNumber = 0.5, .stepNumber = 0.5});
    QTest::keyClick(f.editor(), Qt::Key_Down);
    EXPECT_EQ(f.controller->getText(), "9.5");
    ASSERT_TRUE(f.row->moreButton());
    EXPECT_EQ(f.row->moreButton()->accessibleName(), "次数下拉列表");
  }
  ScopedBlindMode blind(true);
  RowFixture f({.text = "1"}, {.onMoreTap = [] {}, .stepNumber = 1});
  EXPECT_FALSE(f.row->moreButton());  // the arrows take its place
}

TEST(FormRowChevron, TakesTheFocusOffThenOpens) {
  bool focusedAtTap = true;
  // The callback is handed over while the fixture is still being built, so it reaches the row
  // through this pointer, which is set before any tap. focusedAtTap starts as true, so a callback
  // that never ran would fail the check.
  RowFixture* fp = nullptr;
  RowFixture f({}, {.onMoreTap = [&] { focusedAtTap = fp->editor()->hasFocus(); }});
  fp = &f;
  ASSERT_TRUE(f.row->moreButton());
  EXPECT_EQ(f.row->moreButton()->accessibleName(), "下拉选择");
  f.focusRow();
  f.row->moreButton()->click();
  EXPECT_FALSE(focusedAtTap);
}

TEST(FormRowMoney, WhatTheFieldDoesNotKeepIsToldWhenItIsLeftNeverWhileTyping) {
  struct Case {
    const char* typed;
    const char* kept;
    const char* told;  // on leaving; none: nothing
  };
  // Typing goes key by key, and a refused key leaves the rest in place: "-5" loses its sign and
  // keeps the 5. Of the eight nines seven stay, since 9999999 is still below 10000000 and one more
  // digit would pass it.
  const Case cases[] = {
      {"12-", "12", "金额不能为负数"},
      {"-5", "5", "金额不能为负数"},  // typing went on: the sign is still told
      {"12a", "12", "金额只能填写数字"},
      {"1.234", "1.23", "金额最多2位小数"},
      {"99999999", "9999999", "金额不能超过10000000"},
      {"12.5", "12.5", nullptr},
  };
  for (const Case& c : cases) {
    RowFixture f({.keyboardType = KeyboardType::decimal}, {}, "金额");
    f.focusRow();
    QTest::keyClicks(f.editor(), QString::fromLatin1(c.typed));
    EXPECT_EQ(f.controller->getText(), QString::fromLatin1(c.kept)) << c.typed;
    EXPECT_EQ(takeToast(f.w), "") << c.typed;  // the keys stayed with the field
    EXPECT_TRUE(f.editor()->hasFocus()) << c.typed;
    f.leaveRow();
    EXPECT_EQ(takeToast(f.w), c.told ? QString::fromUtf8(c.told) : QString()) << c.typed;
    // A second visit without typing must stay silent, so the message is dropped once it has been
    // shown.
    f.focusRow();
    f.leaveRow();
    EXPECT_EQ(takeToast(f.w), "") << c.typed;  // told once
  }
  RowFixture f({.keyboardType = KeyboardType::decimal, .text = "12"}, {}, "金额");
  f.focusRow();
  f.row->field()->lineEdit()->selectAll();
  // insert replaces the selection in a single edit, so "-5" is refused as a whole and the old 12
  // stays. Typed key by key, the same text would leave 5.
  f.row->field()->lineEdit()->insert("-5");  // pasted over the amount
  EXPECT_EQ(f.controller->getText(), "12");
  f.leaveRow();
  EXPECT_EQ(takeToast(f.w), "金额不能为负数");
}

TEST(FormRowUnit, AFieldShowsItsUnitBehindTheTextAndFollowsAChange) {
  // The label is looked up by object name because it exists even in a row without a unit, where it
  // is only hidden. isVisibleTo asks about the label within its row, whether or not the window is
  // on screen.
  const auto unitOf = [](const RowFixture& f) { return f.row->findChild<QLabel*>("textFieldItemUnit"); };
  RowFixture plain({}, {}, "名称");
  ASSERT_TRUE(unitOf(plain));
  EXPECT_FALSE(unitOf(plain)->isVisibleTo(plain.row));
  RowFixture f({.endSuffix = "元", .keyboardType = KeyboardType::decimal}, {}, "金额");
  ASSERT_TRUE(unitOf(f));
  EXPECT_EQ(unitOf(f)->text(), "元");
  EXPECT_TRUE(unitOf(f)->isVisibleTo(f.row));
  EXPECT_EQ(f.editor()->accessibleDescription(), "单位：元");
  // The change is made on the controller alone; the row has to pick it up without being rebuilt.
  f.controller->setEndSuffix("%");
  EXPECT_EQ(unitOf(f)->text(), "%");
}

TEST(FormRowLength, ADigitPastTheFieldsLengthIsToldWithTheLength) {
  struct Case {
    KeyboardType type;
    const char* typed;
    const char* kept;
    const char* told;
  };
  // The message depends on the keyboard type: digits are counted with 位 and characters with 字.
  // Text that fills the field exactly has lost nothing, so leaving it tells nothing.
  const Case cases[] = {
      {KeyboardType::number, "5000", "500", "数量最多3位"},
      {KeyboardType::text, "abcd", "abc", "数量最多3个字"},
      {KeyboardType::number, "500", "500", nullptr},
  };
  for (const Case& c : cases) {
    RowFixture f({.keyboardType = c.type, .maxLength = 3}, {}, "数量");
    f.focusRow();
    QTest::keyClicks(f.editor(), QString::fromLatin1(c.typed));
    EXPECT_EQ(f.controller->getText(), QString::fromLatin1(c.kept)) << c.typed;
    f.leaveRow();
    EXPECT_EQ(takeToast(f.w), c.told ? QString::fromUtf8(c.told) : QString()) << c.typed;
  }
}

TEST(FormRowLocked, ASwitchedOffControllerTakesNoTypingUntilSwitchedOnAgain) {
  RowFixture f({.keyboardType = KeyboardType::decimal, .text = "500"}, {}, "赠送金额");
  // Switching off goes through the controller here, so the row still has its editor and simply
  // drops the keys. The row option enabled = false, tested next, builds no field at all.
  f.controller->setEnabled(false);
  f.focusRow();
  QTest::keyClicks(f.editor(), "9999");
  EXPECT_EQ(f.controller->getText(), "500");
  f.controller->setEnabled(true);
  f.row->field()->lineEdit()->selectAll();
  QTest::keyClicks(f.editor(), "20");
  EXPECT_EQ(f.controller->getText(), "20");
}

TEST(FormRowReadOnly, TitleAndValueAsOneSpokenNode) {
  RowFixture empty({}, {.enabled = false}, "有效期");
  EXPECT_FALSE(empty.row->field());
  ASSERT_TRUE(empty.row->readOnlyRow());
  // An empty value is replaced by a spoken placeholder, so the row is never read as a title alone.
  EXPECT_EQ(empty.row->readOnlyValue(), "未填写");
  EXPECT_EQ(empty.row->readOnlyRow()->accessibleName(), "有效期\n未填写");

  RowFixture days({.endSuffix = "天", .text = "3"}, {.enabled = false}, "有效期");
  EXPECT_EQ(days.row->readOnlyValue(), "3天");
  // The row follows the controller, and the unit is added again to the new value: "5" and "天" give
  // "5天".
  days.controller->setText("5");
  EXPECT_EQ(days.row->readOnlyRow()->accessibleName(), "有效期\n5天");
}

TEST(FormRowFrame, HeightFollowsTheLines) {
  RowFixture three({.maxLines = 3});
  // Three lines make the box 180 high by themselves, while a height given in the options is used
  // as it is.
  EXPECT_EQ(three.row->box()->height(), 180);
  RowFixture one({}, {.height = 50});
  EXPECT_EQ(one.row->box()->height(), 50);
}

TEST(FormRowReader, OnlyTheFocusedRowTakesReaderInput) {
  QStringList changes;
  RowFixture f({.maxLength = 10, .text = "123456789"},
               {.onChanged = [&](const QString& t) { changes << t; }});
  readerInput(BleInputEvent::kText, "abcde");
  EXPECT_EQ(f.controller->getText(), "123456789");  // another control has the focus
  f.focusRow();
  // The limit is checked before the text is added and not after: 9 characters are below 10, so all
  // five go in and make 14. From then on the row counts as full, and the next "x" is dropped.
  readerInput(BleInputEvent::kText, "abcde");
  EXPECT_EQ(f.controller->getText(), "123456789abcde");  // appended whole
  readerInput(BleInputEvent::kText, "x");
  EXPECT_EQ(f.controller->getText(), "123456789abcde");  // full: ignored
  readerInput(BleInputEvent::kBackspace);
  EXPECT_EQ(f.controller->getText(), "123456789abcd");
  // Reader input changes the controller without calling onChanged, unlike the arrow steps tested
  // above.
  EXPECT_TRUE(changes.isEmpty());
  readerInput(BleInputEvent::kEnter);
  EXPECT_TRUE(f.other->hasFocus());  // a one-line row moves on
}

TEST(FormRowReader, EnterSearchesOrAddsALine) {
  QStringList searched;
  RowFixture f({.text = "138"}, {.onSearch = [&](const QString& t) { searched << t; }});
  f.focusRow();
  // With a search handler, Enter from the reader and the Return key both run it, hence two
  // searches in the end.
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(searched, QStringList{"138"});
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(searched.size(), 2);

  // A row of several lines has no search handler here, so Enter adds a line break instead of
  // moving the focus on.
  RowFixture m({.maxLines = 3, .text = "a"});
  m.focusRow();
  readerInput(BleInputEvent::kEnter);
  EXPECT_EQ(m.controller->getText(), "a\n");
}

TEST(FormRowSecret, PasswordRowIsMaskedSilentAndProtected) {
  // Blind mode is on because rows speak their changes in it; silence here can then be put down to
  // the password row itself.
  ScopedBlindMode blind(true);
  RowFixture f({.hintText = "请输入会员密码", .keyboardType = KeyboardType::visiblePassword,
                .obscureText = true, .text = "abc"},
               {}, "会员密码");
  auto* line = f.row->field()->lineEdit();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->echoMode(), QLineEdit::Password);
  // The hint given above must not show up on the field.
  EXPECT_EQ(f.row->field()->hint(), "");
  // Starts listening before the focus arrives, so that focusing, moving the caret and deleting are
  // all covered.
  SpokenTexts spoken;
  f.focusRow();
  placeCaret(f.row->field(), 2);
  QTest::keyClick(f.editor(), Qt::Key_Left);
  QTest::keyClick(f.editor(), Qt::Key_Backspace);
  EXPECT_TRUE(spoken.texts.isEmpty());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.editor());
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->state().passwordEdit);
}

TEST(FormRowOwnership, TheRowNeverDeletesThePagesController) {
  TestWindow w;
  FormPage page(w);
  auto* c = new TextEditController("k", "标题", {.text = "x"});
  // QPointer turns null once its object is destroyed, which shows whether deleting the row took
  // the controller along.
  QPointer<TextEditController> guard(c);
  auto* row = page.add(new TextFieldItem(c));
  delete row;
  ASSERT_FALSE(guard.isNull());
  EXPECT_EQ(c->getText(), "x");
  // The other way round: the page drops the controller first, the row stays usable.
  auto* row2 = page.add(new TextFieldItem(c));
  // The row needs the focus before the controller goes, because reader input reaches only the
  // focused row.
  focusOn(row2->field()->editor());
  // What follows enters the row by each path that would use the controller: reader input, a new
  // text, a step, loss of focus and destruction. There is nothing to compare; the test passes if
  // none of them touches the deleted object.
  delete c;
  readerInput(BleInputEvent::kText, "y");
  row2->updateText("z");
  row2->step(true);
  focusOn(w.rootPage);
  delete row2;
}

TEST(ClickRows, TapsTitlesAndSpokenTexts) {
  TestWindow w;
  FormPage page(w);
  auto* field = page.add(new QLineEdit());
  // A plain line edit does not belong to a form row, so it is registered by hand as the field
  // being edited. The click row must take the focus from it before the callback runs.
  KeyboardVisibilityManager::instance().setFocusNode(field);
  focusOn(field);
  int taps = 0;
  // Starts as true, so the check below holds only if the callback ran and found the field without
  // focus.
  bool fieldFocusedAtTap = true;
  auto* item = page.add(new ClickItem("性别", "男", [&] {
    ++taps;
    fieldFocusedAtTap = field->hasFocus();
  }));
  ASSERT_TRUE(item->chevron());
  EXPECT_EQ(item->accessibleName(), "性别 男");
  item->click();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(fieldFocusedAtTap);

  auto* disabled = page.add(new ClickItem("性别", "男", [&] { ++taps; }, {.enabled = false}));
  EXPECT_FALSE(disabled->chevron());
  // The click is accepted without effect, so the count stays at 1 from the first row.
  disabled->click();
  EXPECT_EQ(taps, 1);
  auto* edit = page.add(new ClickItem("请输入密码", "***", [] {}, {.editHint = true}));
  EXPECT_FALSE(edit->chevron());
  EXPECT_EQ(edit->accessibleName(), "请输入密码 ***，轻点两下以编辑");
  auto* hidden = page.add(new ClickItem("a", "b", [] {}, {.semantics = false}));
  EXPECT_EQ(hidden->accessibleName(), "");

  auto* multi = page.add(new ClickMultipleItem("会员卡", "金卡", [&] { ++taps; }));
  EXPECT_EQ(multi->accessibleName(), "会员卡：金卡");
  EXPECT_TRUE(multi->chevron());
  // With no value the colon goes as well, leaving just the title.
  EXPECT_EQ(ClickMultipleItem("会员卡", "", {}).accessibleName(), "会员卡");
}

TEST(DrawerRows, SpokenStateOrHint) {
  struct Case {
    bool icon;
    // Three states: open, closed, or not a section that opens at all.
    std::optional<bool> expanded;
    QString spoken;
    PaintedIcon::Kind kind;
  };
  // The state is spoken only when there is an icon and expanded has a value. Otherwise the hint
  // takes its place, even if expanded is true.
  const Case cases[] = {
      {true, true, "基本信息，已展开", PaintedIcon::Kind::expandLess},
      {true, false, "基本信息，已隐藏", PaintedIcon::Kind::expandMore},
      {true, std::nullopt, "基本信息，提示", PaintedIcon::Kind::menu},
      {false, true, "基本信息，提示", PaintedIcon::Kind::menu},  // no icon: the hint
  };
  for (const Case& c : cases) {
    DrawerItem d("基本信息", [] {}, {.showIcon = c.icon, .expanded = c.expanded, .hint = "提示"});
    EXPECT_EQ(d.accessibleName(), c.spoken);
    // Without showIcon there is no icon object, so its kind may be read only in this branch.
    if (c.icon) EXPECT_EQ(d.icon()->kind(), c.kind);
    else EXPECT_FALSE(d.icon());
  }
  DrawerItem plain("标题", [] {}, {.clickable = false});
  EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(plain.accessibleName(), "标题") << "a section heading is named";
}

TEST(SplitRows, SideBySideOnWideWindows) {
  TestWindow w;
  FormPage page(w);
  auto* wide = page.add(new RowSplitItem(new QLabel("a"), new QLabel("b")));
  EXPECT_TRUE(wide->isSideBySide());
  auto* stacked = page.add(new RowSplitItem(new QLabel("a"), new QLabel("b"), false));
  EXPECT_FALSE(stacked->isSideBySide());
  // Asking for side by side does not help when the second widget is null: one widget has nothing
  // to stand beside.
  auto* single = page.add(new RowSplitItem(new QLabel("a"), nullptr, true));
  EXPECT_FALSE(single->isSideBySide());
  w.window->resize(400, 900);
  // The layout follows the window after the resize has been handled, so the change to stacked is
  // waited for.
  EXPECT_TRUE(waitFor([&] { return !wide->isSideBySide(); }));
}

TEST(InputTextBlock, DefaultLimitCounterAndClear) {
  TestWindow w;
  FormPage page(w);
  TextEditingController text;
  // A limit of 0 stands for the default of 30. Of the 35 characters typed below, the last five are
  // dropped.
  auto* block = page.add(new InputTextItem(&text, "协议标题", 0, true));
  EXPECT_EQ(block->maxLength(), 30);
  QTest::keyClicks(block->field()->editor(), QString(35, QLatin1Char('a')));
  EXPECT_EQ(text.text().size(), 30);
  EXPECT_EQ(block->counter()->text(), "30/30");
  EXPECT_EQ(block->counterSpokenText(), "最大可输入30字符，当前已输入30字符");
  // The counter label carries no name of its own; the spoken wording comes from counterSpokenText
  // instead.
  EXPECT_EQ(block->counter()->accessibleName(), "");
  EXPECT_EQ(block->clearIcon()->accessibleName(), "清空");  // a reader walking the window meets a button
  block->clearIcon()->click();
  EXPECT_EQ(block->counter()->text(), "0/30");
  // Clearing also puts the focus back into the editor, so typing can go on; it may arrive a little
  // later.
  EXPECT_TRUE(waitFor([&] { return block->field()->editor()->hasFocus(); }));
}
