/*
 * Checks the home lists at two levels: the work_queue functions that build requests and shape or
 * search rows, and whole list pages that load from a test server. The page tests set the server's
 * answer first, because opening a page starts its first load; open() then waits for the request
 * and for the page to settle. Later steps go through the event bus, the search box or a load-more
 * call, and the number of requests tells a rebuild from cached rows apart from a real load.
 */
#include <gtest/gtest.h>

#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "support/recording_hooks.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

Json employee(qint64 id, const char* sn, const char* name) {
  return Json{{"id", id}, {"sn", sn}, {"name", name}, {"item", name}, {"turnCount", 1}};
}


// Looks a tab up by its letter, so the page tests do not depend on the order of the tabs. A letter
// that no tab has gives an empty HomeItem.
HomeItem tab(int key) {
  for (const HomeItem& item : MainPcProvider::findHomeManagerItem())
    if (item.shortcutKey == key) return item;
  return {};
}

class HomeListsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
  }

  // The list of a home tab in a window of desktop size, after its first load.
  template <class T>
  MainHomeListPage<T>* open(int key, int expectedRequests = 1) {
    // The cast gives null when T is not the row type of this tab's list. gtest's ASSERT macros
    // need a function returning void, so the failure is recorded with EXPECT and null is returned
    // for the caller to check.
    auto* page = dynamic_cast<MainHomeListPage<T>*>(home_list::makePage(tab(key)));
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    w->nav->pushPage(page);
    // A test that opens a second page clears the recorded requests first; otherwise the first
    // page's request could satisfy this wait before the new page has loaded.
    EXPECT_TRUE(server.waitForRequests(expectedRequests));
    EXPECT_TRUE(waitFor([page] { return page->mounted() && !page->isShowDialog(); }));
    return page;
  }
  // The grid's columns as the page laid them out.
  QStringList headers(BaseMainPageStateBase* page) {
    QStringList out;
    // Without a table there are no headers, so a page that never laid out its grid fails the
    // comparisons instead of passing on its column list alone.
    if (!page->tableWidget()) return out;
    for (const ColumnEntity& c : page->columns) out << c.name;
    return out;
  }
  RecordingUiHooks ui;
};

}  // namespace

TEST(HomeListRequests, EachKindAsksForAllItsRowsWithItsOwnFields) {
  const QDate today(2026, 6, 15);
  const Json queue = work_queue::requestParams(0, today, false, 0);
  EXPECT_EQ(queue, (Json{{"page", -1}}));
  EXPECT_EQ(work_queue::requestParams(0, today, true, 0), (Json{{"page", -1}, {"miniprogram", true}}));
  // One day is a half-open range: from midnight on the 15th up to, but not including, midnight on
  // the 16th, so 23:59:59 on the 15th still counts. With 1 as the last argument the upper bound
  // falls away and later days come in too.
  EXPECT_EQ(work_queue::requestParams(2, today, false, 0)["criteria"],
            "(({alias}.vdate >= '2026-06-15 00:00:00') and ({alias}.vdate < '2026-06-16 00:00:00'))");
  EXPECT_EQ(work_queue::requestParams(2, today, false, 1)["criteria"], "({alias}.vdate >= '2026-06-15 00:00:00')");
  // 2026-06-15 is the first of the fifth lunar month.
  const auto lunar = Yl2LunarCalendar::toLunar(today);
  ASSERT_TRUE(lunar);
  // A birthday may be stored by either calendar, so both dates of the same day are asked for, each
  // tied to its lunar flag. Here that is month 6, day 15 with lunar 0, or month 5, day 1 with
  // lunar 1. Without the flag, a lunar birthday on 6-15 would match as well.
  EXPECT_EQ(work_queue::birthdayCriteria(today),
            QStringLiteral("((({alias}.month = 6) and ({alias}.day = 15) and ({alias}.lunar = 0)) or "
                           "(({alias}.month = %1) and ({alias}.day = %2) and ({alias}.lunar = 1)))")
                .arg(lunar->month)
                .arg(lunar->day));
  EXPECT_EQ(work_queue::requestUrl(4), "api/room/querylist.do");
  // The rooms' request leaves miniprogram out even when the flag is true, unlike the queue's
  // above.
  EXPECT_EQ(work_queue::requestParams(4, today, true, 0), (Json{{"page", -1}}));
}

TEST(HomeListRows, RoomsGiveOneRowPerBedAndReservationsOnlyOpenOnes) {
  auto bed = [](qint64 id) {
    WorkBedEntity b;
    b.id = id;
    b.item = QStringLiteral("床位：%1").arg(id);
    return b;
  };
  RoomEntity three, none, one;
  three.id = 1;
  three.item = QStringLiteral("101房");
  three.bedList = QList<WorkBedEntity>{bed(1), bed(2), bed(3)};
  none.id = 2;
  none.bedList = QList<WorkBedEntity>{};
  one.id = 3;
  one.bedList = QList<WorkBedEntity>{bed(4)};
  // The room with three beds gives tiles 0 to 2, all with id 1; the one with an empty bed list
  // gives none; the last gives tile 3. That makes 3 + 0 + 1 = 4, each tile holding exactly one
  // bed.
  const auto tiles = work_queue::roomTiles({three, none, one});
  ASSERT_EQ(tiles.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tiles[i].id, 1);
    ASSERT_EQ(tiles[i].bedList->size(), 1);
    EXPECT_EQ(tiles[i].bedList->first().id, i + 1);
  }
  EXPECT_EQ(tiles[3].id, 3);
  // The search looks at the bed's text as well as the room's. The bed text fits one tile, while
  // "101" is part of the room name that three tiles share.
  EXPECT_EQ(work_queue::searchRooms(QStringLiteral("床位：2"), tiles).size(), 1);
  EXPECT_EQ(work_queue::searchRooms(QStringLiteral("101"), tiles).size(), 3);

  QList<ReservationEntity> rs;
  // The times are deliberately out of order. Only HANDLED (300) and NEW (200) are kept, and the
  // earlier one comes first, so the ids read 2, then 0; this checks the sorting together with the
  // filter.
  const ReservState states[] = {ReservState::HANDLED, ReservState::CANCELED, ReservState::NEW, ReservState::FINISHED};
  const qint64 times[] = {300, 100, 200, 50};
  for (int i = 0; i < 4; ++i) {
    ReservationEntity r;
    r.id = i;
    r.state = states[i];
    r.vdate = times[i];
    rs.append(r);
  }
  const auto open = work_queue::openReservations(rs);
  ASSERT_EQ(open.size(), 2);
  EXPECT_EQ(open[0].id, 2);
  EXPECT_EQ(open[1].id, 0);
}

TEST(HomeListRows, OrdersSearchByTokenOrOnceByRoom) {
  auto line = [](const char* room) {
    WorkOrderDetailEntity d;
    RoomEntity r;
    r.item = QString::fromUtf8(room);
    d.room = r;
    return d;
  };
  WorkOrderEntity a, b;
  a.id = 1;
  WorkTokenEntity t;
  t.item = QStringLiteral("001");
  a.token = t;
  // Two lines in the same room: the room search must still return this order once, not once per
  // line.
  a.orderDetail = QList<WorkOrderDetailEntity>{line("101房"), line("101房")};
  b.id = 2;  // no token
  b.orderDetail = QList<WorkOrderDetailEntity>{line("102房")};
  // "01" is found inside "001", so a token matches on a part of it. The order without a token is
  // passed over.
  EXPECT_EQ(work_queue::searchOrders(QStringLiteral("01"), {a, b}, false).size(), 1);
  // An empty text does not mean "show everything" here: an order without a token stays out even
  // then.
  EXPECT_TRUE(work_queue::searchOrders(QStringLiteral(""), {b}, false).isEmpty());
  const auto inRoom = work_queue::searchOrders(QStringLiteral("101房"), {a, b}, true);
  ASSERT_EQ(inRoom.size(), 1);
  EXPECT_EQ(inRoom[0].id, 1);
  EXPECT_TRUE(work_queue::searchOrders(QStringLiteral("101"), {a, b}, true).isEmpty());  // the name exactly
}

TEST_F(HomeListsTest, TheQueueHeadersFollowTheEditionAndItsRequestCarriesTheOrder) {
  server.on("api/queue2/getcurrentqueue.do", Reply::json(rowsAnswer(Json::array({employee(4, "01", "刘芳")}))));
  auto* page = open<EmployeeItemEntity>(Qt::Key_Q);
  ASSERT_TRUE(page);
  EXPECT_EQ(headers(page), (QStringList{"工号", "姓名", "状态", "圈数"}));
  const auto& req = server.last();
  EXPECT_EQ(req.path, "/store/api/queue2/getcurrentqueue.do");
  EXPECT_EQ(req.field("page"), "-1");
  // requestParams does not contain the order; the page adds it when it sends the request, so it
  // can only be checked on what the server received.
  EXPECT_EQ(req.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_FALSE(req.hasField("miniprogram"));
  EXPECT_FALSE(page->buildHeader());  // no filter row outside the chain edition
}

TEST_F(HomeListsTest, ChainEditionFiltersTheCachedQueueByJobNumberWithoutARequest) {
  // Set before the page is opened, since both the request and the columns depend on it.
  w->prefs.putBool(QStringLiteral("bv"), true);
  server.on("api/queue2/getcurrentqueue.do",
            Reply::json(rowsAnswer(Json::array({employee(4, "01", "刘芳"), employee(5, "12", "陈静"),
                                            employee(6, "30", "赵强")}))));
  auto* page = open<EmployeeItemEntity>(Qt::Key_Q);
  ASSERT_TRUE(page);
  EXPECT_EQ(server.last().field("miniprogram"), "true");
  EXPECT_EQ(headers(page), (QStringList{"工号", "排班", "状态", "顺位", "圈数"}));
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3; }));
  EXPECT_EQ(page->rowAt(2)->index, 3);  // numbered from 1 in queue order

  ASSERT_TRUE(page->searchText());
  // "0" matches "01" and "30" but not "12", so the text may stand anywhere in the number. The size
  // is checked at once, without a wait, because the filter works within setText on rows already
  // loaded.
  page->searchText()->setText(QStringLiteral("0"));
  ASSERT_EQ(page->provider.size(), 2);
  EXPECT_EQ(page->rowAt(0)->sn, QStringLiteral("01"));
  EXPECT_EQ(page->rowAt(1)->sn, QStringLiteral("30"));
  page->searchText()->setText(QString());
  EXPECT_EQ(page->provider.size(), 3);
  // Still the first load alone: neither filtering nor clearing the text asked the server again.
  EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HomeListsTest, AQueueEventWithoutReloadRebuildsFromTheCache) {
  server.on("api/queue2/getcurrentqueue.do", Reply::json(rowsAnswer(Json::array({employee(4, "01", "刘芳")}))));
  auto* page = open<EmployeeItemEntity>(Qt::Key_Q);
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1; }));
  EmployeeItemEntity a, b;
  a.id = 7;
  a.sn = QStringLiteral("07");
  b.id = 8;
  // Puts two rows into the cache that the server never sent. If the event reloaded, the one-row
  // answer would come back and the size would not reach 2.
  GlobalInfo::queueEmployees = {a, b};
  EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  // Neither entity was given an index, so the rebuild itself numbers the rows from 1.
  EXPECT_EQ(page->rowAt(0)->index, 1);
  EXPECT_EQ(page->rowAt(1)->index, 2);
  EXPECT_EQ(server.requests().size(), 1);
  // Forced: from the server.
  EventBus::instance().publish(WorkQueueEvent{true, std::nullopt});
  EXPECT_TRUE(server.waitForRequests(2));
}

// A reload (a dialog over the list asking for it) leaves the rows shown until its answer
// replaces them: the list never shows "数据为空" in between.
TEST_F(HomeListsTest, AReloadKeepsTheRowsUntilItsAnswerIsIn) {
  server.on("api/queue2/getcurrentqueue.do",
            Reply::json(rowsAnswer(Json::array({employee(4, "01", "刘芳"), employee(5, "12", "陈静")}))));
  auto* page = open<EmployeeItemEntity>(Qt::Key_Q);
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  // Both halves matter: the table has to be visible and the state view that could take its place
  // hidden.
  auto shown = [page] {
    return page->tableWidget() && page->tableWidget()->isVisible() && !page->gridStateView()->isVisible();
  };
  ASSERT_TRUE(shown());

  // Holds the next reload open without an answer, so the time between request and answer can be
  // examined. The earlier answer stays registered for the requests after it.
  server.onNext("api/queue2/getcurrentqueue.do", Reply::never());
  EventBus::instance().publish(WorkQueueEvent{true, false});
  ASSERT_TRUE(server.waitForRequests(2));
  // Lets pending events run first, so that a page clearing its rows on reload would have done so
  // before the checks.
  drainEvents();
  EXPECT_EQ(page->provider.size(), 2);
  EXPECT_TRUE(shown());

  server.on("api/queue2/getcurrentqueue.do", Reply::json(rowsAnswer(Json::array({employee(6, "30", "赵强")}))));
  // This reload has to go through although the previous one is still unanswered; its single row
  // then replaces the two.
  EventBus::instance().publish(WorkQueueEvent{true, false});
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->rowAt(0)->sn, QStringLiteral("30"));
  EXPECT_TRUE(shown());
}

TEST_F(HomeListsTest, WorkOrdersHaveThirteenColumnsAndTheRoomsThreeBedRows) {
  server.on("api/order/querylist.do", Reply::json(rowsAnswer(Json::array())));
  auto* orders = open<WorkOrderEntity>(Qt::Key_W);
  ASSERT_TRUE(orders);
  // The answer had no rows, yet the table and its columns are there: the headers do not depend on
  // data.
  EXPECT_EQ(headers(orders).size(), 13);
  EXPECT_EQ(headers(orders).last(), "备注");
  EXPECT_EQ(orders->getTableColumnWidthMode(), std::nullopt);
  EXPECT_EQ(server.last().field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(orders->getEditRoutePage(), "/WorkWorkEdit");

  // Starts the count afresh, so that open() waits for the rooms' own request.
  server.clearRequests();
  const Json rooms = Json::array(
      {Json{{"id", 1}, {"item", "101房"}, {"bedList", Json::array({Json{{"id", 1}, {"item", "1号床"}},
                                                                   Json{{"id", 2}, {"item", "2号床"}},
                                                                   Json{{"id", 3}, {"item", "3号床"}}})}},
       Json{{"id", 2}, {"item", "102房"}, {"bedList", Json::array()}}});
  server.on("api/room/querylist.do", Reply::json(rowsAnswer(rooms)));
  auto* roomList = open<RoomEntity>(Qt::Key_R);
  ASSERT_TRUE(roomList);
  // Room 101 gives one row for each of its three beds and room 102, with an empty bed list, gives
  // none.
  ASSERT_TRUE(waitFor([roomList] { return roomList->provider.size() == 3; }));
  EXPECT_FALSE(server.last().hasField("order"));
  EXPECT_EQ(headers(roomList), (QStringList{"房间号", "床位", "状态"}));
  EXPECT_EQ(roomList->getTableColumnWidthMode(), ColumnWidthMode::fill);
}

// The home lists ask for all their rows at once (page -1): an answer that offers more pages
// brings no further request, whether the grid fills itself or the list's end is reached.
TEST_F(HomeListsTest, AListOfAllItsRowsAsksOnceWhateverItsAnswerOffers) {
  // One item carries fields for all five kinds of list, so the same answer serves every case
  // below. Its page block promises many more rows, which would tempt a paging list to go on
  // asking.
  const QByteArray endless = answerText(Json{
      {"code", 200},
      {"result", ""},
      {"items", Json::array({Json{{"id", 1}, {"item", "101房"}, {"name", "王芳"}, {"state", "NEW"},
                                  {"bedList", Json::array({Json{{"id", 1}, {"item", "1号床"}}})}}})},
      {"page", {{"page", 1}, {"pageSize", 20}, {"hasNext", true}, {"pages", 1000000}, {"total", 20000000}}}});
  const struct {
    const char* name;
    int key;
    const char* path;
  } cases[] = {
      {"queue", Qt::Key_Q, "api/queue2/getcurrentqueue.do"}, {"work orders", Qt::Key_W, "api/order/querylist.do"},
      {"reservations", Qt::Key_U, "api/reservation/querylist.do"}, {"birthdays", Qt::Key_B, "api/customer/querylist.do"},
      {"rooms", Qt::Key_R, "api/room/querylist.do"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.on(c.path, Reply::json(endless));
    // The row type differs from case to case, so the page is handled through its common base.
    auto* page = dynamic_cast<BaseMainPageStateBase*>(home_list::makePage(tab(c.key)));
    ASSERT_TRUE(page);
    w->nav->pushPage(page);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitFor([page] { return page->mounted() && !page->isShowDialog(); }));
    // Stands for reaching the end of the list three times over. Events are drained after each
    // call, so a request it caused would be sent before the count.
    for (int i = 0; i < 3; ++i) {
      auto more = page->_loadMore();
      drainEvents();
    }
    // Time for the grid to ask by itself, as it does while its rows do not fill it.
    waitFor([] { return false; }, 300);
    // Counted by path because the pages of earlier rounds are still on the navigator, and a
    // request of theirs must not be charged to this case.
    EXPECT_EQ(server.requestsTo(QString::fromLatin1(c.path)).size(), 1);
  }
}
