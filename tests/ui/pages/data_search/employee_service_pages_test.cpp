// The employee service records: one row per person over the stores (a non-zero refId folds,
// 0 never), a folded row opening its store rows without a request, the summary's totals and
// the single works' criteria carried through the route unchanged.

#include <QDateTime>

#include "core/entity/zelto/service_item_entity.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/employee_service_pages.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The fake server is given its answers under these paths and hands back the recorded requests by
// them, so each must equal the path its page asks for.
const char* kEmpSvcEmployees = "api/query/queryallemployeelist.do";
const char* kEmpSvcSummary = "api/query/queryworksummarylist.do";
const char* kEmpSvcWorks = "api/query/queryworklist.do";

// The one `queue` value fills both the count and the hours. `ref` is optional because a missing
// refId and a refId of 0 are separate inputs, and neither may fold.
AuditEmployeeEntity empSvcRow(qint64 id, std::optional<qint64> ref, const char* name, const char* shop, double queue) {
  AuditEmployeeEntity r;
  r.employeeId = id;
  r.refId = ref;
  r.name = QString::fromUtf8(name);
  r.shopName = QString::fromUtf8(shop);
  r.queueCount = queue;
  r.queueHour = queue;
  return r;
}

class EmployeeServicePagesTest : public PageTest {};

}  // namespace

TEST_F(EmployeeServicePagesTest, RowsOfOneNonZeroRefIdFoldIntoTheFirstAndZeroNeverFolds) {
  // The two rows of refId 7 have a zero row between them, so the fold must find its partner
  // further down the list and not just next to it. Two rows share refId 0 and one has none; five
  // rows become four, led by employees 7, 3, 4 and 5.
  const QList<AuditEmployeeEntity> rows{empSvcRow(7, 7, "黄小梅", "二店", 2), empSvcRow(3, 0, "张收银", "演示店", 0),
                                        empSvcRow(9, 7, "小梅", "演示店", 3), empSvcRow(4, 0, "刘芳", "演示店", 1),
                                        empSvcRow(5, std::nullopt, "陈静", "演示店", 1)};
  const QList<AuditEmployeeEntity> folded = foldEmployeeRows(rows, QStringLiteral("演示店"));
  ASSERT_EQ(folded.size(), 4);
  const AuditEmployeeEntity& one = folded[0];
  // Shop names join in the order of the rows, even though the current store comes second. The name
  // goes the other way: it is taken from the current store's row, wherever that stands.
  EXPECT_EQ(one.shopName, "二店、演示店");
  EXPECT_EQ(one.name, "小梅");  // the name of the current store's row
  EXPECT_EQ(one.queueCount, 5.0);
  ASSERT_EQ(one.storeRows.size(), 2);
  EXPECT_EQ(one.storeRows[0].name, "黄小梅");  // the copy, as it came
  EXPECT_EQ(one.storeRows[0].queueCount, 2.0);
  // A copy holds no store rows itself, so the drill-down is one level deep and a tap on a copy
  // goes on to the summary.
  EXPECT_TRUE(one.storeRows[0].storeRows.isEmpty());
  EXPECT_EQ(one.storeRows[1].employeeId, 9);
  // A row that folded with nothing keeps an empty list, not a list holding itself. Index 3 is the
  // row without a refId.
  for (int i : {1, 2, 3}) EXPECT_TRUE(folded[i].storeRows.isEmpty()) << i;
  EXPECT_EQ(folded[1].employeeId, 3);
  EXPECT_EQ(folded[2].employeeId, 4);
}

TEST_F(EmployeeServicePagesTest, AFoldedRowOpensItsStoreRowsWithoutARequestAndAStoreRowItsSummary) {
  server.on(kEmpSvcEmployees, Reply::json(rowsAnswer(json(R"([
      {"employeeId":7,"refId":7,"name":"黄小梅","shopName":"二店","queueCount":2,"queueHour":2},
      {"employeeId":9,"refId":7,"name":"小梅","shopName":"演示店","queueCount":3,"queueHour":3}])"))));
  auto* page = open<EmployeeServiceRecordPage>("/EmployeeService");
  // The answer has two rows, and one in the provider shows that the page folds before it fills the
  // list.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  // The expected period comes from the same helper as the dialog's "today", so the test holds on
  // whatever day it runs. The first bound is the start and the second the end, in milliseconds.
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 1, "cdate", true);
  ASSERT_TRUE(today);
  const QList<qint64> bounds = std::get<QList<qint64>>(today->second);
  const RecordedRequest r = server.requestsTo(kEmpSvcEmployees).first();
  EXPECT_EQ(r.field("start"), QString::number(bounds[0]));
  EXPECT_EQ(r.field("end"), QString::number(bounds[1]));
  EXPECT_EQ(page->getSearchHint(), "时间：今天");

  PageRecorder opened({"EmployeeServiceRecordPage"});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(opened.opened.size(), 1);
  {
    const auto rows = routeFrom<EmployeeServiceRoute>(opened.opened.value(0).values);
    EXPECT_EQ(rows.start, bounds[0]);
    EXPECT_EQ(rows.end, bounds[1]);
  }
  // The store rows travel as an object beside the route's values; start and end alone could not
  // rebuild them without a request.
  const auto handed = opened.opened[0].values.args<QList<AuditEmployeeEntity>>();
  ASSERT_EQ(handed.size(), 2);

  // The drill-down: the rows as handed over, no search, no request.
  auto* rowsPage = push(new EmployeeServiceRecordPage({.start = bounds[0], .end = bounds[1], .rows = handed}));
  // Both rows still carry refId 7, yet two are shown: rows handed over are not folded again, or
  // the list would shrink back to the one row just tapped.
  ASSERT_TRUE(waitFor([&] { return rowsPage->provider.size() == 2; }));
  // The one request is the first page's own.
  EXPECT_EQ(server.requestsTo(kEmpSvcEmployees).size(), 1);
  EXPECT_FALSE(rowsPage->getSearchHint());
  EXPECT_FALSE(rowsPage->isShowSearch());
  PageRecorder summary({"WorkSummaryPage"});
  rowsPage->onTapEdit(*rowsPage->rowAt(1), 1);
  ASSERT_EQ(summary.opened.size(), 1);
  // The summary's route holds its bounds as text while the record page holds numbers, hence the
  // conversion on the expected side.
  EXPECT_EQ(routeFrom<EmployeeWorkSumaryRoute>(summary.opened[0].values).end, QString::number(bounds[1]));
  EXPECT_EQ(summary.opened[0].values.text("start"), QString::number(bounds[0]));
  EXPECT_EQ(summary.opened[0].values.args<AuditEmployeeEntity>().employeeId, 9);
}

TEST_F(EmployeeServicePagesTest, TheSummaryTotalsByCachedServiceAndAServiceRowCarriesItsCriteriaUnchanged) {
  StoreOption o;
  o.key = QStringLiteral("enable_service_flag");
  o.value = QStringLiteral("true");
  GlobalInfo::storeOptions = {o};
  // Service 6 is cached with flag 1 and is counted under 副项; services 1 and 3 are not in the cache
  // and are counted under 主项.
  ServiceItemEntity minor;
  minor.id = 6;
  minor.flag = 1;
  GlobalInfo::services = {minor};
  server.on(kEmpSvcSummary, Reply::json(rowsAnswer(json(R"([
      {"id":1,"item":"足疗","serviceCount":2,"hours":2,"fixDeduct":20,"assigns":[{"assignType":"QUEUE","count":2,"hour":2}]},
      {"id":3,"item":"泰式按摩","serviceCount":1,"hours":1.5,"fixDeduct":15,"assigns":[{"assignType":"QUEUE","count":1,"hour":1.5},{"assignType":"ADD","count":1,"hour":1}]},
      {"id":6,"item":"拔罐","serviceCount":1,"hours":0.5}])"))));
  AuditEmployeeEntity who = empSvcRow(4, 4, "刘芳", "演示店", 3);
  // The odd seconds show that the criteria keep the exact time. Both times are local, so the text
  // expected further down does not depend on the machine's zone.
  const qint64 start = QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)).toMSecsSinceEpoch();
  const qint64 end = QDateTime(QDate(2024, 3, 2), QTime(3, 0)).toMSecsSinceEpoch();
  auto* page = open<WorkSummaryPage>(
      EmployeeWorkSumaryRoute{.start = QString::number(start), .end = QString::number(end), .row = who});
  // Three service rows and the two totals after them.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 5; }));
  const RecordedRequest r = server.requestsTo(kEmpSvcSummary).first();
  EXPECT_EQ(r.field("employeeid"), "4");
  EXPECT_EQ(r.field("start"), QString::number(start));
  const ConsumeDetailEntity& main = *page->rowAt(3);
  EXPECT_EQ(main.item, "主项总计");
  EXPECT_EQ(main.id, 0);
  // 2 + 1 services and 2 + 1.5 hours; the 拔罐 row stays out of this total.
  EXPECT_EQ(main.serviceCount, 3.0);
  EXPECT_EQ(main.hours, 3.5);
  ASSERT_TRUE(main.assigns);
  ASSERT_EQ(main.assigns->size(), 2);
  // Assignments are merged by type: QUEUE is 2 + 1 = 3, and ADD, which only the second row has, is
  // carried over as a second entry.
  EXPECT_EQ((*main.assigns)[0].count, 3.0);
  EXPECT_EQ((*main.assigns)[1].assignType, "ADD");
  // The rows summed in keep their own assignments.
  EXPECT_EQ(page->rowAt(0)->assigns->size(), 1);
  EXPECT_EQ(page->rowAt(4)->item, "副项总计");
  EXPECT_EQ(page->rowAt(4)->serviceCount, 1.0);

  // A total has id 0 and stands for no single service, so it gives no route to open.
  EXPECT_TRUE(page->detailRoute(main).isEmpty());
  PageRecorder opened({"EmployeeServiceDetailPage"});
  page->onTapEdit(*page->rowAt(1), 1);
  ASSERT_EQ(opened.opened.size(), 1);
  // The start is exclusive and the end inclusive. Service 3 comes from the tapped row and employee
  // 4 from the row the summary was opened with. `{alias}` stays in the text as it is sent.
  const QString expected = QStringLiteral(
      "(((({alias}.cdate > '2024-03-01 09:05:07') and ({alias}.cdate <= '2024-03-02 03:00:00')) and "
      "({alias}.serviceid = 3)) and ({alias}.employeeid = 4))");
  EXPECT_EQ(routeFrom<EmployeeConsumeDetailRoute>(opened.opened[0].values).criteria, expected);

  // The page itself sends it as it came, newest first.
  server.on(kEmpSvcWorks, Reply::json(rowsAnswer(json(R"([{"id":1,"sname":"泰式按摩","serviceCount":1}])"))));
  auto* detail = push(new EmployeeServiceDetailPage({.criteria = expected}));
  ASSERT_TRUE(waitFor([&] { return detail->provider.size() == 1; }));
  EXPECT_EQ(server.requestsTo(kEmpSvcWorks).first().field("criteria"), expected);
  EXPECT_EQ(server.requestsTo(kEmpSvcWorks).first().field("order"), R"({"direction":1,"field":"cdate"})");
  // The cache is static and outlives the test; service 6 left in it could change how a later
  // test's rows are split.
  GlobalInfo::services.clear();
}

TEST_F(EmployeeServicePagesTest, TheBillsButtonPassesThePeriodTheSummaryReceived) {
  server.on(kEmpSvcSummary, Reply::json(failAnswer(9004, "没有数据")));
  auto* page = open<WorkSummaryPage>(EmployeeWorkSumaryRoute{.start = "100", .end = "200", .row = empSvcRow(4, 4, "刘芳", "", 0)});
  // The answer is a failure, so there is no row to wait for, only the request. The button must
  // work from the route alone.
  ASSERT_TRUE(server.waitForRequests(1));
  PageRecorder opened({"EmployeeConsumeRecordPage"});
  page->openBills();
  ASSERT_EQ(opened.opened.size(), 1);
  {
    const auto bills = routeFrom<EmployeeConsumeRecordRoute>(opened.opened.value(0).values);
    // Compared as one list, so a failure prints the three values together. "100" and "200" pass
    // through as text without being read as times.
    EXPECT_EQ(QStringList({bills.start, bills.end, bills.employeeid}), QStringList({"100", "200", "4"}));
  }
}
