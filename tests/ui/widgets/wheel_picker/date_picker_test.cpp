/*
 * Drives the bottom sheet of the date picker with key presses on a test window, with the clock in
 * the test's hands. A turn of a wheel reaches the model at once; the change callback and the
 * rebuilt wheels follow when the wheels have rested for 100 ms. The done button hands over the
 * final value, while cancel and Escape give none. Focus arrives after the first frame, so a test
 * waits for it before pressing keys.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "support/fake_time.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/wheel_picker/date_picker.h"
#include "ui/widgets/wheel_picker/date_picker_model.h"

using namespace tallora;
using namespace tallora::test;

namespace {

QDateTime pickerAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Counts the rows the wheels hand to the model.
class CountingModel : public DatePickerModel {
 public:
  using DatePickerModel::DatePickerModel;
  // Counting here tells a key that moved nothing from one that set a row with the same outcome.
  void setIndex(int column, int index) override {
    ++setIndexCalls;
    DatePickerModel::setIndex(column, index);
  }
  int setIndexCalls = 0;
};

// One open picker with its recorded callbacks. These capture `this`, so the object must stay where
// it was built while the dialog lives.
struct Sheet {
  explicit Sheet(int action, QDateTime value) {
    // The fake clock goes in before the picker opens, so that the picker's waiting runs on it from
    // the start.
    time.install();
    model = std::make_shared<CountingModel>(action, value);
    DatePicker::open(w.window.get(), model, [this](const QDateTime& t) { changed << t; },
                     [this](const QDateTime& t) { confirmed << t; });
    sheet = w.topDialog() ? qobject_cast<DatePickerComponent*>(w.topDialog()->content()) : nullptr;
  }
  // Hidden columns count as well: 3 is the hour wheel whatever the code shows.
  PickerWheel* wheel(int column) const { return sheet->wheels().at(column); }
  // Waits until the first shown wheel took the focus after the first frame.
  bool focused(QWidget* target) const {
    return waitFor([target] { return QApplication::focusWidget() == target; }, 3000);
  }

  TestWindow w;
  ScopedFakeTime time{pickerAt(2024, 1, 1)};
  std::shared_ptr<CountingModel> model;
  DatePickerComponent* sheet = nullptr;
  QList<QDateTime> changed;
  QList<QDateTime> confirmed;
};

}  // namespace

TEST(DatePickerSheet, DateColumnsWithoutSeparatorsAndTheYearFocused) {
  Sheet s(0, pickerAt(2024, 5, 7));
  ASSERT_TRUE(s.sheet);
  EXPECT_TRUE(s.wheel(0)->isVisibleTo(s.sheet));
  EXPECT_TRUE(s.wheel(2)->isVisibleTo(s.sheet));
  EXPECT_FALSE(s.wheel(3)->isVisibleTo(s.sheet));
  EXPECT_TRUE(s.sheet->separators().isEmpty());
  EXPECT_EQ(s.sheet->cancelButton()->text(), "取消");
  EXPECT_EQ(s.sheet->doneButton()->text(), "确定");
  EXPECT_TRUE(s.focused(s.wheel(0)));
  // The screen reader hears the selected row as the wheel's value, with no label.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.wheel(0));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text(QAccessible::Name), "");
  EXPECT_EQ(a->text(QAccessible::Value), "2024年");
  // The sheet sits at the bottom, the wheels 0.3 of the window high under a 60 title bar.
  ASSERT_TRUE(waitFor([&] { return s.sheet->sheet()->geometry().bottom() == s.sheet->height() - 1; }));
  EXPECT_EQ(s.sheet->sheet()->height(), qRound(s.sheet->height() * 0.3) + 60);
}

TEST(DatePickerSheet, TimeColumnsSeparatorsAndFocusOrder) {
  Sheet s(7, pickerAt(2024, 5, 7, 0, 0, 59));
  ASSERT_TRUE(s.sheet);
  // Three time wheels have two gaps between them, each with a colon.
  ASSERT_EQ(s.sheet->separators().size(), 2);
  EXPECT_EQ(static_cast<QLabel*>(s.sheet->separators().at(0))->text(), ":");
  ASSERT_TRUE(s.focused(s.wheel(3)));

  pressKey(Qt::Key_Up);  // row 0: nothing moves
  EXPECT_EQ(s.model->setIndexCalls, 0);
  pressKey(Qt::Key_Tab);
  pressKey(Qt::Key_Tab);
  ASSERT_TRUE(s.focused(s.wheel(5)));
  pressKey(Qt::Key_Down);  // the last row: nothing moves
  EXPECT_EQ(s.model->setIndexCalls, 0);
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(s.focused(s.sheet->cancelButton()));
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(s.focused(s.sheet->doneButton()));
  // Going on forward from the done button, the last stop, leads round to the first shown wheel.
  pressKey(Qt::Key_Backtab);  // Shift keeps the sense of Tab
  EXPECT_TRUE(s.focused(s.wheel(3)));
  // Left from the first wheel lands on cancel, not on done, and from cancel it goes to the last
  // wheel.
  pressKey(Qt::Key_Left);
  EXPECT_TRUE(s.focused(s.sheet->cancelButton()));
  pressKey(Qt::Key_Left);
  EXPECT_TRUE(s.focused(s.wheel(5)));
  pressKey(Qt::Key_Right);
  EXPECT_TRUE(s.focused(s.sheet->cancelButton()));
}

TEST(DatePickerSettle, QuickTurnsReachTheModelAtOnceAndTheCallbackOnce) {
  Sheet s(0, pickerAt(2024, 1, 31, 10, 20, 30));
  ASSERT_TRUE(s.focused(s.wheel(0)));
  pressKey(Qt::Key_Tab);
  ASSERT_TRUE(s.focused(s.wheel(1)));
  // Each press comes 60 ms after the one before, so none leaves the 100 ms of rest. The five turns
  // span 240 ms, and a wait that did not start anew with each press would have fired in between.
  for (int i = 0; i < 5; ++i) {
    if (i > 0) s.time.advance(60);
    pressKey(Qt::Key_Down);
  }
  EXPECT_EQ(s.model->setIndexCalls, 5);
  EXPECT_EQ(s.model->currentTime, pickerAt(2024, 6, 29, 10, 20, 30));  // February made it the 29th
  EXPECT_TRUE(s.changed.isEmpty());
  // 99 ms after the last press is still too early; the next millisecond completes the 100.
  s.time.advance(99);
  EXPECT_TRUE(s.changed.isEmpty());
  s.time.advance(1);
  // The callback gets the value as code 0 cuts it, without the 10:20:30 the model still carries.
  EXPECT_EQ(s.changed, QList<QDateTime>{pickerAt(2024, 6, 29)});
  s.time.advance(1000);
  EXPECT_EQ(s.changed.size(), 1);
}

TEST(DatePickerSettle, ShorterMonthMovesTheDayWheel) {
  Sheet s(0, pickerAt(2024, 1, 31));
  ASSERT_TRUE(s.focused(s.wheel(0)));
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Down);
  EXPECT_EQ(s.wheel(2)->rows().size(), 31);  // the wheels follow once it has rested
  s.time.advance(100);
  EXPECT_EQ(s.changed, QList<QDateTime>{pickerAt(2024, 2, 29)});
  EXPECT_EQ(s.wheel(2)->rows().size(), 29);
  EXPECT_EQ(s.wheel(2)->rowText(), "29日");
  // Settling outlasts the callback: it is still on at 100 ms and over at 150.
  EXPECT_TRUE(s.sheet->isSettling());
  s.time.advance(50);
  EXPECT_FALSE(s.sheet->isSettling());
}

TEST(DatePickerClose, DoneFeedsBothResultsCancelAndEscapeNeither) {
  TestWindow w;
  ScopedFakeTime time(pickerAt(2024, 1, 1));
  time.install();
  // The outer optional says whether the await has returned, the inner one holds its result. A
  // cancelled picker thus gives a set outer value with an empty inner one, and `reset()` is needed
  // before each new round.
  std::optional<std::optional<QDateTime>> awaited;
  QList<QDateTime> confirmed;
  // The returned task is dropped by the callers. A QCoro task runs at once up to its first
  // suspension, so the dialog is already up when `open()` returns. The coroutine uses the lambda's
  // captures after that, so the lambda must outlive it.
  auto open = [&]() -> QCoro::Task<void> {
    auto shown = DatePicker::showActionPicker(
        w.window.get(), 5, pickerAt(2024, 5, 7, 9, 41, 12), std::nullopt, std::nullopt,
        [](const QDateTime&) {}, [&](const QDateTime& t) { confirmed << t; });
    awaited = co_await shown;
  };
  // Looked up anew on each call, because every `open()` brings another dialog.
  auto top = [&] { return qobject_cast<DatePickerComponent*>(w.topDialog()->content()); };

  open();
  ASSERT_TRUE(w.topDialog());
  EXPECT_FALSE(w.topDialog()->barrierDismissible());
  // By keyboard from the hour wheel, which has the focus after the first frame.
  auto firstFocused = [&] {
    return waitFor([&] { return QApplication::focusWidget() == top()->wheels().at(3); }, 3000);
  };
  ASSERT_TRUE(firstFocused());
  // From the hour wheel Left reaches cancel, and Tab goes on to done.
  pressKey(Qt::Key_Left);
  pressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), top()->doneButton());
  pressKey(Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return awaited.has_value(); }));
  // Code 5 ends at the minute, so the 12 seconds of the opening value are gone.
  EXPECT_EQ(*awaited, std::optional<QDateTime>(pickerAt(2024, 5, 7, 9, 41)));
  EXPECT_EQ(confirmed, QList<QDateTime>{pickerAt(2024, 5, 7, 9, 41)});

  awaited.reset();
  open();
  ASSERT_TRUE(firstFocused());
  pressKey(Qt::Key_Left);
  ASSERT_EQ(QApplication::focusWidget(), top()->cancelButton());
  pressKey(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return awaited.has_value(); }));
  EXPECT_EQ(*awaited, std::nullopt);

  awaited.reset();
  open();
  ASSERT_TRUE(firstFocused());
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return awaited.has_value(); }));
  EXPECT_EQ(*awaited, std::nullopt);
  // Still the one value from the first round: neither Space on cancel nor Escape added another.
  EXPECT_EQ(confirmed.size(), 1);
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST(DatePickerTheme, DarkTitleBarAndWhiteRows) {
  Sheet s(0, pickerAt(2024, 5, 7));
  ASSERT_TRUE(s.sheet);
  ThemeProvider::instance().setTheme("normal", ThemeMode::dark);
  const DatePickerTheme t = DatePickerTheme::current(900);
  EXPECT_EQ(t.titleBarColor, argb(0xFF324465));
  EXPECT_EQ(t.rowColor, QColor(Qt::white));
  EXPECT_EQ(t.cancelColor, QColor(Qt::white));
  // The wheels take 0.3 of the given height: 900 * 0.3 = 270.
  EXPECT_EQ(t.wheelAreaHeight, 270);
  ASSERT_TRUE(waitFor([&] { return s.sheet->sheet()->isVisible(); }));
  const QImage shot = s.sheet->sheet()->grab().toImage();
  // 10 pixels below the top edge lies within the title bar, and the middle of the width keeps
  // clear of the buttons at the sides.
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, 10).rgb(), argb(0xFF324465).rgb());
  // The theme belongs to the whole process, so going back to light also keeps the dark one from
  // reaching later tests.
  ThemeProvider::instance().setTheme("normal", ThemeMode::light);
  EXPECT_EQ(DatePickerTheme::current(900).titleBarColor, DatePickerTheme::current(900).sheetColor);
  EXPECT_EQ(DatePickerTheme::current(900).rowColor, argb(0xFF000046));
}

TEST(DatePickerLayout, SheetRisesWithTheSlide) {
  const BottomPickerLayout half{.slideFraction = 0.5, .wheelAreaHeight = 240, .bottomInset = 0};
  // The full sheet is 240 + 60 = 300 high. At half the slide its top is 150 above the window's
  // lower edge; the height stays 300, so the lower half hangs below the window.
  EXPECT_EQ(half.geometryFor(QSize(1000, 800)), QRect(0, 800 - 150, 1000, 300));
  const BottomPickerLayout shown{.slideFraction = 1, .wheelAreaHeight = 240, .bottomInset = 20};
  // The bottom inset adds to the height: 240 + 60 + 20 = 320, which puts the top at 800 - 320 =
  // 480.
  EXPECT_EQ(shown.geometryFor(QSize(1000, 800)), QRect(0, 480, 1000, 320));
}
