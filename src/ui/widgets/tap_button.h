#pragma once

// The base of the client's own tap areas: Enter of either keyboard activates them like
// Space, and hover and focus changes repaint them.

#include <QAbstractButton>

namespace tallora {

class TapButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TapButton(QWidget* parent = nullptr);
  bool isHovered() const { return hovered_; }
  // Rows that toggle with Space only leave Enter to the dialog around them.
  void setEnterActivates(bool on) { enterActivates_ = on; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool hovered_ = false;
  bool enterActivates_ = true;
};

}  // namespace tallora
