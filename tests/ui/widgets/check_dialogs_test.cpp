/*
 * Opens the dialogs for choosing several rows through DialogSelectUtils, as a page would, and
 * works them with clicks and keys. The tests then look at what the callbacks received and whether
 * the dialog is still open. The dialogs differ in two ways that callers rely on: the order in
 * which chosen rows are reported, and who decides about closing, which may be the callback's
 * answer, the dialog itself or the action that is handed the dialog. Closing can take a moment, so
 * an expected close is mostly awaited, while staying open is checked at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "ui/framework/dialog_select_utils.h"
#include "ui/shell/key_options.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/multiple_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/order_list_select_dialog.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A row without a text gives an empty string, so the result has one entry for each row.
QStringList texts(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

// Times are seconds counted from the start of the shift's day. A shift that ends after midnight
// has a leave time above 86400.
ShiftEntity shift(qint64 id, const QString& name, qint64 arrive, qint64 leave, bool choosed = false) {
  ShiftEntity s;
  s.id = id;
  s.name = name;
  s.arriveTime = arrive;
  s.leaveTime = leave;
  s.choosed = choosed;
  return s;
}

}  // namespace

// Rows are reported in the order they were switched on, with those chosen beforehand in front. The
// callback's answer decides about closing: false keeps the dialog open with its switches
// untouched, true closes it.
TEST(MultipleSelectDialog, ChosenInTheOrderOfChoosingAndRefusedConfirmKeepsItOpen) {
  TestWindow w;
  const QList<ObjectItemEntity> rows{itemRow(1, "A"), itemRow(2, "B"), itemRow(3, "C")};
  QList<QStringList> confirmed;
  bool answer = false;
  // The row chosen beforehand is built anew, so the dialog has to recognise it by its contents and
  // not as the same object.
  DialogSelectUtils::showMultipleSelectDialog(w.window.get(), "推荐员工", rows, {itemRow(2, "B")},
                                              [&](const QList<ObjectItemEntity>& chosen) {
                                                confirmed << texts(chosen);
                                                return answer;
                                              });
  auto* d = topContent<MultipleSelectDialogPage>(w);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->switchOf(1)->value());
  EXPECT_FALSE(d->switchOf(0)->value());
  d->switchOf(2)->click();  // C
  d->switchOf(0)->click();  // A
  d->frame()->confirmButton()->click();
  ASSERT_EQ(confirmed.size(), 1);
  // B was on from the start, then C and A were clicked.
  EXPECT_EQ(confirmed[0], (QStringList{"B", "C", "A"}));
  // Refused: still open, the switches as they were.
  EXPECT_EQ(w.dialogCount(), 1);
  EXPECT_TRUE(d->switchOf(0)->value() && d->switchOf(1)->value() && d->switchOf(2)->value());

  // Switching off and on again moves a row to the end.
  d->switchOf(1)->click();
  d->switchOf(1)->click();
  // The callback reads this variable by reference, so the same dialog is accepted on its second
  // confirm.
  answer = true;
  d->frame()->confirmButton()->click();
  ASSERT_EQ(confirmed.size(), 2);
  EXPECT_EQ(confirmed[1], (QStringList{"C", "A", "B"}));
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
}

// The callback would return true and let the dialog close, so the count, not the closing, shows
// that cancelling did not run it.
TEST(MultipleSelectDialog, CancelRunsNothingAndTheTitleIsShown) {
  TestWindow w;
  int calls = 0;
  DialogSelectUtils::showMultipleSelectDialog(w.window.get(), "服务项目", {itemRow(1, "足疗")}, {},
                                              [&](const QList<ObjectItemEntity>&) { return ++calls > 0; });
  auto* d = topContent<MultipleSelectDialogPage>(w);
  ASSERT_TRUE(d && d->frame()->titleText());
  EXPECT_EQ(d->frame()->titleText()->text(), "服务项目");
  d->frame()->cancelButton()->click();
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
  EXPECT_EQ(calls, 0);
}

// Unlike the multiple select dialog, this one reports rows in the order of the list, whatever the
// order of the clicks, and a row hidden by the search still counts.
TEST(OrderListCheckBoxDialog, CtrlSSavesEveryCheckedRowInItemOrderAlsoHiddenOnes) {
  TestWindow w;
  KeyOptions::initCtrlSKey();
  QList<ObjectItemEntity> rows;
  // Twelve rows are enough for the search row to appear. The third has a name with the initials
  // zs, which the others (js) do not match.
  for (int i = 1; i <= 12; ++i) rows.append(itemRow(i, i == 3 ? QStringLiteral("张三") : QStringLiteral("技师%1").arg(i), false));
  rows[9].entity = true;  // switched on by the caller: 技师10
  // Kept for comparison at the end, to show that switching in the dialog leaves the caller's rows
  // alone.
  const QList<ObjectItemEntity> callerRows = rows;
  QList<QStringList> saved;
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      w.window.get(), "选择技师", rows, [&](const QList<ObjectItemEntity>& on) { saved << texts(on); });
  auto* d = topContent<OrderListCheckBoxSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->confirmButton()->text(), "确定(Ctrl+S)");
  EXPECT_EQ(d->frame()->cancelButton()->text(), "取消");
  ASSERT_TRUE(d->searchRow());
  EXPECT_EQ(d->searchController()->hintText(), "请输入关键字、拼音或拼音首字母");
  EXPECT_TRUE(d->switchOf(9)->value());

  d->switchOf(11)->click();  // 技师12 on
  typeInto(d->searchRow(), "zs");
  // visible() gives positions in the full list, not in the filtered one: the third row is 2.
  EXPECT_EQ(d->visible(), (QList<int>{2}));
  d->switchOf(2)->click();  // 张三 on, while the others are hidden
  EXPECT_FALSE(d->switchOf(11)->isVisible());

  pressKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(saved.size(), 1);
  // Positions 2, 9 and 11: the first was clicked last, the second was on from the start, and the
  // third was hidden when the key was pressed.
  EXPECT_EQ(saved[0], (QStringList{"张三", "技师10", "技师12"}));
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
  // The caller's rows were copies' originals: untouched.
  for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].selected(), callerRows[i].selected());
}

TEST(OrderListCheckBoxDialog, EscapeRunsNothingAndFewRowsHaveNoSearch) {
  TestWindow w;
  KeyOptions::initCtrlSKey();
  int calls = 0;
  QList<ObjectItemEntity> rows{itemRow(1, "足疗", false), itemRow(2, "按摩", false)};
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(w.window.get(), "服务", rows,
                                                           [&](const QList<ObjectItemEntity>&) { ++calls; });
  auto* d = topContent<OrderListCheckBoxSelectDialog>(w);
  ASSERT_TRUE(d);
  // Two rows are shown without a search row, so searchRow() is null here and must be checked
  // before use.
  EXPECT_FALSE(d->searchRow());
  d->switchOf(0)->click();
  // The switch changes the dialog's own copy of the row; the caller's stays off.
  EXPECT_TRUE(d->items()[0].selected());
  EXPECT_FALSE(rows[0].selected());
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
  EXPECT_EQ(calls, 0);
  // The save key reaches no closed dialog.
  pressKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(calls, 0);
}

// Three dialogs in turn: one that stays open after a tap on a row, one where the row with id -1
// closes it all the same, and one that closes before it runs the row action.
TEST(ListCheckBoxSelectDialog, RowsSwitchesAndTaps) {
  const QList<ShiftEntity> shifts{shift(1, "早班", 9 * 3600, 18 * 3600), shift(-1, "不限", 0, 0),
                                  shift(3, "夜班", 22 * 3600, 26 * 3600 + 30 * 60, true)};
  {
    TestWindow w;
    QList<qint64> tapped;
    int confirms = 0;
    // The false at the end keeps the dialog open after a row is tapped. The last block leaves it
    // out and gets the closing behaviour.
    DialogSelectUtils::showListSelectWithCheckBoxDialog(
        w.window.get(), "当天班次时间段", shifts, [&](const ShiftEntity& s) { tapped << *s.id; },
        [&](ListCheckBoxSelectDialog& d) {
          // Confirming does not close this dialog; the action has to call close(). It does so only
          // the second time, so both outcomes are seen.
          ++confirms;
          if (confirms == 2) {
            EXPECT_TRUE(d.rows()[0].choosed);
            EXPECT_FALSE(d.rows()[2].choosed);
            d.close();
          }
        },
        false);
    auto* d = topContent<ListCheckBoxSelectDialog>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->switchOf(0)->spokenTooltip(), "早班：9时00分至18时00分,");
    // The shift leaves at 26 * 3600 + 30 * 60 = 95400 seconds; less the 86400 of a day that is
    // 9000, or 2:30 on the next day.
    EXPECT_EQ(ListCheckBoxSelectDialog::rowText(shifts[2]), "夜班：22时00分至次日2时30分");
    EXPECT_TRUE(d->switchOf(2)->value());
    // The first switch takes the keyboard at once and the title later, so a slow machine may
    // already be past the row when it looks: record where the keyboard went instead.
    QList<QPointer<QWidget>> focused;
    // The recorder refers to a local list, so it is disconnected before that list goes. QPointer
    // turns null if a widget is deleted meanwhile.
    auto recording = QObject::connect(qApp, &QApplication::focusChanged,
                                      [&](QWidget*, QWidget* now) { focused << QPointer<QWidget>(now); });
    EXPECT_TRUE(waitFor([&] { return focused.contains(QPointer<QWidget>(d->switchOf(0))); }));
    QObject::disconnect(recording);

    d->tapRow(0);  // stays open
    EXPECT_EQ(tapped, (QList<qint64>{1}));
    EXPECT_EQ(w.dialogCount(), 1);

    // The first row goes on and the third off; the second confirm reads both changes from the
    // dialog's rows.
    d->switchOf(0)->click();
    d->switchOf(2)->click();
    d->frame()->confirmButton()->click();  // the action leaves it open the first time
    EXPECT_EQ(w.dialogCount(), 1);
    d->frame()->confirmButton()->click();
    EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
    EXPECT_EQ(confirms, 2);
  }
  {
    TestWindow w;
    QList<qint64> tapped;
    DialogSelectUtils::showListSelectWithCheckBoxDialog(
        w.window.get(), "当天班次时间段", shifts, [&](const ShiftEntity& s) { tapped << *s.id; },
        [](ListCheckBoxSelectDialog&) {}, false);
    topContent<ListCheckBoxSelectDialog>(w)->tapRow(1);  // id -1: closes, no row action
    EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
    EXPECT_TRUE(tapped.isEmpty());
  }
  {
    TestWindow w;
    // Starts at -1 so that an action that never ran is not taken for one that found no dialog
    // open.
    int openWhenTapped = -1;
    DialogSelectUtils::showListSelectWithCheckBoxDialog(
        w.window.get(), "当天班次时间段", shifts, [&](const ShiftEntity&) { openWhenTapped = w.dialogCount(); },
        [](ListCheckBoxSelectDialog&) {});
    topContent<ListCheckBoxSelectDialog>(w)->rowWidget(0)->click();
    EXPECT_EQ(openWhenTapped, 0);  // closed first, then the row action
  }
}
