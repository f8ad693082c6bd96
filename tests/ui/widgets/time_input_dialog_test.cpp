/*
 * Drives the date, time and time slot dialogs as a user would, and checks their entry rules
 * without a window through the static check functions. The stored entry mode decides what a
 * request opens: 0 a field for each part, 1 one field for a run of digits, 2 a wheel sheet. Dialog
 * tests build an Entry, open a dialog with its sink, type and confirm, then read either the toast
 * with the refusal or the delivered values. Reading the toast also closes it, which brings the
 * dialog beneath back on top for the next step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/global/global_info.h"
#include "core/utils/prefs/look_prefs.h"
#include "forms_support.h"
#include "support/fake_time.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/time_input_dialog.h"
#include "ui/widgets/time_slot_select_dialog.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/wheel_picker/date_picker.h"
#include "ui/widgets/wheel_picker/date_picker_model.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds a local time; left-out time parts are zero, so at(2024, 5, 1) is midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}


// One confirm: the parts or the typed digits, and the message or the value it gives.
struct CheckCase {
  // Selects which parts are asked for. Date dialog: 0 year to day, 1 year and month, 2 month and
  // day, 3 year to second, 4 year to minute, 5 hour and minute. Time dialog: 0 hour to second, 1
  // hour and minute, 2 minute and second. With compact set the row uses text, otherwise parts; an
  // empty message means the entry is accepted.
  int action;
  bool compact;
  QList<qint64> parts;
  QString text;
  QString message;
  QDateTime value;
};

// Runs each row through check, which picks the function to call. The value is compared just for
// rows that expect no message, so a refused row can leave it empty.
template <class Check, std::size_t N>
void expectChecks(const CheckCase (&cases)[N], const QDateTime& initial, Check check) {
  for (const CheckCase& c : cases) {
    // Just the action and the initial time are set, so bounds and the month limit keep their
    // defaults in the table tests.
    const TimeEntryCheck r = check(TimeEntryConfig{.action = c.action, .initial = initial}, c);
    EXPECT_EQ(r.message, c.message) << c.action << " " << c.text.toStdString();
    if (c.message.isEmpty()) {
      EXPECT_EQ(r.value, c.value) << c.action << " " << c.text.toStdString();
    }
  }
}

// Replaces a field's text by keys, as a user does.
void retype(TextField* f, const QString& text) {
  focusOn(f->editor());
  // Select all and Backspace empty the field before the new text is typed, so the dialog also sees
  // the empty state and each partial text on the way.
  QTest::keyClick(f->editor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f->editor(), Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(f->editor(), text);
}

// A test window with the entry mode set, collecting the delivered values.
struct Entry {
  // The window member is built before this body runs and brings its own in-memory preferences, so
  // the mode lands in those. It has to be stored before a dialog is opened.
  explicit Entry(qint64 mode) { SpUtil::set(Prefs::dateInputMode, mode); }
  TestWindow w;
  QList<QDateTime> chosen;
  // The returned function keeps a pointer to this Entry, which therefore must stay in place for as
  // long as a dialog may call it.
  std::function<void(const QDateTime&)> sink() {
    return [this](const QDateTime& t) { chosen << t; };
  }
};

}  // namespace

TEST(TimeInputDialogParts, FieldsTooltipsAndIncompleteDate) {
  Entry e(0);
  Utils::showDateInputDialog(e.w.window.get(), 0, at(2024, 5, 7, 10, 11), e.sink());
  auto* d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->titleText()->text(), "选择日期");
  // Action 0 asks for year, month and day; the 10:11 of the initial time gets no field. Parts are
  // shown without leading zeros.
  ASSERT_EQ(d->partFields().size(), 3);
  EXPECT_EQ(d->partFields().at(0)->text(), "2024");
  EXPECT_EQ(d->partFields().at(1)->text(), "5");
  EXPECT_EQ(d->partFields().at(2)->text(), "7");
  EXPECT_EQ(d->partFields().at(0)->label(), "年");
  EXPECT_EQ(d->partFields().at(0)->hint(), "请输入年");
  EXPECT_EQ(d->partSpecials().at(0)->tooltip(), "，已输入2024。");

  // The tooltip depends on the content: an empty field speaks its hint, a filled one what was
  // entered.
  retype(d->partFields().at(0), "");
  EXPECT_EQ(d->partSpecials().at(0)->tooltip(), "请输入年");
  EXPECT_EQ(d->partFields().at(0)->editor()->accessibleDescription(), "请输入年");
  retype(d->partFields().at(0), "2024");
  EXPECT_EQ(d->partSpecials().at(0)->tooltip(), "，已输入2024。");
  QTest::keyClicks(d->partFields().at(0)->editor(), "a");  // not a number: the part stays
  EXPECT_EQ(d->partFields().at(0)->text(), "2024a");
  EXPECT_EQ(d->parts().at(0), 2024);
  retype(d->partFields().at(0), "2024");

  // Enter in the last field confirms. With the day empty the dialog refuses, stays open and
  // delivers nothing.
  retype(d->partFields().at(2), "");
  QTest::keyClick(d->partFields().at(2)->editor(), Qt::Key_Return);
  EXPECT_EQ(takeToast(e.w), "请填写完整年月日信息");
  // The toast is gone after being read, so the same dialog must be on top again.
  EXPECT_EQ(topContent<TimeInputDialog>(e.w), d);
  EXPECT_TRUE(e.chosen.isEmpty());
}

TEST(TimeInputDialogParts, ImpossibleDatesAreRefusedAndRealOnesDelivered) {
  Entry e(0);
  Utils::showDateInputDialog(e.w.window.get(), 0, at(2024, 5, 7), e.sink());
  auto* d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  // April has 30 days, so each part is in range by itself and just the whole date fails.
  retype(d->partFields().at(1), "4");
  retype(d->partFields().at(2), "31");
  d->frame()->confirmButton()->click();
  EXPECT_EQ(takeToast(e.w), "请输入正确的日期");
  EXPECT_EQ(d->partFields().at(2)->text(), "31");  // kept as typed

  // The first dialog is closed and its events are drained before another opens; d is then fetched
  // again, as it pointed into the closed one.
  closeDialogOf(d);
  drainEvents();

  // Keyboard only, as a new user: the title speaks first, Tab reaches the year, Enter moves
  // from field to field, Enter in the last one confirms.
  Utils::showDateInputDialog(e.w.window.get(), 0, at(2024, 5, 7), e.sink());
  d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  // The title may get the focus only after some events have run, so the test waits for it; Tab
  // sent earlier would start from another widget.
  ASSERT_TRUE(waitFor([&] { return d->frame()->titleText()->hasFocus(); }));
  pressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), d->partFields().at(0)->editor());
  pressKey(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d->partFields().at(1)->editor());
  // The month holds the single character "5", so one Backspace empties it; the same goes for the
  // day "7".
  pressKey(Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), "2");
  pressKey(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d->partFields().at(2)->editor());
  pressKey(Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), "29");
  pressKey(Qt::Key_Return);
  drainEvents();
  // 2024 is a leap year, so 29 February is delivered, and the dialog closes with it.
  EXPECT_EQ(e.chosen, QList<QDateTime>{at(2024, 2, 29)});
  EXPECT_EQ(e.w.dialogCount(), 0);
}

TEST(TimeInputDialogCompact, ExampleLineEmptyFormatAndBounds) {
  Entry e(1);
  DateInputOptions o;
  // Despite its name, canAfterDate is the latest time that may be chosen: later entries are
  // refused.
  o.canAfterDate = at(2024, 5, 10, 9, 0);
  Utils::showDateInputDialog(e.w.window.get(), 3, at(2024, 1, 1), e.sink(), o);
  auto* d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->partFields().isEmpty());
  ASSERT_TRUE(d->compactField());
  // The digit field starts empty although an initial time was passed, unlike the part fields.
  EXPECT_EQ(d->compactField()->text(), "");
  EXPECT_EQ(d->compactField()->label(), "年月日时分秒");
  EXPECT_EQ(d->exampleLine()->text(),
            "指定年月日时分秒示例：20200501120625，代表选择2020年5月1日12时06分25秒");
  EXPECT_TRUE(qobject_cast<FocusText*>(d->exampleLine()));
  d->confirm();
  EXPECT_EQ(takeToast(e.w), "请输入年月日时分秒");
  // 09:30:00 lies after the bound of 09:00:00 and is refused; 08:59:59 below, one second before
  // the bound, passes.
  retype(d->compactField(), "20240510093000");
  EXPECT_EQ(d->compactSpecial()->tooltip(), "，已输入20240510093000");
  d->confirm();
  EXPECT_EQ(takeToast(e.w), "不能选择2024年05月10日 09:00:00之后的时间");
  retype(d->compactField(), "20240510085959");
  QTest::keyClick(d->compactField()->editor(), Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(e.chosen, QList<QDateTime>{at(2024, 5, 10, 8, 59, 59)});
}

TEST(TimeInputDialogChecks, TableOfRefusalsAndValues) {
  const QDate today(2024, 5, 15);
  // Every part differs from the defaults, so a value that leaks from here into a result would
  // show.
  const QDateTime initial = at(2023, 6, 9, 7, 8, 9);
  // Zero in a date part counts as missing, while zero hours, minutes and seconds are valid. The
  // year 2200 is still allowed. Parts that are not asked for are filled in: action 1 takes day 1,
  // action 2 the year of the initial time (so 3 and 1 give 2023-03-01), and action 5 the date
  // 0001-01-01. Digits of the wrong length or with a part out of range give the format message;
  // well-formed digits naming no real day, such as 20230229, give the date message.
  const CheckCase cases[] = {
      {0, false, {2024, 4, 31}, {}, "请输入正确的日期", {}},
      {0, false, {2201, 1, 1}, {}, "年份不能超过2200年", {}},
      {0, false, {2200, 1, 1}, {}, "", at(2200, 1, 1)},
      {0, false, {2024, 13, 1}, {}, "请输入正确的月份", {}},
      {1, false, {2024, 0}, {}, "请填写完整年月信息", {}},
      {1, false, {2024, 2}, {}, "", at(2024, 2, 1)},
      {2, false, {2, 29}, {}, "请输入正确的日期", {}},  // 2023 has no 29 February
      {2, false, {3, 1}, {}, "", at(2023, 3, 1)},
      {3, false, {2024, 5, 1, 24, 0, 0}, {}, "小时数不能超过23点", {}},
      {3, false, {2024, 5, 1, 0, 0, 60}, {}, "请输入正确的秒数", {}},
      {3, false, {2024, 5, 1, 0, 0, 0}, {}, "", at(2024, 5, 1)},
      {4, false, {2024, 5, 1, 12, 60}, {}, "请输入正确的分钟数", {}},
      {4, false, {0, 5, 1, 12, 6}, {}, "请填写完整年月日时分信息", {}},
      {5, false, {15, 7}, {}, "", QDateTime(QDate(1, 1, 1), QTime(15, 7))},
      {0, true, {}, "20230229", "请输入正确的日期", {}},
      {0, true, {}, "2024053", "请输入正确的年月日格式", {}},
      {1, true, {}, "202413", "请输入正确的年月格式", {}},
      {1, true, {}, "202402", "", at(2024, 2, 1)},
      {2, true, {}, "0229", "请输入正确的日期", {}},
      {4, true, {}, "", "请输入年月日时分", {}},
      {4, true, {}, "20200501120", "请输入正确的年月日时分格式", {}},
      {4, true, {}, "202005011206", "", at(2020, 5, 1, 12, 6)},
      {5, true, {}, "2460", "请输入正确的时分格式", {}},
      {5, true, {}, "1507", "", QDateTime(QDate(1, 1, 1), QTime(15, 7))},
  };
  // The lambda hands a fixed today to both checks, so the results do not depend on the day the
  // tests run.
  expectChecks(cases, initial, [&](const TimeEntryConfig& config, const CheckCase& c) {
    return c.compact ? TimeInputDialog::checkCompact(config, c.text, today)
                     : TimeInputDialog::checkParts(config, c.parts, today);
  });
}

TEST(TimeInputDialogChecks, MonthLimitCountsFromToday) {
  const TimeEntryConfig limited{.action = 0, .limitMonthToCurrentAndPrevious = true};
  // In January the previous month lies in another year: December 2024 is allowed, while December
  // 2025 and December 2023 are refused although the month number fits.
  const QDate january(2025, 1, 15);
  EXPECT_TRUE(TimeInputDialog::checkParts(limited, {2025, 1, 3}, january).ok());
  EXPECT_TRUE(TimeInputDialog::checkParts(limited, {2024, 12, 31}, january).ok());
  for (const QList<qint64>& parts : {QList<qint64>{2025, 12, 1}, QList<qint64>{2023, 12, 1}})
    EXPECT_EQ(TimeInputDialog::checkParts(limited, parts, january).message,
              "月份只能选择本月（1月）和上月（12月）");
  // The impossible day is named before the month limit.
  EXPECT_EQ(TimeInputDialog::checkParts(limited, {2023, 2, 29}, january).message, "请输入正确的日期");
  // Month-day entry knows no month limit.
  const TimeEntryConfig monthDay{.action = 2, .initial = at(2023, 1, 1),
                                 .limitMonthToCurrentAndPrevious = true};
  // June is neither January nor December, yet it passes, since the limit is not applied to this
  // action.
  EXPECT_TRUE(TimeInputDialog::checkParts(monthDay, {6, 1}, january).ok());
}

TEST(TimeInputDialogBounds, EarliestWrittenByTheCodesPattern) {
  Entry e(0);
  DateInputOptions o;
  // canBeforeDate is the earliest time that may be chosen, and its time of day counts. An entered
  // 10 May means midnight, which is before 09:30, so that day is refused although the message
  // names just the date.
  o.canBeforeDate = at(2024, 5, 10, 9, 30);
  Utils::showDateInputDialog(e.w.window.get(), 0, at(2024, 5, 10), e.sink(), o);
  auto* d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  d->confirm();
  EXPECT_EQ(takeToast(e.w), "不能选择2024年05月10日之前的时间");
  retype(d->partFields().at(2), "11");
  d->confirm();
  drainEvents();
  EXPECT_EQ(e.chosen, QList<QDateTime>{at(2024, 5, 11)});
}

TEST(TimeHmsInputDialogParts, WholeMinuteAgainstTheBoundAndInitialSecondKept) {
  Entry e(0);
  TimeInputOptions o;
  // The bound falls inside the minute 15:07. An entry of 15:07 would give 15:07:05 with the
  // initial second, which is before 15:07:30, but it is refused because the whole minute is held
  // against the bound.
  o.canAfterDate = at(2024, 5, 1, 15, 7, 30);
  Utils::showTimeInputDialog(e.w.window.get(), 1, at(2024, 5, 1, 8, 30, 5), e.sink(), o);
  auto* d = topContent<TimeHmsInputDialog>(e.w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->titleText()->text(), "选择时间");
  ASSERT_EQ(d->partFields().size(), 2);
  EXPECT_EQ(d->partFields().at(0)->label(), "小时");
  EXPECT_EQ(d->partFields().at(1)->label(), "分钟");
  retype(d->partFields().at(0), "15");
  retype(d->partFields().at(1), "07");
  d->confirm();
  EXPECT_EQ(takeToast(e.w), "不能选择15时07分之后的时间");
  // 15:06 lies wholly before the bound. The delivered value takes its date and its second, 5, from
  // the initial time.
  retype(d->partFields().at(1), "6");
  d->confirm();
  drainEvents();
  EXPECT_EQ(e.chosen, QList<QDateTime>{at(2024, 5, 1, 15, 6, 5)});
}

TEST(TimeHmsInputDialogChecks, TableOfRefusalsAndValues) {
  const QDateTime initial = at(2024, 5, 1, 8, 30, 5);
  // Parts that are not asked for come from the initial time: minute 7 and second 25 give 08:07:25,
  // and the digits 1507 give 15:07:05. Midnight as three zeros is a complete entry. Five digits
  // are read with a one-digit hour, so 93000 is 09:30:00.
  const CheckCase cases[] = {
      {0, false, {24, 0, 0}, {}, "小时数不能超过23点", {}},
      {0, false, {0, 0, 0}, {}, "", at(2024, 5, 1)},
      {2, false, {60, 0}, {}, "请输入正确的分钟数", {}},
      {2, false, {7, 25}, {}, "", at(2024, 5, 1, 8, 7, 25)},
      {0, true, {}, "", "请输入时分秒", {}},
      {0, true, {}, "93000", "", at(2024, 5, 1, 9, 30, 0)},
      {0, true, {}, "150725", "", at(2024, 5, 1, 15, 7, 25)},
      {0, true, {}, "240000", "请输入正确的时分秒格式", {}},
      {1, true, {}, "1507", "", at(2024, 5, 1, 15, 7, 5)},
      {2, true, {}, "0760", "请输入正确的分秒格式", {}},
  };
  // These checks take no today, unlike those of the date dialog.
  expectChecks(cases, initial, [](const TimeEntryConfig& config, const CheckCase& c) {
    return c.compact ? TimeHmsInputDialog::checkCompact(config, c.text)
                     : TimeHmsInputDialog::checkParts(config, c.parts);
  });
  // The earliest bound counts the whole entered minute.
  const TimeEntryConfig early{.action = 1, .initial = initial,
                              .canBeforeDate = at(2024, 5, 1, 10, 30, 20)};
  // With the initial second the value would be 10:30:05, before the bound of 10:30:20. It still
  // passes, because compared, not the value, is held against the bounds; an empty message means
  // within them.
  const TimeEntryCheck r = TimeHmsInputDialog::checkParts(early, {10, 30});
  EXPECT_EQ(TimeEntryDialog::boundsMessage(r.compared, early, "HH时mm分"), "");
}

TEST(TimeEntryDialogClose, CancelAndEscapeDeliverNothing) {
  Entry e(0);
  Utils::showTimeInputDialog(e.w.window.get(), 0, at(2024, 5, 1, 8), e.sink());
  auto* d = topContent<TimeHmsInputDialog>(e.w);
  ASSERT_TRUE(d);
  // This has to be read while the dialog is open: topDialog() gives null once it has closed.
  EXPECT_FALSE(e.w.topDialog()->barrierDismissible());
  d->frame()->cancelButton()->click();
  drainEvents();
  EXPECT_EQ(e.w.dialogCount(), 0);
  Utils::showTimeInputDialog(e.w.window.get(), 0, at(2024, 5, 1, 8), e.sink());
  ASSERT_TRUE(topContent<TimeHmsInputDialog>(e.w));
  // Escape is sent to the focused widget, so this covers leaving from within a field rather than
  // from the title.
  focusOn(topContent<TimeHmsInputDialog>(e.w)->partFields().at(0)->editor());
  pressKey(Qt::Key_Escape);
  drainEvents();
  EXPECT_EQ(e.w.dialogCount(), 0);
  // Both dialogs share one list, so this covers the cancel button and Escape together.
  EXPECT_TRUE(e.chosen.isEmpty());
}

TEST(TimeEntryDialogSpeech, BlindClickSpeaksTheTooltipAfter50ms) {
  Entry e(0);
  ScopedBlindMode blind(true);
  SpokenTexts spoken;
  ScopedFakeTime time(at(2024, 5, 1));
  // The fake time is in place before the dialog opens and the click starts the delay.
  time.install();
  Utils::showDateInputDialog(e.w.window.get(), 1, at(2024, 5, 1), e.sink());
  auto* d = topContent<TimeInputDialog>(e.w);
  ASSERT_TRUE(d);
  QTest::mouseClick(d->partFields().at(1)->editor(), Qt::LeftButton);
  // The two steps add up to 50 ms: nothing may be spoken at 49, and the month's text must be there
  // at 50.
  time.advance(49);
  EXPECT_FALSE(spoken.texts.contains("，已输入5。"));
  time.advance(1);
  EXPECT_TRUE(spoken.texts.contains("，已输入5。"));
}

TEST(TimeSlotSelectDialogRows, KindFiveShowsHoursAndAsksWithoutSeconds) {
  Entry e(0);
  QList<QPair<QDateTime, QDateTime>> slots;
  Utils::showTimeSlotInputDialog(
      e.w.window.get(), at(2024, 5, 1, 8, 30, 5), at(2024, 5, 1, 7, 0, 0),
      [&](const QDateTime& s, const QDateTime& t) { slots << qMakePair(s, t); }, 5);
  auto* d = topContent<TimeSlotSelectDialog>(e.w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->titleText()->text(), "时间段选择");
  EXPECT_EQ(d->startRow()->title(), "开始时间");
  EXPECT_EQ(d->startRow()->content(), "08:30");
  EXPECT_EQ(d->endRow()->title(), "结束时间");
  EXPECT_EQ(d->endRow()->content(), "07:00");

  // Tapping a row opens the time entry over the slot dialog, which stays open underneath.
  d->startRow()->tap();
  auto* entry = topContent<TimeHmsInputDialog>(e.w);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frame()->titleText()->text(), "选择时间");
  EXPECT_EQ(entry->partFields().size(), 2);  // hour and minute, no seconds
  // Just the hour is retyped; the minute field keeps 30 from the row's time, so the row then shows
  // 09:30.
  retype(entry->partFields().at(0), "9");
  entry->confirm();
  drainEvents();
  EXPECT_EQ(topContent<TimeSlotSelectDialog>(e.w), d);
  EXPECT_EQ(d->startRow()->content(), "09:30");

  // The end before the start goes back as it is.
  d->frame()->confirmButton()->click();
  drainEvents();
  // The list must hold an entry before at(0) reads it, so a wrong size ends the test here.
  ASSERT_EQ(slots.size(), 1);
  // The second, 5, was neither shown nor asked for, yet it survives the edit.
  EXPECT_EQ(slots.at(0).first, at(2024, 5, 1, 9, 30, 5));
  EXPECT_EQ(slots.at(0).second, at(2024, 5, 1, 7, 0, 0));
  EXPECT_EQ(e.w.dialogCount(), 0);
}

TEST(TimeSlotSelectDialogRows, DisplayPatternsByKind) {
  const QDateTime t = at(2024, 5, 1, 8, 30, 5);
  // The position in the list is the kind. Kind 7 shows the same as kind 0.
  const QStringList expected = {"2024-05-01", "2024-05", "05-01", "05-01 08:30:05",
                                "08:30:05",   "08:30",   "30:05", "2024-05-01"};
  for (int kind = 0; kind < expected.size(); ++kind)
    EXPECT_EQ(t.toString(TimeSlotSelectDialog::displayPattern(kind)), expected.at(kind)) << kind;
}

TEST(DateEntryWheelMode, ColumnsByTimeActionAndTheMonthLimitNarrowsTheRange) {
  Entry e(2);
  // The six flags stand for year, month, day, hour, minute and second; 1 means the column is
  // shown. Action 1 thus shows hour and minute.
  const struct {
    int action;
    QList<int> shown;
  } cases[] = {{0, {0, 0, 0, 1, 1, 1}}, {1, {0, 0, 0, 1, 1, 0}}, {2, {0, 0, 0, 0, 1, 1}}};
  for (const auto& c : cases) {
    Utils::showTimeInputDialog(e.w.window.get(), c.action, at(2024, 5, 1, 8, 30, 5), e.sink());
    auto* sheet = topContent<DatePickerComponent>(e.w);
    ASSERT_TRUE(sheet) << c.action;
    EXPECT_EQ(sheet->model().getColumnShowState(), c.shown) << c.action;
    // Each sheet is cancelled and the events drained before the next one opens, so topContent
    // finds the new sheet.
    sheet->cancel();
    drainEvents();
  }

  // The month limit counts from today, so the clock is fixed in July 2024, which leaves June and
  // July to choose from.
  ScopedFixedClock clock(at(2024, 7, 10, 12));
  clock.install();
  GlobalInfo::store.reset();
  Utils::showDateInputDialog(e.w.window.get(), 0, at(2024, 7, 1), e.sink(),
                             {.limitMonthToCurrentAndPrevious = true});
  auto* sheet = topContent<DatePickerComponent>(e.w);
  ASSERT_TRUE(sheet);
  // List 1 is the month column and list 0 the year column; both allowed months lie in 2024, so one
  // year remains.
  EXPECT_EQ(sheet->model().list.value(1), (QStringList{"6月", "7月"}));
  EXPECT_EQ(sheet->model().list.value(0), QStringList{"2024年"});
  sheet->confirm();
  drainEvents();
  // Confirming without turning a wheel gives back the initial 1 July at midnight, not the clock's
  // 10 July. The single value also shows that the cancelled sheets delivered nothing.
  EXPECT_EQ(e.chosen, QList<QDateTime>{at(2024, 7, 1)});
}
