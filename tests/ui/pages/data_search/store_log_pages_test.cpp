// The store's logs: which log and conditions a search asks for, the log type that changes
// only with a search that answered (a refused one leaves rows, columns and the next refresh
// as they were), the action type reset for the work-order and queue logs, and what a row
// opens.

#include "core/entity/page_arguments.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/ui/page_kit.h"
#include "ui/pages/data_search/store_log_pages.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Checks the log pages against three log paths and the reservation records. Choosing a log type or
// action type only changes the page's search map; onRequestDate then turns the map into a request,
// and the presenter holds the log type and criteria of the log on show. Keeping map and presenter
// apart is what lets a refused switch leave the list untouched while the choice stays selected.
const char* kLogManagement = "api/actionlog/querylist.do";
const char* kLogWorkOrders = "api/actionlog/queryworkorderloglist.do";
const char* kLogQueue = "api/queue2/querylog.do";

// The second entry has an empty info on purpose: it is the row that must not open anything when
// tapped.
QByteArray logTwoEntries() {
  return rowsAnswer(json(R"([{"id":1,"opName":"李店长","action":"ServiceEnum","type":0,"info":"新增服务\n足疗",
      "cdate":1714532400000},{"id":2,"opName":"李店长","action":"EmployeeEnum","type":1,"info":"","cdate":1714532400000}])"));
}

class StoreLogPagesTest : public PageTest {
 protected:
  // Registers the answer before opening, because the page searches as soon as it opens. The wait
  // uses EXPECT, since a fatal ASSERT can't be used in a function that returns a value.
  StoreActionLogPage* openLog() {
    server.on(kLogManagement, Reply::json(logTwoEntries()));
    auto* page = open<StoreActionLogPage>("/StoreAction");
    EXPECT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
    return page;
  }
  static QString day() { return DateTimeExUtils::dayCriteria(0); }
};

}  // namespace

TEST_F(StoreLogPagesTest, TheLogStartsOnTodaysManagementEntriesWithFourColumns) {
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::s_operation_log)});
  auto* page = openLog();
  const RecordedRequest r = server.requestsTo(kLogManagement).first();
  EXPECT_EQ(r.field("criteria"), day());
  EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(page->columns.size(), 4);
  // The subtitle is the log type's text and the action type's text joined by a hyphen.
  EXPECT_EQ(page->getSubTitle(), "全部(不包含工单,排钟状态)-全部");
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  // An entry without a text opens nothing; one with a text opens it.
  PageRecorder opened({"ContentPage"});
  // The row without a text is tapped first, while the recorder is still empty; afterwards exactly
  // one opening must be there.
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_TRUE(opened.opened.isEmpty());
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(opened.opened.size(), 1);
  const auto shown = opened.opened[0].values.args<InputTextPageArgumentsData>();
  EXPECT_EQ(shown.title, "日志详情");
  EXPECT_EQ(shown.content, "新增服务\n足疗");
}

TEST_F(StoreLogPagesTest, EachLogTypeAndActionTypeAsksForItsLogAndCondition) {
  auto* page = openLog();
  server.on(kLogWorkOrders, Reply::json(rowsAnswer(json(R"([{"id":5,"action":"up_assign","refId":12,"content":"刘芳上钟"}])"))));
  server.on(kLogQueue, Reply::json(rowsAnswer(json(R"([{"id":6,"type":"CLOCK","description":"刘芳上钟"}])"))));
  struct Case {
    const char* log;
    qint64 logValue;
    const char* action;
    qint64 actionValue;
    const char* url;
    QString criteria;
    int columns;
  };
  // The same two choices land in different fields. For management entries the log type becomes
  // `action` and the action type `type`, so 13 with 1 gives ((day and action = 13) and type = 1).
  // The work-order log puts the action type in `action`, the queue log in `type`; their log types
  // pick the path and add no condition. A value of -1 adds nothing either.
  const Case cases[] = {
      {"服务项目", 13, "修改", 1, kLogManagement,
       "((" + day() + " and ({alias}.action = 13)) and ({alias}.type = 1))", 4},
      {"服务项目", 13, "全部", -1, kLogManagement, "(" + day() + " and ({alias}.action = 13))", 4},
      {"全部(不包含工单、排钟状态)", -1, "删除", 2, kLogManagement, "(" + day() + " and ({alias}.type = 2))", 4},
      {"工单操作日志", -2, "上钟", 2, kLogWorkOrders, "(" + day() + " and ({alias}.action = 2))", 4},
      {"排钟状态变更", -3, "上下钟", 7, kLogQueue, "(" + day() + " and ({alias}.type = 7))", 7},
  };
  for (const Case& c : cases) {
    // The log type has to come first: choosing the work-order or queue log resets the action type,
    // which would wipe out a choice made before it.
    page->chooseLogType(QString::fromUtf8(c.log), c.logValue);
    page->chooseActionType(QString::fromUtf8(c.action), c.actionValue);
    // Several cases share the management path and openLog has already used it, so the wait is for
    // one more request than before, not for a fixed number.
    const int before = server.requestsTo(c.url).size();
    page->onRequestDate();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(c.url).size() == before + 1; })) << c.log;
    EXPECT_EQ(server.requestsTo(c.url).last().field("criteria"), c.criteria) << c.log;
    const QString shown = QString::fromUtf8(c.log) + "-" + QString::fromUtf8(c.action);
    // The subtitle changes after the request is recorded. Waiting for it also means the columns
    // below belong to the new log.
    EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == shown; })) << c.log;
    EXPECT_EQ(page->columns.size(), c.columns) << c.log;
  }
  // The queue log's rows: the change's text as the title.
  EXPECT_EQ(page->rowAt(0)->rowTitle(), "刘芳上钟");
}

TEST_F(StoreLogPagesTest, AnOwnLogResetsTheActionTypeAndAManagementKindKeepsIt) {
  auto* page = openLog();
  page->chooseActionType(QStringLiteral("删除"), 2);
  page->chooseLogType(QStringLiteral("服务项目"), 13);
  // Type 13 is a management kind, and the action type chosen before it survives.
  EXPECT_EQ(page->searchMap.find("actionType")->description, "删除");
  page->chooseLogType(QStringLiteral("排钟状态变更"), -3);
  EXPECT_EQ(page->searchMap.find("actionType")->description, "全部");
  // any_cast throws unless the type matches exactly, so the reset has to store -1 as a qint64, not
  // as an int.
  EXPECT_EQ(std::any_cast<qint64>(page->searchMap.find("actionType")->entity), -1);
  page->chooseActionType(QStringLiteral("上下钟"), 7);
  // Moving from one own log to the other resets too: the 7 chosen for the queue log doesn't carry
  // over to the work-order log.
  page->chooseLogType(QStringLiteral("工单操作日志"), -2);
  EXPECT_EQ(std::any_cast<qint64>(page->searchMap.find("actionType")->entity), -1);
}

TEST_F(StoreLogPagesTest, ARefusedSwitchLeavesTheLogAsItWasAndWorkOrderRowsOpenTheirContent) {
  auto* page = openLog();
  server.on(kLogWorkOrders, Reply::json(failAnswer(4000, "查询失败")));
  page->chooseLogType(QStringLiteral("工单操作日志"), -2);
  page->onRequestDate();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLogWorkOrders).size() == 1; }));
  // The request is recorded before its refusal is handled, so the log type is waited for. Only
  // then are the criteria, rows and subtitle compared with those from before the switch.
  ASSERT_TRUE(waitFor([&] { return page->logPresenter()->logType == -1; }));
  EXPECT_EQ(page->logPresenter()->criteria, day());
  EXPECT_EQ(page->provider.size(), 2);
  EXPECT_EQ(page->getSubTitle(), "全部(不包含工单,排钟状态)-全部");
  // The search map keeps the choice; a refresh asks for the log shown.
  EXPECT_EQ(page->searchMap.find("logType")->description, "工单操作日志");
  const int before = server.requestsTo(kLogManagement).size();
  // The refresh goes through the presenter and so uses its log type, -1, not the -2 in the search
  // map. The work-order path staying at one request confirms it.
  page->logPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLogManagement).size() == before + 1; }));
  EXPECT_EQ(server.requestsTo(kLogWorkOrders).size(), 1);

  server.on(kLogWorkOrders, Reply::json(rowsAnswer(json(R"([{"id":5,"action":"up_assign","refId":12,
      "content":"刘芳上钟\n足疗","remark":"备注"}])"))));
  // No type is chosen again: the map still holds the work-order log from the refused attempt, so
  // the same search is simply repeated. The drop from two rows to one shows that the new answer
  // has replaced the old rows.
  page->onRequestDate();
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->logPresenter()->logType, -2);
  PageRecorder opened({"ContentPage"});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(opened.opened.size(), 1);
  // What opens is the row's content alone; its remark is not part of the text.
  EXPECT_EQ(opened.opened[0].values.args<InputTextPageArgumentsData>().content, "刘芳上钟\n足疗");
}

TEST_F(StoreLogPagesTest, AReservationChangeShowsItsDeviceOrAppleAndAlwaysOpens) {
  // The first record names no console and the second one does. The missing value is shown as
  // "苹果端", the given one as it stands.
  server.on("api/reservation/queryrecordlist.do", Reply::json(rowsAnswer(json(R"([{"id":1,"type":1,"cdate":1714532400000,
      "operator":{"name":"李店长"}},{"id":2,"type":1,"console":"安卓端","cdate":1714532400000}])"))));
  auto* page = open<ReservationLogPage>("/ReservationLog");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(server.requestsTo("api/reservation/queryrecordlist.do").first().field("criteria"), day());
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(3).column), "苹果端");
  EXPECT_EQ(page->tableCells(*page->rowAt(1)).value(page->columns.at(3).column), "安卓端");
  PageRecorder opened({"ContentPage"});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(opened.opened.size(), 1);
  const auto shown = opened.opened[0].values.args<InputTextPageArgumentsData>();
  EXPECT_EQ(shown.title, "修改内容");
  // The expected text is built from the row's own getters, so it checks how the page joins the two
  // parts, not their wording.
  EXPECT_EQ(shown.content, page->rowAt(0)->getItem() + ".\n\n" + page->rowAt(0)->getDescription());
}
