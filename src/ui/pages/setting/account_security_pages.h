#pragma once

// The signed-in user's account and its security, kept by the account server: "/myInfo"
// (nickname, ID number, the PC binding or PC-login policy, leaving the store, and the way to
// the pages below), "/changeLoginCode" (the password by the old one), "/forgetPassword" (the
// password by an SMS code to the login phone), "/setAuthEmergency" (the security phone) and
// "/changLoginAuth" (the login phone).
//
// Passwords leave the computer only as MD5 digests; the remembered login password is
// replaced once the server confirmed the new one. Every page is a record-less form: its
// button saves, the edit page's keys have nothing to act on.

#include <QMap>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "ui/pages/account/account_form_presenter.h"
#include "ui/pages/base/form_host_page.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/pages/setting/setting_routes.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;

// What "ct" tells the account server a code is for, on these pages.
enum class SecurityCode { passwordReset = 1, securityPhone = 9, newLogin = 10, ownPhone = 11 };

class AccountSecurityPresenter : public AccountFormPresenter {
  Q_OBJECT
 public:
  AccountSecurityPresenter() : AccountFormPresenter(CodeUse::registration) {}

  // The device fields with the account's `login` and the digest of the remembered password.
  static QCoro::Task<Json> provedForm();
  // The same over a page whose user may not have had the password remembered: she is asked
  // for it once (its digest is kept in `digest` for the page's further requests); none when
  // she closes the question without one.
  static QCoro::Task<std::optional<Json>> provedForm(BasePage* askOver, QString* digest);
  // Posts to the account server without the progress dialog; a failure shows its message.
  QCoro::Task<bool> postAccount(QString endpoint, Json form);
  // Asks for a code to `mobile`; true once the server accepted (a refusal shows its message).
  // `progress`: under the progress dialog.
  QCoro::Task<bool> sendCode(QString mobile, SecurityCode use, bool progress, Json extra = Json::object());
};

// The phone check of the account pages: 9 to 16 characters and a mainland mobile number.
bool isPhoneNumber(const QString& text);

class MyInfoEditPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit MyInfoEditPage(QWidget* parent = nullptr);
  ~MyInfoEditPage() override;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  // The rows as the window shows them now (by their titles).
  QStringList rowTitles() const;
  ClickItem* row(const QString& title) const;
  CheckBoxButton* bindBox() const { return bindBox_; }
  bool bindFlag() const { return bindFlag_; }
  void setBindFlag(bool on) { bindFlag_ = on; }
  MyButton* saveButton() const { return save_; }

  QCoro::Task<> save();
  QCoro::Task<> togglePcLogin();
  QCoro::Task<> leaveStore();
  QCoro::Task<> changeLoginPhone();
  // Draws the rows again (the window's size decides between the binding and the policy).
  void redraw();

 protected:
  BasePresenter* createPresenter() override { return new AccountSecurityPresenter(); }
  void initState() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  AccountSecurityPresenter* security() const;
  QCoro::Task<> saveProfile(Json form, QString name, QString identity);
  QCoro::Task<> saveBinding(bool bind, std::optional<QPair<QString, QString>> profile);
  void addRow(const QString& title, const QString& content, std::function<void()> onTap);

  QMap<QString, QString> start_;
  QMap<QString, QString> edited_;
  bool bindFlag_ = false;
  bool drawnWide_ = false;
  bool busy_ = false;
  // The digest of the password typed on this page when none was remembered at sign-in.
  QString typedDigest_;
  QPointer<QWidget> watched_;
  QPointer<QVBoxLayout> rows_;
  QPointer<CheckBoxButton> bindBox_;
  QPointer<MyButton> save_;
  QMap<QString, QPointer<ClickItem>> clickRows_;
  QStringList titles_;
};

// The base of the password and phone pages: a column of login-form fields and one button.
class AccountFieldsPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit AccountFieldsPage(QWidget* parent = nullptr) : FormHostPage(parent) {}

  MyTextField* input(const QString& key) const { return fields_.value(key); }
  QString text(const QString& key) const;
  void setText(const QString& key, const QString& text);
  MyButton* button() const { return button_; }

 protected:
  BasePresenter* createPresenter() override { return new AccountSecurityPresenter(); }
  AccountSecurityPresenter* security() const;
  // The page with its title and the button under the fields.
  void buildPage(const QString& title, const QString& buttonText, std::function<void()> onPressed);
  MyTextField* addInput(const QString& key, const QString& label, KeyboardType keyboard, int maxLength,
                        bool secret = false, const QString& initial = QString(), bool enabled = true);
  // A code field whose button runs `ask`; it counts down only when `ask` answers true.
  MyTextField* addCodeInput(const QString& key, const QString& label, std::function<QCoro::Task<bool>()> ask);
  MyTextField* place(const QString& key, MyTextField::Options options, const QString& initial);
  // A code button's routine: the page's `ask`, nothing once the page has gone.
  template <class P>
  static std::function<QCoro::Task<bool>()> codeAsker(QPointer<P> page, QCoro::Task<bool> (P::*ask)()) {
    return [page, ask]() -> QCoro::Task<bool> {
      if (!page) co_return false;
      auto asking = (page.data()->*ask)();
      const bool sent = co_await asking;
      co_return sent;
    };
  }
  // Toasts the first message of the list whose check fails; true when all pass.
  static bool passes(const QList<QPair<bool, QString>>& checks);

 private:
  QPointer<QVBoxLayout> column_;
  QPointer<MyButton> button_;
  QMap<QString, MyTextField*> fields_;
  QMap<QString, TextEditingController*> texts_;
};

class ChangeLoginCodePage : public AccountFieldsPage {
  Q_OBJECT
 public:
  explicit ChangeLoginCodePage(QWidget* parent = nullptr);
  QCoro::Task<> save();

 protected:
  void initState() override;
};

class ForgetPasswordPage : public AccountFieldsPage {
  Q_OBJECT
 public:
  explicit ForgetPasswordPage(ForgetPasswordRoute route, QWidget* parent = nullptr);
  QCoro::Task<> save();
  QCoro::Task<bool> getVerifyCode();

 protected:
  void initState() override;

 private:
  QString phone_;
};

class SetSecurePhonePage : public AccountFieldsPage {
  Q_OBJECT
 public:
  explicit SetSecurePhonePage(const SetAuthEmergencyRoute& route, QWidget* parent = nullptr);
  QCoro::Task<> save();
  QCoro::Task<bool> codeToLogin();
  QCoro::Task<bool> codeToSecurityPhone();

 protected:
  void initState() override;

 private:
  QVariant account_;
};

class ChangeAuthPhoneCodePage : public AccountFieldsPage {
  Q_OBJECT
 public:
  explicit ChangeAuthPhoneCodePage(QWidget* parent = nullptr);
  QCoro::Task<> save();
  QCoro::Task<bool> securityCode();
  QCoro::Task<bool> newPhoneCode();

 protected:
  void initState() override;
};

}  // namespace tallora
