/*
 * Extends QAbstractButton, which already handles the mouse and Space, with activation by Enter and
 * a repaint on hover and focus changes. Events not used up here go on to the base class.
 */
#include "ui/widgets/tap_button.h"

#include <QKeyEvent>

namespace tallora {

TapButton::TapButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void TapButton::keyPressEvent(QKeyEvent* e) {
  // Enter on the keypad carries KeypadModifier, so that one is masked out. Ctrl+Enter and the
  // repeats of a held key do not click; they go to the base class.
  if (enterActivates_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isEnabled()) {
    click();
    e->accept();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void TapButton::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(e);
}

void TapButton::leaveEvent(QEvent* e) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(e);
}

void TapButton::focusInEvent(QFocusEvent* e) {
  update();
  QAbstractButton::focusInEvent(e);
}

void TapButton::focusOutEvent(QFocusEvent* e) {
  update();
  QAbstractButton::focusOutEvent(e);
}

}  // namespace tallora
