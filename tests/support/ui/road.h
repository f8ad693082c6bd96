#pragma once

// The road tests' pieces: the stand-in servers, started on free ports over a new database in
// a temporary folder of their own with the client's account-server client pointed at them
// (the login page reaches them there first), and the way in through the login page.

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "lib/standin_server.h"
#include "support/wait.h"
#include "ui/pages/account/login_page.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora::test {

class RoadStandin {
  QTemporaryDir dir_;  // made before the servers and removed after them

 public:
  // Starts the servers; false, with the reason, when they cannot start.
  bool start(QString* error) {
    if (!dir_.isValid()) {
      *error = QStringLiteral("no temporary folder");
      return false;
    }
    standin::StandinOptions options;
    options.dataPath = dir_.filePath(QStringLiteral("standin.sqlite"));
    options.httpPort = 0;
    options.relay = false;
    return server.start(options, error);
  }
  // Points the account-server client at the stand-in.
  void pointAccountClient() const {
    DioConfig c;
    c.baseZelraUrl = server.accountBaseUrl();
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    configDio(c);
    DioUtils::zelraDio().refreshZELRA();
  }

  standin::StandinServer server;
};

// Signs `login` in with the demo password on a login page made the navigator's home page,
// blind mode turned off first as the user does there; whether the login page gave way.
inline bool signInOnLoginPage(Navigator* nav, const QString& login) {
  QPointer<LoginPage> page = new LoginPage(LoginRoute{});
  nav->setRootPage(page);
  if (!waitFor([&] { return page->entryDone(); })) return false;
  if (page->blindMode()) {
    page->blindBox()->toggle();
    if (!waitFor([&] { return !page->blindMode(); })) return false;
  }
  page->accountText()->setText(login);
  page->passwordText()->setText(QStringLiteral("123456"));
  page->beginLogin();
  return waitFor([&] { return !page; }, 15000);
}

}  // namespace tallora::test
