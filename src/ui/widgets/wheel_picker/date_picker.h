#pragma once

// The wheel date and time picker: a sheet that rises from the bottom of the window over a
// barrier, with "取消" and "确定" in its title bar and one turning wheel per shown column.
// It works with the mouse (drag or scroll a wheel, click a button) and fully from the
// keyboard; the screen reader hears the buttons and the selected row of the focused wheel.
//
// A wheel's row change goes to the model at once; the change callback and the
// realignment of all wheels on the model's rows wait until the wheel has rested for
// 100 ms. A click on the barrier does nothing; Escape closes the sheet like "取消".

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/utils/clock.h"

class QAbstractButton;
class QVariantAnimation;

namespace tallora {

class DatePickerModel;
class ElasticDialogRoute;

// The sheet's look, built anew from the current theme each time it is drawn.
struct DatePickerTheme {
  QColor cancelColor;
  QColor doneColor;
  QColor rowColor;
  qreal buttonTextSize = 16;
  qreal rowTextSize = 18;
  QColor sheetColor;
  QColor titleBarColor;  // the sheet's colour in the light theme
  int wheelAreaHeight = 0;
  int titleBarHeight = 60;
  int rowHeight = 70;

  // `mediaHeight`: the height of the window the sheet rises in.
  static DatePickerTheme current(int mediaHeight);
};

// Places the sheet: full width, at most the wheels, the title bar and the bottom inset
// high, its top `slideFraction` of its height above the bottom edge.
struct BottomPickerLayout {
  qreal slideFraction = 0;
  bool showsTitleBar = true;
  int wheelAreaHeight = 0;
  int bottomInset = 0;

  QSize constraintsForChild(const QSize& available) const;
  QRect geometryFor(const QSize& available) const;
};

// One column: its rows on a turning drum, the selected one in the middle.
class PickerWheel : public QWidget {
  Q_OBJECT
 public:
  PickerWheel(int column, QWidget* parent = nullptr);

  int column() const { return column_; }
  int row() const { return row_; }
  const QStringList& rows() const { return rows_; }
  QString rowText() const { return rows_.value(row_); }
  // Shows these rows standing on `row`, without telling anyone.
  void setRows(const QStringList& rows, int row);
  // Turns to `row` (eased over 200 ms); the change is announced and the turn ends there.
  void turnTo(int row);
  void setLook(const QColor& sheet, const QColor& text, qreal textSize, int rowHeight);
  qreal focusFade() const { return focusFade_; }

 Q_SIGNALS:
  void rowChanged(int row);
  void scrollEnded(int row);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void select(int row);
  void fadeFocus(bool in);

  int column_;
  QStringList rows_;
  int row_ = 0;
  qreal offset_ = 0;  // drawn offset in rows from the selected one, while turning
  qreal dragStartY_ = 0;
  int dragStartRow_ = 0;
  bool dragging_ = false;
  int wheelAngle_ = 0;
  QColor sheet_;
  QColor text_;
  qreal textSize_ = 18;
  int rowHeight_ = 70;
  qreal focusFade_ = 0;
  QVariantAnimation* turn_ = nullptr;
  QVariantAnimation* fade_ = nullptr;
};

// The sheet and its state, shown by the picker's route.
class DatePickerComponent : public QWidget {
  Q_OBJECT
 public:
  using Callback = std::function<void(const QDateTime&)>;

  DatePickerComponent(std::shared_ptr<DatePickerModel> model, Callback changeCallback,
                      Callback confirmCallback, QWidget* parent = nullptr);
  ~DatePickerComponent() override;

  DatePickerModel& model() const { return *model_; }
  QWidget* sheet() const { return sheet_; }
  // All six wheels, hidden columns included (those are not shown).
  const QList<PickerWheel*>& wheels() const { return wheels_; }
  QAbstractButton* cancelButton() const { return cancel_; }
  QAbstractButton* doneButton() const { return done_; }
  // The separators ":" between the time columns, left to right.
  const QList<QWidget*>& separators() const { return separators_; }
  QList<int> settledRows() const { return settledRows_; }
  bool isSettling() const { return isSettling_; }

  void confirm();
  void cancel();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QList<int> shownColumns() const;
  void placeSheet();
  void applyTheme();
  bool handleKey(QObject* target, int key);
  void wheelRested(int column, int row);
  void settle(int column, int row);
  void refreshScrollOffset();
  void _notifyDateChanged();

  std::shared_ptr<DatePickerModel> model_;
  Callback changeCallback_;
  Callback confirmCallback_;
  QWidget* sheet_ = nullptr;
  QWidget* titleBar_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
  QAbstractButton* done_ = nullptr;
  QList<PickerWheel*> wheels_;
  QList<QWidget*> separators_;
  QList<int> settledRows_;
  std::optional<TimerSource::TimerId> settleTimer_;
  std::optional<TimerSource::TimerId> guardTimer_;
  bool isSettling_ = false;
  bool closed_ = false;
  qreal slideFraction_ = 0;
  QVariantAnimation* slide_ = nullptr;
};

class DatePicker {
 public:
  DatePicker() = delete;

  // Opens the sheet for the action code of the model over the root navigator; completes
  // with the picked value when "确定" closed it, with none when it was cancelled. Without
  // bounds the model's range applies.
  static QCoro::Task<std::optional<QDateTime>> showActionPicker(
      QWidget* context, int action, QDateTime currentTime, std::optional<QDateTime> maxTime,
      std::optional<QDateTime> minTime, DatePickerComponent::Callback changeCallback,
      DatePickerComponent::Callback confirmCallback);

  // Opens the sheet on a model made by the caller; none when there is no window.
  static ElasticDialogRoute* open(QWidget* context, std::shared_ptr<DatePickerModel> model,
                                  DatePickerComponent::Callback changeCallback,
                                  DatePickerComponent::Callback confirmCallback);
};

}  // namespace tallora
