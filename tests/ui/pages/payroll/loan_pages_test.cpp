// Salary advances: this month's list ("/LoanMain") and the advance form ("/LoanEdit").

#include "core/global/global_info.h"
#include "support/fake_time.h"
#include "support/scoped_prefs.h"
#include "support/ui/page_kit.h"
#include "ui/framework/money_request.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Each test starts as a manager who holds a single right, with one employee on file, no money
// request pending and an empty advance list on the scripted server. A test that needs other rows
// registers a new answer for the same path before it opens the page that reads them.
class LoanPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
    signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::wppm)});
    EmployeeItemEntity e;
    e.id = 4;
    e.name = QStringLiteral("刘芳");
    e.item = QStringLiteral("01 刘芳");
    GlobalInfo::employees = {e};
    // An unanswered request outlives the form that sent it, so it is dropped here; left in place
    // it could turn another test's save into a lookup.
    MoneyRequest::forgetPending();
    server.on("api/loan/querylist.do", Reply::json(rowsAnswer(Json::array())));
  }
  // The month asked for and the time stamped on a new advance are checked against this moment, so
  // the expected values hold on whatever day the tests run.
  ScopedFixedClock clock{localTime(2024, 7, 1, 9, 30, 0)};
  ScopedMemoryPrefs prefs;
};

}  // namespace

TEST_F(LoanPagesTest, TheListAsksForTheMonthItOpenedInNewestFirst) {
  server.on("api/loan/querylist.do", Reply::json(rowsAnswer(json(R"([
      {"id":7,"employee":{"id":4,"item":"01 刘芳"},"month":202407,"money":500.0,"paymentId":77,
       "cdate":1719797400000}])"))));
  auto* list = open<LoanMainPage>("/LoanMain");
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  const RecordedRequest asked = server.last();
  // The month goes out as quoted text, although the rows carry it as the number 202407.
  EXPECT_EQ(asked.field("criteria"), "({alias}.month = '202407')");
  EXPECT_EQ(asked.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(asked.field("page"), "1");
  EXPECT_EQ(list->rowAt(0)->getItem(), "01 刘芳，预提500元");
  // A payment type the session no longer knows.
  EXPECT_EQ(loanRowText(*list->rowAt(0)), "其他支付方式支付，支出时间：2024年7月，记录时间：2024-07-01 09:30:00");
}

TEST_F(LoanPagesTest, AnAdvanceIsCheckedThenSentOnceWithItsMonthAsText) {
  server.on("api/loan/create.do", Reply::json(okAnswer(Json{{"id", 9}, {"money", 500.0}})));
  std::optional<LoanEntity> returned;
  // The form hands its result back as a QVariant. A result of another type leaves `returned`
  // empty, and the wait below then fails.
  pushRouteResult(w->rootPage, LoanEditRoute{}, [&](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<LoanEntity>()) returned = r.value<LoanEntity>();
  });
  auto* p = opened<LoanEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "添加工资预提");
  // Nobody was picked: the single employee on file is preselected.
  EXPECT_EQ(p->employeeId, 4);
  const qint64 payment = p->paymentId;
  ASSERT_NE(payment, 0);
  // An empty field and both spellings of zero count as no amount. The count of one request further
  // down also proves that none of these saves was sent.
  for (const char* amount : {"", "0", "0.00"}) {
    p->moneyField()->setText(QString::fromUtf8(amount));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "请输入预提金额") << amount;
  }
  p->moneyField()->setText(QStringLiteral("500"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(waitFor([&] { return returned.has_value(); }));
  const QList<RecordedRequest> sent = server.requestsTo("api/loan/create.do");
  ASSERT_EQ(sent.size(), 1);
  // The advance travels as one JSON text with its amount in yuan, and the employee as a field of
  // its own beside it. The payment id is the one the form had chosen.
  EXPECT_EQ(pageForm(sent[0]),
            (QList<QPair<QString, QString>>{
                {"loan", QStringLiteral(R"({"money":500.0,"month":"202407","remark":"","paymentId":%1})").arg(payment)},
                {"employeeid", "4"}}));
  // The answer to the creation carries no cdate, so this time was filled in on the client from the
  // fixed clock.
  EXPECT_EQ(returned->cdate, localTime(2024, 7, 1, 9, 30, 0).toMSecsSinceEpoch());
}

TEST_F(LoanPagesTest, AFormWithoutEmployeesOrPaymentsAsksForThemFirst) {
  // With no employee to preselect, the form opens without one. The amount is filled in first so
  // that the toast is about the employee.
  GlobalInfo::employees.clear();
  auto* p = open<LoanEditPage>(LoanEditRoute{});
  p->moneyField()->setText(QStringLiteral("100"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择员工");
  EmployeeItemEntity e;
  e.id = 4;
  e.item = QStringLiteral("01 刘芳");
  p->setEmployee(e);
  // Zero stands for no payment type chosen.
  p->paymentId = 0;
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择支付方式");
  EXPECT_EQ(server.count(), 0);
}

TEST_F(LoanPagesTest, AStoredAdvanceIsOnlyDeletedAndOnlyWithTheRight) {
  const LoanEntity stored = LoanEntity::fromJson(json(R"({"id":7,"employee":{"id":4,"item":"01 刘芳"},"month":202406,"money":12.5})"));
  server.on("api/loan/delete.do", Reply::json(okAnswer()));
  auto* p = open<LoanEditPage>(LoanEditRoute{.action = PageMode::kViewing, .loan = stored});
  EXPECT_EQ(p->pageTitle(), "查看工资预提");
  EXPECT_EQ(p->moneyField()->getText(), "12.5");
  EXPECT_EQ(p->actionButton()->text(), "删除");
  // The page is destroyed when it closes, so it is followed through a QPointer, which turns null
  // by itself; `p` must not be used after that.
  QPointer<BaseHotKeyPage> held(p);
  p->onTapMenu();
  EXPECT_EQ(confirm(), "确定要删除此工资预提记录吗？");
  EXPECT_EQ(toast(), "删除成功");
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(server.last().textFields(), (QList<QPair<QString, QString>>{{"id", "7"}, {"storeid", "2"}}));

  // Signing in again without the granted right makes both routes refuse before a page can ask the
  // server for rows.
  signIn(RoleEnum::MANAGER);
  for (const QString& route : {routeText(LoanMainRoute{}), routeText(LoanEditRoute{})}) {
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限") << route.toStdString();
  }
  EXPECT_EQ(server.requestsTo("api/loan/querylist.do").size(), 0);
}

TEST_F(LoanPagesTest, AnAdvanceWhoseAnswerWasLostIsReadBackOnTheNextFormAndNotPaidTwice) {
  // This answer serves one request: the connection closes without a reply, so the client cannot
  // know whether the advance was booked.
  server.onNext(QStringLiteral("api/loan/create.do"), Reply::close());
  auto* first = open<LoanEditPage>(LoanEditRoute{});
  // Kept so that the row booked below repeats the employee, month, amount and payment type of the
  // lost request.
  const qint64 payment = first->paymentId;
  first->moneyField()->setText(QStringLiteral("500"));
  first->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "工资预提结果未知，请核对后再试");
  ASSERT_EQ(server.requestsTo("api/loan/create.do").size(), 1);
  const QPointer<BaseHotKeyPage> firstAlive(first);
  // The unknown result leaves the form open, so the test closes it itself; the second form then
  // shows that the pending request does not depend on the first.
  NavigatorUtils::goBack(first);
  ASSERT_TRUE(closes(firstAlive));

  // The server booked it.
  server.on("api/loan/querylist.do",
            Reply::json(rowsAnswer(Json::array({Json{{"id", 12}, {"employee", Json{{"id", 4}}}, {"month", 202407},
                                                     {"money", 500.0}, {"paymentId", payment}}}))));
  std::optional<LoanEntity> returned;
  pushRouteResult(w->rootPage, LoanEditRoute{}, [&](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<LoanEntity>()) returned = r.value<LoanEntity>();
  });
  auto* again = opened<LoanEditPage>();
  ASSERT_TRUE(again);
  again->moneyField()->setText(QStringLiteral("500"));
  again->keyCtrlS2SaveData();
  // Both toasts come from one save: the lookup finds the earlier advance, then the form finishes
  // as if it had just been added.
  EXPECT_EQ(toast(), "上次工资预提已成功，不再重复工资预提");
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(waitFor([&] { return returned.has_value(); }));
  // Id 12 exists only in the list's answer, so the returned advance is the one read back.
  EXPECT_EQ(returned->id, 12);
  EXPECT_EQ(server.requestsTo("api/loan/create.do").size(), 1);
}
