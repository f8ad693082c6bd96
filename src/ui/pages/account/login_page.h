#pragma once

// The login page, the client's home page. Until the sign-in form is built it shows the
// shared placeholder; its two flags come from the route "/login".

#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"

namespace tallora {

class LoginPage : public BaseHotKeyPage {
  Q_OBJECT
 public:
  LoginPage(bool logoff, bool firstAutoLogin, QWidget* parent = nullptr);

  // Opened after a log-off ("/login?logoff=true").
  bool logoff() const { return logoff_; }
  // The first automatic login after joining a store.
  bool firstAutoLogin() const { return firstAutoLogin_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool logoff_;
  bool firstAutoLogin_;
};

}  // namespace tallora
