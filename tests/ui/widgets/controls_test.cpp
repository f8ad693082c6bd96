/*
 * Tests the small widgets that pages are built from: buttons, check box rows, lists, scroll
 * columns, tile grids, progress boxes, pictures and the names given to a screen reader. Most
 * widgets are made directly and asked for their state; where dialogs, focus or pages matter, a
 * TestWindow provides the navigator. The theme is one object for the whole process, so a test that
 * changes it must set it back to "normal", or later colour checks would fail. Changes that come
 * through the event loop are awaited with waitFor, and drainEvents is used before checking that
 * nothing happened.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/state_layout.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/theme.h"

using namespace tallora;
using tallora::test::TestWindow;
using tallora::test::waitFor;

// A button is enabled exactly while it has a handler, and its colours follow from that state and
// the theme.
TEST(MyButtonLook, ColoursByStateAndTheme) {
  TestWindow w;
  MyButton b("保存");
  EXPECT_FALSE(b.isEnabled());  // no handler
  EXPECT_EQ(b.currentBackground().rgba(), 0xFF999999u);
  EXPECT_EQ(b.currentForeground().rgba(), 0xFFD4E2FAu);
  int pressed = 0;
  b.setOnPressed([&] { ++pressed; });
  EXPECT_EQ(b.currentBackground().rgba(), 0xFF324465u);
  EXPECT_EQ(b.currentForeground().rgba(), 0xFFFFFFFFu);
  b.click();
  QTest::keyClick(&b, Qt::Key_Return);
  // One from click() and one from the Return key.
  EXPECT_EQ(pressed, 2);
  ThemeProvider::instance().chooseEntry("black");
  // Taking the handler away disables the button again, now with the dark theme's colours.
  b.setOnPressed({});
  EXPECT_EQ(b.currentBackground().rgba(), 0xFF303233u);
  EXPECT_EQ(b.currentForeground().rgba(), 0xFFCEDBF2u);
  ThemeProvider::instance().chooseEntry("normal");
}

// A minimum height has no effect until a minimum width is set too, which is why the natural height
// is still below 48 after setMinHeight(48).
TEST(MyButtonLook, MinimumSizeOnlyWithAMinimumWidth) {
  MyButton b("确定");
  b.setMinHeight(48);
  const QSize natural = b.sizeHint();
  EXPECT_LT(natural.height(), 48);
  b.setMinWidth(120);
  EXPECT_GE(b.sizeHint().width(), 120);
  EXPECT_GE(b.sizeHint().height(), 48);
  b.setSemanticLabel("筛选：今日");
  EXPECT_EQ(b.accessibleName(), "筛选：今日");
  b.setSemanticLabel(QString());
  // Without a label of its own the button is named by its text again.
  EXPECT_EQ(b.accessibleName(), "确定");
}

// A screen reader must meet the row as a single check box, so the widgets it is drawn with are not
// offered as children.
TEST(CheckBoxRow, TheReaderMeetsOneNamedCheckBox) {
  CheckBoxButton row("记住密码", false, [](bool) {});
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&row);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->role(), QAccessible::CheckBox);
  EXPECT_EQ(a->text(QAccessible::Name), "记住密码");
  EXPECT_EQ(a->childCount(), 0);  // the labels and the switch inside are its drawing
  EXPECT_TRUE(a->state().checkable);
  EXPECT_FALSE(a->state().checked);
  ASSERT_TRUE(a->actionInterface());
  // Toggles as a screen reader would, without mouse or keyboard. The new value may come later,
  // hence the wait.
  a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(waitFor([&] { return row.value(); }));
  EXPECT_TRUE(a->state().checked);
}

TEST(CheckBoxRow, TooltipAndStateWords) {
  CheckBoxButton::Options o;
  o.subTitle = "副标题";
  o.valueText = "值";
  o.speakState = true;
  CheckBoxButton row("标题", false, [](bool) {}, o);
  // The tooltip begins with the state and ends each later part with a comma. The accessible name
  // leaves the state out, since the check box role already reports it.
  EXPECT_EQ(row.toolTip(), "未选中，标题,副标题,值,");
  EXPECT_EQ(row.accessibleName(), "标题，副标题，值");

  CheckBoxButton::Options off;
  off.enable = false;
  // The word type selects the pair of words for on and off; the calls below show the words for
  // other numbers.
  off.wordType = 2;
  CheckBoxButton disabled("短信", true, [](bool) {}, off);
  EXPECT_EQ(disabled.readOnlyText(), "已启用");
  EXPECT_EQ(CheckBoxButton::stateWords(1, false), "未选中");
  EXPECT_EQ(CheckBoxButton::stateWords(0, true), "已开启");
  EXPECT_EQ(CheckBoxButton::stateWords(7, false), "已关闭");
  int changes = 0;
  CheckBoxButton readOnly("x", true, [&](bool) { ++changes; }, off);
  // A disabled row ignores toggle() as well as clicks, so its handler is not run.
  readOnly.toggle();
  EXPECT_EQ(changes, 0);
}

// A switch whose shown value only restates its state ("开启"/"关闭") is read with its state
// once: the reader says the switch's state, the name does not say it again.
TEST(CheckBoxRow, AValueTextThatRestatesTheStateIsNotSpokenAgain) {
  // Both states are tried, since each has its own word to leave out.
  for (const bool on : {true, false}) {
    CheckBoxButton::Options o;
    o.valueText = on ? "开启" : "关闭";
    CheckBoxButton row("启用考勤管理功能", on, [](bool) {}, o);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&row);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(QAccessible::Name), "启用考勤管理功能");
    EXPECT_EQ(a->state().checked, on);
    EXPECT_FALSE(row.toolTip().contains(o.valueText)) << row.toolTip().toStdString();
  }
}

TEST(CheckBoxRow, SpaceTogglesAndTheConfirmationCanStopIt) {
  TestWindow w;
  QList<bool> changes;
  CheckBoxButton row("微信通知", false, [&](bool v) { changes << v; });
  QTest::keyClick(&row, Qt::Key_Space);
  // The change is reported after the key press returns, so it has to be awaited.
  ASSERT_TRUE(waitFor([&] { return changes.size() == 1; }));
  EXPECT_TRUE(row.value());

  CheckBoxButton::Options o;
  o.confirmText = "确定关闭吗？";
  // With a confirmation text, toggle() opens a question first; value and handler wait for the
  // answer.
  CheckBoxButton asked("短信通知", true, [&](bool v) { changes << v; }, o);
  asked.toggle();
  auto* d = qobject_cast<ConfirmDialog*>(w.topDialog()->content());
  ASSERT_TRUE(d);
  d->frame()->cancelButton()->click();
  tallora::test::drainEvents();
  EXPECT_TRUE(asked.value());
  // Both rows write to this list: the one entry is from the first row, so the cancelled change
  // reported nothing.
  EXPECT_EQ(changes.size(), 1);
  asked.toggle();
  qobject_cast<ConfirmDialog*>(w.topDialog()->content())->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return changes.size() == 2; }));
  EXPECT_FALSE(asked.value());
}

// beforeChange is asked ahead of the confirmation: when it refuses, neither the question nor the
// handler follows.
TEST(CheckBoxRow, BeforeChangeRefusingAsksNothing) {
  TestWindow w;
  int changes = 0;
  CheckBoxButton::Options o;
  o.confirmText = "确定？";
  o.beforeChange = [](bool) -> QCoro::Task<bool> { co_return false; };
  CheckBoxButton row("x", false, [&](bool) { ++changes; }, o);
  row.toggle();
  // beforeChange is a coroutine; this lets a dialog or a change that came late show itself before
  // the checks.
  tallora::test::drainEvents();
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(changes, 0);
  // A new configured value replaces the state; updateState checks the box.
  row.setValue(true);
  EXPECT_TRUE(row.value());
  row.setValue(false);
  row.updateState();
  EXPECT_TRUE(row.value());
}

TEST(StateView, ImagesTextsAndTheLoadingIndicator) {
  StateLayout empty(StateType::empty);
  EXPECT_EQ(empty.shownImage(), "state/zwsp");
  EXPECT_EQ(empty.shownText(), "数据为空");
  StateLayout net(StateType::network);
  EXPECT_EQ(net.shownImage(), "state/zwwl");
  EXPECT_EQ(net.shownText(), "无网络连接");
  StateLayout loading(StateType::loading);
  // Loading shows an indicator in place of a picture, so there is no image name.
  EXPECT_TRUE(loading.shownImage().isEmpty());
  StateLayout blank(StateType::message, QString(""));
  EXPECT_EQ(blank.shownImage(), "state/zwxx");
  EXPECT_TRUE(blank.shownText().isEmpty());
  EXPECT_EQ(enumText(StateType::loading), "StateType.loading");
}

// The footer depends on the number of rows and on whether more can be loaded. No rows means the
// state view and no footer at all; with more to load it shows the loading text; at the end of the
// data the closing words appear only from 20 rows, so 19 leave it blank and 20 do not.
TEST(PhoneList, FooterAndStateView) {
  DeerListView list(nullptr, nullptr, [](int i) { return new QLabel(QString::number(i)); });
  list.setItems(0, false);
  EXPECT_TRUE(list.showsState());
  EXPECT_FALSE(list.footer());
  list.setItems(25, false);
  EXPECT_FALSE(list.showsState());
  EXPECT_EQ(list.footer()->text(), "没有了哦！");
  list.setItems(19, false);
  EXPECT_TRUE(list.footer()->text().isEmpty());
  list.setItems(20, false);
  EXPECT_EQ(list.footer()->text(), "没有了哦！");
  list.setItems(5, true);
  EXPECT_EQ(list.footer()->text(), "正在加载中...");
}

// Reaching the end of the list starts a load, but not while one is running and not when nothing
// more is expected.
TEST(PhoneList, OneLoadAtATime) {
  int loads = 0;
  bool release = false;
  DeerListView* list = nullptr;
  list = new DeerListView(
      nullptr,
      [&]() -> QCoro::Task<void> {
        ++loads;
        // Keeps the load running until the test sets release, so that scrolling during a load can
        // be tried without depending on timing.
        while (!release) {
          auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
          co_await pause;
        }
      },
      [](int i) {
        auto* l = new QLabel(QString::number(i));
        // Thirty rows of 40 pixels make 1200, far more than the 200 high list, so there is
        // something to scroll.
        l->setFixedHeight(40);
        return l;
      });
  list->resize(300, 200);
  list->show();
  list->setItems(30, true);
  // The scroll bar has no range until the rows are laid out; setting its value earlier would do
  // nothing.
  ASSERT_TRUE(waitFor([&] { return list->scrollArea()->verticalScrollBar()->maximum() > 0; }));
  QScrollBar* bar = list->scrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  // Leaving the end and coming back would start a second load if the running one were not
  // respected.
  bar->setValue(0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(list->isLoading());
  release = true;
  ASSERT_TRUE(waitFor([&] { return !list->isLoading(); }));
  list->setItems(30, false);
  bar->setValue(0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(loads, 1);  // nothing more to load
  // The list has no parent to delete it, and its load has finished by now.
  delete list;
}

// A row rebuilt while it has the keyboard (a switch just toggled) hands the keyboard to its
// new self, so the next key acts on the same row; a rebuild elsewhere moves nothing.
TEST(PhoneList, TheRowThatHadTheKeyboardKeepsItWhenTheRowsAreBuiltAgain) {
  TestWindow w;
  auto* list = new DeerListView(nullptr, nullptr, [](int i) {
    auto* b = new MyButton(QString::number(i));
    b->setOnPressed([] {});
    // Fixes the focus policy so that the buttons take the focus on every platform.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  });
  auto* other = new QLineEdit;
  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->addWidget(other);
  col->addWidget(list);
  w.nav->pushPage(host);
  list->setItems(3, false);
  ASSERT_TRUE(waitFor([&] { return list->isVisible(); }));
  auto rowButton = [&](const QString& text) -> QWidget* {
    // The old buttons may still be children of the list after a rebuild. Those marked "gone" are
    // passed over, so that the new row is found and not its predecessor.
    for (MyButton* b : list->findChildren<MyButton*>())
      if (b->text() == text && !b->property("gone").toBool()) return b;
    return nullptr;
  };
  QWidget* before = rowButton("1");
  ASSERT_TRUE(before);
  before->setFocus();
  ASSERT_TRUE(waitFor([&] { return before->hasFocus(); }));
  // Marked before the rebuild, while before is surely alive.
  before->setProperty("gone", true);
  list->setItems(3, false);
  QWidget* after = rowButton("1");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  // Checked without waiting: the focus has to be handed over within setItems(), or a key pressed
  // right after would be lost.
  EXPECT_TRUE(after->hasFocus());

  other->setFocus();
  ASSERT_TRUE(waitFor([&] { return other->hasFocus(); }));
  list->setItems(3, false);
  EXPECT_TRUE(other->hasFocus()) << "a field outside the rows keeps the keyboard";
}

// The button under a form is Tab's stop after the form's fields, also after fields the page
// laid out once the button was placed; Tab from the stop above the form (the bar's close
// button) goes to the first field.
TEST(ScrollColumn, TheBottomButtonComesAfterFieldsAddedLater) {
  // The button is tried both fixed below the scrolling part and inside the column; the Tab order
  // must be the same.
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "in the column");
    TestWindow w;
    auto* box = new QWidget;
    auto* rows = new QVBoxLayout(box);
    auto* save = new MyButton("保存");
    save->setOnPressed([] {});
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    auto* close = new QLineEdit;
    pageColumn->addWidget(close);
    auto* scroll = new MyScrollView({box}, QMargins(), Qt::AlignLeft, save, fixed);
    pageColumn->addWidget(scroll);
    // The page is shown while its form is still empty; the two fields come afterwards, as on a
    // page that fills itself from loaded data.
    w.nav->pushPage(page);
    ASSERT_TRUE(waitFor([&] { return scroll->isVisible(); }));
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    rows->addWidget(first);
    rows->addWidget(second);
    // Lets work put off to the event loop finish before the Tab order is tried.
    tallora::test::drainEvents();
    close->setFocus();
    ASSERT_TRUE(waitFor([&] { return close->hasFocus(); }));
    QTest::keyClick(close, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), save);
    // Going backwards has to lead to the last field too, so the button's place is checked from
    // both sides.
    QTest::keyClick(save, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), second);
  }
}

// The four numbers are columns, tile height, gap between rows and gap between columns. Three gaps
// lie between four columns, so a width of 430 with gaps of 10 leaves (430 - 30) / 4 = 100 for each
// tile.
TEST(TileGrid, FixedColumnArithmetic) {
  MySliverGridFixedDelegate d{4, 68, 16, 10};
  auto l = d.getLayout(430);
  EXPECT_DOUBLE_EQ(l.childCrossAxisExtent, 100);
  MySliverGridFixedDelegate d8{4, 68, 16, 8};
  l = d8.getLayout(400);
  // (400 - 3 * 8) / 4 = 94. One step to the right is 94 + 8 = 102 and one step down is 68 + 16 =
  // 84.
  EXPECT_DOUBLE_EQ(l.childCrossAxisExtent, 94);
  EXPECT_DOUBLE_EQ(l.crossAxisStride, 102);
  EXPECT_DOUBLE_EQ(l.mainAxisStride, 84);
  // The gaps alone take 24 of the 10 available; the width stops at 0 and does not go negative.
  EXPECT_DOUBLE_EQ(d8.getLayout(10).childCrossAxisExtent, 0);

  QWidget host;
  auto* grid = new FixedGridLayout(d8, &host);
  QList<QWidget*> tiles;
  for (int i = 0; i < 6; ++i) {
    tiles << new QLabel(QString::number(i));
    grid->addWidget(tiles.last());
  }
  grid->setGeometry(QRect(0, 0, 400, 500));
  // The sixth tile is in the second row and second column, so it lies one step right and one step
  // down.
  EXPECT_EQ(tiles[5]->geometry(), QRect(102, 84, 94, 68));
  // Six tiles in four columns make two rows with one gap between them: 152.
  EXPECT_EQ(grid->heightForWidth(400), 68 * 2 + 16);
}

// Progress boxes are stacked, not shared: each call gives a route that its caller must close,
// because neither a click beside the box nor Esc does.
TEST(ProgressBoxes, EachCallOpensOneBoxThatEscapeLeavesOpen) {
  TestWindow w;
  ElasticDialogRoute* a = DialogSelectUtils::showProgress(w.window.get());
  ElasticDialogRoute* b = DialogSelectUtils::showProgress(w.window.get(), "正在打印第1条记录");
  EXPECT_EQ(qobject_cast<ProgressDialog*>(a->content())->hintText(), "正在加载中");
  EXPECT_EQ(qobject_cast<ProgressDialog*>(b->content())->hintText(), "正在打印第1条记录");
  EXPECT_EQ(w.dialogCount(), 2);
  // A point in the corner of the route, away from the box in its middle.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
  tallora::test::pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 2);
  b->closeWith();
  a->closeWith();
  EXPECT_EQ(w.dialogCount(), 0);
}

// Without an address the placeholder is shown, and it is a real picture, not an empty area.
TEST(Pictures, EmptyAddressShowsTheNoneAsset) {
  LoadImage img(QString(), 40, 40);
  EXPECT_TRUE(img.showsPlaceholder());
  EXPECT_FALSE(img.box()->picture().isNull());
  LoadImage asset("shop/txzh", 22, 22);
  EXPECT_FALSE(asset.showsPlaceholder());
  EXPECT_TRUE(qobject_cast<LoadAssetImage*>(asset.box()));
  // A file that cannot be found falls back to the placeholder in the same way.
  LoadImage missingFile("/no/such/file.png", 22, 22, true);
  EXPECT_TRUE(missingFile.showsPlaceholder());
}

// The tint is worked out from the current theme when asked for, so one image gives a new answer
// after each change of theme.
TEST(Pictures, AssetTintFollowsTheTheme) {
  TestWindow w;
  LoadAssetImage img("shop/txzh", 22, 22);
  EXPECT_FALSE(img.effectiveTint().isValid());  // the normal theme keeps the colours
  ThemeProvider::instance().chooseEntry("black");
  EXPECT_EQ(img.effectiveTint().rgba(), 0xFFF6F6F6u);
  ThemeProvider::instance().chooseEntry("teal");
  EXPECT_EQ(img.effectiveTint().rgba(), 0xFF009688u);
  // Takes precedence over the theme: the teal tint is gone though the theme is still teal.
  img.setNoTint(true);
  EXPECT_FALSE(img.effectiveTint().isValid());
  ThemeProvider::instance().chooseEntry("normal");
}

TEST(Semantics, LabelsAndMergedText) {
  int taps = 0;
  SemanticsIcon icon(new QLabel("x"), [&] { ++taps; }, "关闭");
  EXPECT_EQ(icon.accessibleName(), "关闭");
  // The icon can be used from the keyboard, with Return doing the same as a tap.
  QTest::keyClick(&icon, Qt::Key_Return);
  EXPECT_EQ(taps, 1);
  SemanticsImage qr(new QLabel);
  EXPECT_EQ(qr.accessibleName(), "二维码，请使用微信扫一扫");
  auto* box = new QWidget;
  new QLabel("姓名", box);
  new QLabel("张三", box);
  MergeSemanticsLayout merged(box);
  // The texts of the children are joined with line breaks, in the order the children were made.
  EXPECT_EQ(merged.accessibleName(), "姓名\n张三");
  // Text from outside may contain tags; as plain text they are shown and read out as written, not
  // turned into formatting.
  FocusText text("外部<b>文本</b>");
  EXPECT_EQ(text.textFormat(), Qt::PlainText);
  EXPECT_EQ(text.accessibleName(), "外部<b>文本</b>");
}
