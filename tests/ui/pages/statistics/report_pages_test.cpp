// The report pages on the scripted store server: the period they send, the period search
// with its failure, what each role sees, the export footer and the rows handed to a
// detail page.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/statistics/audit_business_page.h"
#include "ui/pages/statistics/stat_frame.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/pages/statistics/status_day_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Matched as the end of the request path, so the tests hold whatever stands before it.
const QString kAudit = QStringLiteral("api/audit2/querybusinessaudit.do");
const QString kByDay = QStringLiteral("api/audit2/auditbusinessbyday.do");

// The period fields of a request, in the order sent.
QStringList periodFields(const RecordedRequest& r) {
  // Any other field is left out, so a comparison with the result also fails when a request carries
  // both a month and a pair of bounds: the list would then have three entries instead of one or
  // two.
  QStringList out;
  for (const auto& [name, value] : r.textFields())
    if (name == "start" || name == "end" || name == "month") out << name + "=" + value;
  return out;
}
QString reportMs(qint64 v) { return QString::number(v); }

// Reads the rows from the provider rather than from the widgets, in list order. A row without an
// item gives an empty string, so positions still match the provider's.
QStringList reportTitles(BaseMainPageState<ObjectItemEntity>* page) {
  QStringList out;
  for (int i = 0; i < page->provider.size(); ++i) out << page->rowAt(i)->item.value_or(QString());
  return out;
}

// Fixture for pages that turn "today" into a request. The clock stands at 10:00 on 5 March 2024,
// so the named periods below have fixed bounds: yesterday is the 4th, last month is February.
class ReportPageTest : public PageTest {
 protected:
  void SetUp() override {
    // The base set-up runs first; the clock has to be installed before a test opens a page,
    // because the first request already carries the period of today.
    PageTest::SetUp();
    clock.install();
  }
  ScopedFixedClock clock{localTime(2024, 3, 5, 10, 0)};
  // A business day runs from 03:00 to 03:00 of the next day. At 10:00 on 5 March that is 5 March
  // 03:00 up to 6 March 03:00, sent in milliseconds.
  const QStringList today{"start=" + reportMs(at(2024, 3, 5, 3)), "end=" + reportMs(at(2024, 3, 6, 3))};
};

TEST_F(ReportPageTest, TheBusinessReportAsksForTodaysBusinessDayAndShowsItsLines) {
  server.on(kAudit, Reply::json(okAnswer(json(R"({"deduct":12,"sellDeductSalary":5})"))));
  auto* page = open<AuditBusinessMainPage>("/AuditBusiness");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(server.last().path.endsWith(kAudit));
  EXPECT_EQ(periodFields(server.last()), today);
  // The request being recorded does not mean its answer is shown yet, so the rows are waited for.
  // Four lines are the three that stand even at zero plus the one for new members.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 4; }));
  EXPECT_EQ(reportTitles(page), (QStringList{u("消费总应收0元，总实收0元，除去赠金后总实收0元"), u("新增会员0人"),
                                         u("总服务0次，总服务0钟"), u("员工服务总提成12元")}));
  EXPECT_EQ(page->appBar()->searchHint(), u("时间：今天"));
  // Each line is a row the keyboard reaches, read with both its lines.
  QStringList spoken;
  for (BaseListItem* row : page->findChildren<BaseListItem*>())
    if (row->focusPolicy() & Qt::TabFocus) spoken << row->accessibleName();
  // The name joins title and description with a full-width comma. The description holds the 5 of
  // sellDeductSalary, which the titles compared above do not show.
  EXPECT_TRUE(spoken.contains(u("员工服务总提成12元，商品销售总提成5元"))) << spoken.join("|").toStdString();
}

// Follows one page through a month, a day and two searches that bring nothing. Request counts
// build on each other: 1 is the opening load, 2 the month, 3 yesterday.
TEST_F(ReportPageTest, APeriodSearchSendsOneShapeAndAFailureKeepsLinesLabelAndPeriod) {
  server.on(kAudit, Reply::json(okAnswer(json("{}"))));
  auto* page = open<AuditBusinessMainPage>("/AuditBusiness");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 4; }));

  // Tab to the period button and press Enter: "查询菜单" opens.
  MyButton* time = page->appBar()->timeButton();
  ASSERT_TRUE(time);
  EXPECT_EQ(page->appBar()->searchHint(), u("时间：今天"));
  time->setFocus();
  QTest::keyClick(time, Qt::Key_Return);
  EXPECT_EQ(menuRows(), (QStringList{u("今天"), u("昨天"), u("前天"), u("本月"), u("上月"), u("前月"), u("输入日期"),
                                     u("选择月份"), u("自定义时间段")}));
  // Queued before the choice, since choosing sends the request at once. It serves that one
  // request; the search for yesterday further down gets the standing empty audit again.
  server.onNext(kAudit, Reply::json(okAnswer(json(R"({"deduct":5})"))));
  chooseFromMenu(u("上月"));
  ASSERT_TRUE(server.waitForRequests(2));
  // Last month goes out as the single value 202402 with no start or end. The list has exactly one
  // entry, so an added bound would fail here.
  EXPECT_EQ(periodFields(server.last()), QStringList{"month=202402"});
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：上月"); }));
  EXPECT_EQ(reportTitles(page).last(), u("员工服务总提成5元"));

  page->onSearch();
  chooseFromMenu(u("昨天"));
  ASSERT_TRUE(server.waitForRequests(3));
  EXPECT_EQ(periodFields(server.last()),
            (QStringList{"start=" + reportMs(at(2024, 3, 4, 3)), "end=" + reportMs(at(2024, 3, 5, 3))}));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：昨天"); }));
  // Taken after the label has changed, so these are yesterday's lines and not those of last month.
  const QStringList shown = reportTitles(page);

  // A refused search, and a success without the audit: nothing on screen changes, and the
  // next request is yesterday's again.
  for (const QByteArray& refusal : {failAnswer(500, "x"), okAnswer()}) {
    server.onNext(kAudit, Reply::json(refusal));
    page->onSearch();
    chooseFromMenu(u("前天"));
    EXPECT_EQ(toast(), refusal.contains("500") ? u("x") : u("数据为空"));
    EXPECT_EQ(page->appBar()->searchHint(), u("时间：昨天"));
    EXPECT_EQ(reportTitles(page), shown);
  }
  const int before = server.count();
  // Reloads through the presenter without touching the menu, so the period sent is the one the
  // presenter kept. Had the failed search replaced it, the bounds would be those of 3 March.
  page->listPresenter()->requestData(1);
  ASSERT_TRUE(server.waitForRequests(before + 1));
  EXPECT_EQ(periodFields(server.last()),
            (QStringList{"start=" + reportMs(at(2024, 3, 4, 3)), "end=" + reportMs(at(2024, 3, 5, 3))}));
}

// Two searches run at once and their answers arrive in reverse order. The later choice must win
// for the label as well as for the lines.
TEST_F(ReportPageTest, TheAnswerOfAPeriodSearchANewerOneOvertookIsDropped) {
  server.on(kAudit, Reply::json(okAnswer(json("{}"))));
  auto* page = open<AuditBusinessMainPage>("/AuditBusiness");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 4; }));
  // Yesterday's audit answers late, after the day before's.
  server.onNext(kAudit, Reply::json(okAnswer(json(R"({"deduct":1})"))).delayed(800));
  server.onNext(kAudit, Reply::json(okAnswer(json(R"({"deduct":2})"))));
  const int before = server.count();
  page->onSearch();
  chooseFromMenu(u("昨天"));
  // The second search starts only after the first request has arrived. The queued answers are
  // handed out in order, so this ties the delayed one (deduct 1) to yesterday.
  ASSERT_TRUE(server.waitForRequests(before + 1));
  page->onSearch();
  chooseFromMenu(u("前天"));
  ASSERT_TRUE(server.waitForRequests(before + 2));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：前天"); }));
  EXPECT_EQ(reportTitles(page).last(), u("员工服务总提成2元"));
  // Longer than the 800 ms delay, so yesterday's answer has had time to come in. Without this wait
  // the checks below would pass before anything could overwrite the newer result.
  QTest::qWait(1200);
  EXPECT_EQ(page->appBar()->searchHint(), u("时间：前天"));
  EXPECT_EQ(reportTitles(page).last(), u("员工服务总提成2元"));
  EXPECT_EQ(periodFields(server.last()),
            (QStringList{"start=" + reportMs(at(2024, 3, 3, 3)), "end=" + reportMs(at(2024, 3, 4, 3))}));
}

TEST_F(ReportPageTest, ALoadOfAPageClosedMeanwhileEndsDroppedNotFailed) {
  server.on(kAudit, Reply::json(okAnswer(json("{}"))));
  auto* page = open<AuditBusinessMainPage>("/AuditBusiness");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 4; }));
  // This answer never comes, so the load is certain to be still running when the page is closed.
  server.onNext(kAudit, Reply::never());
  const int before = server.count();
  // Holds the outcome of the load apart from the page, so it can still be read once the page is
  // gone.
  const auto loaded = endOf(page->auditPresenter()->load(std::nullopt, 1));
  ASSERT_TRUE(server.waitForRequests(before + 1));
  QPointer<BaseHotKeyPage> held(page);
  // Closed from outside while its progress shows (a window closing, a session ending).
  Navigator* nav = Navigator::of(page);
  ASSERT_TRUE(nav && nav->close(nav->entryOf(page)));
  // Closing may delete the page or only mark it as disposed, and the guarded pointer covers both.
  // The raw page pointer must not be used from here on.
  ASSERT_TRUE(waitFor([&] { return !held || held->disposed(); }));
  // Lets pending events run, so that the end of the cancelled load can reach its holder before it
  // is read.
  drainEvents();
  // The closing cancelled the request: that is no failure of the page's search.
  ASSERT_TRUE(loaded->has_value());
  EXPECT_EQ(**loaded, ListLoad::dropped);
}

TEST_F(ReportPageTest, WhoSeesTheNewMembersAndTheLongerPeriods) {
  // The name of a right is looked up per role, so the manager's row asks for its own instead of
  // reusing this one.
  const QString vstat = grantedName(RoleEnum::CASHIER, AllAuth::vstat);
  // The two answers are independent: accounting gets the longer periods without the new members,
  // the second cashier the new members without the longer periods. Boss and accounting need no
  // granted right for what they see here.
  struct Case {
    RoleEnum role;
    QStringList auths;
    bool newMembers;
    // True stands for the full menu of nine entries, false for the three single days only.
    bool allPeriods;
  } cases[] = {
      {RoleEnum::BOSS, {}, true, true},
      {RoleEnum::CASHIER, {vstat}, false, false},
      {RoleEnum::CASHIER, {vstat, grantedName(RoleEnum::CASHIER, AllAuth::show_vip_business)}, true, false},
      {RoleEnum::MANAGER,
       {grantedName(RoleEnum::MANAGER, AllAuth::vstat), grantedName(RoleEnum::MANAGER, AllAuth::show_vip_business),
        grantedName(RoleEnum::MANAGER, AllAuth::s_current_three_day)},
       true, true},
      {RoleEnum::ACCOUNTING, {}, false, true},
  };
  server.on(kAudit, Reply::json(okAnswer(json("{}"))));
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.role));
    // The sign-in comes before the page is opened, because the role decides which lines and
    // periods the page offers.
    signIn(k.role, 1, k.auths);
    const int before = server.count();
    auto* page = open<AuditBusinessMainPage>("/AuditBusiness");
    ASSERT_TRUE(page);
    // At least three, as the line for new members is missing for some roles. Whether it is there
    // is checked next, and it shows even with a count of zero.
    ASSERT_TRUE(waitFor([&] { return page->provider.size() >= 3; }));
    EXPECT_EQ(reportTitles(page).contains(u("新增会员0人")), k.newMembers);
    page->onSearch();
    const QStringList rows = menuRows();
    EXPECT_FALSE(rows.contains(u("全部")));
    if (k.allPeriods)
      EXPECT_EQ(rows.size(), 9);
    else
      EXPECT_EQ(rows, (QStringList{u("今天"), u("昨天"), u("前天")}));
    // Choosing an entry also closes the menu. The search it starts is the second request of this
    // case, after the opening load, hence before + 2.
    chooseFromMenu(u("今天"));
    ASSERT_TRUE(server.waitForRequests(before + 2));
    // Pending requests are settled and the page is gone before the next case signs in, so that
    // neither a late answer nor an old page can disturb its counts.
    ASSERT_TRUE(settleStoreRequests());
    QPointer<AuditBusinessMainPage> held(page);
    page->appBar()->goBack();
    ASSERT_TRUE(waitFor([&] { return !held || held->disposed(); }));
  }
}

// ---- money flow ----

Json day(const char* time, int count, double service, double goods, const char* cash) {
  // allSale is 999 on purpose and fits neither the two sales nor the payment text. A total read
  // from it instead of from the payments shows up at once.
  return Json{{"time", time},
              {"count", count},
              {"allSale", 999},
              {"serviceSale", service},
              {"supplySale", goods},
              {"payments", Json{{"1", Json{{"name", "现金"}, {"item", cash}}}}}};
}

// The total is a row of the list itself, at index 0, so with days loaded the provider holds one
// row more than there are days.
TEST_F(ReportPageTest, MoneyFlowPutsOneTotalOverEveryDayLoaded) {
  server.onNext(kByDay, Reply::json(rowsAnswer(Json::array(), 1, false)));
  auto* page = open<StatusDayPage>("/statusDay");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(periodFields(server.last()), today);
  ASSERT_TRUE(waitFor([&] { return page->appBar() && page->stateType == StateType::list; }));
  EXPECT_EQ(page->provider.size(), 0);  // no days: not even a total row

  server.onNext(kByDay, Reply::json(rowsAnswer(Json::array({day("2024-03-05", 3, 80, 20, "现金：100元")}), 1, true)));
  page->listPresenter()->requestData(1);
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  // The 100 comes from the payment text "现金：100元", not from the 999 in allSale. The day's own row
  // below follows the same rule and adds its date on a second line.
  EXPECT_EQ(page->rowTexts(0), qMakePair(u("总计，3人次，服务消费80元，商品消费20元"), u("总计：100元，现金：100元")));
  EXPECT_EQ(page->rowTexts(1),
            qMakePair(u("3人次，服务消费80元，商品消费20元"), u("总计：100元，现金：100元，\n2024-03-05")));
  // Reads a grid cell by its column title, so the checks do not depend on the order of the
  // columns.
  const auto cell = [&](int row, const char* title) {
    return cellUnder(stat_cells::moneyFlow(), *page->rowAt(row), u(title));
  };
  EXPECT_EQ(cell(0, "销售总额"), u("100元"));

  // A further page: the days are added and the one total covers them all.
  server.onNext(kByDay, Reply::json(rowsAnswer(Json::array({day("2024-03-06", 1, 10, 0, "现金：12.45元")}), 2, false)));
  page->listPresenter()->requestData(2);
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 3; }));
  EXPECT_TRUE(page->rowAt(0)->isTotal);
  EXPECT_FALSE(page->rowAt(1)->isTotal);
  EXPECT_FALSE(page->rowAt(2)->isTotal);
  // 100 from the first page and 12.45 from the second give 112.45, and 3 and 1 visits give 4. The
  // total is built anew over both pages, not over the last one.
  EXPECT_EQ(cell(0, "明细"), u("现金：112.45元"));
  EXPECT_EQ(cell(0, "顾客人次"), u("4人次"));
}

TEST_F(ReportPageTest, MoneyFlowSendsMonthsAsTheirBoundsAndKeepsThePeriodOfAFailedSearch) {
  server.on(kByDay, Reply::json(rowsAnswer(Json::array())));
  auto* page = open<StatusDayPage>("/statusDay");
  ASSERT_TRUE(server.waitForRequests(1));
  page->onSearch();
  chooseFromMenu(u("上月"));
  ASSERT_TRUE(server.waitForRequests(2));
  // Unlike the business audit, this page sends a month as two bounds: 1 February 03:00 to 1 March
  // 03:00, following the business day and not midnight.
  EXPECT_EQ(periodFields(server.last()),
            (QStringList{"start=" + reportMs(at(2024, 2, 1, 3)), "end=" + reportMs(at(2024, 3, 1, 3))}));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：上月"); }));

  server.onNext(kByDay, Reply::json(failAnswer(500, "服务器忙")));
  page->onSearch();
  chooseFromMenu(u("昨天"));
  EXPECT_EQ(toast(), u("服务器忙"));
  EXPECT_EQ(page->appBar()->searchHint(), u("时间：上月"));
  // Read from the presenter, since an unchanged label alone would not prove that the next load
  // uses the old period.
  const DateEntity kept = page->dayPresenter()->period()->chosen;
  EXPECT_EQ(kept.start, at(2024, 2, 1, 3));
  EXPECT_EQ(kept.end, at(2024, 3, 1, 3));
}

// ---- a declared report and a detail page of their own ----

const QString kReport = QStringLiteral("api/test/report.do");

// A report of months with a field of its own and "数据导出" under the rows.
QueryList<ObjectItemEntity> fixtureReport() {
  QueryList<ObjectItemEntity> d;
  d.title = QStringLiteral("测试报表");
  d.url = kReport;
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  d.fields = [](const Json&) { return Json{{"storeType", 1}}; };
  // Rows and export share one address, so a test has to swap the standing answer between loading
  // the rows and exporting.
  d.exportUrl = kReport;
  d.exportFooter = true;
  return d;
}

// A page that is given its rows up front and has no address to load from; the presenter serves
// them as if they had been loaded.
class FixtureRowsPage : public BaseMainPageState<ObjectItemEntity> {
 public:
  explicit FixtureRowsPage(std::optional<QList<ObjectItemEntity>> rows) : rows_(std::move(rows)) {}
  QString getTitle() override { return QStringLiteral("明细"); }

 protected:
  BasePresenter* createPresenter() override { return new StatRowsPresenter<ObjectItemEntity>(rows_); }

 private:
  std::optional<QList<ObjectItemEntity>> rows_;
};

TEST_F(ReportPageTest, TheExportSendsTheConfirmedPeriodEvenAfterAFailedSearch) {
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kReport, Reply::json(rowsAnswer(Json::array({Json{{"item", "一"}}}))));
  auto* page = push(new QueryListPage<ObjectItemEntity>(fixtureReport()));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("storeType"), "1");
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->height(), ExportFooter::kHeight);
  EXPECT_EQ(footer->button()->accessibleName(), u("数据导出"));

  // The failed search asks for last month while the rows on screen are still today's. The export
  // below must follow the rows, not the last choice.
  server.onNext(kReport, Reply::json(failAnswer(500, "x")));
  page->onSearch();
  chooseFromMenu(u("上月"));
  EXPECT_EQ(toast(), u("x"));

  // Replaces the standing answer for this address, so from here on it returns a workbook instead
  // of rows.
  server.on(kReport, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  footer->button()->setFocus();
  QTest::keyClick(footer->button(), Qt::Key_Return);
  // Declines to open the file. The name in the question is made of the fixed clock time and the
  // report's title.
  EXPECT_EQ(confirm(false), u("2024年03月05日 10时00分00秒测试报表导出成功，是否打开？"));
  const RecordedRequest sent = server.last();
  EXPECT_EQ(periodFields(sent), today);
  // With the address shared, these two fields are what tells an export from a load of rows.
  EXPECT_EQ(sent.field("xls"), "true");
  EXPECT_EQ(sent.field("page"), "-1");
}

TEST_F(ReportPageTest, AReportTakesMonthsAsOneValueAndPutsThePeriodBackOnFailure) {
  server.on(kReport, Reply::json(rowsAnswer(Json::array())));
  auto* page = push(new QueryListPage<ObjectItemEntity>(fixtureReport()));
  ASSERT_TRUE(server.waitForRequests(1));
  // The months form concerns only whole months: a single day still goes out as start and end.
  EXPECT_EQ(periodFields(server.last()), today);
  ASSERT_TRUE(waitFor([&] { return page->appBar() && page->appBar()->searchHint() == u("时间：今天"); }));

  page->onSearch();
  chooseFromMenu(u("上月"));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(periodFields(server.last()), QStringList{"month=202402"});
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：上月"); }));

  server.onNext(kReport, Reply::json(failAnswer(500, "x")));
  page->onSearch();
  chooseFromMenu(u("昨天"));
  EXPECT_EQ(toast(), u("x"));
  // The presenter keeps the month of the rows shown, the bar its label.
  EXPECT_EQ(page->appBar()->searchHint(), u("时间：上月"));
  EXPECT_EQ(page->queryPresenter()->period()->chosen.month, 202402);
  // The month is kept as a number but sent as text, and the fields hold nothing besides it.
  EXPECT_EQ(page->queryPresenter()->period()->fields(), (Json{{"month", "202402"}}));
}

TEST_F(ReportPageTest, ADetailPageShowsTheRowsItWasHandedWithoutARequest) {
  const int before = server.count();
  auto* page = push(new FixtureRowsPage(QList<ObjectItemEntity>{ObjectItemEntity(1, u("甲")), ObjectItemEntity(2, u("乙"))}));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(page->rowAt(1)->item, u("乙"));
  // Gives a request that starts late the time to be recorded; comparing the count right away could
  // miss it.
  QTest::qWait(50);
  EXPECT_EQ(server.count(), before);
}

}  // namespace
