// The service and clock records: the main and minor totals of "服务记录" by the store option,
// the detail of a service row searching that row's period and service, the clock records'
// employee condition, and the lines awaiting checkout taken from the cached orders alone.

#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "support/ui/page_kit.h"
#include "ui/pages/data_search/service_record_pages.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Runs the record pages against a scripted server: a test registers the JSON a path answers with,
// opens a page, waits until its provider or the request log shows the answer has arrived, then
// checks the request fields and the cell texts. The last test registers nothing, because its page
// reads its lines from GlobalInfo::orders. Store options and cached orders are static state that
// outlives a page, so they are set before the page is opened and replaced or cleared afterwards.
const char* kSvcServices = "api/query/queryservicelist.do";
const char* kSvcWorks = "api/query/queryworklist.do";
const char* kSvcClock = "api/employee/queryworklist.do";

// Removing the key before appending keeps one entry per key. The totals test sets the same option
// to "true" and then to "false"; with a plain append the first value would still be in the list on
// the second pass.
void svcTestOption(const char* key, const char* value) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = QString::fromUtf8(value);
  GlobalInfo::storeOptions.removeIf([&](const StoreOption& e) { return e.key == o.key; });
  GlobalInfo::storeOptions.append(o);
}

// Two rows with flag 0 (100 and 50 due, counts 2 and 1) and one with flag 1 (30 due). The expected
// totals are worked out from these numbers, so change both together. The third row has no
// "assigns" at all.
QByteArray svcThreeServices() {
  return rowsAnswer(json(R"([
      {"serviceId":1,"sname":"足疗","flag":0,"serviceCount":2,"hours":2,"shouldPay":100,"realPay":90,
       "assigns":[{"assignType":"QUEUE","count":2,"hour":2}]},
      {"serviceId":2,"sname":"中式推拿","flag":0,"serviceCount":1,"hours":1,"shouldPay":50,"realPay":50,
       "assigns":[{"assignType":"APPOINT","count":1,"hour":1}]},
      {"serviceId":6,"sname":"拔罐","flag":1,"serviceCount":1,"hours":0.5,"shouldPay":30,"realPay":30}])"));
}

// The text of row `index` in the column titled `title`.
QString svcCell(ServiceRecordPage* page, int index, const char* title) {
  // Cells are keyed by the column's identifier, not by its title, so the title is first looked up
  // in the page's columns. An unknown title gives a marker text, which makes a comparison fail
  // with the missing title in the message instead of an empty string.
  const QHash<QString, QString> cells = page->tableCells(*page->rowAt(index));
  for (const ColumnEntity& c : page->columns)
    if (c.name == QString::fromUtf8(title)) return cells.value(c.column);
  return QStringLiteral("(no column %1)").arg(QString::fromUtf8(title));
}

class ServiceRecordPagesTest : public PageTest {};

}  // namespace

TEST_F(ServiceRecordPagesTest, TheMainAndMinorTotalsFollowTheRowsOnlyWithTheOptionAndOpenNothing) {
  struct Case {
    const char* option;
    int rows;
  };
  // Three service rows plus two total rows make 5; with the option off only the 3 service rows
  // remain.
  for (const Case& c : {Case{"true", 5}, Case{"false", 3}}) {
    svcTestOption("enable_service_flag", c.option);
    server.on(kSvcServices, Reply::json(svcThreeServices()));
    auto* page = push(new ServiceRecordPage());
    ASSERT_TRUE(waitFor([&] { return page->provider.size() == c.rows; })) << c.option;
    // Both passes use the same server, so last() picks the request of the page just pushed rather
    // than that of the pass before.
    const RecordedRequest r = server.requestsTo(kSvcServices).last();
    EXPECT_EQ(r.field("criteria"), DateTimeExUtils::dayCriteria(0));
    EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
    EXPECT_EQ(page->getSearchHint(), "时间：今天");
    // Without totals there is no row 3 or 4, so the rest applies to the first case only.
    if (c.rows == 3) continue;
    EXPECT_EQ(svcCell(page, 3, "服务名称"), "主项总计");
    // The flag 0 rows summed: 100 + 50 = 150. The count below is 2 + 1 = 3.
    EXPECT_EQ(svcCell(page, 3, "服务总应收"), doubleEx::toMoney(Money::fromYuan(150)));
    EXPECT_EQ(svcCell(page, 3, "服务总次数"), "3.0");  // a whole count keeps one place
    // The assigns are summed by type: the QUEUE entry of service 1 gives 2 and 2, the APPOINT
    // entry of service 2 gives 1 and 1.
    EXPECT_EQ(svcCell(page, 3, "轮钟"), "2次2钟");
    EXPECT_EQ(svcCell(page, 3, "点钟"), "1次1钟");
    EXPECT_EQ(svcCell(page, 4, "服务名称"), "副项总计");
    EXPECT_EQ(svcCell(page, 4, "服务总应收"), doubleEx::toMoney(Money::fromYuan(30)));
    // Every row carries the criteria it was searched with.
    EXPECT_EQ(page->rowAt(0)->criteria, DateTimeExUtils::dayCriteria(0));
    PageRecorder opened({"WorkPage"});
    // Both totals are tapped before a service row. The tap on row 1 then opens a page, which shows
    // that the recorder does catch openings and that its empty list meant something.
    page->onTapEdit(*page->rowAt(3), 3);
    page->onTapEdit(*page->rowAt(4), 4);
    EXPECT_TRUE(opened.opened.isEmpty());
    page->onTapEdit(*page->rowAt(1), 1);
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened[0].values.args<ServiceRecordEntity>().serviceId, 2);
  }
}

TEST_F(ServiceRecordPagesTest, AnEmptyAnswerAddsNoTotals) {
  svcTestOption("enable_service_flag", "true");
  // The option is on and the answer is a failure, so a total row would be the only thing the list
  // could hold.
  server.on(kSvcServices, Reply::json(failAnswer(9004, "没有数据")));
  auto* page = open<ServiceRecordPage>("/ServiceRecord");
  ASSERT_TRUE(server.waitForRequests(1));
  // The provider is empty before the answer as well, so its size alone would pass too early.
  // Waiting for the list state makes sure the answer was handled.
  ASSERT_TRUE(waitFor([&] { return page->stateType == StateType::list; }));
  EXPECT_EQ(page->provider.size(), 0);
}

TEST_F(ServiceRecordPagesTest, TheDetailSearchesTheRowsCriteriaAndItsServiceNewestFirst) {
  server.on(kSvcWorks, Reply::json(rowsAnswer(json(R"([{"id":7,"ename":"刘芳","sname":"足疗","serviceCount":1,
      "hours":1,"fixDeduct":12,"cname":"陈晓梅","cdate":1714532400000,"assignType":"APPOINT"}])"))));
  ServiceRecordEntity row;
  row.serviceId = 5;
  row.flag = 0;
  // A fixed period instead of today's, so a detail page that fell back on its own default period
  // would send a different text. The {alias} placeholder goes out unchanged, and the service id is
  // joined on with "and".
  row.criteria = QStringLiteral("({alias}.cdate > '2024-05-01 03:00:00')");
  auto* page = open<WorkPage>(WorkRecordRoute{.row = row});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const RecordedRequest r = server.requestsTo(kSvcWorks).first();
  EXPECT_EQ(r.field("criteria"), "(({alias}.cdate > '2024-05-01 03:00:00') and ({alias}.serviceid = 5))");
  EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
  // The row's assignType APPOINT is shown as "点钟". Columns are taken by position here, so
  // inserting one before index 4 shifts this check.
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(4).column), "点钟");
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(0).column), "刘芳");
  EXPECT_FALSE(page->getSearchHint());
}

TEST_F(ServiceRecordPagesTest, TheClockRecordsAddTheChosenEmployeeToThePeriodAndAllDropsIt) {
  server.on(kSvcClock, Reply::json(rowsAnswer(json(R"([{"id":1,"serviceCount":1,"cdate":1714532400000}])"))));
  auto* page = open<WorkOrderPage>("/workDetailOrder");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const QString day = DateTimeExUtils::dayCriteria(0);
  EXPECT_EQ(server.requestsTo(kSvcClock).first().field("criteria"), day);
  // Unlike the service list and its detail, this search sends no order field at all.
  EXPECT_FALSE(server.requestsTo(kSvcClock).first().fieldNames().contains("order"));
  EXPECT_EQ(page->getSubTitle(), "所有员工");
  EXPECT_EQ(page->columns.size(), 9);

  page->searchEmployee(4, QStringLiteral("刘芳"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kSvcClock).size() == 2; }));
  EXPECT_EQ(server.requestsTo(kSvcClock).last().field("criteria"), "(" + day + " and ({alias}.employeeId = 4))");
  // The server has recorded the request before the page has handled the answer, so the subtitle is
  // waited for and not read at once.
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "刘芳"; }));

  // A refused search keeps the employee shown and puts the criteria back.
  server.on(kSvcClock, Reply::json(failAnswer(4000, "查询失败")));
  // Id 0 stands for all employees: the request carries the bare period, with no employee
  // condition.
  page->searchEmployee(0, QStringLiteral("全部"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kSvcClock).size() == 3; }));
  EXPECT_EQ(server.requestsTo(kSvcClock).last().field("criteria"), day);
  // The criteria go back to those of employee 4 once the refusal is handled. Waiting for that
  // first means the subtitle below is read after the refusal, not while the search is still under
  // way.
  EXPECT_TRUE(waitFor([&] { return page->queryPresenter()->criteria == "(" + day + " and ({alias}.employeeId = 4))"; }));
  EXPECT_EQ(page->getSubTitle(), "刘芳");
}

TEST_F(ServiceRecordPagesTest, TheLinesAwaitingCheckoutAreTheCachedFinishedOnesAndNothingIsAsked) {
  // An `off` of 0 leaves the line without an end time, which is how a line still running is told
  // from a finished one.
  const auto line = [](qint64 id, qint64 on, qint64 off) {
    WorkOrderDetailEntity l;
    l.id = id;
    l.cdate = on;
    l.fdate = off;
    l.item = QStringLiteral("线%1").arg(id);
    return l;
  };
  WorkOrderEntity running;
  running.id = 11;
  running.orderDetail = QList<WorkOrderDetailEntity>{line(1, 1000, 0)};
  WorkOrderEntity finished;
  finished.id = 12;
  finished.orderDetail = QList<WorkOrderDetailEntity>{line(2, 1000, 0), line(3, 1000, 2000)};
  GlobalInfo::orders = {running, finished};
  auto* page = open<FinishedWorkOrderPage>("/finishedServices");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->rowAt(0)->id, 3);
  // The helper sets no orderId on the line; the 12 comes from the order that holds it.
  EXPECT_EQ(page->rowAt(0)->orderId, 12);
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(0).column), "12");
  EXPECT_EQ(server.count(), 0);
  // The cached orders are static, so they would otherwise still be there for whichever test runs
  // next.
  GlobalInfo::orders.clear();
}
