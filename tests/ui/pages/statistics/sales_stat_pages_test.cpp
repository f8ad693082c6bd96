// The service-count, sale-commission and cashier reports on the scripted store server: what
// they post, how further pages are regrouped, the details they open with the rows they hold,
// who sees which columns, and the period their export sends.

#include <gtest/gtest.h>

#include <QTest>

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/statistics/cashier_stat_pages.h"
#include "ui/pages/statistics/service_count_pages.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Each constant is only the tail of a request path; the tests compare it with endsWith, so the
// server part in front stays open. The scripted server takes the same strings as keys for its
// answers.
const QString kCount = QStringLiteral("api/excel/servicecountstat.do");
const QString kSale = QStringLiteral("api/excel/salelog.do");
const QString kCashier = QStringLiteral("api/query/querycashierstat.do");
const QString kDaily = QStringLiteral("api/excel/cashierstat.do");
const QString kByPayment = QStringLiteral("api/excel/cashierallstat.do");

// Writes a point in time as the plain decimal text that the start and end fields carry, so
// expected values can be compared as strings.
QString salesMs(qint64 v) { return QString::number(v); }

// The period fields and the page of a request, in the order sent.
QStringList sent(const RecordedRequest& r) {
  // The list keeps the request's own field order and takes in every period field found, so a
  // request that sent month next to start and end would fail the comparison. Other fields are
  // dropped and do not matter to these tests.
  QStringList out;
  for (const auto& [name, value] : r.textFields())
    if (name == "start" || name == "end" || name == "month" || name == "page" || name == "xls")
      out << name + "=" + value;
  return out;
}

// Enter on a grid row, as the user presses it after moving onto the row.
void enterOnRow(BaseMainPageStateBase* page, int row) {
  // The key press goes to the widget that has the keyboard focus, so the window must be active
  // before the row can take it.
  page->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
  page->dataSource->requestFocusIndex(row);
  // Asking for the row's focus is not enough: the key is sent to whatever has the focus at that
  // moment, so the helper waits until that is the grid's row focus widget.
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == page->tableWidget()->rowFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Presses the export button by keyboard and checks its accessible name on the way. It returns void
// because an ASSERT_ macro leaves its function with a plain return.
void pressExport(QWidget* page) {
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->button()->accessibleName(), QStringLiteral("数据导出"));
  footer->button()->setFocus();
  QTest::keyClick(footer->button(), Qt::Key_Return);
}

// Builds one server row whose map holds a single QUEUE entry, so the row's total and its 轮钟 figure
// are the same and sums are easy to follow.
Json countRow(int employee, int service, const char* name, double queue, double queueHours) {
  return Json{{"employeeId", employee},
              {"serviceId", service},
              {"sname", name},
              {"countAndHoursMap", Json{{"QUEUE", Json{{"count", queue}, {"hours", queueHours}}}}}};
}

class SalesStatPageTest : public PageTest {
 protected:
  // The base class is set up first, then the clock is fixed, and both happen before a test opens
  // its page, since a page's first request already depends on today's date. The employee cache is
  // replaced by one entry, so only id 1 has a name.
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
    EmployeeItemEntity known;
    known.id = 1;
    known.name = QStringLiteral("小李");
    GlobalInfo::employees = {known};
  }
  // 10:00 lies after the 03:00 change of day, so the business day is still 5 March.
  ScopedFixedClock clock{localTime(2024, 3, 5, 10, 0)};
  // A day runs from 03:00 to 03:00 on the next calendar day, which makes today 5 March 03:00 to 6
  // March 03:00. The month below follows the same hour, from 1 March 03:00 to 1 April 03:00.
  const QStringList today{"start=" + salesMs(at(2024, 3, 5, 3)), "end=" + salesMs(at(2024, 3, 6, 3))};
  const QStringList thisMonth{"start=" + salesMs(at(2024, 3, 1, 3)), "end=" + salesMs(at(2024, 4, 1, 3))};
};

// The rows are grouped on the client, so the page has to ask for all of them at once; a service
// split over pages would show a partial total.
TEST_F(SalesStatPageTest, ServiceCountsAskForAllRowsAndOpenAServicePerEmployee) {
  server.on(kCount, Reply::json(rowsAnswer(Json::array(
                        {countRow(1, 5, "足疗", 2, 1.5), countRow(2, 6, "推拿", 1, 1), countRow(1, 5, "足疗", 1, 0.5),
                         countRow(7, 5, "足疗", 1, 1)}))));
  auto* page = open<BvServiceCountPage>("/serviceCountLog");
  ASSERT_TRUE(server.waitForRequests(1));
  // page=-1 asks for all rows, where the paged reports in this suite start with page=1.
  EXPECT_EQ(sent(server.last()), today + QStringList{"page=-1"});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(gridTitles(page), (QStringList{"服务项目", "总计", "轮钟", "点钟", "选钟", "不排钟", "加钟", "加班钟"}));
  EXPECT_EQ(gridTextsUnder(page, u("服务项目")), (QStringList{"足疗", "推拿"}));
  // 足疗 adds up three rows: counts 2 + 1 + 1 = 4.0 and hours 1.5 + 0.5 + 1 = 3.0. 推拿 has one row.
  EXPECT_EQ(gridTextsUnder(page, u("总计")), (QStringList{"4.0次3.0钟", "1.0次1.0钟"}));
  EXPECT_EQ(page->appBar()->searchHint(), QStringLiteral("时间：今天"));

  // A search and a refresh ask for all rows too.
  page->onSearch();
  // onSearch offers the period menu and this picks an entry from it, so the two calls belong
  // together in this order.
  chooseFromMenu(QStringLiteral("上月"));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(sent(server.last()), (QStringList{"month=202402", "page=-1"}));
  // The label changes once the answer has been accepted. Waiting for it makes sure the refresh
  // below repeats last month and not the period before it.
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：上月"); }));
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(server.waitForRequests(3));
  EXPECT_EQ(sent(server.last()), (QStringList{"month=202402", "page=-1"}));

  // Enter on 足疗: its employees, one row for the employee seen twice; 7 is not cached.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  // Row 0 is 足疗, as services stand in order of first appearance. The open page must have no dialog
  // left over it, which the wait above ensures.
  enterOnRow(page, 0);
  auto* detail = opened<BvServiceCountDetailPage>();
  ASSERT_TRUE(detail);
  ASSERT_TRUE(waitFor([&] { return detail->provider.size() == 2; }));
  EXPECT_EQ(gridTitles(detail), (QStringList{"员工", "总计", "轮钟", "点钟", "选钟", "不排钟", "加钟", "加班钟"}));
  // The two rows of employee 1 are joined: counts 2 + 1 = 3, hours 1.5 + 0.5 = 2.
  EXPECT_EQ(detail->rowAt(0)->findItem(), QStringLiteral("小李，累计服务3次2钟"));
  EXPECT_EQ(gridCell(detail, 0, u("轮钟")), QStringLiteral("3次2钟"));
  // Employee 7 has no cached name, so the text begins with the comma; the row itself is kept.
  EXPECT_EQ(detail->rowAt(1)->findItem(), QStringLiteral("，累计服务1次1钟"));
  EXPECT_FALSE(detail->findChild<ExportFooter*>());
  // Still the three requests of the list page: the detail is filled from the rows its service
  // already holds.
  EXPECT_EQ(server.count(), 3);
}

// This report exports the last period whose search succeeded. The collection reports further down
// differ: they export the period last chosen, even when its search failed.
TEST_F(SalesStatPageTest, ServiceCountExportSendsTheConfirmedPeriodAfterAFailedSearch) {
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kCount, Reply::json(rowsAnswer(Json::array({countRow(1, 5, "足疗", 1, 1)}))));
  auto* page = open<BvServiceCountPage>("/serviceCountLog");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  page->onSearch();
  chooseFromMenu(QStringLiteral("本月"));
  // This month must be in force before the failure is scripted, or the failing answer could meet
  // the wrong request.
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：本月"); }));

  // onNext answers one request and then gives way to the standing answer set with on, so only the
  // search for 昨天 fails.
  server.onNext(kCount, Reply::json(failAnswer(500, QStringLiteral("服务器忙"))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("昨天"));
  EXPECT_EQ(toast(), QStringLiteral("服务器忙"));
  // The failed search leaves the old row in place.
  EXPECT_EQ(page->provider.size(), 1);

  // The export posts to the same path as the list, so the standing answer is exchanged for
  // workbook bytes just before the button is pressed.
  server.on(kCount, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  pressExport(page);
  // The time in the file's name is the fixed clock's. Answering false declines the offer to open
  // the file.
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒服务次数统计导出成功，是否打开？"));
  EXPECT_TRUE(server.last().path.endsWith(kCount));
  // The month sent is March, the confirmed one, and not yesterday's bounds. Exports ask for
  // page=-1, so they cover all rows.
  EXPECT_EQ(sent(server.last()), (QStringList{"xls=true", "month=202403", "page=-1"}));
}

TEST_F(SalesStatPageTest, TheDetailPagesNeedTheReportsRight) {
  // A cashier with an empty list of rights. Both routes must be refused with a message before a
  // page sends anything, hence the count of 0 at the end.
  signIn(RoleEnum::CASHIER, 1, {});
  for (const char* route : {"/serviceCountDetail", "/cashierCountDetail"}) {
    SCOPED_TRACE(route);
    NavigatorUtils::push(w->rootPage, QString::fromUtf8(route));
    EXPECT_EQ(toast(), QStringLiteral("无此权限"));
  }
  EXPECT_EQ(server.count(), 0);
}

TEST_F(SalesStatPageTest, SaleLogShowsTheCommissionColumnsToWhoMaySeeThem) {
  const Json line = json(R"([{"consumeId":31,"serviceName":"足疗","serviceCount":2,"shouldPay":120,"realPay":120,
      "deduct":12,"money":24,"sn":"X001","employee":{"sn":"08","name":"小王"}}])");
  server.on(kSale, Reply::json(rowsAnswer(line)));
  // The cashier holds one right that opens the report but not the commissions, so 每单提成 and 提成金额
  // are missing from the headers. The boss sees them with no right listed.
  struct Case {
    RoleEnum role;
    QStringList auths;
    QStringList headers;
  } cases[] = {
      {RoleEnum::CASHIER,
       {grantedName(RoleEnum::CASHIER, AllAuth::el_sks)},
       {"服务ID", "服务名称", "服务次数", "单价", "应收", "实收", "销售员工号", "销售人员", "结账时间", "消费编号"}},
      {RoleEnum::BOSS,
       {},
       {"服务ID", "服务名称", "服务次数", "单价", "应收", "实收", "每单提成", "提成金额", "销售员工号", "销售人员",
        "结账时间", "消费编号"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.role));
    signIn(k.role, 1, k.auths);
    // The server keeps counting across the cases, so each case waits for one request more than it
    // found.
    const int before = server.count();
    auto* page = open<BvSellPage>("/saleLog");
    ASSERT_TRUE(server.waitForRequests(before + 1));
    EXPECT_EQ(sent(server.last()), today + QStringList{"page=1"});
    ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
    EXPECT_EQ(gridTitles(page), k.headers);
    EXPECT_EQ(gridTextsUnder(page, u("服务次数")), QStringList{"2次"});
    // The card text must hide the commission from the same user as the grid does; otherwise the
    // hidden columns could still be read there.
    EXPECT_EQ(page->rowAt(0)->getDescription().contains(QStringLiteral("每单提成")), k.role == RoleEnum::BOSS);
    ASSERT_TRUE(page->findChild<ExportFooter*>());
    // Going back may delete the page, and a plain pointer would then dangle. QPointer turns null
    // by itself, so either outcome ends the wait and the next case starts without the old page.
    QPointer<BvSellPage> held(page);
    page->appBar()->goBack();
    ASSERT_TRUE(waitFor([&] { return !held || held->disposed(); }));
  }
}

Json cashierRow(int cashier, const char* name, const char* service, double count) {
  return Json{{"operatorId", cashier}, {"operatorName", name}, {"serviceName", service}, {"serviceCount", count}};
}

TEST_F(SalesStatPageTest, CashierCountsGroupEveryPageLoadedAndOpenACashiersServices) {
  // Cashier 7 again on page 2 (asked as the short list shows its end): still one row, summed.
  server.onNext(kCashier, Reply::json(rowsAnswer(
                              Json::array({cashierRow(7, "甲", "A", 3), cashierRow(9, "乙", "B", 1)}), 1, true)));
  // The two answers are used up in order. The second one repeats cashier 7 with another service,
  // which must be added to the existing row and not shown as a new one.
  server.onNext(kCashier, Reply::json(rowsAnswer(Json::array({cashierRow(7, "甲", "B", 2.5)}), 2, false)));
  auto* page = open<CashierCountPage>("/cashierCount");
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(sent(server.requests()[0]), today + QStringList{"page=1"});
  EXPECT_EQ(sent(server.requests()[1]), today + QStringList{"page=2"});
  // The row count is 2 both before and after page 2, so the wait looks at the sum: 3单 after page
  // 1, 5.5单 once 2.5 has been added.
  ASSERT_TRUE(waitFor([&] { return gridTextsUnder(page, u("服务单数")).value(0) == QStringLiteral("5.5单"); }));
  EXPECT_EQ(gridTitles(page), (QStringList{"员工", "服务单数"}));
  EXPECT_EQ(gridTextsUnder(page, u("员工")), (QStringList{"甲", "乙"}));
  EXPECT_EQ(gridTextsUnder(page, u("服务单数")), (QStringList{"5.5单", "1单"}));

  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  enterOnRow(page, 0);
  auto* detail = opened<CashierCountDetailPage>();
  ASSERT_TRUE(detail);
  ASSERT_TRUE(waitFor([&] { return detail->provider.size() == 2; }));
  EXPECT_EQ(gridTitles(detail), (QStringList{"员工", "服务名称", "服务单数"}));
  EXPECT_EQ(gridTextsUnder(detail, u("服务名称")), (QStringList{"A", "B"}));
  // The detail lists the rows that were summed, each with its own count: 3 and 2.5.
  EXPECT_EQ(gridTextsUnder(detail, u("服务单数")), (QStringList{"3单", "2.5单"}));
  QPointer<CashierCountDetailPage> held(detail);
  detail->appBar()->goBack();
  ASSERT_TRUE(waitFor([&] { return !held || held->disposed(); }));

  // 本月 goes as the settlement month's bounds; a failed search keeps the label and period.
  server.on(kCashier, Reply::json(rowsAnswer(Json::array({cashierRow(9, "乙", "B", 1)}))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("本月"));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：本月"); }));
  // This report sends a month as start and end, while the service counts send month=202403 for the
  // same menu entry.
  EXPECT_EQ(sent(server.last()), thisMonth + QStringList{"page=1"});
  server.onNext(kCashier, Reply::json(failAnswer(500, QStringLiteral("x"))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("昨天"));
  EXPECT_EQ(toast(), QStringLiteral("x"));
  EXPECT_EQ(page->appBar()->searchHint(), QStringLiteral("时间：本月"));
  // The period object must go back to the confirmed month as well, not only the label. Its month
  // field stays empty because the choice was turned into bounds.
  EXPECT_EQ(page->queryPresenter()->period()->chosen.start, at(2024, 3, 1, 3));
  EXPECT_EQ(page->queryPresenter()->period()->chosen.month, std::nullopt);
}

Json paid(int cashier, const char* payment, double money) {
  // No operatorName and no realMoney are given, so the tests can also see how a nameless cashier
  // is shown.
  Json r{{"operatorId", cashier}, {"paymentName", payment}, {"money", money}, {"date", "2024-03-05"}};
  return r;
}

TEST_F(SalesStatPageTest, CollectionsByPaymentTypeAreDatedWithThePeriodAndSortedOverEveryPage) {
  // Page 2 (asked as the short list shows its end) brings cashier 3's largest amount.
  server.onNext(kByPayment, Reply::json(rowsAnswer(
                                Json::array({paid(5, "a", 10), paid(3, "b", 5), paid(5, "c", 30)}), 1, true)));
  server.onNext(kByPayment, Reply::json(rowsAnswer(Json::array({paid(3, "d", 50)}), 2, false)));
  auto* page = open<CashierAuditPage>("/cashierAllStat");
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_TRUE(server.requests()[0].path.endsWith(kByPayment));
  EXPECT_EQ(sent(server.requests()[0]), today + QStringList{"page=1"});
  // The collections are not grouped: 3 rows of page 1 and 1 row of page 2 make 4.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 4; }));
  EXPECT_EQ(page->getTitle(), QStringLiteral("收银员收款方式统计"));
  EXPECT_EQ(gridTitles(page), (QStringList{"时间", "员工", "支付类型", "实收", "本金"}));
  // Each row carries the date 2024-03-05, yet the column shows the searched period, since a row
  // here stands for the whole period.
  EXPECT_EQ(gridTextsUnder(page, u("时间")).value(0), QStringLiteral("03月05日 03时整至03月06日 03时整"));
  // Cashier 3 comes before 5, and within a cashier the largest amount is first: 50 (d), 5 (b),
  // then 30 (c), 10 (a). Row d arrived last and still leads.
  EXPECT_EQ(gridTextsUnder(page, u("支付类型")), (QStringList{"d", "b", "c", "a"}));
  EXPECT_EQ(gridTextsUnder(page, u("员工")), (QStringList{"", "", "", ""}));
  // A nameless cashier reads 匿名 in the card text, while the grid cell above stays empty.
  EXPECT_EQ(page->rowAt(0)->getItem(), QStringLiteral("匿名"));

  // A month reads as the month; then a failed search: the export sends the day chosen.
  server.on(kByPayment, Reply::json(rowsAnswer(Json::array({paid(3, "b", 5)}))));
  // Searches directly with a label and a month number, without the menu; 202312 goes out as
  // month=202312.
  page->searchPeriod(QStringLiteral("2023-12"), QList<qint64>{202312});
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：2023-12"); }));
  EXPECT_EQ(sent(server.last()), (QStringList{"month=202312", "page=1"}));
  EXPECT_EQ(gridTextsUnder(page, u("时间")), QStringList{"2023年12月"});

  server.onNext(kByPayment, Reply::json(failAnswer(500, QStringLiteral("x"))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("昨天"));
  EXPECT_EQ(toast(), QStringLiteral("x"));
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kByPayment, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  pressExport(page);
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒收银员收款方式统计导出成功，是否打开？"));
  // Yesterday's bounds are sent although that search failed: 4 March 03:00 to 5 March 03:00.
  EXPECT_EQ(sent(server.last()), (QStringList{"xls=true", "start=" + salesMs(at(2024, 3, 4, 3)),
                                              "end=" + salesMs(at(2024, 3, 5, 3)), "page=-1"}));
}

TEST_F(SalesStatPageTest, DailyCollectionsExportTodayAtFirstAndThenThePeriodChosen) {
  server.on(kDaily, Reply::json(rowsAnswer(Json::array({paid(5, "a", 10)}))));
  auto* page = open<CashierAuditPage>("/cashierStat");
  // The export may only be pressed once the first load is done and its dialog closed; only then is
  // the standing answer exchanged for the workbook.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kDaily, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  pressExport(page);
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒收银员每日收款统计导出成功，是否打开？"));
  EXPECT_EQ(sent(server.last()), QStringList{"xls=true"} + today + QStringList{"page=-1"});

  // A month whose search fails: the rows and a refresh keep today, the export sends the month.
  server.onNext(kDaily, Reply::json(failAnswer(500, QStringLiteral("x"))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("上月"));
  EXPECT_EQ(toast(), QStringLiteral("x"));
  // The label still describes the rows on screen, which are today's, although the export below
  // already follows the month chosen.
  EXPECT_EQ(page->appBar()->searchHint(), QStringLiteral("时间：今天"));
  pressExport(page);
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒收银员每日收款统计导出成功，是否打开？"));
  EXPECT_EQ(sent(server.last()), (QStringList{"xls=true", "month=202402", "page=-1"}));
  server.on(kDaily, Reply::json(rowsAnswer(Json::array({paid(5, "a", 10)}))));
  // Counted after the exports, so the wait below sees the refresh and not an earlier request.
  const int asked = server.count();
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(server.waitForRequests(asked + 1));
  EXPECT_EQ(sent(server.last()), today + QStringList{"page=1"});
}

TEST_F(SalesStatPageTest, DailyCollectionsKeepTheServersOrderAndDays) {
  Json rows = Json::array({paid(5, "a", 10), paid(3, "b", 5)});
  // The second row gets an earlier day and a reason, and belongs to the lower cashier id, so
  // sorting by day or by cashier would swap the two rows.
  rows[1]["date"] = "2024-03-04";
  rows[1]["reason"] = "充值";
  server.on(kDaily, Reply::json(rowsAnswer(rows)));
  auto* page = open<CashierAuditPage>("/cashierStat");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(server.last().path.endsWith(kDaily));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(page->getTitle(), QStringLiteral("收银员每日收款统计"));
  EXPECT_EQ(gridTitles(page), (QStringList{"日期", "员工", "结账方式", "营收类型", "金额"}));
  // The order a, b is the server's. The report by payment type would put cashier 3, and so b,
  // first.
  EXPECT_EQ(gridTextsUnder(page, u("结账方式")), (QStringList{"a", "b"}));
  EXPECT_EQ(gridTextsUnder(page, u("日期")), (QStringList{"2024-03-05", "2024-03-04"}));
  EXPECT_EQ(gridTextsUnder(page, u("营收类型")), (QStringList{"", "充值"}));
  // Enter on a row opens nothing.
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  enterOnRow(page, 0);
  // There is no event to wait for when nothing happens, so a short pause gives a wrongly opened
  // page time to appear before the check.
  QTest::qWait(50);
  EXPECT_EQ(opened<CashierAuditPage>(), page);
}

}  // namespace
