// The payroll list, the payment editor, the payment records and the detail against the
// scripted store server.

#include <QTest>
#include <QTimer>

#include "core/mvp/common_service.h"
#include "ui/framework/money_request.h"
#include "ui/pages/payroll/payroll_main_page.h"
#include "ui/pages/payroll/payroll_record_edit_page.h"
#include "ui/pages/payroll/payroll_record_pages.h"
#include "ui/pages/payroll/payroll_rows.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

Money yuan(double y) { return Money::fromYuan(y); }

// Builds one store's row of the month. `owed` fills totalSalary, which holds what is still to pay,
// so it does not include `paid`. Rows with the same `ref` belong to one person working in several
// stores.
AuditEmployeeEntity auditRow(qint64 employee, std::optional<qint64> ref, qint64 store, double owed, double paid = 0) {
  AuditEmployeeEntity r;
  r.employeeId = employee;
  r.refId = ref;
  r.storeId = store;
  r.name = QStringLiteral("周会计");
  r.shopName = store == 2 ? QStringLiteral("演示店") : QStringLiteral("二店");
  r.totalSalary = yuan(owed);
  r.paidSalary = yuan(paid);
  return r;
}

// What the editor is opened with. The 100 yuan already paid are fixed here, and the deletion test
// counts from them. Without branch rows the editor pays one employee; with them it pays each
// store's row.
PayRollRecordEditData payData(qint64 employee, double owed, QList<AuditEmployeeEntity> branches = {}) {
  PayRollRecordEditData d;
  d.employeeId = employee;
  d.month = 202401;
  d.supplySalary = yuan(owed);
  d.paidSalary = yuan(100);
  d.employeeInfo = QStringLiteral("周会计");
  d.branchRows = std::move(branches);
  return d;
}

// A stored payment of January 2024. The amount is in fen, so 100 means 1 yuan, unlike the helpers
// above, which take yuan.
EmployeePayRollEntity payment(qint64 id, qint64 employee, qint64 fen, qint64 paymentId) {
  EmployeePayRollEntity p;
  p.id = id;
  p.employeeId = employee;
  p.money = Money::fromFen(fen);
  p.paymentId = paymentId;
  p.month = 202401;
  p.cdate = at(2024, 1, 5, 10, 0);
  return p;
}

// Runs the payroll pages against scripted answers and collects the payroll events they publish.
// The events matter as much as the requests: through them a payment made in the editor reaches the
// list and the detail, which do not know the editor.
class PayrollPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Pending requests are shared by all tests of the process; one left over could make the first
    // save of the next test ask for an old payment instead of sending its own.
    MoneyRequest::forgetPending();
    // WeChat, id 7, is the one payment type on file; the tests use -1 for cash.
    PaymentEntity wx;
    wx.id = 7;
    wx.name = QStringLiteral("微信");
    wx.item = wx.name;
    GlobalInfo::payments = {wx};
    // The till of the signed-in employee.
    server.on("api/employee/query.do", Reply::json(okAnswer(Json{{"id", 1}, {"cash", 300}})));
    // This list is read by the records page and also by a save that follows a lost answer. Empty
    // means that nothing was booked.
    server.on("api/employeePayRoll/querylist2.do", Reply::json(rowsAnswer(Json::array())));
    events.clear();
    sub = EventBus::instance().subscribe<PayRollInfoEvent>(&owner, [this](const PayRollInfoEvent& e) { events << e; });
  }
  // A front-desk role with the payroll right, and the till.
  void signInFrontDesk(RoleEnum role, QStringList rights = {}) {
    // The names of rights carry the role as a prefix, so a cashier gets c_epr and any other role
    // m_epr.
    const QString family = role == RoleEnum::CASHIER ? QStringLiteral("c_") : QStringLiteral("m_");
    QStringList all{family + QStringLiteral("epr")};
    for (const QString& r : rights) all << family + r;
    signIn(role, 1, all);
    EmployeeItemEntity me;
    me.id = 1;
    // The same 300 that the scripted employee query returns, so the till holds one amount whether
    // it is read from the session or asked for again.
    me.cash = yuan(300);
    GlobalInfo::employee = me;
  }
  PayRollRecordEditPage* openEditor(PageMode action, const PayRollRecordEditData& d) {
    return open<PayRollRecordEditPage>(PayrollRecordEditRoute{.action = action, .data = d});
  }
  // The payments that went out since the last clearRequests(), in the order they were sent. The
  // tests use it to prove that a refused save sent nothing.
  QList<RecordedRequest> sends() const { return server.requestsTo(QStringLiteral("api/employeePayRoll/send.do")); }

  QObject owner;
  EventBus::SubscriptionId sub{};  // ends with `owner`
  QList<PayRollInfoEvent> events;
};

// The total comes last with employeeId 0. The rows of employees 3 and 9 share refId 9 and become
// one row owing 300 + 200 = 500, so the four rows are shown as three: the total, 周会计 with 500 and
// 李四 with 100.
const char* kMonthAnswer = R"([
  {"employeeId":5,"name":"李四","shopName":"演示店","storeId":2,"totalSalary":100,"paidSalary":0},
  {"employeeId":3,"refId":9,"name":"周会计","shopName":"二店","storeId":3,"totalSalary":300,"paidSalary":0},
  {"employeeId":9,"refId":9,"name":"周会计","shopName":"演示店","storeId":2,"totalSalary":200,"paidSalary":0},
  {"employeeId":0,"totalSalary":600,"paidSalary":0}])";

// A month of three slices of rows and its total: employees of two stores whose rows lie
// in different slices (row i and row i + half share a refId).
Json hugeMonth() {
  // Partners lie half of the rows apart, which is one and a half slices. No slice therefore holds
  // both rows of a person, and grouping each slice by itself would miss the pairs.
  const qsizetype count = 3 * PayRollPresenter::kRowsPerSlice, half = count / 2;
  Json rows = Json::array();
  // The owed amounts jump about instead of rising with the index: 0, 2919, 838 and so on.
  for (qsizetype i = 0; i < count; ++i)
    rows.push_back(Json{{"employeeId", i + 1}, {"refId", i % half + 1}, {"storeId", i < half ? 2 : 3},
                        {"name", "员工"}, {"totalSalary", (i * 7919) % 5000}, {"paidSalary", 0}});
  // The total is 1 and not the sum of the rows; the test compares with the grouping of the same
  // rows, not with a known sum.
  rows.push_back(Json{{"employeeId", 0}, {"totalSalary", 1}});
  return rows;
}

}  // namespace

TEST_F(PayrollPagesTest, AHugeMonthShowsTheRowsGroupingThemAtOnceGives) {
  const Json rows = hugeMonth();
  server.on("api/audit2/queryemployeeaudit.do", Reply::json(rowsAnswer(rows, 1)));
  QList<AuditEmployeeEntity> all;
  for (const Json& r : rows) all << AuditEmployeeEntity::fromJson(r);
  // The expected rows come from grouping everything in one call, so the test holds the sliced way
  // to the same result, order included.
  const QList<AuditEmployeeEntity> want = payroll::groupRows(all, 202401, 2);
  auto* list = open<PayRollMainPage>(PayrollMainRoute{.month = 202401});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() > 0; }, 60000));
  // Must hold before the loop, which indexes both lists by the same i.
  ASSERT_EQ(list->provider.size(), want.size());
  for (int i = 0; i < want.size(); ++i) {
    const AuditEmployeeEntity& got = *list->rowAt(i);
    ASSERT_EQ(got.employeeId, want[i].employeeId) << i;
    ASSERT_EQ(got.storeRows.size(), want[i].storeRows.size()) << i;
    ASSERT_EQ(got.findSupplySalary(), want[i].findSupplySalary()) << i;
  }
}

TEST_F(PayrollPagesTest, EscClosesTheListWhileAHugeMonthIsGrouped) {
  server.on("api/audit2/queryemployeeaudit.do", Reply::json(rowsAnswer(hugeMonth(), 1)));
  // Esc as soon as the answer is in and its rows not yet shown: only a list that takes input
  // while it groups hears it then.
  QPointer<PayRollMainPage> list;
  // The timer looks for the short moment between answer and rows. `pagination` is set once the
  // answer is in, and an empty provider means that no row is shown yet. Setting `list` ends the
  // search, so Esc is pressed once.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    PayRollMainPage* shown = findOpenPage<PayRollMainPage>();
    if (list || !shown || !shown->payPresenter() || !shown->payPresenter()->pagination || shown->provider.size() > 0) return;
    list = shown;
    pressKey(Qt::Key_Escape);
  });
  // An interval of zero fires on every pass of the event loop. A list that grouped in one go would
  // not return to the loop, and the timer would first run when the rows are already there.
  watch.start(0);
  pushRoute(w->rootPage, PayrollMainRoute{.month = 202401});
  ASSERT_TRUE(waitFor([&] { return !list.isNull(); }, 60000)) << "the rows were shown before Esc was heard";
  EXPECT_TRUE(closed<PayRollMainPage>());
  // The timer is stopped before the remaining events are drained, so that no further key press can
  // mix with them.
  watch.stop();
  drainEvents();
  // Its grouping ended with it: no rows arrive after.
  EXPECT_TRUE(!list || list->provider.size() == 0);
}

TEST_F(PayrollPagesTest, TheMonthListCombinesAnEmployeeOfTwoStoresAndOpensItsBranchList) {
  server.on("api/audit2/queryemployeeaudit.do", Reply::json(rowsAnswer(json(kMonthAnswer))));
  auto* list = open<PayRollMainPage>(PayrollMainRoute{.month = 202401});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  // The first request is the one made on opening; later ones would not show what the route asked
  // for.
  const RecordedRequest asked = server.requestsTo(QStringLiteral("api/audit2/queryemployeeaudit.do")).first();
  EXPECT_EQ(asked.field("month"), "202401");
  EXPECT_EQ(asked.field("liliang"), "0");
  EXPECT_EQ(asked.field("xls"), "false");
  EXPECT_EQ(asked.field("page"), "1");
  // The total moves from the end of the answer to the top of the list.
  EXPECT_EQ(gridCell(list, 0, QStringLiteral("员工")), "总计");
  EXPECT_EQ(gridCell(list, 1, QStringLiteral("门店")), "所有分店");
  EXPECT_EQ(gridCell(list, 1, QStringLiteral("待发工资")), "500元");
  // The recorder has to exist before the menu is used, as it catches the page opened from there.
  // The details of a combined row are another payroll list, handed the two store rows in the order
  // of the answer.
  PageRecorder recorder({QStringLiteral("PayRollMainPage")});
  list->onTapMenu(*list->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"发放工资", "查看详情", "工资发放记录"}));
  chooseFromMenu(QStringLiteral("查看详情"));
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  const auto branches = recorder.opened.first().values.args<QList<AuditEmployeeEntity>>();
  ASSERT_EQ(branches.size(), 2);
  EXPECT_EQ(branches[0].employeeId, 3);
  EXPECT_EQ(branches[1].employeeId, 9);
}

TEST_F(PayrollPagesTest, PayingARowWithNothingLeftOpensNothing) {
  server.on("api/audit2/queryemployeeaudit.do",
            Reply::json(rowsAnswer(json(R"([{"employeeId":0,"totalSalary":0},{"employeeId":5,"totalSalary":0,"paidSalary":80}])"))));
  auto* list = open<PayRollMainPage>(PayrollMainRoute{});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2; }));
  PageRecorder recorder({QStringLiteral("PayRollRecordEditPage")});
  // This row has 80 paid and 0 owed. What is still owed decides, so the menu offers the payment
  // but choosing it ends in a toast.
  list->onTapMenu(*list->rowAt(1), 1);
  chooseFromMenu(QStringLiteral("发放工资"));
  EXPECT_EQ(toast(), "没有待发工资");
  EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(PayrollPagesTest, APaymentIsSentInFenOnceAndFollowedOnTheList) {
  server.on("api/audit2/queryemployeeaudit.do", Reply::json(rowsAnswer(json(kMonthAnswer))));
  server.on("api/employeePayRoll/send.do", Reply::json(okAnswer(Json{{"id", 11}, {"money", 1999}, {"employeeId", 5}})));
  auto* list = open<PayRollMainPage>(PayrollMainRoute{.month = 202401});
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  // Row 2 is 李四 with 100 owed; the combined row with 500 stands before him.
  list->onTapMenu(*list->rowAt(2), 2);
  chooseFromMenu(QStringLiteral("发放工资"));
  auto* editor = opened<PayRollRecordEditPage>();
  ASSERT_TRUE(editor);
  // The editor starts with everything still owed. One fen more, 100.01, is refused below, and so
  // is an empty field.
  EXPECT_EQ(editor->amountField()->getText(), "100");
  editor->amountField()->setText(QStringLiteral("100.01"));
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "实发工资不能大于剩余待发工资");
  editor->amountField()->setText(QString());
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入实发工资");
  editor->amountField()->setText(QStringLiteral("19.99"));
  editor->setPayment(7);
  // The editor is destroyed once the payment succeeds, so its closing is watched through a
  // QPointer.
  const QPointer<BaseHotKeyPage> alive(editor);
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(closes(alive));
  // Three saves were made and two refused, so one request is left. It carries 19.99 yuan as 1999
  // fen.
  ASSERT_EQ(sends().size(), 1);
  EXPECT_EQ(sends()[0].field("money"), "1999");
  EXPECT_EQ(sends()[0].field("employeeId"), "5");
  EXPECT_EQ(sends()[0].field("month"), "202401");
  EXPECT_EQ(sends()[0].field("cash"), "0");
  // The scripted month still says nothing was paid, so these figures come from the payment and not
  // from a new query: 0 + 19.99 paid and 100 - 19.99 = 80.01 left, with the total row raised by
  // the same amount.
  EXPECT_EQ(list->rowAt(2)->paidSalary, yuan(19.99));
  EXPECT_EQ(list->rowAt(2)->totalSalary, yuan(80.01));
  EXPECT_EQ(list->rowAt(0)->paidSalary, yuan(19.99));
}

TEST_F(PayrollPagesTest, ACashPaymentAtTheFrontDeskMustBeInTheTill) {
  // An empty `cash` marks a payment that must be refused. Otherwise it is the value of the
  // request's cash field: "1" when the cashier pays in cash, "0" by WeChat and for the boss.
  struct Case {
    const char* what;
    RoleEnum role;
    qint64 paymentId;
    double amount;
    QString toast;
    QString cash;
  };
  const QList<Case> cases = {
      {"a cashier, 500 in cash, 300 in the till", RoleEnum::CASHIER, -1, 500, "当前营业款不足，无法现金发放工资", ""},
      {"a cashier, 200 in cash", RoleEnum::CASHIER, -1, 200, "添加成功", "1"},
      {"a cashier by WeChat", RoleEnum::CASHIER, 7, 500, "添加成功", "0"},
      {"the boss in cash", RoleEnum::BOSS, -1, 500, "添加成功", "0"},
  };
  server.on("api/employeePayRoll/send.do", Reply::json(okAnswer(Json{{"id", 11}})));
  for (const Case& c : cases) {
    // The cases share one server, so the requests of the case before must go, or the count of one
    // below would fail.
    server.clearRequests();
    if (c.role == RoleEnum::BOSS) {
      signIn(RoleEnum::BOSS);
      EmployeeItemEntity me;
      // The boss has the same 300 in the till, so his 500 in cash passes because of the role and
      // not because there is no till to compare with.
      me.cash = yuan(300);
      GlobalInfo::employee = me;
    } else {
      signInFrontDesk(c.role);
    }
    // With 1000 owed no case exceeds the debt, which leaves the till as the one reason for a
    // refusal.
    auto* editor = openEditor(PageMode::kAdd, payData(5, 1000));
    ASSERT_TRUE(editor) << c.what;
    editor->setPayment(c.paymentId);
    editor->amountField()->setText(QString::number(c.amount));
    const QPointer<BaseHotKeyPage> alive(editor);
    editor->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), c.toast) << c.what;
    if (c.cash.isEmpty()) {
      EXPECT_TRUE(sends().isEmpty()) << c.what;
      // A refused payment keeps the editor open. It is closed here so that the next case does not
      // start on top of it.
      NavigatorUtils::goBack(editor);
      EXPECT_TRUE(closes(alive));
      continue;
    }
    ASSERT_TRUE(closes(alive)) << c.what;
    ASSERT_EQ(sends().size(), 1) << c.what;
    EXPECT_EQ(sends()[0].field("cash"), c.cash) << c.what;
  }
}

TEST_F(PayrollPagesTest, AnAdditionWhoseAnswerWasLostIsAskedForBeforeItGoesAgain) {
  // The connection drops after the request went out.
  server.onNext(QStringLiteral("api/employeePayRoll/send.do"), Reply::close());
  auto* editor = openEditor(PageMode::kAdd, payData(5, 1000));
  ASSERT_TRUE(editor);
  editor->setPayment(7);
  editor->amountField()->setText(QStringLiteral("50"));
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "工资发放结果未知，请核对后再试");
  // The request did go out, so the save is neither a success nor a failure, and the editor stays
  // open with its amount.
  ASSERT_EQ(sends().size(), 1);
  // The server booked it: the next save says so and sends nothing.
  server.on("api/employeePayRoll/querylist2.do",
            Reply::json(rowsAnswer(json(R"([{"id":31,"employeeId":5,"money":5000,"month":202401}])"))));
  const QPointer<BaseHotKeyPage> alive(editor);
  // The lookup finds 5000 fen for the same employee and month, which is the 50 yuan of the lost
  // request.
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "上次工资发放已成功，不再重复工资发放");
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(closes(alive));
  EXPECT_EQ(sends().size(), 1);
  // The unanswered attempt published nothing; the one event belongs to the save that learned of
  // the booking, so listeners count the 50 once.
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].change, yuan(50));
}

TEST_F(PayrollPagesTest, PayingEveryStorePaysTheRowsWithSomethingLeftOneAfterAnother) {
  // Three stores owe 200, 0 and 150, which makes the 350 given to the editor.
  const QList<AuditEmployeeEntity> branches = {auditRow(9, 9, 2, 200), auditRow(3, 9, 3, 0), auditRow(4, 9, 4, 150)};
  server.on("api/employeePayRoll/send.do", Reply::json(okAnswer(Json{{"id", 11}})));
  server.on("api/employeePayRoll/querylist2.do", Reply::json(rowsAnswer(json(R"([{"id":1,"employeeId":77,"money":1}])"))));
  // The records page is opened first and so lies beneath the editor. Paying every store closes
  // both.
  auto* under = open<PayRollRecordPage>(PayrollRecordRoute{});
  ASSERT_TRUE(under);
  const QPointer<BaseHotKeyPage> underAlive(under);
  auto* editor = openEditor(PageMode::kAdd, payData(9, 350, branches));
  ASSERT_TRUE(editor);
  // The amount cannot be edited, because each store is paid what its own row owes.
  EXPECT_FALSE(editor->amountField()->enabled());
  editor->setPayment(7);
  const QPointer<BaseHotKeyPage> alive(editor);
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "工资已发放");
  ASSERT_TRUE(closes(alive));
  EXPECT_TRUE(closes(underAlive));
  // The store owing 0 is skipped, and the others go out in the order of the rows.
  ASSERT_EQ(sends().size(), 2);
  EXPECT_EQ(sends()[0].field("employeeId"), "9");
  EXPECT_EQ(sends()[0].field("money"), "20000");
  EXPECT_EQ(sends()[1].field("employeeId"), "4");
  EXPECT_EQ(sends()[1].field("money"), "15000");
  // A run that pays everything publishes one event for the person, not one for each store.
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].paidAll, true);
  EXPECT_EQ(events[0].employeeId, 9);
}

TEST_F(PayrollPagesTest, AFailedStorePaymentKeepsTheEditorAndTheNextSavePaysOnlyTheRest) {
  const QList<AuditEmployeeEntity> branches = {auditRow(9, 9, 2, 200), auditRow(3, 9, 3, 100), auditRow(4, 9, 4, 150)};
  server.on("api/employeePayRoll/send.do", Reply::json(okAnswer(Json{{"id", 11}})));
  // The answers given for one request are used up first, in order: the first store succeeds and
  // the second fails. The third then gets the standing answer set above and succeeds.
  server.onNext(QStringLiteral("api/employeePayRoll/send.do"), Reply::json(okAnswer(Json{{"id", 11}})));
  server.onNext(QStringLiteral("api/employeePayRoll/send.do"), Reply::json(failAnswer(500, QStringLiteral("二店未开通"))));
  auto* editor = openEditor(PageMode::kAdd, payData(9, 450, branches));
  ASSERT_TRUE(editor);
  editor->setPayment(7);
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "二店未开通");
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  // The failure in the middle does not stop the run: stores 9 and 4 are paid and published one by
  // one, because the person is not paid in full. For the same reason paidAll stays unset.
  EXPECT_EQ(events[0].employeeId, 9);
  EXPECT_EQ(events[0].money, yuan(200));
  EXPECT_EQ(events[1].employeeId, 4);
  EXPECT_FALSE(events[1].paidAll.has_value());
  expectNoToast();
  EXPECT_TRUE(editor->mounted() && !editor->disposed());
  ASSERT_EQ(sends().size(), 3);
  const QPointer<BaseHotKeyPage> alive(editor);
  // Saving again in the same editor sends a fourth request for employee 3 alone; the two stores
  // already paid are not charged twice.
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "工资已发放");
  ASSERT_EQ(sends().size(), 4);
  EXPECT_EQ(sends()[3].field("employeeId"), "3");
  EXPECT_EQ(events.last().paidAll, true);
  // The closing event carries the 100 of this save, not the 450 the editor was opened with.
  EXPECT_EQ(events.last().change, yuan(100));
}

TEST_F(PayrollPagesTest, PayingEveryStoreInCashHoldsTheTillAgainstTheAmountShown) {
  signInFrontDesk(RoleEnum::CASHIER);  // 300 in the till
  server.on("api/employeePayRoll/send.do", Reply::json(okAnswer(Json{{"id", 11}})));
  // The rows owe 250 between them; the field shows the combined row's 350.
  auto* editor = openEditor(PageMode::kAdd, payData(9, 350, {auditRow(9, 9, 2, 200), auditRow(4, 9, 4, 50)}));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->amountField()->getText(), "350");
  editor->setPayment(-1);
  // The 300 in the till would cover the 250 owed by the rows but not the 350 shown, so the refusal
  // proves which amount is compared.
  editor->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "当前营业款不足，无法现金发放工资");
  // A payment sent late would still be on its way, so the pending events are run before the
  // requests are counted.
  drainEvents();
  EXPECT_TRUE(sends().isEmpty());
}

TEST_F(PayrollPagesTest, AStoredPaymentShowsItsAmountAndIsDeletedWithTheTillByAnyoneButTheBoss) {
  // Whole yuan are shown without decimals, other amounts with two: 12300 fen is "123" and 12340 is
  // "123.40". On deletion the cash field follows the role alone, so even a WeChat payment gives
  // "1" for a manager or cashier, while a WeChat payment being sent gives "0".
  struct Case {
    const char* what;
    qint64 fen;
    QString shown;
    RoleEnum role;
    qint64 paymentId;
    QString cash;
  };
  const QList<Case> cases = {
      {"cash by a manager", 12340, "123.40", RoleEnum::MANAGER, -1, "1"},
      {"WeChat by a manager", 12300, "123", RoleEnum::MANAGER, 7, "1"},
      {"WeChat by a cashier", 12300, "123", RoleEnum::CASHIER, 7, "1"},
      {"cash by the boss", 12300, "123", RoleEnum::BOSS, -1, "0"},
  };
  server.on("api/employeePayRoll/delete.do", Reply::json(okAnswer()));
  for (const Case& c : cases) {
    server.clearRequests();
    // Each case expects exactly one event, so those of the case before are removed.
    events.clear();
    if (c.role == RoleEnum::BOSS) signIn(RoleEnum::BOSS);
    else signInFrontDesk(c.role);
    PayRollRecordEditData d = payData(5, 0);
    d.record = payment(21, 5, c.fen, c.paymentId);
    auto* editor = openEditor(PageMode::kViewing, d);
    ASSERT_TRUE(editor) << c.what;
    EXPECT_EQ(editor->amountField()->getText(), c.shown) << c.what;
    const QPointer<BaseHotKeyPage> alive(editor);
    editor->onTapDeleteWithCallback(21);
    EXPECT_EQ(confirm(), "确定要删除此工资发放记录吗？") << c.what;
    EXPECT_EQ(toast(), "删除成功") << c.what;
    ASSERT_TRUE(closes(alive)) << c.what;
    const auto deletes = server.requestsTo(QStringLiteral("api/employeePayRoll/delete.do"));
    ASSERT_EQ(deletes.size(), 1) << c.what;
    EXPECT_EQ(deletes[0].field("id"), "21");
    EXPECT_EQ(deletes[0].field("cash"), c.cash) << c.what;
    EXPECT_EQ(deletes[0].field("storeid"), "2");
    ASSERT_EQ(events.size(), 1) << c.what;
    // The event carries the new paid amount, which is the 100 of payData less the deleted payment.
    // It may fall below zero: 100 - 123.40 = -23.40.
    EXPECT_EQ(events[0].money, yuan(100) - Money::fromFen(c.fen)) << c.what;
  }
}

TEST_F(PayrollPagesTest, TheRecordsAddUnderTheRefIdAndFollowTheEditor) {
  server.on("api/employeePayRoll/querylist.do",
            Reply::json(okAnswer(json(R"([{"id":21,"employeeId":3,"money":5000,"month":202401}])"))));
  // Employee 3 is one store's row of the person with refId 9. With type 1 the records are asked
  // for by the row's own id, while a new payment is opened under the refId.
  PayRollItemData data{auditRow(3, 9, 3, 300), {}};
  auto* records = open<PayRollRecordPage>(PayrollRecordRoute{.month = 202401, .type = 1, .data = data});
  ASSERT_TRUE(waitFor([&] { return records->provider.size() == 1; }));
  const auto asked = server.requestsTo(QStringLiteral("api/employeePayRoll/querylist.do")).first();
  EXPECT_EQ(asked.field("month"), "202401");
  EXPECT_EQ(asked.field("employeeId"), "3");
  // The recorder takes the editor's place: it keeps the arguments the page was opened with, and
  // answer() plays the result the editor would return.
  PageRecorder recorder({QStringLiteral("PayRollRecordEditPage")});
  records->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  EXPECT_EQ(recorder.opened[0].values.args<PayRollRecordEditData>().employeeId, 9);
  recorder.answer(QVariant::fromValue(payment(22, 9, 100, 7)));
  ASSERT_TRUE(waitFor([&] { return records->provider.size() == 2; }));
  // Deleting every payment leaves the empty list.
  for (int i = 1; i >= 0; --i) {
    // The rows go from the last to the first, so the index stays valid while the list shrinks. The
    // editor opened for the addition was the first recorded, so i = 1 waits for the second and i =
    // 0 for the third.
    records->onTapMenu(*records->rowAt(i), i);
    ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 3 - i; }));
    recorder.answer(QVariant::fromValue(OperationType::DELETE));
  }
  ASSERT_TRUE(waitFor([&] { return records->provider.size() == 0; }));
}

TEST_F(PayrollPagesTest, ARecordAddedWhileMorePagesFollowIsNotAppended) {
  server.on("api/employeePayRoll/querylist2.do",
            Reply::json(rowsAnswer(json(R"([{"id":21,"employeeId":5,"money":5000}])"), 1, true)));
  PayRollItemData data{auditRow(5, std::nullopt, 2, 300), {auditRow(5, std::nullopt, 2, 300)}};
  // No type is given here, and the records come page by page from querylist2. Its answer says that
  // another page follows, which is the difference from the test above.
  auto* records = open<PayRollRecordPage>(PayrollRecordRoute{.month = 202401, .data = data});
  ASSERT_TRUE(waitFor([&] { return records->provider.size() == 1; }));
  PageRecorder recorder({QStringLiteral("PayRollRecordEditPage")});
  records->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  recorder.answer(QVariant::fromValue(payment(22, 5, 100, 7)));
  // There is no change to wait for, so the page gets a fixed time in which a wrongly appended row
  // would show up.
  QTest::qWait(50);
  EXPECT_EQ(records->provider.size(), 1);
}

TEST_F(PayrollPagesTest, TheDetailShowsWhatTheRightsAllowAndFollowsItsOwnEmployee) {
  AuditEmployeeEntity r = auditRow(5, std::nullopt, 2, 300, 100);
  // A deduction is stored as a negative amount and shown without its sign.
  r.minusSalary = yuan(-150);
  using Line = PayRollLookPage::Line;
  const auto labels = [](const QList<Line>& lines) {
    QStringList out;
    for (const Line& l : lines) out << l.label;
    return out;
  };
  // The boss sees the commissions; the total has no name or shop.
  auto* detail = open<PayRollLookPage>(PayrollDetailRoute{.month = 202401, .row = r});
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->title(), "查看明细");
  EXPECT_TRUE(detail->lines().contains(Line{"减项总额", QStringLiteral("150元")}));
  EXPECT_TRUE(labels(detail->lines()).contains("提成明细"));
  EXPECT_EQ(labels(PayRollLookPage::linesOf(r, true)).mid(0, 1), QStringList{"提成明细"});
  // Another employee's payment changes nothing; its own moves the paid amount.
  EventBus::instance().publish(PayRollInfoEvent{6, yuan(500), std::nullopt, yuan(400)});
  // The event carries the new paid amount, 150, and the change, 50. What is left falls from 300 to
  // 250, and that also proves the event of employee 6 left no trace, as its change of 400 would
  // have altered the remainder.
  EventBus::instance().publish(PayRollInfoEvent{5, yuan(150), std::nullopt, yuan(50)});
  ASSERT_TRUE(waitFor([&] { return detail->row().paidSalary == yuan(150); }));
  EXPECT_TRUE(detail->lines().contains(Line{"剩余应发", QStringLiteral("250元")}));
  signInFrontDesk(RoleEnum::CASHIER);
  // The row is the same as before; the lines differ because linesOf reads the rights of the
  // session now signed in.
  const QStringList cashier = labels(PayRollLookPage::linesOf(r, false));
  EXPECT_FALSE(cashier.contains("提成明细"));
  EXPECT_FALSE(cashier.contains("总提成"));
  EXPECT_EQ(cashier.mid(0, 3), (QStringList{"员工名称", "店名", "工资明细"}));
}

TEST_F(PayrollPagesTest, APayTimeOfTodayIsNowToTheMinuteAndAnotherDayNoon) {
  const QDateTime now = localTime(2024, 1, 20, 15, 42, 37);
  // The time of day picked, 09:00, gives way to the current one, and the 37 seconds are cut off.
  EXPECT_EQ(PayRollRecordEditPage::sentPayTime(at(2024, 1, 20, 9, 0), now), at(2024, 1, 20, 15, 42));
  // The calendar day decides, not the distance: 23:59 of the day before is less than 16 hours ago
  // and still becomes noon of its own day.
  EXPECT_EQ(PayRollRecordEditPage::sentPayTime(at(2024, 1, 19, 23, 59), now), at(2024, 1, 19, 12, 0));
}

TEST_F(PayrollPagesTest, ThePayrollPagesNeedThePayrollRight) {
  signInFrontDesk(RoleEnum::CASHIER);
  // signInFrontDesk grants the payroll right, so the rights are emptied afterwards. The cashier
  // stays signed in, and the route refuses before a page is opened.
  GlobalInfo::myAuths.clear();
  PageRecorder recorder({QStringLiteral("PayRollRecordPage")});
  pushRoute(w->rootPage, PayrollRecordRoute{.type = 1});
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_TRUE(recorder.opened.isEmpty());
}
