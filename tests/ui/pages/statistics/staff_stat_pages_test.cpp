// The employee statistics on the scripted store server: what they post, the columns by who
// looks and by period, the stores of one employee merged over every page loaded, the
// breakdown and the days they open, the rankings by kind, and the income export.

#include <gtest/gtest.h>

#include <QTest>

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/statistics/staff_stat_pages.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const QString kFlow = QStringLiteral("api/audit2/queryemployeeaudit.do");
const QString kDays = QStringLiteral("api/query/queryemployeeworkauditcashier.do");
const QString kIncome = QStringLiteral("api/query/queryworksummarylist.do");

QString staffMs(qint64 v) { return QString::number(v); }

// The fields of a request but the session's, in the order sent.
QStringList staffSentFields(const RecordedRequest& r) {
  QStringList out;
  for (const auto& [name, value] : r.textFields())
    if (name != "token" && name != "storeid") out << name + "=" + value;
  return out;
}

void staffEnterOnRow(BaseMainPageStateBase* page, int row) {
  page->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
  page->dataSource->requestFocusIndex(row);
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == page->tableWidget()->rowFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void staffPressExport(QWidget* page) {
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->button()->accessibleName(), QStringLiteral("数据导出"));
  footer->button()->setFocus();
  QTest::keyClick(footer->button(), Qt::Key_Return);
}

template <class P>
void closePage(P* page) {
  QPointer<P> held(page);
  page->appBar()->goBack();
  ASSERT_TRUE(waitFor([&] { return !held || held->disposed(); }));
}

// A grouped row as "name|shop|queue hours|stores of its breakdown".
QString groupLine(const AuditEmployeeEntity& r) {
  QStringList stores;
  for (const AuditEmployeeEntity& s : r.storeRows) stores << QString::number(s.storeId.value_or(0));
  const auto flow = stat_cells::employeeFlow(false);
  return cellUnder(flow, r, u("员工名称")) + "|" + r.shopName.value_or(QString()) + "|" + cellUnder(flow, r, u("轮钟数")) +
         "|" + stores.join(",");
}

class StaffStatPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
  }
  void signInCashier(QStringList more = {}) {
    QStringList auths{grantedName(RoleEnum::CASHIER, AllAuth::vstat),
                      grantedName(RoleEnum::CASHIER, AllAuth::s_current_three_day)};
    signIn(RoleEnum::CASHIER, 1, auths + more);
  }
  ScopedFixedClock clock{localTime(2024, 3, 5, 10, 0)};
  const QStringList today{"start=" + staffMs(at(2024, 3, 5, 3)), "end=" + staffMs(at(2024, 3, 6, 3))};
};

// ---- 员工流量统计

TEST_F(StaffStatPageTest, FlowStoresOfOneEmployeeMergeIntoOneRow) {
  EmployeeItemEntity cached;
  cached.id = 12;
  cached.item = QStringLiteral("刘芳（店长）");
  GlobalInfo::employees = {cached};
  const struct {
    const char* name;
    const char* rows;
    QStringList lines;
  } cases[] = {
      {"another's first row, then one employee in stores 2 and 3: summed, both stores listed",
       R"([{"name":"陈静","refId":5,"employeeId":5,"storeId":2,"shopName":"一店","queueHour":1},
           {"name":"刘芳","refId":12,"employeeId":12,"storeId":3,"shopName":"二店","queueHour":2},
           {"name":"刘芳2","refId":12,"employeeId":30,"storeId":4,"shopName":"三店","queueHour":1.5}])",
       {"陈静|一店|1|", "刘芳|所有分店|3.5|3,4"}},
      {"the first row merged into lists its own store too; a row of this store names the cached employee",
       R"([{"name":"刘芳","refId":12,"employeeId":12,"storeId":3,"shopName":"二店","queueHour":2},
           {"name":"刘芳","refId":12,"employeeId":12,"storeId":2,"shopName":"一店","queueHour":1}])",
       {"刘芳（店长）|所有分店|3|3,2"}},
      {"refId 0 or missing never merges",
       R"([{"name":"甲","refId":0,"storeId":2,"shopName":"一店"},{"name":"乙","refId":0,"storeId":3,"shopName":"二店"},
           {"name":"丙","storeId":2},{"name":"丁","storeId":3}])",
       {"甲|一店||", "乙|二店||", "丙|||", "丁|||"}},
      {"the total row stays first, alone", R"([{"queueHour":4},{"name":"甲","refId":7,"employeeId":7,"storeId":2,"queueHour":4}])",
       {"总计||4|", "甲||4|"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    QList<AuditEmployeeEntity> rows;
    for (const Json& j : json(k.rows)) rows.append(AuditEmployeeEntity::fromJson(j));
    QStringList lines;
    for (const AuditEmployeeEntity& r : EmployeeFlowPagePresenter::groupStores(rows, qint64(2))) lines << groupLine(r);
    EXPECT_EQ(lines, k.lines);
    // A further page added to the rows grouped so far, wherever it starts, gives the same.
    for (qsizetype at = 0; at <= rows.size(); ++at) {
      QList<AuditEmployeeEntity> shown = EmployeeFlowPagePresenter::groupStores(rows.first(at), qint64(2));
      EmployeeFlowPagePresenter::addStores(shown, rows.sliced(at), qint64(2));
      QStringList joined;
      for (const AuditEmployeeEntity& r : shown) joined << groupLine(r);
      EXPECT_EQ(joined, k.lines) << "a page from row " << at;
    }
  }
}

TEST_F(StaffStatPageTest, FlowColumnsFollowTheViewerAndTheMonth) {
  server.on(kFlow, Reply::json(rowsAnswer(json(R"([{"name":"陈静","refId":5,"employeeId":5,"shopName":"一店"}])"))));
  const struct {
    RoleEnum role;
    bool commission;
    int columns;
  } cases[] = {{RoleEnum::CASHIER, false, 13}, {RoleEnum::CASHIER, true, 17}, {RoleEnum::BOSS, false, 17}};
  for (const auto& k : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(k.role)).arg(k.commission).toStdString());
    if (k.role == RoleEnum::BOSS) signIn(RoleEnum::BOSS);
    else signInCashier();
    GlobalInfo::canViewCommission = k.commission;
    const int before = server.count();
    auto* page = open<EmployeeFlowPage>("/employeeFlow");
    ASSERT_TRUE(server.waitForRequests(before + 1));
    EXPECT_TRUE(server.last().path.endsWith(kFlow));
    EXPECT_EQ(staffSentFields(server.last()), (today + QStringList{"page=1", R"(order={"direction":0,"field":"cdate"})"}));
    ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
    EXPECT_EQ(gridTitles(page).size(), k.columns);
    EXPECT_EQ(gridTitles(page).contains(QStringLiteral("服务提成")), k.columns == 17);
    EXPECT_EQ(page->appBar()->searchHint(), QStringLiteral("时间：今天"));
    closePage(page);
  }

  // The boss after 本月: the month alone, and the salary columns.
  signIn(RoleEnum::BOSS);
  auto* page = open<EmployeeFlowPage>("/employeeFlow");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  page->onSearch();
  chooseFromMenu(QStringLiteral("本月"));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：本月"); }));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"month=202403", "page=1", R"(order={"direction":0,"field":"cdate"})"}));
  const QStringList headers = gridTitles(page);
  ASSERT_EQ(headers.size(), 20);
  EXPECT_EQ(headers.mid(17), (QStringList{"保底工资", "应发工资", "剩余应发"}));
  EXPECT_TRUE(page->rowAt(0)->getEmployeeFlowItem(true).endsWith(QStringLiteral("剩余应发0元")));

  // A failed search keeps the month and its columns.
  server.onNext(kFlow, Reply::json(failAnswer(500, QStringLiteral("服务器忙"))));
  page->onSearch();
  chooseFromMenu(QStringLiteral("昨天"));
  EXPECT_EQ(toast(), QStringLiteral("服务器忙"));
  EXPECT_EQ(page->flowPresenter()->period()->chosen.month, 202403);
  EXPECT_EQ(gridTitles(page).size(), 20);

  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kFlow, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  staffPressExport(page);
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒员工流量统计导出成功，是否打开？"));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"xls=true", "month=202403", "page=-1"}));
}

TEST_F(StaffStatPageTest, FlowGroupsEveryPageLoadedAndOpensTheBreakdown) {
  // Employee 12 of stores 2 and 3, her second store on page 2.
  server.onNext(kFlow, Reply::json(rowsAnswer(json(R"([{"employeeId":0,"queueHour":3},
      {"name":"陈静","refId":5,"employeeId":5,"storeId":2,"shopName":"一店","queueHour":1},
      {"name":"刘芳","refId":12,"employeeId":12,"storeId":2,"shopName":"一店","queueHour":1}])"), 1, true)));
  server.onNext(kFlow, Reply::json(rowsAnswer(
                           json(R"([{"name":"刘芳","refId":12,"employeeId":31,"storeId":3,"shopName":"二店","queueHour":1}])"),
                           2, false)));
  auto* page = open<EmployeeFlowPage>("/employeeFlow");
  ASSERT_TRUE(server.waitForRequests(2));
  ASSERT_TRUE(waitFor([&] { return gridTextsUnder(page, u("店名")).value(2) == QStringLiteral("所有分店"); }));
  EXPECT_EQ(gridTextsUnder(page, u("员工名称")), (QStringList{"总计", "陈静", "刘芳"}));
  EXPECT_EQ(gridTextsUnder(page, u("轮钟数")), (QStringList{"3", "1", "2"}));

  PageRecorder recorder({QStringLiteral("EmployeeFlowPage")});
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  staffEnterOnRow(page, 2);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  const RouteValues& v = recorder.opened[0].values;
  const EmployeeFlowRoute flow = routeFrom<EmployeeFlowRoute>(v);
  EXPECT_EQ(flow.start, at(2024, 3, 5, 3));
  EXPECT_EQ(flow.end, at(2024, 3, 6, 3));
  EXPECT_EQ(flow.timeStr, QStringLiteral("今天"));
  const auto stores = v.args<QList<AuditEmployeeEntity>>();
  ASSERT_EQ(stores.size(), 2);
  EXPECT_EQ(stores[0].storeId, 2);
  EXPECT_EQ(stores[1].storeId, 3);
  recorder.answer({});

  // The breakdown shows them as they are: no request, no search, no footer.
  const int before = server.count();
  auto* breakdown = push(new EmployeeFlowPage({.timeStr = QStringLiteral("今天"), .start = at(2024, 3, 5, 3), .end = at(2024, 3, 6, 3), .rows = stores}));
  ASSERT_TRUE(waitFor([&] { return breakdown->provider.size() == 2; }));
  EXPECT_EQ(gridTextsUnder(breakdown, u("店名")), (QStringList{"一店", "二店"}));
  EXPECT_FALSE(breakdown->findChild<ExportFooter*>());
  EXPECT_FALSE(breakdown->getSearchHint());
  EXPECT_FALSE(breakdown->isHeaderInBarBottom());
  breakdown->onSearch();
  expectNoMenu();
  EXPECT_EQ(server.count(), before);
}

TEST_F(StaffStatPageTest, FlowOpensAStoreRowsDaysWithItsPeriodAndEncodedTexts) {
  server.on(kFlow, Reply::json(rowsAnswer(json(R"([{"name":"李&四","refId":7,"employeeId":7,"storeId":2,"shopName":"一店"},
      {"name":"无号","shopName":"一店"}])"))));
  auto* page = open<EmployeeFlowPage>("/employeeFlow");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  PageRecorder recorder({QStringLiteral("EmployeeFlowCashierPage")});
  page->onTapEdit(*page->rowAt(1), 1);  // no employee: nothing
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  const EmployeeFlowCashierRoute days = routeFrom<EmployeeFlowCashierRoute>(recorder.opened[0].values);
  EXPECT_EQ(days.employeeId, 7);
  EXPECT_EQ(days.start, at(2024, 3, 5, 3));
  EXPECT_EQ(days.end, at(2024, 3, 6, 3));
  EXPECT_EQ(days.employeeName, QStringLiteral("李&四"));
  EXPECT_EQ(days.timeStr, QStringLiteral("今天"));
  recorder.answer({});

  // Under 本月: the settlement month's bounds.
  page->onSearch();
  chooseFromMenu(QStringLiteral("本月"));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == QStringLiteral("时间：本月"); }));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 2; }));
  EXPECT_EQ(recorder.opened[1].values.integer("start"), at(2024, 3, 1, 3));
  EXPECT_EQ(recorder.opened[1].values.integer("end"), at(2024, 4, 1, 3));
  EXPECT_EQ(recorder.opened[1].values.text("timeStr"), QStringLiteral("本月"));
}

// ---- 员工每日流量统计

TEST_F(StaffStatPageTest, DaysOfAnEmployeeAndTheServicesOfADay) {
  server.on(kDays, Reply::json(rowsAnswer(json(R"([{"day":20240105,"employeeId":7,"queueCount":2.7,"queueHour":1.5,
      "queueCommission":30,"services":[{"serviceId":3,"queueCount":2.7,"queueHour":1.5}]},{"day":20240106,"services":[]}])"))));
  auto* page = open<EmployeeFlowCashierPage>(EmployeeFlowCashierRoute{.employeeId = 7,
                                                                      .timeStr = QStringLiteral("今天"),
                                                                      .start = at(2024, 1, 1, 3),
                                                                      .end = at(2024, 2, 1, 3),
                                                                      .employeeName = QStringLiteral("李&四")});
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"start=" + staffMs(at(2024, 1, 1, 3)), "end=" + staffMs(at(2024, 2, 1, 3)),
                                                    "employeeid=7", "page=1", R"(order={"direction":0,"field":"cdate"})"}));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(page->appBar()->subTitle(), QStringLiteral("李&四，今天"));
  ASSERT_EQ(gridTitles(page).size(), 22);
  EXPECT_EQ(gridTitles(page).first(), QStringLiteral("日期"));
  EXPECT_EQ(gridTextsUnder(page, u("日期")).first(), QStringLiteral("2024-01-05"));
  EXPECT_EQ(gridTextsUnder(page, u("轮钟次数")).first(), QStringLiteral("2.7"));
  EXPECT_TRUE(page->rowAt(0)->getDescription().startsWith(QStringLiteral("轮钟2次，1.5钟，30元；")));

  // A day without services opens nothing; one with them opens them.
  PageRecorder recorder({QStringLiteral("EmployeeFlowCashierPage")});
  page->onTapEdit(*page->rowAt(1), 1);
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  const EmployeeFlowCashierRoute day = routeFrom<EmployeeFlowCashierRoute>(recorder.opened[0].values);
  EXPECT_EQ(day.timeStr, QStringLiteral("2024-01-05"));
  EXPECT_EQ(day.employeeId, 7);
  EXPECT_EQ(day.employeeName, QStringLiteral("李&四"));
  EXPECT_EQ(day.start, 0);
  const auto services = recorder.opened[0].values.argsIfAny<QList<EmployeeAuditCashier>>();
  ASSERT_TRUE(services);
  ASSERT_EQ(services->size(), 1);
  EXPECT_EQ(services->at(0).serviceId, 3);
}

TEST_F(StaffStatPageTest, ADaysServicesShowWithoutARequest) {
  EmployeeAuditCashier service;
  service.serviceId = 3;
  service.queueCount = 1;
  auto* page = push(new EmployeeFlowCashierPage({.employeeId = 7,
                                                 .timeStr = QStringLiteral("2024-01-05"),
                                                 .employeeName = QStringLiteral("李四"),
                                                 .services = QList<EmployeeAuditCashier>{service}}));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(gridTitles(page).first(), QStringLiteral("服务"));
  EXPECT_EQ(page->appBar()->subTitle(), QStringLiteral("李四，2024-01-05"));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(StaffStatPageTest, DaysHideCommissionsAndNeedTheStatisticsRight) {
  server.on(kDays, Reply::json(rowsAnswer(json(R"([{"day":20240105,"queueCount":2,"queueHour":1.5,"queueCommission":30}])"))));
  signIn(RoleEnum::CASHIER, 1, {});
  pushRoute(w->rootPage, EmployeeFlowCashierRoute{.employeeId = 7});
  EXPECT_EQ(toast(), QStringLiteral("无此权限"));
  EXPECT_EQ(server.count(), 0);

  signInCashier();
  auto* page = open<EmployeeFlowCashierPage>(EmployeeFlowCashierRoute{.employeeId = 7});
  ASSERT_TRUE(server.waitForRequests(1));
  // Without a period: today's business day.
  EXPECT_EQ(staffSentFields(server.last()).mid(0, 3), today + QStringList{"employeeid=7"});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(gridTitles(page).size(), 15);
  EXPECT_FALSE(gridTitles(page).join("").contains(QStringLiteral("提成")));
  EXPECT_EQ(page->rowAt(0)->getDescription(), QStringLiteral("轮钟2次，1.5钟；总计2次，1.5钟；"));
}

// ---- 流量统计排行

TEST_F(StaffStatPageTest, RankingsAskTheLastMonthAndTheChosenKind) {
  server.on(QStringLiteral("api/audit2/rankdaily.do"),
            Reply::json(rowsAnswer(json(R"([{"date":"2024-02-03","serviceCount":12.0,"serviceHour":6}])"))));
  server.on(QStringLiteral("api/audit2/rankcustomer.do"),
            Reply::json(rowsAnswer(json(R"([{"item":"王女士","description":"消费3次，共300元"}])"))));
  auto* page = open<RankDailyPage>("/flowRank");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(server.last().path.endsWith(QStringLiteral("api/audit2/rankdaily.do")));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"month=202402", "page=1", R"(order={"direction":1,"field":"times"})"}));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->appBar()->subTitle(), QStringLiteral("日服务次数排行"));
  EXPECT_EQ(page->appBar()->searchHint(), QStringLiteral("时间：上月"));
  EXPECT_EQ(gridTitles(page), (QStringList{"名称", "描述"}));
  EXPECT_EQ(gridTextsUnder(page, u("描述")), QStringList{"12次"});

  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"日服务次数排行", "日服务钟数排行", "员工服务次数排行", "员工服务钟数排行",
                                     "会员频繁度排行", "会员消费排行"}));
  chooseFromMenu(QStringLiteral("会员消费排行"));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_TRUE(server.last().path.endsWith(QStringLiteral("api/audit2/rankcustomer.do")));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"month=202402", "page=1", R"(order={"direction":1,"field":"cost"})"}));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->subTitle() == QStringLiteral("会员消费排行"); }));
  EXPECT_EQ(gridTextsUnder(page, u("名称")), QStringList{"王女士"});
  EXPECT_EQ(gridTextsUnder(page, u("描述")), QStringList{"消费3次，共300元"});

  // A failed choice: the rows and a refresh stay the members', the bar is left as it was.
  server.onNext(QStringLiteral("api/audit2/rankemployee.do"), Reply::json(failAnswer(500, QStringLiteral("x"))));
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onTapAdd();
  chooseFromMenu(QStringLiteral("员工服务钟数排行"));
  EXPECT_EQ(toast(), QStringLiteral("x"));
  EXPECT_EQ(page->appBar()->subTitle(), QStringLiteral("会员消费排行"));
  EXPECT_EQ(gridTextsUnder(page, u("名称")), QStringList{"王女士"});
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(server.waitForRequests(4));
  EXPECT_TRUE(server.last().path.endsWith(QStringLiteral("api/audit2/rankcustomer.do")));

  // Another month asks for the kind chosen last, whose search had failed.
  server.on(QStringLiteral("api/audit2/rankemployee.do"),
            Reply::json(rowsAnswer(json(R"([{"item":"小李","description":"服务20钟"}])"))));
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onSearch();
  EXPECT_EQ(menuRows(), (QStringList{"上月", "前月", "选择月份"}));
  chooseFromMenu(QStringLiteral("前月"));
  ASSERT_TRUE(server.waitForRequests(5));
  EXPECT_TRUE(server.last().path.endsWith(QStringLiteral("api/audit2/rankemployee.do")));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"month=202401", "page=1", R"(order={"direction":1,"field":"hours"})"}));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->subTitle() == QStringLiteral("员工服务钟数排行"); }));
  EXPECT_EQ(gridTextsUnder(page, u("描述")), QStringList{"服务20钟"});
}

TEST_F(StaffStatPageTest, RankingsMonthMenuOpensNothingWithoutTheRightToSeeAll) {
  server.on(QStringLiteral("api/audit2/rankdaily.do"), Reply::json(rowsAnswer(Json::array())));
  signIn(RoleEnum::CASHIER, 1, {grantedName(RoleEnum::CASHIER, AllAuth::vstat)});
  auto* page = open<RankDailyPage>("/flowRank");
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onSearch();
  expectNoMenu();
}

// ---- 员工创收统计

TEST_F(StaffStatPageTest, IncomeFoldsPerEmployeeAndExportsThePeriod) {
  const QByteArray rows = rowsAnswer(json(R"([
      {"serviceCount":1,"hours":1,"realPay":30,"realMoney":20,"fixDeduct":5,"serviceEmployee":{"id":7,"sn":"07","name":"李四"}},
      {"serviceCount":2,"hours":1.5,"realPay":40,"realMoney":28,"fixDeduct":7,"serviceEmployee":{"id":7,"sn":"07","name":"李四"}}])"));
  server.on(kIncome, Reply::json(rows));
  const struct {
    RoleEnum role;
    int columns;
  } cases[] = {{RoleEnum::CASHIER, 9}, {RoleEnum::BOSS, 10}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.role));
    if (k.role == RoleEnum::BOSS) signIn(RoleEnum::BOSS);
    else signInCashier();
    const int before = server.count();
    auto* page = open<EmployeeIncomePage>("/employeeIncome");
    ASSERT_TRUE(server.waitForRequests(before + 1));
    EXPECT_EQ(staffSentFields(server.last()), today + QStringList{"page="});
    ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
    const QStringList headers = gridTitles(page);
    ASSERT_EQ(headers.size(), k.columns);
    EXPECT_EQ(headers.last(), QStringLiteral("创收率"));
    EXPECT_EQ(headers.contains(QStringLiteral("提成")), k.role == RoleEnum::BOSS);
    EXPECT_EQ(gridTextsUnder(page, u("分店")), (QStringList{"总计", "演示店"}));
    EXPECT_EQ(gridTextsUnder(page, u("工号")), (QStringList{"", "07号"}));
    EXPECT_EQ(gridTextsUnder(page, u("创收率")), (QStringList{"25.0000%", "25.0000%"}));
    EXPECT_EQ(page->rowAt(1)->getDescription().contains(QStringLiteral("，提成12元")), k.role == RoleEnum::BOSS);
    closePage(page);
  }

  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  auto* page = open<EmployeeIncomePage>("/employeeIncome");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  server.on(kIncome, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  staffPressExport(page);
  EXPECT_EQ(confirm(false), QStringLiteral("2024年03月05日 10时00分00秒员工创收统计导出成功，是否打开？"));
  EXPECT_EQ(staffSentFields(server.last()), (QStringList{"xls=true"} + today + QStringList{"page=-1"}));
}

}  // namespace
