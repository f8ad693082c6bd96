#pragma once

// Remembers the text field that last gained the focus, so that a tap on a clickable row can
// end that field's editing before the row's action runs.

#include <QPointer>
#include <QWidget>

namespace tallora {

class KeyboardVisibilityManager {
 public:
  static KeyboardVisibilityManager& instance();

  // The field's editing widget gained the focus.
  void setFocusNode(QWidget* editor) { node_ = editor; }
  QWidget* focusNode() const { return node_; }
  // Takes the focus away from the remembered field and forgets it; nothing when none.
  void unFocus();

 private:
  KeyboardVisibilityManager() = default;
  QPointer<QWidget> node_;
};

}  // namespace tallora
