#pragma once

// The one frame of every dialog: an optional title bar, the content, and a bottom row of
// buttons or a close icon under the card. `ConfirmKeyCode` gives a dialog its keys: Enter
// of the main keyboard confirms, Escape cancels. Tab and the arrow keys move between the
// row's buttons, and Enter presses the focused one.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace tallora {

class FocusText;
class MyButton;
class SemanticsIcon;

// A text button of a dialog's bottom row: transparent, at least 48 high, full width.
MyButton* makeDialogButton(const QString& text, const QColor& textColor,
                           std::function<void()> action, qreal fontSize = 18,
                           QWidget* parent = nullptr);

// A thin line in the divider colour; `vertical` lines are `length` high.
QWidget* makeDivider(bool vertical, int length = 0, QWidget* parent = nullptr);

struct BaseDialogOptions {
  std::function<void()> onCancel;  // after the cancel button or close icon closed it
  bool hiddenTitle = false;
  bool hiddenCancel = false;       // no cancel button and never the close icon
  bool hiddenBottomBtn = false;    // no bottom area at all
  QWidget* bottomChild = nullptr;  // replaces the standard button row
  bool autoFocusTitle = true;
  QString confirmBtnText;          // empty: "确定"
  QString cancelBtnText;           // empty: "取消"
  // The button of `bottomChild` that Enter presses while no button has the focus (its
  // position among the row's buttons); -1: none of them. The standard row's is "确定".
  int bottomDefault = -1;
};

class BaseDialog : public QWidget {
  Q_OBJECT
 public:
  using Options = BaseDialogOptions;

  BaseDialog(QWidget* child, std::function<void()> onPressed, const QString& title,
             Options options = {}, QWidget* parent = nullptr);

  // The parts, for the dialogs built on the frame.
  QWidget* card() const { return card_; }
  QWidget* titleBar() const { return titleBar_; }
  FocusText* titleText() const { return titleText_; }
  MyButton* confirmButton() const { return confirm_; }
  MyButton* cancelButton() const { return cancel_; }
  SemanticsIcon* closeIcon() const { return closeIcon_; }
  QWidget* column() const { return column_; }

  // Closes the dialog that holds this frame, then runs `onCancel`.
  void cancel();
  // The bottom row's buttons, left to right.
  const QList<QAbstractButton*>& rowButtons() const { return rowButtons_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // An arrow key the focused content left unused: with no button focused the default
  // button counts as the current one, so Right goes to the one after it ("取消").
  void keyPressEvent(QKeyEvent* e) override;
  // The arrow keys on a row button move along the row and stay in it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyTheme();
  void takeRow(QWidget* row, int defaultIndex);
  // Focuses the button `from` and `key` lead to; false when the key is not a move.
  bool moveAlongRow(int from, int key);

  Options options_;
  std::function<void()> onPressed_;
  QWidget* column_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* titleBar_ = nullptr;
  FocusText* titleText_ = nullptr;
  QWidget* contentBox_ = nullptr;
  MyButton* confirm_ = nullptr;
  MyButton* cancel_ = nullptr;
  SemanticsIcon* closeIcon_ = nullptr;
  QList<QAbstractButton*> rowButtons_;
  int defaultButton_ = -1;
};

class ConfirmKeyCode : public QWidget {
  Q_OBJECT
 public:
  ConfirmKeyCode(std::function<void()> onConfirm, std::function<void()> onCancel, QWidget* child,
                 QWidget* parent = nullptr);
  QWidget* child() const { return child_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::function<void()> onConfirm_;
  std::function<void()> onCancel_;
  QWidget* child_;
};

}  // namespace tallora
