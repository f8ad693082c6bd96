/*
 * The work queue page, the room status page and the rows they build are run against a fake server
 * that holds two queued employees and one room with three beds. The tests follow when a list is
 * built and when it asks the server, as opposed to reading the queue kept in GlobalInfo, by
 * counting requests per path. The rest covers what is shown: titles, tinted icons and the state
 * line of a row, which depends on the edition stored in the preferences.
 */
#include <gtest/gtest.h>

#include "core/eventbus/event_bus.h"
#include "core/utils/prefs/session_prefs.h"
#include "support/scoped_prefs.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/work_queue/room_status_main_page.h"
#include "ui/pages/work_queue/work_queue_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// The boss is signed in during SetUp, before a test opens a page. The single room has three beds,
// so a list of three items shows that tiles are made per bed and not per room.
class WorkQueuePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
    server.on("api/queue2/getcurrentqueue.do",
              Reply::json(rowsAnswer(Json::array({Json{{"id", 12}, {"sn", "1"}, {"name", "甲"}, {"turnCount", 2}},
                                              Json{{"id", 7}, {"sn", "2"}, {"name", "乙"}}}))));
    server.on("api/room/querylist.do",
              Reply::json(rowsAnswer(Json::array({Json{{"id", 1},
                                                   {"item", "101房"},
                                                   {"bedList", Json::array({Json{{"id", 1}, {"item", "1床"}},
                                                                            Json{{"id", 2}, {"item", "2床"}},
                                                                            Json{{"id", 3}, {"item", "3床"}}})}}}))));
  }
  int count(const QString& path) const { return static_cast<int>(server.requestsTo(path).size()); }

};

}  // namespace

TEST_F(WorkQueuePageTest, TheRouteOpensFourTabsBuildingEachListWhenFirstShown) {
  auto* page = qobject_cast<WorkQueuePage*>(open(WorkQueueTabRoute{}));
  ASSERT_TRUE(page);
  QStringList titles;
  for (int i = 0; i < page->tabBar()->count(); ++i) titles << page->tabBar()->tabText(i);
  EXPECT_EQ(titles, (QStringList{"排钟状态", "工单列表", "预约列表", "房间床位"}));
  EXPECT_EQ(page->selectedTab(), 0);
  // Lists load asynchronously, so the count is waited for here; later, a plain comparison is
  // enough to show that no further request came.
  ASSERT_TRUE(waitFor([&] { return count("api/queue2/getcurrentqueue.do") == 1; }));
  const RecordedRequest first = server.requests().first();
  EXPECT_EQ(first.field("page"), "-1");
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_FALSE(first.hasField("miniprogram"));
  // A tab that was never shown has no page yet, so tabPage gives null until selectTab(3) below.
  EXPECT_FALSE(page->tabPage(3));

  // The cast is unchecked, so the tab number and the entity type must agree: tab 0 holds employees
  // and tab 3 rooms.
  auto* queue = static_cast<WorkQueueListPage<EmployeeItemEntity>*>(page->tabPage(0));
  ASSERT_TRUE(waitFor([&] { return queue->presenter()->items.size() == 2; }));
  // The answer carries no index; the list numbers its rows from 1, so the second row gets 2.
  EXPECT_EQ(queue->presenter()->items.at(1).index, 2);

  // Not forced: the queue comes again from the session's cache, without a request.
  GlobalInfo::queueEmployees.removeLast();
  // One employee was taken out of the cache just before, so a reload from it shows one row,
  // whereas the server would again answer with two.
  EventBus::instance().publish(WorkQueueEvent{false, std::nullopt});
  ASSERT_TRUE(waitFor([&] { return queue->presenter()->items.size() == 1; }));
  EXPECT_EQ(count("api/queue2/getcurrentqueue.do"), 1);
  // The page's refresh asks the server again.
  page->refreshData();
  ASSERT_TRUE(waitFor([&] { return count("api/queue2/getcurrentqueue.do") == 2; }));

  page->selectTab(3);
  EXPECT_EQ(page->tabBar()->currentIndex(), 3);
  auto* rooms = static_cast<WorkQueueListPage<RoomEntity>*>(page->tabPage(3));
  ASSERT_TRUE(rooms);
  // The presenter is tested for null first because the list was only just created by the tab
  // change.
  ASSERT_TRUE(waitFor([&] { return rooms->presenter() && rooms->presenter()->items.size() == 3; }));
  EXPECT_EQ(rooms->getTitle(), "房间床位");
  // The list's kind is not its tab number: the tab at index 3 has kind 4, the same number the bed
  // colours are looked up by.
  EXPECT_EQ(rooms->presenter()->kind(), 4);
}

TEST_F(WorkQueuePageTest, TheRoomStatusPageListsOneTilePerBedAndATapOpensNothing) {
  // The route's own line registers the factory on the client's registry.
  auto* page =
      dynamic_cast<RoomStatusMainPage*>(PageFactories::shared().find(QStringLiteral("RoomStatusMainPage"))(RouteValues{}));
  ASSERT_TRUE(page);
  w->nav->pushPage(page);
  EXPECT_EQ(page->getTitle(), "房间状态");
  ASSERT_TRUE(waitFor([&] { return page->presenter()->items.size() == 3; }));
  // Each tile keeps a single bed of the room, so the second tile's first bed is bed 2.
  EXPECT_EQ(page->presenter()->items.at(1).bedList->first().id, 2);
  // The number of open pages is taken before the tap and compared after the event queue has been
  // drained, so a page pushed with a delay would be noticed too.
  const int entries = static_cast<int>(w->nav->entries().size());
  page->onTapEdit(page->presenter()->items.at(0), 0);
  drainEvents();
  EXPECT_EQ(static_cast<int>(w->nav->entries().size()), entries);
  // The tap must not reload the list either; the one request is from opening the page.
  EXPECT_EQ(count("api/room/querylist.do"), 1);
}

TEST_F(WorkQueuePageTest, TheTabsShowTheirIconsAndOnlyTheChosenOneIsTinted) {
  auto* page = new WorkQueuePage();
  w->nav->pushPage(page);
  const QColor tint = QColor::fromRgba(work_queue::kTabTint);
  auto tinted = [&](int tab) {
    // The icon is drawn and searched for a fully opaque pixel in the tint. Smoothed edge pixels
    // are partly transparent and their colour may be off, so they are ignored.
    const QImage icon = page->tabBar()->tabIcon(tab).pixmap(24, 24).toImage();
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x)
        if (icon.pixelColor(x, y).alpha() == 255 && icon.pixelColor(x, y).rgb() == tint.rgb()) return true;
    return false;
  };
  // Tab 0 is checked first, then tab 2, so the second round also proves that the tint is taken off
  // the tab that was left.
  for (int chosen : {0, 2}) {
    page->selectTab(chosen);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(page->tabBar()->tabIcon(i).isNull());
      EXPECT_EQ(page->tabBar()->tabTextColor(i) == tint, i == chosen);
      EXPECT_EQ(tinted(i), i == chosen);
    }
  }
}

// The row's state comes from the session's queue and orders, not the answer's description.
TEST_F(WorkQueuePageTest, AQueueRowSaysTheLiveStateAndInTheChainEditionItsShiftAndPlace) {
  // This answer takes over from the one in SetUp. The first employee has both a leaved flag and
  // queue state 2, so the two editions have something different to say about the same row.
  server.on("api/queue2/getcurrentqueue.do",
            Reply::json(
                rowsAnswer(Json::array({Json{{"id", 12},
                                         {"sn", "1"},
                                         {"name", "甲"},
                                         {"leaved", true},
                                         {"description", "服务器的说明"},
                                         {"scheduleRun", 1},
                                         {"queueState", 2},
                                         {"circleOrder", {{"name", "早班"}}}},
                                    Json{{"id", 7}, {"sn", "2"}, {"name", "乙"}, {"description", "服务器的说明"}}}))));
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain);
    // The edition is stored before the page is built, and every pass builds a new page.
    SpUtil::set(Prefs::bv, chain);
    auto* page = new WorkQueuePage();
    w->nav->pushPage(page);
    auto* queue = static_cast<WorkQueueListPage<EmployeeItemEntity>*>(page->tabPage(0));
    ASSERT_TRUE(waitFor([&] { return queue->presenter() && queue->presenter()->items.size() == 2; }));
    auto line = [&](int index) {
      // The row is built just for reading and the unique_ptr deletes it on return; the text is
      // returned by value, so it outlives the widget.
      std::unique_ptr<QWidget> row(queue->createBuildItem(index));
      auto* item = qobject_cast<BaseListItem*>(row.get());
      return item ? item->description() : QString();
    };
    // For the chain edition run 1 and queue state 2 give the state, circleOrder the shift, and the
    // row number the place. The second employee has none of these fields, so the shift reads as
    // none and the state as idle.
    if (chain) {
      EXPECT_EQ(line(0), "排班：早班，状态：上班中，停排，顺位：1");
      EXPECT_EQ(line(1), "排班：无，状态：空闲，顺位：2");
    } else {
      EXPECT_EQ(line(0), "状态：停牌");
      EXPECT_EQ(line(1), "状态：空闲");
    }
    // Leaving the page and draining events finishes this pass before the next changes the edition.
    NavigatorUtils::goBack(page);
    drainEvents();
  }
}
