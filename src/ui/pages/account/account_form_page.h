#pragma once

// The shape the account form pages share (login, registration, account log-off, joining a
// store): every change of a text runs the page's check, which leaves a valid flag and a
// message; the page's start button goes on when the form is valid and otherwise shows the
// message; code fields carry the get-code button, which counts down after a sent code.

#include <QMap>
#include <QString>
#include <functional>

#include "ui/framework/base_page.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/tap_button.h"

class QVBoxLayout;

namespace tallora {

class FocusNode;
class MyButton;
class TextEditingController;

// A link under a form: plain coloured text that takes the focus and Enter.
class LinkButton : public TapButton {
  Q_OBJECT
 public:
  explicit LinkButton(const QString& text, QWidget* parent = nullptr, QColor color = QColor());
  QSize sizeHint() const override;
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor color_;
};

// Adds the show/hide toggle of a password field.
void addPasswordReveal(MyTextField* field);

// The messages the forms share.
namespace account_form {
inline const QString kCodeMessage = QStringLiteral("请输入正确的验证码，验证码为4位数字");
inline const QString kPasswordMessage = QStringLiteral("请输入密码");
inline const QString kShortPassword = QStringLiteral("密码长度不能少于4位");
// The first failing password rule's message; empty when the password will do.
QString passwordProblem(const QString& password);
}  // namespace account_form

class AccountFormPage : public BasePage {
  Q_OBJECT
 public:
  // `title` is the app bar's; `message` the check message before the first change.
  AccountFormPage(const QString& title, const QString& message, QWidget* parent = nullptr);

  bool formValid() const { return formValid_; }
  QString checkMessage() const { return checkMessage_; }
  // The field under `key` and its text; none for another key.
  MyTextField* field(const QString& key) const { return fields_.value(key); }
  TextEditingController* text(const QString& key) const;
  MyButton* startButton() const { return start_; }

 protected:
  // The check: the first failing rule's message, empty when the form is valid.
  virtual QString check() = 0;
  // What the start button does with a valid form.
  virtual void start() = 0;

  QVBoxLayout* form() const { return form_; }
  // A field kept under `key`; its changes run the check. The options' controller is made.
  MyTextField* addField(const QString& key, MyTextField::Options options);
  // The read-only "用户名(手机号)" row showing the saved account.
  MyTextField* addAccountRow();
  // A code field whose button asks for a code for `mobile()`, after `refusal()` (a message
  // that stops it, empty to go on).
  MyTextField* addCodeField(int maxLength, std::function<QString()> mobile, std::function<QString()> refusal);
  // The start button under the form.
  MyButton* addStartButton(const QString& text, const QString& key);
  // Runs the check and keeps its outcome.
  void verify();
  // The start button and Enter in the last field: a valid form goes on, else its message.
  void begin();
  // The code button's request (the page's presenter is an AccountFormPresenter).
  QCoro::Task<bool> askCode(QString mobile);

 private:
  QVBoxLayout* form_ = nullptr;
  MyButton* start_ = nullptr;
  QMap<QString, MyTextField*> fields_;
  QMap<QString, TextEditingController*> texts_;
  bool formValid_ = false;
  QString checkMessage_;
};

}  // namespace tallora
