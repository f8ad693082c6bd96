// The ledger's and the payroll's searches: "收支记录" with its grand total, the entries of one
// total, the export of the entries; "工资预提记录" by calendar month (the employee's own too);
// "加减项记录" by settlement month with its export and the log entry page's saves.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/data_search/balance_record_pages.h"
#include "ui/pages/data_search/payroll_record_searches.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/pages/payroll/payroll_routes.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kLedgerSummary = "api/balance/querysummarylist.do";
// The summary list and the entry list are separate endpoints. The export also goes to the entry
// list, told apart by its xls and page fields.
const char* kLedgerEntries = "api/balance/querylist.do";

// Builds the expected condition with the dialog the users search with, so a comparison checks that
// a page applies today's period, not how the condition is worded. The 0 asks for text, which
// std::get<QString> relies on; with no result the function returns a null string.
QString ledgerTodays() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// Fixes the time for the tests below, because the default periods (today, this month) and the
// timestamps in the export names depend on the current moment.
class LedgerSearchesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
  }
  // Opens the route and waits until exactly `rows` rows are there and the loading dialog is gone.
  // `rows` counts the grand total as well, so three summary lines need 4. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  template <class P>
  P* openLoaded(const QString& route, int rows, const QVariant& args = {}) {
    auto* p = open<P>(route, args);
    EXPECT_TRUE(waitFor([p, rows] { return p && p->provider.size() == rows && !p->isShowDialog(); }));
    return p;
  }
  // Monday noon is not needed, just a fixed day: 15 July 2024, 10:00 gives month 202407 and the
  // export prefix "2024年07月15日 10时00分00秒".
  ScopedFixedClock clock{QDateTime(QDate(2024, 7, 15), QTime(10, 0))};
};

}  // namespace

TEST_F(LedgerSearchesTest, AnEmptyPeriodShowsTheGrandTotalAloneWhichOpensNothing) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_bl)});
  // Code 9004 stands for an empty result here and not for a failure: the page still loads and
  // builds its grand total, hence one row.
  server.on(kLedgerSummary, Reply::json(failAnswer(9004, QStringLiteral("数据为空"))));
  auto* page = openLoaded<BalanceRecordPage>("/BalanceSummary", 1);
  EXPECT_EQ(page->getTitle(), "收支记录");
  EXPECT_EQ(page->getSubTitle(), "全部");
  const RecordedRequest first = server.requestsTo(kLedgerSummary).first();
  EXPECT_EQ(first.field("criteria"), ledgerTodays());
  EXPECT_EQ(first.field("order"), R"({"direction":0,"field":"cdate"})");
  EXPECT_EQ(gridRow(page, 0), utf8List({"名称=总计", "类型=总收入减总支出", "合计=0元"}));
  PageRecorder recorder({"BalanceQueryPage"});
  page->onTapEdit(*page->rowAt(0), 0);
  // Lets queued events run first; otherwise a page opened a moment later would escape the check
  // that nothing opened.
  drainEvents();
  EXPECT_TRUE(recorder.opened.isEmpty());

  // "支出": the type's condition; the total then is no longer both directions'.
  page->searchType(QStringLiteral("支出"), 0);
  // The request count alone would be reached before the answer has been applied, so the wait also
  // needs the new subtitle.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLedgerSummary).size() == 2 && page->getSubTitle() == "支出"; }));
  // The type condition is joined to the period and does not replace it. The period comes first in
  // the joined text.
  EXPECT_EQ(server.requestsTo(kLedgerSummary).last().field("criteria"),
            CriterionUtils::and_({ledgerTodays(), QStringLiteral("({alias}.type = 0)")}));
  ASSERT_EQ(page->provider.size(), 1);
  // With one direction chosen, the single row loses its "总计" name, which belongs to income less
  // expense.
  EXPECT_EQ(gridCell(page, 0, u("名称")), QString());
}

TEST_F(LedgerSearchesTest, TheTotalIsIncomeLessExpenseAndAnItemsTotalOpensItsEntriesOldestFirst) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_bl)});
  server.on(kLedgerSummary, Reply::json(rowsAnswer(json(R"([
      {"id":1,"balanceItem":{"id":1,"name":"商品销售收入","type":"RECEIPT"},"type":"RECEIPT","money":100.0,"index":1},
      {"id":2,"balanceItem":{"id":2,"name":"其他收入","type":"RECEIPT"},"type":"RECEIPT","money":50.0,"index":2},
      {"id":3,"balanceItem":{"id":3,"name":"水电费","type":"EXPENSE"},"type":"EXPENSE","money":30.0,"index":3}])"))));
  // Three answered lines plus the grand total in front of them, so row 3 is the third line, the
  // expense.
  auto* page = openLoaded<BalanceRecordPage>("/BalanceSummary", 4);
  // 100 + 50 of income less 30 of expense is 120. The expense arrives as a positive 30, so its
  // sign comes from the type.
  EXPECT_EQ(gridCell(page, 0, u("合计")), "120元");
  EXPECT_EQ(gridRow(page, 3), utf8List({"名称=水电费", "类型=支出", "合计=30元"}));
  PageRecorder recorder({"BalanceQueryPage"});
  page->onTapEdit(*page->rowAt(3), 3);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  // The tapped line carries the criteria it was summed under, which lets the entry page ask for
  // the same period without knowing the search page.
  const BalanceSummaryEntity opened = recorder.opened.first().values.args<BalanceSummaryEntity>();
  EXPECT_EQ(opened.criteria, ledgerTodays());
  // Ends the recorded navigation with an empty result, before the real entry page is pushed by
  // hand below.
  recorder.answer(QVariant());
  drainEvents();

  server.on(kLedgerEntries, Reply::json(rowsAnswer(json(R"([
      {"id":41,"balanceItem":{"id":3,"name":"水电费","type":"EXPENSE"},"money":30.0,"paymentId":-1,"cdate":1721008800000}])"))));
  // The recorder caught the first navigation, so the page is built here from the very total that
  // was handed over.
  auto* entries = push(new BalanceQueryPage({.total = opened}));
  ASSERT_TRUE(waitFor([entries] { return entries->provider.size() == 1; }));
  EXPECT_EQ(entries->getTitle(), "收支查询");
  const RecordedRequest asked = server.requestsTo(kLedgerEntries).first();
  // The period taken from the total plus its item: balanceItem id 3 becomes itemId = 3. The line's
  // own id is 3 too, so the two cannot be told apart by this number.
  EXPECT_EQ(asked.field("criteria"), CriterionUtils::and_({ledgerTodays(), QStringLiteral("({alias}.itemId = 3)")}));
  EXPECT_EQ(asked.field("order"), R"({"direction":0,"field":"cdate"})");

  // Whatever the entry page returns, the entries are asked again from page 1.
  PageRecorder entry({"BalanceEditPage1"});
  entries->onTapEdit(*entries->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return entry.opened.size() == 1; }));
  const BalanceEntryRoute edit = routeFrom<BalanceEntryRoute>(entry.opened[0].values);
  EXPECT_EQ(edit.action, PageMode::kViewing);
  // Marks the entry as opened from the records; together with kViewing it starts as a view, not as
  // an edit.
  EXPECT_TRUE(edit.isFromRecord);
  entry.answer(QVariant::fromValue(*entries->rowAt(0)));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLedgerEntries).size() == 2; }));
  EXPECT_EQ(server.requestsTo(kLedgerEntries).last().field("page"), "1");
}

TEST_F(LedgerSearchesTest, TheExportIsThePeriodsEntriesNamedAfterTheStore) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_bl)});
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  // The summary is empty, yet the export still goes out: it does not depend on the lines on
  // screen.
  server.on(kLedgerSummary, Reply::json(failAnswer(9004, QStringLiteral("数据为空"))));
  server.on(kLedgerEntries, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  auto* page = openLoaded<BalanceRecordPage>("/BalanceSummary", 1);
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  footer->button()->click();
  // The question is built from the fixed time, the store's name and the page's title. Passing
  // false declines to open the file, and confirm returns the text it was asked.
  EXPECT_EQ(confirm(false), "2024年07月15日 10时00分00秒演示店收支记录导出成功，是否打开？");
  const RecordedRequest sent = server.requestsTo(kLedgerEntries).first();
  EXPECT_EQ(sent.field("xls"), "true");
  EXPECT_EQ(sent.field("criteria"), ledgerTodays());
  // An export sends -1 in place of a page number, where the list asks from page 1, and adds xls
  // and the store.
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_EQ(sent.field("storeid"), "2");
}

TEST_F(LedgerSearchesTest, TheEmployeesAdvancesKeepHerInEveryRequestAndAllMonthsToo) {
  signIn(RoleEnum::EMPLOYEE, 1, {});
  EmployeeItemEntity me;
  // This id is what the employee's condition is built from: 4 here gives employeeId = 4 in the
  // requests below.
  me.id = 4;
  GlobalInfo::employee = me;
  server.on("api/loan/querylist.do", Reply::json(rowsAnswer(json(R"([
      {"id":7,"employee":{"id":4,"name":"刘芳"},"month":202403,"money":500.0,"paymentId":-1,"cdate":1709258700000}])"))));
  // With isEmp set, the same record page becomes the employee's own and adds her condition to the
  // month's.
  auto* page = openLoaded<SalaryLoanRecordPage>(routeText(SalaryPrepayRoute{.isEmp = true}), 1);
  EXPECT_EQ(page->getTitle(), "工资预提记录");
  EXPECT_EQ(page->getSearchHint(), "时间：本月");
  EXPECT_EQ(server.requestsTo("api/loan/querylist.do").first().field("criteria"),
            "(({alias}.employeeId = 4) and ({alias}.month = 202407))");
  // The fake answers the same March row whatever month was asked, so this checks the display
  // alone: 202403 is shown as "2024年3月", without a leading zero.
  EXPECT_EQ(gridCell(page, 0, u("预提月份")), "2024年3月");
  page->searchMonth(QStringLiteral("全部"), {});
  ASSERT_TRUE(waitFor([&] { return page->getSearchHint() == "时间：全部"; }));
  // Choosing all months drops the month term but not hers. A single remaining condition is sent
  // without the outer "and" brackets.
  EXPECT_EQ(server.requestsTo("api/loan/querylist.do").last().field("criteria"), "({alias}.employeeId = 4)");

  // Her advance's detail offers no delete, nor does Ctrl+Z delete.
  page->onTapEdit(*page->rowAt(0), 0);
  auto* detail = opened<LoanEditPage>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->pageTitle(), "工资预提详情");
  EXPECT_TRUE(detail->getActionName().isEmpty());
  // Calls the delete directly, past the hidden button: the refusal has to come from the method
  // itself, before a request is sent.
  detail->onTapDeleteWithCallback(7);
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_TRUE(server.requestsTo("api/loan/delete.do").isEmpty());
}

TEST_F(LedgerSearchesTest, AManagerDeletesAnAdvanceFromItsDetailAfterTheQuestion) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::wppm)});
  server.on("api/loan/querylist.do", Reply::json(rowsAnswer(json(R"([
      {"id":7,"employee":{"id":4,"name":"刘芳"},"month":202407,"money":500.0,"paymentId":-1,"cdate":1721008800000}])"))));
  server.on("api/loan/delete.do", Reply::json(okAnswer()));
  auto* page = openLoaded<SalaryLoanRecordPage>("/SalaryLoanRecord", 1);
  // A manager's list has the month's condition alone; compare the employee's, which is joined with
  // her id.
  EXPECT_EQ(server.requestsTo("api/loan/querylist.do").first().field("criteria"), "({alias}.month = 202407)");
  page->onTapEdit(*page->rowAt(0), 0);
  auto* detail = opened<LoanEditPage>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->getActionName(), "删除");
  // The action button is the delete itself here, so tapping it goes straight to the question with
  // no menu between.
  detail->onTapMenu();
  EXPECT_EQ(confirm(true), "确定要删除此工资预提记录吗？");
  EXPECT_EQ(toast(), "删除成功");
  // The list endpoint still answers one row, so a fresh query could not empty the list: the page
  // takes the deleted row out itself.
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 0; }));
  EXPECT_EQ(server.requestsTo("api/loan/delete.do").first().field("id"), "7");
}

TEST_F(LedgerSearchesTest, TheAddMinusLogAsksForAMonthOrAllAndExportsTheSame) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_as)});
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  // The list and its export share this endpoint, so requests are picked by position and the answer
  // must be switched between the two uses.
  const char* log = "api/addminus/querylistlog.do";
  server.on(log, Reply::json(rowsAnswer(json(R"([{"id":1,"name":"全勤奖","value":50.0,"type":"ALL_STUFF_PER_MONTH"}])"))));
  auto* page = openLoaded<AddMinusPage>("/AddMinus", 1);
  const RecordedRequest first = server.requestsTo(log).first();
  EXPECT_EQ(first.field("month"), QString::number(DateTimeExUtils::toMonth(0, true)));
  // Month and all exclude each other: a month sends `month` without `all`, all months send all=1
  // without `month`. Neither goes through a criteria text.
  EXPECT_FALSE(first.hasField("all"));
  EXPECT_FALSE(first.hasField("criteria"));
  page->searchMonth(QStringLiteral("全部"), {});
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(log).size() == 2; }));
  EXPECT_EQ(server.requestsTo(log).last().field("all"), "1");
  EXPECT_FALSE(server.requestsTo(log).last().hasField("month"));
  page->searchMonth(QStringLiteral("2024年06月"), {202406});
  ASSERT_TRUE(waitFor([&] { return page->getSearchHint() == "时间：2024年06月"; }));
  EXPECT_EQ(server.requestsTo(log).last().field("month"), "202406");
  EXPECT_FALSE(server.requestsTo(log).last().hasField("all"));

  // Replaces the list's rows with a workbook. It has to come after the last month search has
  // loaded, since a list request made from here on would receive the workbook.
  server.on(log, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  page->findChild<ExportFooter*>()->button()->click();
  EXPECT_EQ(confirm(false), "2024年07月15日 10时00分00秒演示店加减项记录导出成功，是否打开？");
  // The export is the latest request to the shared endpoint, and it repeats the month searched
  // last, 202406, not the one the page opened with.
  const RecordedRequest sent = server.requestsTo(log).last();
  EXPECT_EQ(sent.field("month"), "202406");
  EXPECT_EQ(sent.field("xls"), "true");
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_EQ(sent.field("storeid"), "2");
}

TEST_F(LedgerSearchesTest, TheLogEntryPageChecksInOrderAndAnAnswerWithoutItemReturnsItsOwn) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::asm_)});
  AddMinusItemEntity stored;
  stored.id = 5;
  stored.name = QStringLiteral("交通补贴");
  // A deduction is stored as a negative value. The form shows it without the sign, as 50.0, and
  // the chosen kind restores the sign on saving.
  stored.value = Money::fromYuan(-50);
  stored.type = AddminusType::SINGLE_STUFF_PER_MONTH;
  EmployeeItemEntity her;
  her.id = 4;
  her.item = QStringLiteral("01 刘芳");
  stored.employee = her;
  std::optional<AddMinusItemEntity> returned;
  pushRouteResult(w->rootPage, AddMinusEditRoute{.action = PageMode::kEditing, .item = stored}, [&](const QVariant& r) {
    // A page closed without an item leaves `returned` empty, so a value in it proves that a save
    // handed back an entity.
    if (r.metaType() == QMetaType::fromType<AddMinusItemEntity>()) returned = r.value<AddMinusItemEntity>();
  });
  auto* p = opened<AddMinusItemsEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "编辑加减项记录");
  // The kind is derived from the type and the sign together: a single employee's monthly type with
  // -50 reads as a deduction.
  EXPECT_EQ(enumTitle(p->kind), "个别员工每月减项");
  EXPECT_EQ(p->field("money")->getText(), "50.0");
  // An empty amount and an unreadable one have different messages, and 0 is refused like
  // unreadable text.
  const struct {
    const char* name;
    const char* money;
    const char* refusal;
  } cases[] = {{"", "50", "名称不能为空！"}, {"交通补贴", "", "金额不能为空！"}, {"交通补贴", "abc", "请输入正确的金额"},
               {"交通补贴", "0", "请输入正确的金额"}};
  for (const auto& c : cases) {
    p->field("name")->setText(QString::fromUtf8(c.name));
    p->field("money")->setText(QString::fromUtf8(c.money));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(c.refusal)) << c.money;
  }
  // An individual kind without its employee.
  p->field("name")->setText(QStringLiteral("交通补贴"));
  p->field("money")->setText(QStringLiteral("50"));
  // Name and amount are valid at this point, so the employee is the one thing left to refuse.
  p->employee.reset();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "员工不能为空！");
  p->employee = her;
  // Covers the opening and all five refused saves: none of them reached the server.
  EXPECT_EQ(server.count(), 0);

  // The server takes it and answers without the item: the page returns its own.
  server.on("api/addminus/updatelog.do", Reply::json(okAnswer()));
  p->field("name")->setText(QStringLiteral("交通补贴"));
  p->field("money")->setText(QStringLiteral("50.0"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改加减项成功！");
  ASSERT_TRUE(waitFor([&] { return returned.has_value(); }));
  const RecordedRequest sent = server.requestsTo("api/addminus/updatelog.do").first();
  // The field held "50.0"; the deduction kind turns it into -50.0 for the server.
  EXPECT_EQ(sent.field("value"), "-50.0");
  EXPECT_EQ(sent.field("type"), "SINGLE_STUFF_PER_MONTH");
  EXPECT_FALSE(sent.hasField("month"));  // an every-month kind
  EXPECT_EQ(returned->id, 5);
  EXPECT_EQ(returned->value, Money::fromYuan(-50));
  // The answer held no item to take a date from, and the page does not fill one in from the clock.
  EXPECT_EQ(returned->cdate, 0);
  ASSERT_TRUE(returned->employee);
  EXPECT_EQ(returned->employee->id, 4);
}
