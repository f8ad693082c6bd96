#pragma once

// The text field that last had the focus, so that a tap on a list or form item ends its
// editing first; and the observer of the on-screen keyboard, whose reports are debounced
// by 100 ms.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tallora {

class KeyboardVisibilityObserver : public QObject {
  Q_OBJECT
 public:
  KeyboardVisibilityObserver(std::function<void()> onShow, std::function<void()> onHide,
                             QObject* parent = nullptr);

  // A change of the window's metrics with the keyboard's bottom inset.
  void didChangeMetrics(qreal bottomInset);
  bool visible() const { return visible_; }
  // A report is waiting for the debounce to end.
  bool pending() const { return debounce_.isActive(); }

 private:
  std::function<void()> onShow_;
  std::function<void()> onHide_;
  bool visible_ = false;
  qreal lastInset_ = 0;
  qreal pendingInset_ = 0;
  QTimer debounce_;
};

class KeyboardVisibilityManager {
 public:
  // Made at first use; it then observes the system's input panel.
  static KeyboardVisibilityManager& instance();

  void setFocusNode(QWidget* node) { focus_ = node; }
  QWidget* focusNode() const { return focus_; }
  // Takes the focus from the remembered field and forgets it.
  void unFocus();

 private:
  KeyboardVisibilityManager();
  QPointer<QWidget> focus_;
  KeyboardVisibilityObserver* observer_ = nullptr;
};

}  // namespace tallora
