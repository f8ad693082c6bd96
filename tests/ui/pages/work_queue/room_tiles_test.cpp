// The chain edition's room and bed tiles: which open order a tile finds, what checkout and a
// row added to the room's order are handed, and the menus a tap shows.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "support/test_util.h"
#include "ui/framework/routes/page_factories.h"
#include "room_lines.h"
#include "ui/pages/work_queue/room_tiles.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A tile stands for one bed of a room, so its bed list holds exactly that bed.
RoomEntity tile(qint64 room, qint64 bed) {
  RoomEntity r;
  r.id = room;
  WorkBedEntity b;
  b.id = bed;
  r.bedList = QList<WorkBedEntity>{b};
  return r;
}

// With goodId left at 0 the line is a service, and any other id makes it a goods line. The count
// is a double because a goods quantity may have a fraction.
WorkOrderDetailEntity tileLine(qint64 id, qint64 room, std::optional<qint64> bed, qint64 goodId = 0, double count = 1) {
  WorkOrderDetailEntity d = roomLine(id, room, bed);
  d.goodId = goodId;
  d.serviceCount = count;
  return d;
}

WorkOrderEntity order(qint64 id, QList<WorkOrderDetailEntity> rows) {
  WorkOrderEntity o;
  o.id = id;
  o.orderDetail = rows;
  return o;
}

}  // namespace

TEST(RoomTiles, ATileFindsItsBedsOrderElseAnotherBedsOfTheRoom) {
  // Room 2 has three orders: order 2 on bed 4, then orders 3 and 4 both on bed 3. This separates a
  // match on the bed from a match on the room alone.
  const QList<WorkOrderEntity> orders{order(1, {tileLine(11, 1, 1)}), order(2, {tileLine(21, 2, 4)}), order(3, {tileLine(31, 2, 3)}),
                                      order(4, {tileLine(41, 2, 3)})};
  struct Case {
    RoomEntity tile;
    std::optional<qint64> want;
  } cases[] = {
      {tile(2, 3), 3},  // its own bed, the first order that has it
      {tile(2, 5), 2},  // no row on this bed: the room's first row
      {tile(1, 1), 1},
      {tile(9, 1), std::nullopt},
  };
  for (const Case& c : cases) {
    // For bed 3 the search has to pass over order 2, which comes earlier and is in the same room.
    // That order is taken only when no order has the tile's bed, as with bed 5.
    const auto found = work_queue::roomOrder(c.tile, orders);
    EXPECT_EQ(found ? found->id : std::nullopt, c.want) << c.tile.id.value_or(0);
  }
}

TEST(RoomTiles, CheckoutTakesUnsettledServiceLinesAndWholeGoodsCounts) {
  WorkOrderDetailEntity paid = tileLine(3, 1, 1);
  paid.consumeId = 12;
  // One line of each kind: an open service, 2.7 units of good 5, and a settled service that must
  // not be billed again.
  WorkOrderEntity o = order(7, {tileLine(1, 1, 1), tileLine(2, 1, 1, 5, 2.7), paid});
  o.rid = 4;
  const ConsumeEntity bill = work_queue::roomBill(o);
  EXPECT_EQ(bill.rid, 4);
  ASSERT_EQ(bill.consumeDetail.size(), 1);
  ASSERT_EQ(bill.supplys.size(), 1);
  ASSERT_EQ(bill.supplys.first().supplyExpenses.size(), 1);
  // The 2.7 units are cut down to 2 and not rounded up to 3.
  EXPECT_EQ(bill.supplys.first().supplyExpenses.first().goodCount, 2);
  EXPECT_EQ(bill.supplys.first().supplyExpenses.first().goodId, 5);

  const Json saved = Json::parse(work_queue::roomOrderText(o).toStdString());
  QStringList keys;
  for (auto it = saved.begin(); it != saved.end(); ++it) keys << QString::fromStdString(it.key());
  // The keys are compared in the order they were written. They are not in alphabetical order, so
  // this holds only while Json keeps insertion order.
  EXPECT_EQ(keys, (QStringList{"id", "orderDetail", "token", "remark"}));
  EXPECT_TRUE(saved["token"].is_null());
  EXPECT_EQ(saved["remark"], "");
}

TEST(RoomTiles, OnlyTheChainEditionOffersTheMenu) {
  signIn(RoleEnum::CASHIER);
  TestWindow w;
  GlobalInfo::orders = {order(1, {tileLine(11, 1, 1)})};
  for (bool chain : {false, true}) {
    SpUtil::set(Prefs::bv, chain);
    // The first tile has the open order in room 1. The second is in room 3, which has no order, so
    // it can only offer to add one.
    for (const RoomEntity& t : {tile(1, 1), tile(3, 5)}) {
      work_queue::RoomActions a;
      a.context = w.rootPage;
      work_queue::onTapRoomBed(a, t);
      drainEvents();
      QStringList shown;
      if (auto* menu = topContent<ListSelectDialog>(w)) {
        for (const ObjectItemEntity* r : menu->visibleRows()) shown << r->item.value_or(QString());
        // The menu is closed and the events are run before the next tap, so that topContent does
        // not find the previous tile's menu.
        closeDialogOf(menu);
        drainEvents();
      }
      if (!chain)
        EXPECT_TRUE(shown.isEmpty());
      else if (t.id == 1)
        EXPECT_EQ(shown, (QStringList{"普通结账", "会员结账", "添加服务项目", "添加商品"}));
      else
        EXPECT_EQ(shown, QStringList{"添加工单"});
    }
  }
  GlobalInfo::clearData();
}

TEST(RoomTiles, ASettledOrderOpensNoCheckoutAndAServiceRowKeepsToTheRoom) {
  signIn(RoleEnum::CASHIER);
  TestWindow w;
  Routes::initRoutes();
  SpUtil::set(Prefs::bv, true);
  QStringList opened;
  ScopedPageFactory checkout(QStringLiteral("ConsumeEditPage"), [&opened](const RouteValues&) -> QWidget* {
    // The factory only records that checkout was opened and returns an empty widget, so the test
    // does not depend on the checkout page itself.
    opened << QStringLiteral("checkout");
    return new QWidget();
  });
  // The value -1 means that the page has not been opened yet, and the wait below relies on it.
  qint64 roomId = -1;
  ScopedPageFactory rowPage(QStringLiteral("WorkOrderAddServicePage"), [&roomId](const RouteValues& v) -> QWidget* {
    roomId = v.integer(QStringLiteral("roomId"));
    return new QWidget();
  });
  WorkOrderDetailEntity paid = tileLine(11, 3, 5);
  // The order's single line is settled, which leaves nothing to check out.
  paid.consumeId = 9;
  work_queue::RoomActions a;
  a.context = w.rootPage;
  work_queue::settleRoomItem(a, 3, order(1, {paid}));
  drainEvents();
  EXPECT_EQ(takeToast(w), QString::fromUtf8("本条工单已经结账过了，不允许重复结账"));
  // The message alone is not enough: the checkout page must not have been opened either.
  EXPECT_TRUE(opened.isEmpty());

  // The same settled order can still take a new service row, and the page receives the tile's room
  // id 3.
  work_queue::addWorkByRoom(a, tile(3, 5), true, order(1, {paid}));
  ASSERT_TRUE(waitFor([&] { return roomId != -1; }));
  EXPECT_EQ(roomId, 3);
  // There is no fixture here, so the shared state is cleared by hand for the tests that follow.
  GlobalInfo::clearData();
}
