/*
 * Turns the input panel's height reports into a debounced shown or hidden state and, separately,
 * remembers one field to take the focus from. The timer flips the state only if the latest height
 * still disagrees with it when the 100 ms run out.
 */
#include "ui/widgets/keyboard_visibility_manager.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace tallora {

KeyboardVisibilityObserver::KeyboardVisibilityObserver(std::function<void()> onShow,
                                                       std::function<void()> onHide, QObject* parent)
    : QObject(parent), onShow_(std::move(onShow)), onHide_(std::move(onHide)) {
  debounce_.setSingleShot(true);
  debounce_.setInterval(100);
  connect(&debounce_, &QTimer::timeout, this, [this] {
    if (pendingInset_ > 0 && !visible_) {
      visible_ = true;
      if (onShow_) onShow_();
    } else if (pendingInset_ == 0 && visible_) {
      visible_ = false;
      if (onHide_) onHide_();
    }
  });
}

void KeyboardVisibilityObserver::didChangeMetrics(qreal bottomInset) {
  if (bottomInset == lastInset_) return;
  lastInset_ = bottomInset;
  // A report still pending goes by the latest inset.
  pendingInset_ = bottomInset;
  // A report that agrees with the state leaves a running timer alone: while hidden, 300 and then 0
  // within 100 ms fires with 0, and neither callback runs.
  if ((bottomInset > 0) == visible_) return;
  debounce_.start();
}

KeyboardVisibilityManager::KeyboardVisibilityManager() {
  if (!QGuiApplication::instance()) return;
  // Owned by the application and the context of the connection below, so the reports end with it.
  observer_ = new KeyboardVisibilityObserver({}, {}, QGuiApplication::instance());
  QInputMethod* im = QGuiApplication::inputMethod();
  QObject::connect(im, &QInputMethod::keyboardRectangleChanged, observer_, [this, im] {
    observer_->didChangeMetrics(im->isVisible() ? im->keyboardRectangle().height() : 0);
  });
}

KeyboardVisibilityManager& KeyboardVisibilityManager::instance() {
  static KeyboardVisibilityManager m;
  return m;
}

void KeyboardVisibilityManager::unFocus() {
  if (focus_) focus_->clearFocus();
  focus_ = nullptr;
}

}  // namespace tallora
