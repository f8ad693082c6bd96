#pragma once

// The field of the login and account pages: a clear icon, digits only on number and phone
// keyboards and no Chinese characters on the others, and for code fields the button that
// asks for an SMS code and then counts down 60 seconds. In blind mode a tap speaks its label.
//
// Ownership: controller and focus node are the page's; the field never deletes them.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class ClickItem;
class MyButton;
class SemanticsIcon;
class SpecialTextField;
class TextField;

struct MyTextFieldOptions {
  TextEditingController* controller = nullptr;  // required
  FocusNode* focusNode = nullptr;
  QString labelText{};
  KeyboardType keyboardType = KeyboardType::text;
  std::optional<TextInputAction> textInputAction{};  // none: next
  int maxLength = 0;
  bool isPassword = false;
  bool enabled = true;
  std::function<void(const QString&)> onChanged{};
  std::function<void()> onSubmitted{};
  // Asks for a code; true when it was sent. None: no code button.
  std::function<QCoro::Task<bool>()> getVCode{};
  QString keyName{};  // the clear icon is named keyName + "_delete"
};

class MyTextField : public QWidget {
  Q_OBJECT
 public:
  using Options = MyTextFieldOptions;

  explicit MyTextField(Options options, QWidget* parent = nullptr);
  ~MyTextField() override;

  TextField* field() const { return field_; }
  SemanticsIcon* clearIcon() const { return clear_; }
  MyButton* codeButton() const { return code_; }
  ClickItem* readOnlyRow() const { return readOnly_; }
  int secondsLeft() const { return _currentSecond; }
  bool canRequest() const { return canRequest_; }
  // The caption of the code button now.
  QString codeCaption() const;
  // The filters of a keyboard kind in this field.
  static QList<InputFilter> filtersFor(KeyboardType type);

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void buildEditable();
  void buildReadOnly();
  void showEditable();
  void refreshClear();
  QCoro::Task<void> _getVCode();
  void tick();

  Options options_;
  QPointer<TextEditingController> controller_;
  QWidget* box_ = nullptr;
  TextField* field_ = nullptr;
  SpecialTextField* special_ = nullptr;
  SemanticsIcon* clear_ = nullptr;
  MyButton* code_ = nullptr;
  ClickItem* readOnly_ = nullptr;
  bool canRequest_ = true;
  bool requesting_ = false;
  int _currentSecond = 60;
  int ticks_ = 0;
  quint64 timerId_ = 0;
};

}  // namespace tallora
