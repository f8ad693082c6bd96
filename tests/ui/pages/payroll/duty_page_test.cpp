// The front desk's till ("/DutyMain"): the three forms' checks and requests, the successor's
// sign-in after a hand-over, and a till act whose answer never came.

#include <QTabBar>

#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "support/scoped_prefs.h"
#include "support/ui/page_kit.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/payroll/duty_page.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Checks the till page with its three forms: tab 0 hands the till over, tab 1 takes money out and
// tab 2 puts money in. openTill lets the page read the cash, fill types into a form, and press
// starts the save without waiting for it, so a test then waits for a toast or a request. A
// hand-over ends the session and leads to the login page, with the successor's name and password
// kept for one automatic sign-in. The employee cache set in SetUp supplies the people, and the
// tests refer to them by position in it.
EmployeeItemEntity staff(qint64 id, const char* name, RoleEnum role) {
  EmployeeItemEntity e;
  e.id = id;
  e.name = QString::fromUtf8(name);
  e.item = e.name;
  e.role = role;
  return e;
}

// The cash goes out as a decimal number in whole currency units, so 250 shows as "250" in the
// form. The id 3 is the cashier on duty.
QByteArray cashAnswer(double cash) { return okAnswer(Json{{"id", 3}, {"cash", cash}}); }

class DutyPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::CASHIER);
    // The same id as the boss in the employee cache; choosing 老板 in the picker must resolve to it.
    GlobalInfo::store->ownerId = 1;
    GlobalInfo::employees = {staff(1, "王老板", RoleEnum::BOSS), staff(2, "李店长", RoleEnum::MANAGER),
                             staff(3, "张收银", RoleEnum::CASHIER), staff(4, "刘芳", RoleEnum::EMPLOYEE),
                             staff(8, "amy", RoleEnum::CASHIER)};
    // The cashier 张收银, id 3, is on duty: her till is read, and she must not be offered as her own
    // successor.
    GlobalInfo::employee = GlobalInfo::employees[2];
  }

  // The page with the till read as `cash`.
  DutyMainPage* openTill(double cash) {
    // Answers only the page's first read. Later employee queries get what the test registers
    // afterwards, such as the successor's login.
    server.onNext("api/employee/query.do", Reply::json(cashAnswer(cash)));
    auto* page = open<DutyMainPage>("/DutyMain");
    // The field shows "0" until the answer arrives, so this helper cannot open an empty till: it
    // would wait in vain. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(waitFor([&] { return page && page->form(0)->field("remaining")->getText() != "0"; }));
    return page;
  }

  // `person`: the position in the employee cache, -1 none.
  static void fill(DutyEditPage* f, const char* amount, const char* password, int person = -1) {
    f->field("money")->setText(QString::fromUtf8(amount));
    f->field("password")->setText(QString::fromUtf8(password));
    // With -1 the form keeps whoever was chosen before; it is not cleared.
    if (person >= 0) f->setPerson(GlobalInfo::employees[person]);
  }
  // saveOrUpdate is a coroutine and may still be waiting for the server when this returns, so its
  // outcome must be awaited by the caller.
  static void press(DutyEditPage* f) { runDetached(f->saveOrUpdate(), "test"); }

  // A till of 250 handed over, all of it left in, to amy (employee 8, signing in as
  // `successor`), who types "secret1".
  void handOverTo(const char* successor) {
    auto* page = openTill(250);
    server.on("api/cashier/duty.do", Reply::json(okAnswer()));
    // Registered after the till was read, so the next employee query, the one for the successor,
    // gets her login and not a cash amount.
    server.on("api/employee/query.do", Reply::json(okAnswer(Json{{"id", 8}, {"login", successor}})));
    DutyEditPage* f = page->form(0);
    fill(f, "0", "secret1", 4);
    press(f);
    EXPECT_EQ(toast(), "交班成功");
  }

  ScopedMemoryPrefs prefs;
  ScopedMemoryProtector protector;
};

}  // namespace

TEST_F(DutyPageTest, EachFormRefusesWhatItCannotBookAndSendsNothing) {
  auto* page = openTill(250);
  // The till is read through the employee on duty, by her id.
  ASSERT_EQ(server.last().field("id"), "3");
  struct Case {
    int tab;
    const char* amount;
    const char* password;
    // A position in the employee cache, not an id: 4 is amy with id 8, 1 is the manager with id 2.
    int person;
    const char* refusal;
  };
  // The limit is the cash itself: 250.01 is refused, while 250 passes and gets as far as the
  // missing password.
  const Case cases[] = {
      {0, "0", "123456", -1, "请选择接班人员"},
      {1, "10", "123456", -1, "请选择提取人员"},
      {0, "250.01", "123456", 4, "当班人员取走金额不能大于当前剩余金额"},
      {1, "250.01", "123456", 1, "提取人员提取金额不能大于当前剩余金额"},
      {1, "", "123456", 1, "请输入取走金额"},  // an empty amount counts as 0
      {2, "0", "123456", -1, "请输入取走金额"},
      {2, "9999", "", -1, "请输入密码"},  // a supply has no upper bound
      {0, "250", "", 4, "请输入密码"},
  };
  for (const Case& c : cases) {
    DutyEditPage* f = page->form(c.tab);
    // The forms are reused from case to case and fill skips a person of -1, so one chosen earlier
    // would otherwise hide the missing-person refusal.
    f->personId = 0;
    f->personText.clear();
    fill(f, c.amount, c.password, c.person);
    press(f);
    EXPECT_EQ(toast(), QString::fromUtf8(c.refusal)) << c.tab << " " << c.amount;
  }
  EXPECT_EQ(server.requestsTo("cashier/duty.do").size() + server.requestsTo("cashier/take.do").size() +
                server.requestsTo("cashier/supply.do").size(),
            0);
}

TEST_F(DutyPageTest, TheRemainingAmountFollowsTheTypedAmountAndTheCash) {
  auto* page = openTill(100.1);
  DutyEditPage* handOver = page->form(0);
  DutyEditPage* supply = page->form(2);
  EXPECT_EQ(handOver->field("remaining")->getText(), "100.1");
  handOver->field("money")->setText(QStringLiteral("0.2"));
  // 100.1 - 0.2 in plain doubles comes out just below 99.9, so the expected text also shows that
  // the amounts are computed exactly.
  EXPECT_EQ(handOver->field("after")->getText(), "99.9");
  handOver->field("money")->setText(QString());
  EXPECT_EQ(handOver->field("after")->getText(), "100.1");
  supply->field("money")->setText(QStringLiteral("0.2"));
  supply->remark = QStringLiteral("找零");
  // The remark was set past the widgets, so the form is rebuilt. The typed 0.2 must survive that:
  // 100.1 + 0.2 = 100.3.
  supply->redraw();
  EXPECT_EQ(supply->field("after")->getText(), "100.3");
  // A later cash answer is combined with what is typed.
  page->provider()->refreshCash(Money::fromFen(5000));
  EXPECT_EQ(supply->field("after")->getText(), "50.2");
  // The supply names nobody.
  EXPECT_EQ(supply->personLabel(), QString());
  EXPECT_FALSE(supply->findChild<QWidget*>(QStringLiteral("person")));
  page->selectTab(2);
  EXPECT_EQ(page->tabs()->currentIndex(), 2);
}

TEST_F(DutyPageTest, TheCashiersPickerOffersTheBossFirstAndNeverHerself) {
  auto* page = openTill(250);
  page->form(0)->choosePerson();
  const QStringList rows = menuRows();
  ASSERT_FALSE(rows.isEmpty());
  // The boss is listed by role and not by the cached name 王老板.
  EXPECT_EQ(rows.first(), "老板");
  EXPECT_FALSE(rows.contains("张收银"));
  EXPECT_FALSE(rows.contains("刘芳"));  // a technician keeps no till
  chooseFromMenu(QStringLiteral("老板"));
  EXPECT_EQ(page->form(0)->personId, 1);  // the store's owner

  // The boss on duty is offered no second "老板".
  GlobalInfo::employee = GlobalInfo::employees[0];
  page->form(1)->choosePerson();
  EXPECT_FALSE(menuRows().contains("老板"));
}

TEST_F(DutyPageTest, AHandOverSendsTheRestAndSignsTheSuccessorIn) {
  PageRecorder login({"LoginPage"});
  handOverTo("amy");
  ASSERT_TRUE(waitFor([&] { return login.opened.size() == 1; }));
  const RecordedRequest duty = server.requestsTo("api/cashier/duty.do").value(0);
  // The money sent is what stays in the till, 250 - 0 = 250, not the amount taken. The password
  // goes out as its MD5 text.
  EXPECT_EQ(pageForm(duty), (QList<QPair<QString, QString>>{
                                   {"password", StringEx::md5String(QStringLiteral("secret1"))},
                                   {"money", "250"},
                                   {"employeeid", "8"}}));
  // The page reads the successor's own record after the hand-over, because the login page needs
  // her login name.
  EXPECT_EQ(server.requestsTo("api/employee/query.do").last().field("id"), "8");
  EXPECT_EQ(login.routes(), QStringList{"/login?firstAutoLogin=true"});
  EXPECT_EQ(SpUtil::get(Prefs::username), "amy");
  EXPECT_EQ(protector.protectCalls(), 1);
  // The password is kept through the protector and can be read back, while the loop below shows
  // that no stored setting holds it in plain text.
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), "secret1");
  for (const QString& key : prefs.keys())
    EXPECT_FALSE(QString::fromStdString(prefs.value(key)->dump()).contains(QStringLiteral("secret1"))) << key.toStdString();
  EXPECT_FALSE(GlobalInfo::employee.has_value());  // the session ended
}

TEST_F(DutyPageTest, WithoutACredentialStoreTheSuccessorIsSignedInByWhatSheTypedKeptInMemoryOnly) {
  protector.setFailing(true);  // no keychain on this computer
  PageRecorder login({"LoginPage"});
  handOverTo("13800138009");
  ASSERT_TRUE(waitFor([&] { return login.opened.size() == 1; }));
  EXPECT_EQ(login.routes(), QStringList{"/login?firstAutoLogin=true"});
  for (const QString& key : prefs.keys())
    EXPECT_FALSE(QString::fromStdString(prefs.value(key)->dump()).contains(QStringLiteral("secret1"))) << key.toStdString();

  // The login page that takes over signs her in at once, with the password she typed.
  prefs.putBool(QStringLiteral("umeng_agree"), true);
  // The sign-in is refused, which is enough here: the test looks at the request, and a success
  // would lead on to further pages.
  server.on("api/auth/login.do", Reply::json(failAnswer(500, "登录失败！")));
  auto* signIn = new LoginPage(LoginRoute{.firstAutoLogin = true});
  w->nav->setRootPage(signIn);
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo("api/auth/login.do").isEmpty(); }));
  const RecordedRequest first = server.requestsTo("api/auth/login.do").first();
  EXPECT_EQ(first.field("login"), "13800138009");
  EXPECT_EQ(first.field("password"), StringEx::md5String(QStringLiteral("secret1")));
  // It served that one sign-in: a later login page finds nothing.
  auto* later = new LoginPage(LoginRoute{});
  w->nav->setRootPage(later);
  ASSERT_TRUE(waitFor([&] { return later->entryDone(); }));
  EXPECT_TRUE(later->passwordText()->text().isEmpty());
  drainEvents();
}

TEST_F(DutyPageTest, AHandOverWithARemarkSendsItFirstAndASuccessorWithoutLoginIsSaid) {
  PageRecorder login({"LoginPage"});
  auto* page = openTill(250);
  QPointer<BaseHotKeyPage> held(page);
  server.on("api/cashier/duty.do", Reply::json(okAnswer()));
  // An empty login leaves nobody to sign in, so after the success toast a second one says so, the
  // page closes and no login page opens.
  server.on("api/employee/query.do", Reply::json(okAnswer(Json{{"id", 8}, {"login", ""}})));
  DutyEditPage* f = page->form(0);
  fill(f, "250", "secret1", 4);
  f->remark = QStringLiteral("交班");
  press(f);
  EXPECT_EQ(toast(), "交班成功");
  EXPECT_EQ(toast(), "接班人员账号为空");
  EXPECT_TRUE(closes(held));
  EXPECT_TRUE(login.opened.isEmpty());
  const RecordedRequest duty = server.requestsTo("api/cashier/duty.do").value(0);
  EXPECT_EQ(pageForm(duty).value(0).first, "remark");
  // The remark comes first, followed by the same three fields as without one.
  EXPECT_EQ(pageForm(duty).size(), 4);
  EXPECT_EQ(duty.field("money"), "0");  // she took the whole till
  EXPECT_EQ(SpUtil::get(Prefs::username), QString());
}

TEST_F(DutyPageTest, ATakeOfTheWholeTillIsBookedOnceEvenWhenItsAnswerIsLost) {
  auto* page = openTill(250);
  QPointer<BaseHotKeyPage> held(page);
  DutyEditPage* f = page->form(1);
  server.onNext("api/cashier/take.do", Reply::close());
  fill(f, "250", "123456", 1);
  press(f);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/cashier/take.do").size() == 1; }));
  // Toasts are read in order, so this one has to be taken off before the success toast can be
  // compared.
  toast();  // the failure as the request layer says it
  // The next press reads the till first: it moved, so the take was booked.
  server.on("api/employee/query.do", Reply::json(cashAnswer(0)));
  press(f);
  EXPECT_EQ(toast(), "提取成功");
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(server.requestsTo("api/cashier/take.do").size(), 1);
  const RecordedRequest take = server.requestsTo("api/cashier/take.do").value(0);
  // A take sends the amount taken out, unlike the hand-over, which sends what is left.
  EXPECT_EQ(take.field("money"), "250");
  EXPECT_EQ(take.field("employeeid"), "2");
}

TEST_F(DutyPageTest, WithoutAnEmployeeRecordNothingIsReadNorSupplied) {
  GlobalInfo::employee.reset();
  // Opened directly, because openTill would wait for a cash amount that is not asked for without
  // an employee.
  auto* page = open<DutyMainPage>("/DutyMain");
  drainEvents();
  fill(page->form(2), "20", "123456");
  press(page->form(2));
  EXPECT_EQ(toast(), "未找到当班人员信息");
  EXPECT_EQ(server.count(), 0);
}
