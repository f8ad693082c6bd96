#pragma once

// The login page, the client's home page and the route "/login". It signs the user in on
// the account server and then on the store server, settles the session, shows a pending
// system notice, loads the start-up caches, gives the window its working size and opens
// the main frame of the user's role. An account without a store (or with a pending join
// application) gets the account actions instead.
//
// It also keeps the local login options (remembered account and password, auto login,
// blind mode), asks once for the privacy consent and holds the hidden test-server switch.

#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/login_response_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/account/account_routes.h"

class QLabel;
class QVBoxLayout;

namespace tallora {

class AccountPresenter;
class CheckBoxButton;
class ListSelectDialog;
struct ListSelectDialogKey;
class FocusNode;
class FocusText;
class MyButton;
class MyTextField;
class TextEditingController;
struct ObjectItemEntity;

class LoginPage : public BasePage {
  Q_OBJECT
 public:
  explicit LoginPage(LoginRoute route, QWidget* parent = nullptr);
  ~LoginPage() override;

  // Opened after a log-off ("/login?logoff=true").
  bool logoff() const { return logoff_; }
  // The first automatic login after joining a store.
  bool firstAutoLogin() const { return firstAutoLogin_; }

  // The hidden test-server switch's code: the setting TALLORA_TEST_SWITCH_CODE, else
  // "738264".
  static QString testSwitchCode();
  // The main route of a role: by role, then by blind mode and the window's size.
  static QString mainRoute(RoleEnum role, bool blindMode, bool largeWindow);

  // The login button and Enter in either field.
  void beginLogin();

  bool formValid() const { return formValid_; }
  QString checkMessage() const { return checkMessage_; }
  bool autoLogin() const { return autoLogin_; }
  bool rememberPassword() const { return rememberPassword_; }
  bool blindMode() const { return blindMode_; }

  FocusText* heading() const { return heading_; }
  MyTextField* accountField() const { return account_; }
  MyTextField* passwordField() const { return password_; }
  TextEditingController* accountText() const { return accountText_; }
  TextEditingController* passwordText() const { return passwordText_; }
  CheckBoxButton* rememberBox() const { return rememberBox_; }
  CheckBoxButton* autoLoginBox() const { return autoBox_; }
  CheckBoxButton* blindBox() const { return blindBox_; }
  MyButton* loginButton() const { return loginButton_; }
  // The account actions, while they show.
  ListSelectDialog* actionList() const;
  // The saved password is in place and the entry steps are done.
  bool entryDone() const { return entryDone_; }

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  AccountPresenter* accountPresenter() const;
  QCoro::Task<> enter();
  void _verify(bool needUpdate = false);
  void _login();
  QCoro::Task<> signIn(QString account, QString password);
  QCoro::Task<> afterLogins(QString account, QString password, LoginResponseEntity answer);
  void _openStore(const LoginResponseEntity& answer);
  void onAction(const ObjectItemEntity& row, const LoginResponseEntity& answer);
  void openFirstStore();
  QCoro::Task<> loginAfterFirstStore();
  QCoro::Task<> applyToJoin();
  QCoro::Task<> askAccountLogoff();
  QCoro::Task<> withdrawApplication(LoginResponseEntity answer);
  QCoro::Task<> checkNoticeSys();
  QCoro::Task<> _goHome();
  QCoro::Task<> _showPrivacyPolicy();
  void _setWindowSize();
  void _setDefaultWindowSize();
  void _changeAutoLogin(bool value);
  void _rememberPwdState(bool value);
  // The credential store refused the password: both boxes go off and the user is told.
  void _passwordCannotBeKept();
  void _changeBlindModel(bool value);
  void _register();
  void _forgetPassword();
  void replaceBox(CheckBoxButton*& slot, CheckBoxButton* fresh, int position);
  void rebuildRememberBox();
  void rebuildAutoBox();
  void fixTabOrder();
  void showLoginProgress();
  void closeActionList();

  bool logoff_;
  bool firstAutoLogin_;
  bool formValid_ = false;
  QString checkMessage_;
  bool autoLogin_ = false;
  bool rememberPassword_ = false;
  bool blindMode_ = false;
  bool entryDone_ = false;

  FocusText* heading_ = nullptr;
  TextEditingController* accountText_ = nullptr;
  TextEditingController* passwordText_ = nullptr;
  FocusNode* accountFocus_ = nullptr;
  FocusNode* passwordFocus_ = nullptr;
  MyTextField* account_ = nullptr;
  MyTextField* password_ = nullptr;
  QVBoxLayout* boxes_ = nullptr;
  CheckBoxButton* rememberBox_ = nullptr;
  CheckBoxButton* autoBox_ = nullptr;
  CheckBoxButton* blindBox_ = nullptr;
  MyButton* loginButton_ = nullptr;
  QWidget* forgot_ = nullptr;
  QWidget* register_ = nullptr;
  std::shared_ptr<ListSelectDialogKey> actionList_;
};

}  // namespace tallora
