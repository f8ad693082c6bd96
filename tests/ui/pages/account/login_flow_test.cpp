/*
 * Runs the login page against a scripted account server and store server, and checks what is sent,
 * saved, shown and opened. A test usually scripts the replies and sets preferences, opens the page
 * with openLogin(), fills it with type(), calls beginLogin() and then waits for a toast, a dialog
 * or the main frame. The account server is asked first and supplies the token and the store
 * server's URL; the store server's answer then decides between the main frame, a list of account
 * actions and a refusal. Preferences that shape the page have to be stored before openLogin(),
 * because the page takes them up in its entry steps. The last test builds its own window instead,
 * to watch it from before it is first shown.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/utils/string_ex.h"
#include "login_fixture.h"
#include "ui/pages/employee/employee_main_page.h"
#include "ui/pc/main_blind_pc_page.h"
#include "ui/pc/main_pc_page.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_text_field.h"
#include "ui/widgets/notice_dialog.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/update_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A PendingRoutePage carries its own route name; the three finished pages are recognised by class.
// Any other root, null included, gives an empty string, so a login that never left its page shows
// up as a mismatch and not as a crash.
QString routeOf(QWidget* root) {
  if (auto* p = qobject_cast<PendingRoutePage*>(root)) return p->routeName();
  if (qobject_cast<MainPcPage*>(root)) return QStringLiteral("/main_pc_page");
  if (qobject_cast<MainBlindPcPage*>(root)) return QStringLiteral("/main_blind_pc_page");
  if (qobject_cast<EmployeeMainPage*>(root)) return QStringLiteral("/empMain");
  return QString();
}

// The login requests a server received (the start-up load posts many more).
QList<RecordedRequest> logins(const FakeHttpServer& server) {
  QList<RecordedRequest> out;
  // Comparing only the end of the path serves both servers, whose base paths differ: /zelra/ for
  // the account and /zelto/ for the store.
  for (const RecordedRequest& r : server.requests())
    if (r.path.endsWith(QStringLiteral("api/auth/login.do"))) out << r;
  return out;
}

// The page's own fields of a store request, without the session fields of the interceptor.
QStringList pageFields(const RecordedRequest& r) {
  // The remaining names keep their order, so comparing the result with a list checks the order as
  // well as the set of fields.
  QStringList names = r.fieldNames();
  names.removeAll(QStringLiteral("token"));
  names.removeAll(QStringLiteral("storeid"));
  return names;
}

// Counts the hide events a widget gets.
class HideCount : public QObject {
 public:
  // An event filter sees the events without subclassing the window. Qt drops the filter by itself
  // when this object is destroyed.
  explicit HideCount(QWidget* w) { w->installEventFilter(this); }
  int hides = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    // False passes the event on to the widget. Returning true would swallow the hide and change
    // the behaviour being counted.
    return false;
  }
};

}  // namespace

TEST_F(LoginFixture, TheBossSignsInOnBothServersAndReachesThePcMainWindow) {
  // Without a stored value blind mode reads as on and the boss would land on the blind frame, so
  // it is switched off before the page opens.
  prefs().putBool(QStringLiteral("blindMode"), false);
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  QWidget* main = waitForMainFrame();

  // The size is asserted before first() is called, since first() must not be used on an empty
  // list.
  ASSERT_EQ(logins(account).size(), 1);
  const RecordedRequest a = logins(account).first();
  EXPECT_EQ(a.path, QStringLiteral("/zelra/api/auth/login.do"));
  // The order matters here, as lists of pairs are compared. The sn value is the machine id from
  // SetUp without braces and dashes: {4C4C4544-0042-1010} becomes 4C4C454400421010. The vc value
  // is the build number plus 10000.
  const QList<QPair<QString, QString>> expected = {
      {"login", "13800138000"},
      {"password", "e14fcd72fc01736928c70c08a0328de5"},
      {"updateType", Device::getUpdateType()},
      {"allowKj", "true"},
      {"vc", QString::number(TALLORA_BUILD_NUMBER + 10000)},
      {"sn", "4C4C454400421010"},
      {"model", "Windows"},
      {"general", "2"},
  };
  // Only the leading fields are compared, so fields that follow these eight do not break the test.
  EXPECT_EQ(a.textFields().mid(0, expected.size()), expected);

  const QList<RecordedRequest> storeLogins = logins(store);
  ASSERT_EQ(storeLogins.size(), 1);
  const RecordedRequest& s = storeLogins.first();
  EXPECT_EQ(s.path, QStringLiteral("/zelto/api/auth/login.do"));
  // Once token and storeid are taken out, console is the one field the page itself adds. The token
  // checked below is the tk1 of the account server's answer, which shows that the first reply
  // feeds the second request.
  EXPECT_EQ(pageFields(s), QStringList{QStringLiteral("console")});
  EXPECT_EQ(s.field(QStringLiteral("console")), QStringLiteral("Windows-NEW"));
  EXPECT_EQ(s.field(QStringLiteral("token")), QStringLiteral("tk1"));
  // The start-up load ran before the main frame: the services list, for one.
  EXPECT_GT(store.count(), 1);

  ASSERT_TRUE(qobject_cast<MainPcPage*>(main)) << routeOf(main).toStdString();
  // The title joins both answers: the shop name comes from the store server, the person's name
  // from the account server.
  EXPECT_EQ(window_->wm->title(), QStringLiteral("演示店 - 老板账号，王老板"));
  EXPECT_EQ(window_->window()->size(), QSize(1600, 800));
  EXPECT_TRUE(window_->wm->isPreventClose());
  // The announcement may come after the main frame has appeared, so it is waited for. Comparing
  // the whole list then also rules out a second announcement.
  ASSERT_TRUE(waitFor([this] { return !tts.spoken.isEmpty(); }));
  EXPECT_EQ(tts.spoken, QStringList{QStringLiteral("当前店面:演示店")});
  EXPECT_EQ(prefs().getString(QStringLiteral("username")), QStringLiteral("13800138000"));
  // The password is stored after a login even though the remember box was never ticked. It is the
  // next login page that erases it on entry, as TheSavedPasswordIsKeptOnlyWhenAskedFor shows.
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), QStringLiteral("123456"));
  EXPECT_EQ(SpUtilHelper::storeId(), 2);
}

TEST_F(LoginFixture, TheRoleAndBlindModeChooseTheMainRoute) {
  // mainRoute() is called without a page. The rows show that the role is decisive for employee,
  // accounting and goods manager whatever the blind flag says, while for a boss on a large screen
  // the flag picks between /main_pc_page and /main_blind_pc_page. An unknown role with blind mode
  // off is routed like the boss.
  struct Case {
    RoleEnum role;
    bool blind;
    bool large;
    const char* route;
  } cases[] = {
      {RoleEnum::EMPLOYEE, false, true, "/empMain"},
      {RoleEnum::EMPLOYEE, true, false, "/empMain"},
      {RoleEnum::ACCOUNTING, false, true, "/accountingMain"},
      {RoleEnum::GOODMANAGER, true, true, "/goodmanagerMain"},
      {RoleEnum::BOSS, false, true, "/main_pc_page"},
      {RoleEnum::BOSS, true, true, "/main_blind_pc_page"},
      {RoleEnum::CASHIER, false, false, "/main_page"},
      {RoleEnum::unkonw, false, true, "/main_pc_page"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoginPage::mainRoute(c.role, c.blind, c.large), QString::fromLatin1(c.route)) << enumName(c.role);

  // An employee lands on the employee home; a fresh installation reads blind mode as on.
  store.on(QStringLiteral("api/auth/login.do"), Reply::json(storeAnswer("EMPLOYEE")));
  LoginPage* page = openLogin();
  EXPECT_TRUE(page->blindMode());
  EXPECT_TRUE(page->blindBox()->value());
  type(QStringLiteral("13800138003"), QStringLiteral("123456"));
  page->beginLogin();
  EXPECT_EQ(routeOf(waitForMainFrame()), QStringLiteral("/empMain"));
}

TEST_F(LoginFixture, AFreshInstallationSendsABossToTheBlindFrame) {
  // No blindMode preference is written before this line; that is the one difference from the boss
  // login that ends on the ordinary PC page.
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  EXPECT_EQ(routeOf(waitForMainFrame()), QStringLiteral("/main_blind_pc_page"));
}

TEST_F(LoginFixture, AFormThatFailsItsCheckSendsNothing) {
  LoginPage* page = openLogin();
  // Each row breaks one rule: no account, ten digits in place of eleven, eleven digits with a
  // wrong second digit, no password.
  struct Case {
    const char* account;
    const char* password;
    const char* message;
  } cases[] = {
      {"", "123456", "请输入账号"},
      {"1234567890", "123456", "请输入正确的手机号"},
      {"12800138000", "123456", "请输入正确的手机号"},
      {"13800138000", "", "请输入密码"},
  };
  for (const Case& c : cases) {
    ui.toasts.clear();
    type(QString::fromUtf8(c.account), QString::fromUtf8(c.password));
    EXPECT_FALSE(page->formValid());
    // The toast is read right after this call without waiting, so the form check has to run before
    // beginLogin() first suspends.
    page->beginLogin();
    EXPECT_EQ(ui.toasts, QStringList{QString::fromUtf8(c.message)}) << c.account;
  }
  // The form is valid from here on, so the refusal that follows can only come from the
  // connectivity check.
  ui.toasts.clear();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  connectivity.online = false;
  page->beginLogin();
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("网络连接异常，请检查网络连接")});
  // Lets pending work run first; a request sent late would otherwise escape the two counts below.
  drainEvents();
  EXPECT_EQ(account.count(), 0);
  EXPECT_EQ(store.count(), 0);
}

TEST_F(LoginFixture, TypingAnAccountEmptiesThePassword) {
  LoginPage* page = openLogin();
  type(QStringLiteral("1380013800"), QStringLiteral("123456"));
  QWidget* editor = page->accountField()->field()->editor();
  editor->setFocus();
  // The account holds ten digits, so this key supplies the eleventh. A real key event is used
  // because the rule concerns typing: type() sets the text directly and leaves the password it has
  // just filled in.
  QTest::keyClick(editor, Qt::Key_0);
  EXPECT_EQ(page->accountText()->text(), QStringLiteral("13800138000"));
  EXPECT_TRUE(page->passwordText()->text().isEmpty());
  // Digits only, at most eleven.
  QTest::keyClicks(editor, QStringLiteral("9a"));
  // The 9 would have been a twelfth digit and the letter is no digit, so neither is taken.
  EXPECT_EQ(page->accountText()->text(), QStringLiteral("13800138000"));
}

TEST_F(LoginFixture, RefusalsOfEitherServerAreShownAndLeaveThePage) {
  // storeRequests tells how far the login got: 0 means it stopped at the account server's answer,
  // 1 that the store server was asked and refused. The fallback message 登录失败！ covers a success
  // without an object, an error without a result text and an empty body, while a body that is not
  // JSON has a message of its own. The third row names a store URL that is turned down before any
  // request goes out.
  struct Case {
    QByteArray accountReply;
    QByteArray storeReply;
    const char* message;
    int storeRequests;
  } cases[] = {
      {R"({"code":500,"result":"密码错误"})", storeAnswer(), "密码错误", 0},
      {R"({"code":200,"result":"ok"})", storeAnswer(), "登录失败！", 0},
      {accountAnswer(QStringLiteral("http://store.example.com/zelto/")), storeAnswer(), "服务器地址无效，无法登录！", 0},
      {accountAnswer(storeUrl()), R"({"code":9005,"result":"账号已停用"})", "账号已停用", 1},
      {accountAnswer(storeUrl()), R"({"code":9005})", "登录失败！", 1},
      {accountAnswer(storeUrl()), "", "登录失败！", 1},
      {accountAnswer(storeUrl()), "not json", "数据解析错误！", 1},
  };
  LoginPage* page = openLogin();
  // One page serves all the rows, which also shows that it can be used again after each refusal.
  for (const Case& c : cases) {
    account.clearRequests();
    store.clearRequests();
    ui.toasts.clear();
    account.on(QStringLiteral("api/auth/login.do"), Reply::json(c.accountReply));
    store.on(QStringLiteral("api/auth/login.do"), Reply::json(c.storeReply));
    type(QStringLiteral("13800138000"), QStringLiteral("123456"));
    // Focus is moved away from the password first, so finding it there afterwards is the work of
    // the refusal and not a leftover.
    page->loginButton()->setFocus();
    page->beginLogin();
    ASSERT_TRUE(waitFor([this] { return !ui.toasts.isEmpty(); })) << c.message;
    EXPECT_TRUE(waitFor([page] { return page->window()->focusWidget() == page->passwordField()->field()->editor(); }))
        << c.message;
    EXPECT_EQ(ui.toasts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(logins(store).size(), c.storeRequests) << c.message;
    EXPECT_TRUE(waitFor([page] { return !page->isShowDialog(); }));
    EXPECT_EQ(nav()->rootPage(), page);
    EXPECT_EQ(page->accountText()->text(), QStringLiteral("13800138000"));
    EXPECT_EQ(page->passwordText()->text(), QStringLiteral("123456"));
  }
  // The account name is saved only by a login that goes through; seven refused ones leave no trace
  // of it.
  EXPECT_FALSE(prefs().contains(QStringLiteral("username")));
}

TEST_F(LoginFixture, AFailedStartUpLoadClosesTheProgressAndShowsTheMessage) {
  // The boss's load waits for the services list; its connection drops.
  store.on(QStringLiteral("api/service/querylistall.do"), Reply::close());
  prefs().putBool(QStringLiteral("blindMode"), false);
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  // The load runs after both servers have accepted the login, so this wait gets a longer limit
  // than the default.
  ASSERT_TRUE(waitFor([this] { return !ui.toasts.isEmpty(); }, 8000));
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("网络异常，请检查你的网络！")});
  // Checked without waiting: the progress dialog has to be gone by the time the message is shown.
  EXPECT_FALSE(page->isShowDialog());
  EXPECT_EQ(nav()->rootPage(), page);
  // The login shape stays: 400 × 600, closing without a question.
  EXPECT_EQ(window_->window()->size(), QSize(400, 600));
  EXPECT_FALSE(window_->wm->isPreventClose());
  EXPECT_FALSE(window_->wm->isMaximizable());
  // The store is announced only once the main frame is reached, so a failed load stays silent.
  EXPECT_TRUE(tts.spoken.isEmpty());
}

TEST_F(LoginFixture, AnAccountWithoutAStoreGetsTheAccountActions) {
  // Writes a row as its id, a space and its text, with a bar and the description only if there is
  // one. A missing id becomes -1. Expecting "0 我想要开店" therefore also claims that the row has no
  // description.
  const auto rowsOf = [](ListSelectDialog* list) {
    QStringList texts;
    for (const ObjectItemEntity* r : list->items())
      texts << QString::number(r->id.value_or(-1)) + QLatin1Char(' ') + r->item.value_or(QString()) +
                   (r->description ? QLatin1Char('|') + *r->description : QString());
    return texts;
  };
  store.on(QStringLiteral("api/auth/login.do"), Reply::json(R"({"code":200,"result":"ok","stores":[]})"));
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  ASSERT_TRUE(waitFor([page] { return page->actionList() != nullptr; }));
  EXPECT_EQ(rowsOf(page->actionList()), (QStringList{"0 我想要开店", "1 我想申请加入店", "3 账号注销"}));
  EXPECT_EQ(nav()->rootPage(), page);
  EXPECT_FALSE(GlobalInfo::role);

  // A choice leaves the list open: the log-off question comes over it.
  page->actionList()->activate(2);
  // activate() takes the position in the list and not the id: 2 is the third row, whose id is 3.
  ASSERT_TRUE(waitFor([this] { return qobject_cast<ConfirmDialog*>(qobject_cast<ElasticDialogRoute*>(nav()->top())->content()); }));
  EXPECT_TRUE(page->actionList());
  // Closed without an answer, so the log-off is not confirmed and the page can be used for the
  // next login.
  qobject_cast<ElasticDialogRoute*>(nav()->top())->closeWith();
  test::drainEvents();

  // A pending join application offers only its withdrawal, naming the store and the time.
  const qint64 cdate = QDateTime(QDate(2024, 3, 15), QTime(9, 40, 5)).toMSecsSinceEpoch();
  store.on(QStringLiteral("api/auth/login.do"),
           Reply::json(QByteArray(R"({"code":200,"result":"ok","stores":[{"id":2}],"store":{"id":2,"shopName":"演示店"},)") +
                       R"("applicantSent":{"id":9,"cdate":)" + QByteArray::number(cdate) + "}}"));
  page->beginLogin();
  // The list of three from the first login may still be open at this moment, so waiting for any
  // list would be too early; the single row marks the new one.
  ASSERT_TRUE(waitFor([&] { return page->actionList() && rowsOf(page->actionList()).size() == 1; }));
  EXPECT_EQ(rowsOf(page->actionList()), QStringList{"0 撤销加入申请|演示店，申请时间：2024-03-15 09:40:05"});
}

TEST_F(LoginFixture, AWithdrawnJoinApplicationIsFollowedByAFreshLogin) {
  // Answers queued with onNext() are used up before the standing one from on(). The first login
  // thus finds the application and the second gets the ordinary store answer from SetUp; in the
  // same way the first cancel is refused and the next one accepted.
  store.onNext(QStringLiteral("api/auth/login.do"),
               Reply::json(R"({"code":200,"result":"ok","store":{"id":2,"shopName":"演示店"},"applicantSent":{"id":9,"cdate":0}})"));
  store.onNext(QStringLiteral("api/applicant/cancel.do"), Reply::json(R"({"code":500,"result":"申请已处理"})"));
  store.on(QStringLiteral("api/applicant/cancel.do"), Reply::json(R"({"code":200,"result":"ok"})"));
  prefs().putBool(QStringLiteral("blindMode"), false);
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  ASSERT_TRUE(waitFor([page] { return page->actionList() != nullptr; }));

  // The lambda must return void, because ASSERT_TRUE leaves its function with a bare return.
  const auto withdraw = [&] {
    page->actionList()->activate(0);
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ask = openDialog<ConfirmDialog>(nav())) != nullptr; }));
    EXPECT_EQ(ask->contentText()->text(), QStringLiteral("确定要撤销加入申请吗？"));
    ask->frame()->confirmButton()->click();
  };
  // Refused: the message, and the list stays for another try.
  withdraw();
  ASSERT_TRUE(waitFor([this] { return !ui.toasts.isEmpty(); }));
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("申请已处理")});
  EXPECT_TRUE(waitFor([page] { return !page->isShowDialog() || page->actionList(); }));
  ASSERT_TRUE(page->actionList());
  // The success tip must not appear for a refused withdrawal.
  EXPECT_TRUE(ui.tipDialogs.isEmpty());

  // Withdrawn: the tip, then a fresh login with the typed account and password, which now
  // finds the store.
  withdraw();
  EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame()));
  EXPECT_EQ(ui.tipDialogs, QStringList{QStringLiteral("撤销成功")});
  QList<RecordedRequest> cancels;
  for (const RecordedRequest& r : store.requests())
    if (r.path.endsWith(QStringLiteral("api/applicant/cancel.do"))) cancels << r;
  // One refused and one accepted request. In the last one, id 9 is the application and storeid 2
  // the store it was sent to.
  ASSERT_EQ(cancels.size(), 2);
  EXPECT_EQ(cancels.last().field(QStringLiteral("id")), QStringLiteral("9"));
  EXPECT_EQ(cancels.last().field(QStringLiteral("storeid")), QStringLiteral("2"));
  // beginLogin() was called once, so the second login was started by the page itself after the
  // withdrawal.
  ASSERT_EQ(logins(account).size(), 2);
  EXPECT_EQ(logins(account).last().field(QStringLiteral("password")), StringEx::md5String(QStringLiteral("123456")));
}

TEST_F(LoginFixture, AutoLoginForcesRememberPasswordOn) {
  LoginPage* page = openLogin();
  EXPECT_FALSE(page->rememberBox()->value());
  EXPECT_TRUE(page->rememberBox()->isEnabledRow());

  page->autoLoginBox()->toggle();
  // The box's effect is not immediate, so the new state is waited for before the other box and the
  // preferences are checked.
  ASSERT_TRUE(waitFor([page] { return page->autoLogin(); }));
  EXPECT_TRUE(page->rememberBox()->value());
  EXPECT_FALSE(page->rememberBox()->isEnabledRow());
  EXPECT_TRUE(prefs().getBool(QStringLiteral("autologin")));
  EXPECT_TRUE(prefs().getBool(QStringLiteral("rememberpwd")));

  page->autoLoginBox()->toggle();
  ASSERT_TRUE(waitFor([page] { return !page->autoLogin(); }));
  // Turning auto login off only unlocks the remember box; its value stays on, both on the page and
  // in the preferences.
  EXPECT_TRUE(page->rememberBox()->isEnabledRow());
  EXPECT_TRUE(page->rememberBox()->value());
  // The default passed is true, so reading false proves that false was stored and not that the key
  // is missing.
  EXPECT_FALSE(prefs().getBool(QStringLiteral("autologin"), true));
  EXPECT_TRUE(prefs().getBool(QStringLiteral("rememberpwd")));

  page->blindBox()->toggle();
  ASSERT_TRUE(waitFor([page] { return !page->blindMode(); }));
  EXPECT_FALSE(prefs().getBool(QStringLiteral("blindMode"), true));
  EXPECT_EQ(GlobalInfo::blindModeOn, false);
}

TEST_F(LoginFixture, TheSavedPasswordIsKeptOnlyWhenAskedFor) {
  // Neither box: entering the page erases it.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QStringLiteral("secret1"))));
  // openLogin() returns only after the entry steps, so the erasing is already done when the next
  // lines look.
  LoginPage* page = openLogin();
  EXPECT_TRUE(page->passwordText()->text().isEmpty());
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), QString());

  // Remember password: it comes back into the field, and nothing is sent.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QStringLiteral("secret2"))));
  prefs().putBool(QStringLiteral("rememberpwd"), true);
  // A new page is needed, since the preference is taken up on entry and the first page opened
  // without it.
  page = openLogin();
  EXPECT_EQ(page->passwordText()->text(), QStringLiteral("secret2"));
  drainEvents();
  EXPECT_EQ(account.count(), 0);
}

TEST_F(LoginFixture, WithoutACredentialStoreRememberPasswordTurnsOffAndSaysSo) {
  protector.setFailing(true);  // no keychain on this machine
  prefs().putBool(QStringLiteral("blindMode"), false);
  prefs().putBool(QStringLiteral("rememberpwd"), true);
  prefs().putBool(QStringLiteral("autologin"), true);
  openLogin(true);  // after a log-off: the page waits for the user
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page_->beginLogin();
  EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame()));
  // Filtered by text because other toasts may have been recorded; the size of 1 checks that the
  // user is told just once.
  EXPECT_EQ(ui.toasts.filter(QStringLiteral("无法记住密码")).size(), 1) << qPrintable(ui.toasts.join(u'|'));
  EXPECT_FALSE(prefs().getBool(QStringLiteral("rememberpwd"), true));
  // Auto login goes off together with remember password, as it depends on a saved password.
  EXPECT_FALSE(prefs().getBool(QStringLiteral("autologin"), true));
  EXPECT_TRUE(prefs().getString(QStringLiteral("password")).isEmpty());

  LoginPage* again = openLogin(true);
  EXPECT_FALSE(again->rememberBox()->value());
  EXPECT_FALSE(again->autoLoginBox()->value());

  // With a credential store the same login says nothing.
  protector.setFailing(false);
  // Emptied so that the message from the first login cannot spoil the check for its absence.
  ui.toasts.clear();
  again->rememberBox()->toggle();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  again->beginLogin();
  EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame()));
  EXPECT_TRUE(ui.toasts.filter(QStringLiteral("无法记住密码")).isEmpty());
  EXPECT_TRUE(prefs().getBool(QStringLiteral("rememberpwd")));
}

TEST_F(LoginFixture, TheFirstLoginAfterJoiningAStoreUsesTheSavedPassword) {
  // Neither box is set, yet the automatic login after joining a store needs the password.
  prefs().putString(QStringLiteral("username"), QStringLiteral("13800138000"));
  // Nothing is typed in this test: the account and the password have to come from what is saved
  // here.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QStringLiteral("123456"))));
  prefs().putBool(QStringLiteral("blindMode"), false);
  // The second flag makes the page keep the saved password on entry and log in without
  // beginLogin() being called.
  openLogin(false, true);
  ASSERT_TRUE(waitFor([this] { return logins(account).size() == 1; }));
  EXPECT_EQ(logins(account).first().field(QStringLiteral("password")), StringEx::md5String(QStringLiteral("123456")));
  // Waiting for the main frame also finishes the first login, so its request cannot turn up after
  // the record is cleared below.
  EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame()));

  // After a log-off the page never logs in by itself.
  account.clearRequests();
  prefs().putBool(QStringLiteral("autologin"), true);
  // The log-off flag wins over the stored autologin preference.
  openLogin(true, false);
  drainEvents();
  EXPECT_TRUE(logins(account).isEmpty());
}

TEST_F(LoginFixture, TheHiddenSwitchChangesTheAccountServerNotAutoLogin) {
  qputenv("TALLORA_ACCOUNT_TEST_URL", "https://test.tallora.example.com/zelra/");
  LoginPage* page = openLogin();
  page->accountText()->setText(LoginPage::testSwitchCode());
  EXPECT_EQ(LoginPage::testSwitchCode(), QStringLiteral("738264"));
  // With the switch code in the account field, this box flips test mode instead. The autologin
  // preference is never written and the box falls back to off, which the checks below confirm.
  page->autoLoginBox()->toggle();
  ASSERT_TRUE(waitFor([this] { return !ui.toasts.isEmpty(); }));
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("测试模式已开启")});
  EXPECT_TRUE(prefs().getBool(QStringLiteral("test")));
  EXPECT_EQ(accountBaseUrl(), QStringLiteral("https://test.tallora.example.com/zelra/"));
  EXPECT_FALSE(prefs().contains(QStringLiteral("autologin")));
  ASSERT_TRUE(waitFor([page] { return !page->autoLoginBox()->value(); }));
  EXPECT_FALSE(page->autoLogin());

  // A test server that is not reached over https is never used.
  qputenv("TALLORA_ACCOUNT_TEST_URL", "http://test.tallora.example.com/zelra/");
  // With a plain http address, asking for the test server gives the same setting as not asking for
  // it.
  EXPECT_EQ(accountServerSetting(true), accountServerSetting(false));
  // Environment variables belong to the process and would outlive the fixture, so each one is
  // unset within the test.
  qunsetenv("TALLORA_ACCOUNT_TEST_URL");

  // The code is a setting.
  qputenv("TALLORA_TEST_SWITCH_CODE", "111222");
  // The first call returned the default code and this one the new value, so the variable is read
  // on each call and not cached.
  EXPECT_EQ(LoginPage::testSwitchCode(), QStringLiteral("111222"));
  qunsetenv("TALLORA_TEST_SWITCH_CODE");
  prefs().remove(QStringLiteral("test"));
}

TEST_F(LoginFixture, ASystemNoticeIsShownUntilAcknowledged) {
  account.on(QStringLiteral("api/auth/login.do"),
             Reply::json(accountAnswer(storeUrl(), R"(,"notice":"今晚停机维护","sys_notice_title":"维护通知","sys_notice_id":4)")));
  prefs().putBool(QStringLiteral("blindMode"), false);
  // The rows build on each other through the stored notice id and must keep their order. Closing
  // stores nothing, so the same notice 4 appears again; acknowledging stores 4; the third login
  // then shows no dialog.
  struct Case {
    const char* button;  // empty: no dialog expected
    qint64 storedAfter;
  } cases[] = {{"关闭", 0}, {"我知道了", 4}, {"", 4}};
  for (const Case& c : cases) {
    LoginPage* page = openLogin();
    type(QStringLiteral("13800138000"), QStringLiteral("123456"));
    page->beginLogin();
    if (*c.button) {
      NoticeDialog* d = nullptr;
      ASSERT_TRUE(waitFor([&] { return (d = openDialog<NoticeDialog>(nav())) != nullptr; })) << c.button;
      EXPECT_EQ(d->titleText()->text(), QStringLiteral("维护通知"));
      EXPECT_EQ(d->contentText()->text(), QStringLiteral("今晚停机维护"));
      (QString::fromUtf8(c.button) == QStringLiteral("关闭") ? d->closeButton() : d->knownButton())->click();
    }
    EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame())) << c.button;
    // Only the third row expects the notice to be still held: no dialog was shown, so no button
    // dropped it.
    EXPECT_EQ(GlobalInfo::sysNotice.has_value(), !*c.button);  // either button drops it
    EXPECT_EQ(prefs().getInt(QStringLiteral("last_notice_sys_id"), 0), c.storedAfter);
    GlobalInfo::clearData();
  }
}

TEST_F(LoginFixture, AnOfferedUpdateCanBePutOffButNotAForcedOne) {
  const QByteArray update = R"(,"update":{"vc":120,"version":"1.2.0","url":"https://dl.example.com/p.zip","md5":"0123456789abcdef0123456789abcdef"})";
  // The answer is written out because accountAnswer() places its extra text inside "object", while
  // the update belongs beside it at the top level.
  account.on(QStringLiteral("api/auth/login.do"),
             Reply::json(R"({"code":200,"result":"ok","object":{"token":"tk1","server":{"url":")" + storeUrl().toUtf8() +
                         R"("}})" + update + "}"));
  prefs().putBool(QStringLiteral("blindMode"), false);
  LoginPage* page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  UpdateDialog* d = nullptr;
  ASSERT_TRUE(waitFor([&] { return (d = openDialog<UpdateDialog>(nav())) != nullptr; }));
  // The offered version number is stored as soon as the dialog is up, before the user has chosen
  // anything.
  EXPECT_EQ(prefs().getInt(QStringLiteral("current_vc"), 0), 120);
  ASSERT_TRUE(d->laterButton());
  d->laterButton()->click();
  EXPECT_TRUE(qobject_cast<MainPcPage*>(waitForMainFrame()));

  // Code 9018: the update is forced and the login goes no further; no message.
  account.on(QStringLiteral("api/auth/login.do"),
             Reply::json(R"({"code":9018,"result":"请更新","update":{"vc":121,"version":"1.2.1","url":"https://dl.example.com/p.zip"}})"));
  // The first login did reach the store server; clearing the record lets the check below speak for
  // the forced update alone.
  store.clearRequests();
  ui.toasts.clear();
  page = openLogin();
  type(QStringLiteral("13800138000"), QStringLiteral("123456"));
  page->beginLogin();
  // The condition assigns d afresh on each try, so the pointer to the dismissed dialog is not used
  // again.
  ASSERT_TRUE(waitFor([&] { return (d = openDialog<UpdateDialog>(nav())) != nullptr; }));
  // A null later button is how the forced dialog differs: the optional one above had to offer it.
  EXPECT_FALSE(d->laterButton());
  EXPECT_TRUE(d->updateInfo().forced);
  drainEvents();
  EXPECT_TRUE(ui.toasts.isEmpty());
  EXPECT_TRUE(logins(store).isEmpty());
  EXPECT_EQ(nav()->rootPage(), page);
}

// At start the login page is the window's first page: the window shows in the page's shape
// at once, not shown and then hidden and made anew for the page's window flags.
TEST(LoginWindowShape, TheWindowFirstShowsInTheLoginShape) {
  ScopedMemoryPrefs prefs;
  prefs.putBool(QStringLiteral("umeng_agree"), true);
  Routes::initRoutes();
  auto wm = std::make_unique<WindowManager>();
  QWidget* window = wm->window();
  // Counting starts before the page is set as root, so a hide caused by applying the page's window
  // flags is included. Qt hides a visible window when its flags change.
  HideCount count(window);
  // The page is in place before show(), so the window can take the login shape while it is still
  // invisible.
  wm->window()->navigator()->setRootPage(new LoginPage(false, false));
  wm->show();
  ASSERT_TRUE(waitFor([&] { return window->isVisible(); }));
  drainEvents();
  EXPECT_EQ(count.hides, 0);
  EXPECT_EQ(window->size(), QSize(400, 600));
  EXPECT_FALSE(wm->isMaximizable());
  EXPECT_FALSE(wm->isMinimizable());
  // The window goes while the in-memory preferences, declared first, are still alive.
  wm.reset();
  drainEvents();
}
