// The account pages against the scripted account server: "我的信息" with its rows by role
// and window, the profile and binding saves, the PC-login policy; the password change and
// reset; the security phone and the login phone. Passwords travel as digests only.

#include <QRegularExpression>
#include <qcoro/qcorotask.h>

#include "core/entity/zelra/account_entity.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/pages/setting/account_log_pages.h"
#include "ui/pages/setting/account_security_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"

using namespace tallora;
using namespace tallora::test;

namespace {


const QString kLogin = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("123456");


// Accepts 32 lowercase hex digits, the usual written form of an MD5 digest; uppercase digits or a
// plain password do not match.
bool isDigest(const QString& text) {
  return QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(text).hasMatch();
}

// Starts each test with a known account and a remembered password, and replaces the hook that
// opens the sign-in page with one that records the route.
class AccountSecurityTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    AccountEntity a;
    a.id = 1;
    a.login = kLogin;
    a.name = QStringLiteral("王老板");
    // The account is global state shared by all tests, so it is set anew each time and no test
    // sees another's changes.
    GlobalInfo::account = a;
    // Saving is asynchronous, so it is waited for; otherwise a page could open before the password
    // is stored. A failure here keeps the test body from running.
    ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(kPassword)));
    // The sign-in page that a log-off opens is only noted.
    saved_ = uiHooks().pushAndClear;
    // The new hook holds a pointer to the fixture, which is why TearDown has to put the old one
    // back.
    uiHooks().pushAndClear = [this](const QString& route) { cleared << route; };
  }
  // Restores the global hook before the fixture goes away, since the replacement would otherwise
  // write into a destroyed object.
  void TearDown() override {
    uiHooks().pushAndClear = saved_;
    PageTest::TearDown();
  }
  static QString at(AccountFieldsPage* p, const char* key) { return p->text(QString::fromLatin1(key)); }
  static void type(AccountFieldsPage* p, const char* key, const QString& text) { p->setText(QString::fromLatin1(key), text); }
  // Each code field has its own button, so the key decides which phone the code is requested for.
  static void askCode(AccountFieldsPage* p, const char* key) { p->input(QString::fromLatin1(key))->codeButton()->click(); }

  // The routes passed to the hook, in order; a test that expects a log-off compares the whole
  // list.
  QStringList cleared;

 private:
  std::function<void(const QString&)> saved_;
};

}  // namespace

// ---- "我的信息" ----

TEST_F(AccountSecurityTest, MyInformationShowsTheRowsOfTheRoleAndTheWindow) {
  // Only the titles named in a case are checked; other rows may be present without failing it.
  struct Case {
    const char* what;
    RoleEnum role;
    QSize window;
    QStringList present;
    QStringList absent;
  };
  // The binding text doubles as a row title. The cases expect it for the boss and the manager in a
  // wide window, and not for an employee or in a narrow one.
  const QString bind = QStringLiteral("绑定电脑，绑定后当前账号只能在本电脑上登录使用");
  const Case cases[] = {
      {"the boss, wide", RoleEnum::BOSS, {1280, 800}, {"当前账号", "昵称", "身份证号", "查看账户日志", "更换登录手机号码", bind},
       {"工号", "职位", "退出演示店", "电脑登录"}},
      {"the boss, narrow", RoleEnum::BOSS, {400, 720}, {"电脑登录"}, {bind}},
      {"a manager, wide", RoleEnum::MANAGER, {1280, 800}, {"工号", "职位", "退出演示店", bind}, {"电脑登录"}},
      {"an employee, narrow", RoleEnum::EMPLOYEE, {400, 720}, {"工号", "退出演示店"}, {"电脑登录", bind}},
      {"an employee, wide", RoleEnum::EMPLOYEE, {1280, 800}, {"职位"}, {"电脑登录", bind}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Role and window size are set before the page opens, and the pending resize is processed
    // first, so the page builds its rows from the right width.
    GlobalInfo::role = c.role;
    w->window->resize(c.window);
    drainEvents();
    auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
    ASSERT_TRUE(p);
    const QStringList rows = p->rowTitles();
    for (const QString& r : c.present) EXPECT_TRUE(rows.contains(r)) << r.toStdString();
    for (const QString& r : c.absent) EXPECT_FALSE(rows.contains(r)) << r.toStdString();
    // The page is closed and confirmed gone before the next case; the QPointer stays valid to ask
    // even if closing deletes the page.
    QPointer<BaseHotKeyPage> held(p);
    NavigatorUtils::goBack(p);
    ASSERT_TRUE(closes(held));
  }
  // The rows follow the window while the page shows.
  GlobalInfo::role = RoleEnum::BOSS;
  w->window->resize(1280, 800);
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->rowTitles().contains(bind));
  // Shrinks the window while the page is open. The PC login row has to appear and the binding row
  // has to go without a new page.
  w->window->resize(400, 720);
  ASSERT_TRUE(waitFor([p] { return p->rowTitles().contains(QStringLiteral("电脑登录")); }));
  EXPECT_FALSE(p->rowTitles().contains(bind));
}

// Saves four times on one page: unchanged, with a new nickname, unchanged again, and with only the
// binding box toggled. Both requests have a success reply from the start, so the counts alone show
// what was sent.
TEST_F(AccountSecurityTest, MyInformationSendsOnlyWhatChangedAndTakesWhatWasSaved) {
  server.on("api/auth/update.do", Reply::json(okAnswer()));
  server.on("api/auth/bindpc.do", Reply::json(okAnswer()));
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->field("account")->getText(), kLogin);
  EXPECT_FALSE(p->field("account")->enabled());

  // Unchanged: nothing at all.
  p->saveButton()->click();
  // Gives a late request time to arrive before the count of zero is taken.
  drainEvents();
  EXPECT_EQ(server.count(), 0);

  // Only the nickname: the profile, with the digest of the remembered password.
  p->field("nickname")->setText(QStringLiteral("王总"));
  p->saveButton()->click();
  EXPECT_EQ(toast(), "更新成功");
  const QList<RecordedRequest> updates = server.requestsTo("api/auth/update.do");
  ASSERT_EQ(updates.size(), 1);
  QStringList keys;
  for (const auto& f : pageForm(updates[0])) keys << f.first;
  // Compares the complete list of names in order, so an added, missing or moved field fails.
  EXPECT_EQ(keys, (QStringList{"vc", "sn", "model", "general", "login", "password", "name", "identity"}));
  EXPECT_EQ(updates[0].field("login"), kLogin);
  EXPECT_EQ(updates[0].field("password"), StringEx::md5String(kPassword));
  EXPECT_EQ(updates[0].field("name"), "王总");
  // The session takes the saved name, and the next save therefore finds no difference and leaves
  // the count at 1.
  EXPECT_EQ(GlobalInfo::account->name, QStringLiteral("王总"));
  EXPECT_TRUE(server.requestsTo("api/auth/bindpc.do").isEmpty());
  p->saveButton()->click();
  drainEvents();
  EXPECT_EQ(server.count(), 1);

  // Only the binding box: only the binding.
  ASSERT_TRUE(p->bindBox());
  // Only the box changes here, so the save must skip the profile request and its count stays at 1.
  p->bindBox()->toggle();
  p->saveButton()->click();
  EXPECT_EQ(toast(), "绑定成功");
  EXPECT_EQ(server.requestsTo("api/auth/bindpc.do").size(), 1);
  EXPECT_EQ(server.requestsTo("api/auth/update.do").size(), 1);
  // value(0) gives a default request when the list is empty, so a missing one fails the check
  // instead of reading out of range.
  EXPECT_FALSE(server.requestsTo("api/auth/bindpc.do").value(0).field("sn").isEmpty());
  // After a successful binding the session holds bind mode 2.
  EXPECT_EQ(GlobalInfo::account->bindMode, 2);
}

// Signed in without the password remembered: the save asks for it rather than send the
// digest of nothing (which the server refuses as a wrong password); closed without one,
// nothing is sent; typed once, the page's further saves use it without asking again.
TEST_F(AccountSecurityTest, MyInformationAsksForAPasswordThatWasNotRemembered) {
  // Overwrites the password stored by SetUp with an empty one, which is the state this test needs.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QString())));
  server.on("api/auth/update.do", Reply::json(okAnswer()));
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  p->field("nickname")->setText(QStringLiteral("王总"));
  p->saveButton()->click();
  InputDialog* asked = inputDialog();
  ASSERT_TRUE(asked);
  ASSERT_TRUE(asked->frame()->titleText());
  EXPECT_EQ(asked->frame()->titleText()->text(), "请输入登录密码");
  EXPECT_TRUE(asked->field()->isObscured());
  // Closing the question without an answer cancels the save, while the changed nickname stays in
  // the field for the next attempt.
  closeDialogOf(asked);
  drainEvents();
  EXPECT_EQ(server.count(), 0);

  p->saveButton()->click();
  // The typed password contains a space and punctuation, so the digest check below also shows that
  // it is neither trimmed nor filtered.
  ASSERT_TRUE(input(QStringLiteral("12 34!")));
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_EQ(server.requestsTo("api/auth/update.do").size(), 1);
  EXPECT_EQ(server.last().field("password"), StringEx::md5String(QStringLiteral("12 34!")));

  p->field("nickname")->setText(QStringLiteral("王老板"));
  p->saveButton()->click();
  EXPECT_EQ(toast(), "更新成功");
  // The second save must not ask again, although the stored password was empty when the page
  // opened; the page uses the one typed before.
  expectNoInputDialog();
  ASSERT_EQ(server.requestsTo("api/auth/update.do").size(), 2);
  EXPECT_EQ(server.last().field("password"), StringEx::md5String(QStringLiteral("12 34!")));
}

// The page closed while its password is asked for: nothing is sent, and the answer to the
// question (if it is still open) touches no page.
TEST_F(AccountSecurityTest, APageClosedWhileItsPasswordIsAskedSendsNothing) {
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QString())));
  server.on("api/auth/update.do", Reply::json(okAnswer()));
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  p->field("nickname")->setText(QStringLiteral("王总"));
  // The save is now suspended on the password question, and the page is closed underneath it.
  p->saveButton()->click();
  ASSERT_TRUE(inputDialog());
  QPointer<BaseHotKeyPage> held(p);
  NavigatorUtils::goBack(p);
  ASSERT_TRUE(closes(held));
  // The question may or may not close with its page. If it is still open it gets an answer, so
  // that the waiting save resumes with the page already gone.
  if (inputDialog()) input(kPassword);
  drainEvents();
  EXPECT_EQ(server.count(), 0);
}

// A rejected save must leave the session's account alone; the edit then still counts as a change
// and can be sent again.
TEST_F(AccountSecurityTest, AFailedProfileSaveChangesNoSessionValue) {
  server.on("api/auth/update.do", Reply::json(failAnswer(4100, QStringLiteral("账号或密码错误"))));
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  p->field("identification")->setText(QStringLiteral("310104199001011234"));
  p->saveButton()->click();
  EXPECT_EQ(toast(), "账号或密码错误");
  // The identity was empty before and may be filled only by a successful save.
  EXPECT_FALSE(GlobalInfo::account->identity.has_value());
  // Still a change: the next save asks again.
  p->saveButton()->click();
  EXPECT_EQ(toast(), "账号或密码错误");
  EXPECT_EQ(server.requestsTo("api/auth/update.do").size(), 2);
}

// Shows the policy row in a narrow window, declines the question once, then accepts it and follows
// the new policy into the row.
TEST_F(AccountSecurityTest, ThePcLoginPolicyOfANarrowWindowTurnsOnConfirmation) {
  server.on("api/auth/setpolicy.do", Reply::json(okAnswer()));
  // Policy 1 is the state the row shows as 禁止.
  GlobalInfo::account->loginPolicy = 1;
  // The row exists only in a narrow window, so the size is set before the page opens.
  w->window->resize(400, 720);
  drainEvents();
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->row(QStringLiteral("电脑登录")));
  EXPECT_EQ(p->row(QStringLiteral("电脑登录"))->content(), "禁止");
  p->row(QStringLiteral("电脑登录"))->tap();
  // Passing false declines the question; its text is still returned for the comparison, and
  // nothing may be sent.
  EXPECT_EQ(confirm(false), "确定允许电脑登录吗？");
  EXPECT_EQ(server.count(), 0);
  p->row(QStringLiteral("电脑登录"))->tap();
  EXPECT_EQ(confirm(), "确定允许电脑登录吗？");
  ASSERT_TRUE(waitFor([this] { return server.requestsTo("api/auth/setpolicy.do").size() == 1; }));
  // Compares the whole form in order: allowing PC login sends policy 3, and the password goes out
  // only as its digest.
  EXPECT_EQ(pageForm(server.requestsTo("api/auth/setpolicy.do")[0]),
            (Form{{"api", "31"}, {"login", kLogin}, {"mac", "02:00:00:00:00:00"}, {"policy", "3"},
                  {"password", StringEx::md5String(kPassword)}}));
  // The row is looked up again on each poll and tested for null first, so rebuilding the rows in
  // between does no harm.
  ASSERT_TRUE(waitFor([p] { return p->row(QStringLiteral("电脑登录")) && p->row(QStringLiteral("电脑登录"))->content() == "允许"; }));
  // A saved profile on a narrow window never binds.
  p->field("nickname")->setText(QStringLiteral("王总"));
  // The flag is set directly here, and the save must still leave the binding out.
  p->setBindFlag(true);
  server.on("api/auth/update.do", Reply::json(okAnswer()));
  p->saveButton()->click();
  EXPECT_EQ(toast(), "更新成功");
  EXPECT_TRUE(server.requestsTo("api/auth/bindpc.do").isEmpty());
}

// Taps the same row twice. Without a security phone it leads to the page that sets one; with one
// it goes straight to the phone change.
TEST_F(AccountSecurityTest, TheLoginPhoneNeedsASecurityPhoneFirst) {
  // Records the routes to these two pages, so the test checks where the tap leads without filling
  // in either page.
  PageRecorder pages({QStringLiteral("SetSecurePhonePage"), QStringLiteral("ChangeAuthPhoneCodePage")});
  auto* p = open<MyInfoEditPage>(QStringLiteral("/myInfo"));
  ASSERT_TRUE(p);
  p->row(QStringLiteral("更换登录手机号码"))->tap();
  EXPECT_EQ(confirm(), "请先设置密保手机号！");
  ASSERT_TRUE(waitFor([&] { return pages.routes() == QStringList{routeText(SetAuthEmergencyRoute{})}; }));
  // Answers the first page with an empty result, as if it had been left without setting a phone;
  // the phone is then put into the session directly.
  pages.answer(QVariant());
  GlobalInfo::account->emContact = QStringLiteral("13912340000");
  p->row(QStringLiteral("更换登录手机号码"))->tap();
  ASSERT_TRUE(waitFor([&] { return pages.routes().size() == 2; }));
  EXPECT_EQ(pages.routes().last(), routeText(ChangeLoginAuthRoute{}));
}

// ---- the password ----

TEST_F(AccountSecurityTest, ThePasswordChangeChecksInOrderAndSendsDigestsOnly) {
  server.on("api/auth/password.do", Reply::json(okAnswer()));
  auto* p = open<ChangeLoginCodePage>(QStringLiteral("/changeLoginCode"));
  ASSERT_TRUE(p);
  // Each case has a single fault, so the message shows which check stopped the save.
  struct Case {
    const char* old;
    const char* fresh;
    const char* again;
    const char* message;
  };
  const Case cases[] = {
      {"", "abc123", "abc123", "请输入原密码"},
      {"12 34!", "", "abc123", "请输入新密码"},
      {"12 34!", "abc123", "", "请确认新密码"},
      {"12 34!", "abc123", "ABC123", "新密码和确认新密码需要保持一致！"},
  };
  for (const Case& c : cases) {
    // All three fields are rewritten in each pass, so nothing left from the previous case affects
    // the next one. The last case differs only in letter case, which the comparison must notice.
    type(p, "oldpassword", QString::fromUtf8(c.old));
    type(p, "newpassword", QString::fromUtf8(c.fresh));
    type(p, "newpassword1", QString::fromUtf8(c.again));
    p->button()->click();
    EXPECT_EQ(toast(), c.message) << c.message;
  }
  EXPECT_EQ(server.count(), 0);

  // Only the confirmation is corrected; the old and new passwords are still those of the last
  // case.
  type(p, "newpassword1", QStringLiteral("abc123"));
  p->button()->click();
  EXPECT_EQ(toast(), "修改成功");
  const RecordedRequest r = server.requestsTo("api/auth/password.do").value(0);
  EXPECT_EQ(r.field("password"), StringEx::md5String(QStringLiteral("12 34!")));
  EXPECT_EQ(r.field("newpassword"), StringEx::md5String(QStringLiteral("abc123")));
  EXPECT_TRUE(isDigest(r.field("password")) && isDigest(r.field("newpassword")));
  // Searches every text field of the request for the new password in plain form, not only the two
  // password fields.
  for (const auto& f : r.textFields()) EXPECT_FALSE(f.second.contains(QStringLiteral("abc123"))) << f.first.toStdString();
  // The new password replaces the remembered one, so later requests build their digest from it.
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), "abc123");
  // A changed password ends the session: exactly one route, the sign-in page with the log-off
  // flag.
  EXPECT_EQ(cleared, QStringList{"/login?logoff=true"});
}

// Goes through the reset from the refused numbers to the new password, and checks that the code
// button is blocked only after a code was really sent.
TEST_F(AccountSecurityTest, TheResetAsksACodeOnlyForAMobileNumberAndCountsDownOnlyWhenItWasSent) {
  SpUtil::set(Prefs::username, QStringLiteral("13800138001"));
  auto* p = open<ForgetPasswordPage>(QStringLiteral("/forgetPassword"));
  ASSERT_TRUE(p);
  EXPECT_EQ(at(p, "account"), "13800138001");
  MyTextField* code = p->input(QStringLiteral("vcode"));
  // The first number has eleven digits but starts with 12; the second starts correctly but has
  // only ten digits. Both are stopped before a request is made.
  for (const char* number : {"12345678901", "1380013800"}) {
    type(p, "account", QString::fromLatin1(number));
    askCode(p, "vcode");
    EXPECT_EQ(toast(), "请输入正确的手机号") << number;
  }
  EXPECT_EQ(server.count(), 0);

  // A refused request starts no countdown.
  type(p, "account", QStringLiteral("13912345678"));
  // onNext answers a single request, so the success reply registered below applies to the
  // following attempt.
  server.onNext("api/sms/verifycode.do", Reply::json(failAnswer(4000, QStringLiteral("该手机号未注册"))));
  askCode(p, "vcode");
  EXPECT_EQ(toast(), "该手机号未注册");
  EXPECT_TRUE(code->canRequest());

  server.on("api/sms/verifycode.do", Reply::json(okAnswer()));
  askCode(p, "vcode");
  EXPECT_EQ(toast(), "验证码已发送");
  EXPECT_EQ(pageForm(server.requestsTo("api/sms/verifycode.do").last()), (Form{{"mobile", "13912345678"}, {"ct", "1"}}));
  EXPECT_FALSE(code->canRequest());
  // A lower bound and not an exact number, because the countdown is already running when it is
  // read.
  EXPECT_GE(code->secondsLeft(), 58);

  server.on("api/auth/reset.do", Reply::json(okAnswer()));
  type(p, "vcode", QStringLiteral("4821"));
  type(p, "newpassword", QStringLiteral("zz99"));
  type(p, "newpassword1", QStringLiteral("zz99"));
  // Taken before the click, because a successful reset closes the page and p must not be used
  // afterwards.
  QPointer<BaseHotKeyPage> held(p);
  p->button()->click();
  EXPECT_EQ(toast(), "新密码设置成功");
  const RecordedRequest r = server.requestsTo("api/auth/reset.do").value(0);
  EXPECT_EQ(r.field("login"), "13912345678");
  EXPECT_EQ(r.field("code"), "4821");
  EXPECT_EQ(r.field("password"), StringEx::md5String(QStringLiteral("zz99")));
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), "zz99");
}

// Both sources hold a number here; the route's argument must win over the stored user name.
TEST_F(AccountSecurityTest, AGivenPhoneWinsOverTheRememberedOne) {
  SpUtil::set(Prefs::username, QStringLiteral("13800138001"));
  auto* p = open<ForgetPasswordPage>(QStringLiteral("/forgetPassword"), QVariant::fromValue(QStringLiteral("13912345678")));
  ASSERT_TRUE(p);
  EXPECT_EQ(at(p, "account"), "13912345678");
}

// ---- the phones ----

TEST_F(AccountSecurityTest, TheSecurityPhoneTakesBothCodesAndTheSessionKeepsIt) {
  server.on("api/sms/verifycode.do", Reply::json(okAnswer()));
  server.on("api/auth/setemergency.do", Reply::json(okAnswer()));
  auto* p = open(SetAuthEmergencyRoute{.account = *GlobalInfo::account});
  ASSERT_TRUE(p);
  EXPECT_EQ(at(p, "account"), kLogin);
  // This code goes to the login phone, while the second code field belongs to the new security
  // phone.
  askCode(p, "login_verify");
  ASSERT_TRUE(waitFor([this] { return server.count() == 1; }));
  EXPECT_EQ(pageForm(server.requestsTo("api/sms/verifycode.do")[0]), (Form{{"mobile", kLogin}, {"ct", "9"}}));

  struct Case {
    const char* loginCode;
    const char* phone;
    const char* phoneCode;
    const char* message;
  };
  // Each case lacks or spoils one value. The malformed phone has ten digits instead of eleven.
  const Case cases[] = {
      {"", "13912340000", "1234", "请输入账号验证码"},
      {"1111", "", "1234", "请输入第二密保手机号"},
      {"1111", "1391234000", "1234", "第二密保手机号码格式不正确"},
      {"1111", "13912340000", "", "请输入密保手机验证码"},
  };
  for (const Case& c : cases) {
    type(p, "login_verify", QString::fromLatin1(c.loginCode));
    type(p, "secure_phone", QString::fromLatin1(c.phone));
    type(p, "secure_verify", QString::fromLatin1(c.phoneCode));
    p->button()->click();
    EXPECT_EQ(toast(), c.message) << c.message;
  }
  // Only the phone's code was missing in the last case; the login code and the phone are still
  // filled in from it.
  type(p, "secure_verify", QStringLiteral("2222"));
  p->button()->click();
  EXPECT_EQ(toast(), "密保手机设置成功");
  // mid(4) skips the first four fields and compares all the others in order.
  EXPECT_EQ(pageForm(server.requestsTo("api/auth/setemergency.do").value(0)).mid(4),
            (Form{{"code1", "1111"}, {"code2", "2222"}, {"phone", "13912340000"}, {"login", kLogin}}));
  EXPECT_EQ(GlobalInfo::account->emContact, QStringLiteral("13912340000"));
}

// Changes the login phone with proof from either of the account's own numbers. Until a valid proof
// and a new number are present, neither the code buttons nor the save may reach the server.
TEST_F(AccountSecurityTest, TheLoginPhoneIsProvedByAnOwnPhoneBeforeAnythingIsSent) {
  GlobalInfo::account->emContact = QStringLiteral("13912340000");
  auto* p = open(ChangeLoginAuthRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(at(p, "account"), kLogin);
  // This number is neither the login nor the security phone. The code button and the save both
  // refuse it, each with its own message.
  type(p, "account", QStringLiteral("13612340000"));
  askCode(p, "secure_verify");
  EXPECT_EQ(toast(), "您必须使用登录账号或者密保手机号来接收账号验证码！");
  type(p, "secure_verify", QStringLiteral("1111"));
  type(p, "login_phone", QStringLiteral("13712340000"));
  type(p, "login_verify", QStringLiteral("2222"));
  p->button()->click();
  EXPECT_EQ(toast(), "您输入的登录手机号或密保号码错误");
  // The new phone's messages differ between its code button and the save.
  type(p, "account", QStringLiteral("13912340000"));
  type(p, "login_phone", QString());
  askCode(p, "login_verify");
  EXPECT_EQ(toast(), "请输入新登录手机号");
  p->button()->click();
  EXPECT_EQ(toast(), "请输入新登录手机号码");
  // Covers every refusal above: all of them were decided on the page.
  EXPECT_EQ(server.count(), 0);

  // The security phone proves it too; the session and the sign-in form take the new number.
  server.on("api/auth/changePhone.do", Reply::json(okAnswer()));
  // Switched on beforehand, so the check that the change turns it off means something.
  SpUtil::set(Prefs::rememberpwd, true);
  type(p, "login_phone", QStringLiteral("13712340000"));
  p->button()->click();
  EXPECT_EQ(toast(), "登录号码更换成功");
  // The login field carries the security phone typed as proof, not the current login, and phone
  // carries the new number.
  EXPECT_EQ(pageForm(server.requestsTo("api/auth/changePhone.do").value(0)).mid(4),
            (Form{{"code1", "1111"}, {"code2", "2222"}, {"phone", "13712340000"}, {"login", "13912340000"}}));
  EXPECT_EQ(SpUtil::get(Prefs::username), "13712340000");
  // The remember flag goes off with the change, so the sign-in form has the new number but no
  // longer offers to fill in the password.
  EXPECT_FALSE(SpUtil::get(Prefs::rememberpwd));
  EXPECT_EQ(cleared, QStringList{"/login?logoff=true"});
}

// ---- the logs ----

TEST_F(AccountSecurityTest, EveryPageOfTheAccountLogCarriesTheLoginAndTheDigest) {
  const Json row{{"cdate", 1709255100000}, {"description", "PC-1"}};
  // The first request is answered with more rows to come and the later one without, which makes
  // the list ask for page 2 and then stop.
  server.onNext("api/auth/secuelog.do", Reply::json(rowsAnswer(Json::array({row}), 1, true)));
  server.on("api/auth/secuelog.do", Reply::json(rowsAnswer(Json::array({row}), 2, false)));
  auto* p = open<AccountLogPage>(QStringLiteral("/accountLog"));
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() >= 1; }));
  EXPECT_EQ(p->getTitle(), "账户日志");
  // The stamp 1709255100000 is 01:05 UTC on March 1, so the expected 09:05 holds in a time zone
  // eight hours ahead.
  EXPECT_EQ(gridCell(p, 0, QStringLiteral("名称")), "2024年03月01日 09时05分00秒：登录成功");
  // The list asks for the further page itself.
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  // Leaves room for an unwanted third request before the exact count is taken.
  drainEvents();
  ASSERT_EQ(server.requestsTo("api/auth/secuelog.do").size(), 2);
  // Counts along with the requests, so the pages must have been asked for in the order 1, 2.
  int page = 1;
  for (const RecordedRequest& r : server.requestsTo("api/auth/secuelog.do")) {
    EXPECT_EQ(r.field("login"), kLogin);
    EXPECT_EQ(r.field("password"), StringEx::md5String(kPassword));
    EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
    EXPECT_EQ(r.field("page"), QString::number(page++));
  }
}

// Books one known and one unknown action, and compares each record's own texts with what the grid
// shows.
TEST_F(AccountSecurityTest, FinanceRowsSayWhatWasBookedAndAnUnknownActionAsSuch) {
  server.on("api/op/querylist.do", Reply::json(answerText(Json{
      {"code", 200}, {"result", ""},
      {"items", Json::array({Json{{"action", "CHARGESMS"}, {"value", 100}, {"money", 12.5}, {"remark", ""}, {"cdate", 1709255100000}},
                             Json{{"action", "SOMETHINGNEW"}, {"value", 0}, {"money", 0}, {"remark", "补记"}, {"cdate", 1709255100000}}})}})));
  auto* p = open<StoreFinancePage>(QStringLiteral("/shopFinanceRecord"));
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  // The complete form is the page number alone, without criteria or order.
  EXPECT_EQ(pageForm(server.requestsTo("api/op/querylist.do").value(0)), (Form{{"page", "1"}}));
  const OperationLog& sms = *p->rowAt(0);
  EXPECT_EQ(sms.getItem(), "短信充值");
  EXPECT_EQ(sms.getDescription(), "花费12.5元购买100条短信，\n2024-03-01 09:05:00");
  // The grid leaves out the time that the description above carries after its line break.
  EXPECT_EQ(gridCell(p, 0, QStringLiteral("描述")), "花费12.5元购买100条短信");
  const OperationLog& unknown = *p->rowAt(1);
  EXPECT_EQ(unknown.getItem(), "未知操作");
  // An unknown action is named 未知操作 by the record itself, but its grid cell stays empty.
  EXPECT_EQ(gridCell(p, 1, QStringLiteral("操作")), "");
  // The remark still gives the unknown row a readable description.
  EXPECT_TRUE(unknown.getDescription().startsWith(QStringLiteral("备注：补记，")));
}
