// The account pages opened from the login page, against scripted account and store servers:
// their checks, the code button, and where each success leads.

#include <gtest/gtest.h>

#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "login_fixture.h"
#include "ui/pages/account/account_form_presenter.h"
#include "ui/pages/account/account_pages.h"
#include "ui/pages/account/application_store_edit_page.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The one success answer scripted for the account and store servers here. Tests that need a
// refusal write their own body.
const QByteArray kOk = R"({"code":200,"result":"ok"})";

class AccountPagesTest : public LoginFixture {
 protected:
  // Code requests are answered with success in every test, so a test only scripts the endpoints it
  // is about.
  void SetUp() override {
    LoginFixture::SetUp();
    account.on(QStringLiteral("api/sms/verifycode.do"), Reply::json(kOk));
  }

  // Opens `route` over the login page and gives its page.
  template <class R, class P = typename R::Page>
  P* open(const R& route) {
    // The login page has to be open first: `page_` is what the route is pushed from, and later
    // checks expect to find it again underneath.
    openLogin();
    pushRoute(page_, route);
    P* p = nullptr;
    // The page is picked up from the top of the navigator by its type, so another page on top, or
    // none in time, gives null. Callers assert the pointer before using it.
    waitFor([&] { return (p = qobject_cast<P*>(nav()->top())) != nullptr; });
    return p;
  }
  void set(AccountFormPage* p, const QString& key, const QString& text) { p->text(key)->setText(text); }
  // Waits for a confirm dialog anywhere on the navigator and gives the first one found, or null
  // when none comes in time. The dialog is the content of an elastic route, not an entry itself,
  // hence the two casts.
  ConfirmDialog* confirmation() {
    ConfirmDialog* d = nullptr;
    waitFor([&] {
      for (QWidget* e : nav()->entries())
        if (auto* r = qobject_cast<ElasticDialogRoute*>(e))
          if ((d = qobject_cast<ConfirmDialog*>(r->content()))) return true;
      return false;
    });
    return d;
  }
  // Requests to `endpoint` under either path prefix, those under /zelra/ first whatever the order
  // in time. Callers take `value(0)`, which gives an empty request instead of failing when nothing
  // was sent, so the field checks report it.
  QList<RecordedRequest> to(FakeHttpServer& s, const char* endpoint) {
    return s.requestsTo(QStringLiteral("/zelra/") + QString::fromLatin1(endpoint)) +
           s.requestsTo(QStringLiteral("/zelto/") + QString::fromLatin1(endpoint));
  }
};

}  // namespace

// Each row breaks one rule while the fields checked before it are valid, so the expected message
// also fixes the order of the checks. In the fourth row both passwords are empty, and the first
// password's message must win. The last row passes, which is an empty message.
TEST_F(AccountPagesTest, RegistrationChecksItsFieldsInOrderAndWantsTheConsent) {
  // Cleared before the page opens, so that the consent is still missing once the fields are all
  // valid.
  prefs().putBool(QStringLiteral("is_agree_privacy_policy"), false);
  auto* p = open(RegisterRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->checkMessage(), QStringLiteral("请输入手机号"));
  struct Case {
    const char* phone;
    const char* code;
    const char* password;
    const char* again;
    const char* message;
  } cases[] = {
      {"", "1234", "abcd", "abcd", "请输入手机号"},
      {"12800138000", "1234", "abcd", "abcd", "请输入正确的手机号"},
      {"13900139000", "123", "abcd", "abcd", "请输入正确的验证码，验证码为4位数字"},
      {"13900139000", "1234", "", "", "请输入密码"},
      {"13900139000", "1234", "abc", "abc", "密码长度不能少于4位"},
      {"13900139000", "1234", "abcd", "", "请确认密码"},
      {"13900139000", "1234", "abcd", "ABCD", "两次输入密码不一致"},
      {"13900139000", "1234", "abcd", "abcd", ""},
  };
  for (const Case& c : cases) {
    set(p, "phone", QString::fromUtf8(c.phone));
    set(p, "vcode", QString::fromUtf8(c.code));
    set(p, "password", QString::fromUtf8(c.password));
    set(p, "againPassword", QString::fromUtf8(c.again));
    // `checkMessage()` and `formValid()` have to agree: the form is valid exactly when there is no
    // message. "ABCD" against "abcd" shows that the two passwords are compared with regard to
    // case.
    EXPECT_EQ(p->checkMessage(), QString::fromUtf8(c.message)) << c.phone << " " << c.password;
    EXPECT_EQ(p->formValid(), QByteArray(c.message).isEmpty());
  }
  // The loop left the valid last row in the fields, so only the consent can stop this click. With
  // the toasts emptied, the comparison also proves that there is a single message.
  ui.toasts.clear();
  p->startButton()->click();
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("请先同意隐私政策")});
  // Pending events run before the check, so that a request queued by the click would have a chance
  // to show up.
  drainEvents();
  EXPECT_TRUE(to(account, "api/auth/register.do").isEmpty());
  // Ticking the box stores the consent at once, without the form being sent.
  p->agreementBox()->toggle();
  EXPECT_TRUE(prefs().findBool(QStringLiteral("is_agree_privacy_policy")).value_or(false));
}

TEST_F(AccountPagesTest, ARegistrationSendsTheDigestAndDeviceAndLeavesTheAccountForTheLogin) {
  prefs().putBool(QStringLiteral("is_agree_privacy_policy"), true);
  account.on(QStringLiteral("api/auth/register.do"), Reply::json(kOk));
  auto* p = open(RegisterRoute{});
  ASSERT_TRUE(p);
  // A successful registration closes and deletes the page. The guard turns null at that moment,
  // which the test waits for below; `p` must not be used after that.
  QPointer<RegisterPage> guard(p);
  // The code button refuses a number that is no mobile number without asking.
  set(p, "phone", QStringLiteral("12900139000"));
  p->field(QStringLiteral("vcode"))->codeButton()->click();
  EXPECT_EQ(ui.toasts.value(ui.toasts.size() - 1), QStringLiteral("请输入正确的手机号"));
  set(p, "phone", QStringLiteral("13900139000"));
  p->field(QStringLiteral("vcode"))->codeButton()->click();
  ASSERT_TRUE(waitFor([&] { return ui.toasts.contains(QStringLiteral("验证码已发送")); }));
  // The toast comes after the server's answer, so the request is already recorded here.
  const RecordedRequest sms = to(account, "api/sms/verifycode.do").value(0);
  // Only the first two fields are compared, in their order. A registration asks for its code with
  // ct 0, while logging off an account asks with 8.
  EXPECT_EQ(sms.textFields().mid(0, 2),
            (QList<QPair<QString, QString>>{{"mobile", "13900139000"}, {"ct", "0"}}));
  // The button counts down from 60 s and asks nothing meanwhile.
  EXPECT_GE(p->field(QStringLiteral("vcode"))->secondsLeft(), 58);
  EXPECT_FALSE(p->field(QStringLiteral("vcode"))->canRequest());

  set(p, "vcode", QStringLiteral("4821"));
  set(p, "password", QStringLiteral("abcd"));
  set(p, "againPassword", QStringLiteral("abcd"));
  p->startButton()->click();
  ASSERT_TRUE(waitFor([&] { return !guard; }));
  const RecordedRequest r = to(account, "api/auth/register.do").value(0);
  // The fields in the order they are sent. The password goes as its MD5 digest and not as typed,
  // and vc is the build number plus 10000, so build 57 would go as 10057.
  const QList<QPair<QString, QString>> expected = {
      {"login", "13900139000"},
      {"password", StringEx::md5String(QStringLiteral("abcd"))},
      {"code", "4821"},
      {"updateType", Device::getUpdateType()},
      {"vc", QString::number(TALLORA_BUILD_NUMBER + 10000)},
      {"sn", "4C4C454400421010"},
      {"model", "Windows"},
      {"general", "2"},
  };
  // Cut to the length of the expected list: names, values and order must match up to there, and
  // fields after it are left open.
  EXPECT_EQ(r.textFields().mid(0, expected.size()), expected);
  EXPECT_TRUE(ui.tipDialogs.contains(QStringLiteral("注册成功")));
  // The account is kept for the login page to use. For the password the test asks only that
  // something is stored, not in which form.
  EXPECT_EQ(prefs().findString(QStringLiteral("username")), QStringLiteral("13900139000"));
  EXPECT_FALSE(prefs().findString(QStringLiteral("password")).value_or(QString()).isEmpty());
  // The same login page as before is on top again, not a new one.
  EXPECT_EQ(nav()->top(), page_);
}

TEST_F(AccountPagesTest, LoggingOffChecksAtOnceAsksAndThenLeavesAFreshLoginAlone) {
  // An empty account name must be stored before the page opens to reach the refusals of the first
  // half.
  prefs().putString(QStringLiteral("username"), QString());
  auto* p = open(LogoutAccountRoute{});
  ASSERT_TRUE(p);
  // No account: no code.
  p->field(QStringLiteral("vcode"))->codeButton()->click();
  EXPECT_EQ(ui.toasts.value(ui.toasts.size() - 1), QStringLiteral("未注册的手机号无法注销账户"));
  drainEvents();
  EXPECT_TRUE(to(account, "api/sms/verifycode.do").isEmpty());
  // Started before any change, the check still runs and says why.
  p->startButton()->click();
  EXPECT_EQ(ui.toasts.value(ui.toasts.size() - 1), QStringLiteral("请输入正确的验证码，验证码为4位数字"));
  // The first page is closed so that the second half opens a new one, which shows the account name
  // stored by then.
  nav()->close(nav()->entryOf(p));
  drainEvents();

  prefs().putString(QStringLiteral("username"), QStringLiteral("13900139000"));
  account.on(QStringLiteral("api/auth/logoff.do"), Reply::json(kOk));
  p = qobject_cast<LogoutAccountPage*>(pushRoute(page_, LogoutAccountRoute{}));
  // `p` is set afresh by this wait, so it points to the new page and not to the one just closed.
  ASSERT_TRUE(waitFor([&] { return (p = qobject_cast<LogoutAccountPage*>(nav()->top())) != nullptr; }));
  EXPECT_EQ(p->text(QStringLiteral("account"))->text(), QStringLiteral("13900139000"));
  p->field(QStringLiteral("vcode"))->codeButton()->click();
  ASSERT_TRUE(waitFor([&] { return !to(account, "api/sms/verifycode.do").isEmpty(); }));
  EXPECT_EQ(to(account, "api/sms/verifycode.do").value(0).field(QStringLiteral("ct")), QStringLiteral("8"));
  set(p, "vcode", QStringLiteral("1234"));
  set(p, "password", QStringLiteral("abc"));
  // The code is valid now, so the check moves on to the password: three characters are refused,
  // and the four set next are enough.
  EXPECT_EQ(p->checkMessage(), QStringLiteral("密码长度不能少于4位"));
  set(p, "password", QStringLiteral("abcd"));
  p->startButton()->click();
  // Valid fields lead to a question first; the test answers it before it looks for the log-off
  // request.
  ConfirmDialog* ask = confirmation();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), QStringLiteral("注销账号后无法进行找回操作！确认要注销账号吗？"));
  ask->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return ui.toasts.contains(QStringLiteral("注销成功")); }));
  // Success replaces the whole navigator stack: one entry is left, a login page, and the next
  // check wants it to be another object than the one the test began with.
  ASSERT_TRUE(waitFor([&] { return nav()->entries().size() == 1 && qobject_cast<LoginPage*>(nav()->rootPage()); }));
  EXPECT_NE(nav()->rootPage(), page_);
  const RecordedRequest r = to(account, "api/auth/logoff.do").value(0);
  EXPECT_EQ(r.field(QStringLiteral("login")), QStringLiteral("13900139000"));
  EXPECT_EQ(r.field(QStringLiteral("password")), StringEx::md5String(QStringLiteral("abcd")));
  EXPECT_EQ(r.field(QStringLiteral("code")), QStringLiteral("1234"));
  // The fallback "x" tells a missing key from an empty one: the test passes only if both keys are
  // still there and hold an empty text.
  EXPECT_EQ(prefs().findString(QStringLiteral("username")).value_or(QStringLiteral("x")), QString());
  EXPECT_EQ(prefs().findString(QStringLiteral("password")).value_or(QStringLiteral("x")), QString());
}

// The bind answer's code 9003 is no plain failure: the join page shows the server's text and gives
// its place to the application form, which must keep the store of the bind.
TEST_F(AccountPagesTest, ABindRefusedWith9003GivesWayToTheApplicationForTheSameStore) {
  prefs().putString(QStringLiteral("username"), QStringLiteral("13900139000"));
  store.on(QStringLiteral("api/employee/bind.do"), Reply::json(R"({"code":9003,"result":"请提交入店申请"})"));
  store.on(QStringLiteral("api/applicant/create.do"), Reply::json(kOk));
  // The login page pointed the store client at the boss's server when it looked him up.
  DioConfig c;
  c.baseUrl = storeUrl();
  configDio(c);
  DioUtils::instance().refreshDio();
  ApplicationJoinBindData bind;
  bind.storeId = 3;
  bind.storeName = QStringLiteral("Tallora二店");
  auto* p = open(ApplyJoinStoreRoute{.bind = bind});
  ASSERT_TRUE(p);
  set(p, "vcode", QStringLiteral("12345"));
  // Five digits are refused just as three are on the other pages, so the rule is exactly four.
  p->startButton()->click();
  EXPECT_EQ(ui.toasts.value(ui.toasts.size() - 1), QStringLiteral("请输入正确的验证码，验证码为4位数字"));
  set(p, "vcode", QStringLiteral("1234"));
  p->startButton()->click();
  ApplicationStoreEditPage* form = nullptr;
  ASSERT_TRUE(waitFor([&] { return (form = qobject_cast<ApplicationStoreEditPage*>(nav()->top())) != nullptr; }));
  EXPECT_TRUE(ui.toasts.contains(QStringLiteral("请提交入店申请")));
  const RecordedRequest b = to(store, "api/employee/bind.do").value(0);
  EXPECT_EQ(b.field(QStringLiteral("mobile")), QStringLiteral("13900139000"));
  EXPECT_EQ(b.field(QStringLiteral("code")), QStringLiteral("1234"));
  EXPECT_EQ(b.field(QStringLiteral("storeid")), QStringLiteral("3"));
  // Only the presence of accountid is checked, since the test sets no value for it.
  EXPECT_TRUE(b.hasField(QStringLiteral("accountid")));
  EXPECT_EQ(form->bind().storeId, 3);
  // Two entries are the login page and the form. Three would mean the join page was still below
  // it.
  EXPECT_EQ(nav()->entries().size(), 2);  // the join page is gone: back returns to the login page

  // Untouched, the application sends the gender "SECRET" and an empty message.
  form->controller(QStringLiteral("name"))->setText(QStringLiteral("黄小梅"));
  form->controller(QStringLiteral("tel"))->setText(QStringLiteral("13900139000"));
  // Saving asks for confirmation before the application is sent, so the dialog has to be answered
  // before the request can be awaited.
  form->keyCtrlS2SaveData();
  ConfirmDialog* ask = confirmation();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), QStringLiteral("确定要申请加入Tallora二店吗？"));
  ask->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return !to(store, "api/applicant/create.do").isEmpty(); }));
  // The applicant travels as JSON text inside one form field, so it is parsed before its members
  // are compared.
  const Json applicant = parseJsonLenient(to(store, "api/applicant/create.do").value(0).field("applicant").toStdString());
  EXPECT_EQ(applicant["gender"], "SECRET");
  EXPECT_EQ(applicant["remark"], "");
  EXPECT_EQ(applicant["storeId"], 3);
  // `contains` comes first to show that the key is really written with a null, not left out.
  EXPECT_TRUE(applicant.contains("bindEname") && applicant["bindEname"].is_null());
  ASSERT_TRUE(waitFor([&] { return ui.tipDialogs.contains(QStringLiteral("申请成功")); }));
}
