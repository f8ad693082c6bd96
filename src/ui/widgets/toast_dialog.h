#pragma once

// The message box with a single "确定": its button or Enter closes it and runs the action;
// Escape closes it without the action.

#include <QWidget>
#include <functional>

namespace tallora {

class BaseDialog;
class FocusText;

class ToastDialog : public QWidget {
  Q_OBJECT
 public:
  ToastDialog(std::function<void()> onPressed, const QString& message, QWidget* parent = nullptr);
  BaseDialog* frame() const { return frame_; }
  FocusText* messageText() const { return text_; }
  // Closes the dialog, then runs the action.
  void onPress();

 private:
  std::function<void()> onPressed_;
  BaseDialog* frame_ = nullptr;
  FocusText* text_ = nullptr;
};

}  // namespace tallora
