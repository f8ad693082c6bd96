#pragma once

// The client's window with the login page as its home page, an account server and a store
// server scripted by the test, in-memory preferences and password store, and recorders for
// messages and speech.

#include <QTest>
#include <memory>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/sp_util_helper.h"
#include "support/fake_connectivity.h"
#include "support/fake_http_server.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"
#include "ui/pages/account/login_page.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora::test {

// The account server's answer to a login, naming `storeUrl` as the account's store server.
inline QByteArray accountAnswer(const QString& storeUrl, const QByteArray& extra = {}) {
  return R"({"code":200,"result":"登录成功","object":{"id":7,"name":"王老板","token":"tk1","server":{"id":1,"url":")" +
         storeUrl.toUtf8() + R"("})" + extra + "}}";
}

inline QByteArray storeAnswer(const char* role = "BOSS", const char* shop = "演示店") {
  return QByteArray(R"({"code":200,"result":"ok","role":")") + role + R"(","stores":[{"id":2,"shopName":")" + shop +
         R"("}],"store":{"id":2,"shopName":")" + shop + R"("}})";
}

class LoginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    GlobalInfo::sysNotice.reset();
    GlobalInfo::remindShown = true;
    window_ = std::make_unique<ShellWindow>(QSize(1600, 900));
    prefs().putBool(QStringLiteral("umeng_agree"), true);
    Device::setMachineIdSource([] { return std::optional<QString>(QStringLiteral("{4C4C4544-0042-1010}")); });
    DioConfig c;
    c.baseZelraUrl = account.baseUrl(QStringLiteral("/zelra/"));
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    configDio(c);
    DioUtils::zelraDio().refreshZELRA();
    account.on(QStringLiteral("api/auth/login.do"), Reply::json(accountAnswer(storeUrl())));
    store.on(QStringLiteral("api/auth/login.do"), Reply::json(storeAnswer()));
  }

  void TearDown() override {
    window_.reset();
    Device::setMachineIdSource({});
    GlobalInfo::clearData();
    GlobalInfo::sysNotice.reset();
    drainEvents();
  }

  QString storeUrl() const { return store.baseUrl(QStringLiteral("/zelto/")); }
  PreferenceStore& prefs() { return window_->prefs; }
  Navigator* nav() const { return window_->nav(); }

  // The login page as the window's home page, started and past its entry steps.
  LoginPage* openLogin(bool logoff = false, bool firstAutoLogin = false) {
    auto* page = new LoginPage(LoginRoute{.logoff = logoff, .firstAutoLogin = firstAutoLogin});
    nav()->setRootPage(page);
    page_ = page;
    EXPECT_TRUE(waitFor([page] { return page->entryDone(); }));
    return page;
  }

  void type(const QString& account, const QString& password) {
    page_->accountText()->setText(account);
    page_->passwordText()->setText(password);
  }

  // The root page once the login page has given way to the main frame.
  QWidget* waitForMainFrame() {
    waitFor([this] { return !page_; }, 8000);
    return nav()->rootPage();
  }

  ScopedMemoryProtector protector;
  RecordingUiHooks ui;
  RecordingTextToSpeech tts;
  FakeConnectivity connectivity;
  FakeHttpServer account;
  FakeHttpServer store;
  std::unique_ptr<ShellWindow> window_;
  QPointer<LoginPage> page_;

};

}  // namespace tallora::test
