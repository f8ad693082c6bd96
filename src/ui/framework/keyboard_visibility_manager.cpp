/*
 * Clears the remembered field's focus only if it still has it.
 */
#include "ui/framework/keyboard_visibility_manager.h"

namespace tallora {

KeyboardVisibilityManager& KeyboardVisibilityManager::instance() {
  static KeyboardVisibilityManager m;
  return m;
}

void KeyboardVisibilityManager::unFocus() {
  QPointer<QWidget> node = node_;
  // Forgotten first, so that a field remembered during clearFocus() is kept.
  node_ = nullptr;
  if (node && node->hasFocus()) node->clearFocus();
}

}  // namespace tallora
