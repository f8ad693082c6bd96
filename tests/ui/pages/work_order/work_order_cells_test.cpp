// The work-order area's grid cells: a record's columns as "title=text" in the grid's order, so
// a changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/entity/zelto/fake_session.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/work_order/work_order_cells.h"

using namespace tallora;
using namespace tallora::test;

using WorkOrderCells = SessionAtNow;

// The 15 minutes come from the order's own addDuration; what is read from a line stays empty, and
// the service count falls to 0.
TEST_F(WorkOrderCells, AnOrderWithoutLinesShowsItsOwnFiguresOnly) {
  WorkOrderEntity o;
  o.addDuration = 15;
  EXPECT_EQ(shownCells(work_order_cells::orders(), o),
            utf8List({"工单号=", "服务项目(次数)=0", "服务人员=", "排钟方式=", "手牌=", "房间=", "床位=", "状态=",
                      "上钟时间=", "服务时长=15分钟", "剩余时间=", "预约信息=未支付", "备注="}));
}

TEST_F(WorkOrderCells, AnOrderReadsItsFirstLineAndTheStoresOptions) {
  auto o = WorkOrderEntity::fromJson(json(R"({"id":4,"wxhPayType":"WX","wxhPayMoney":50,"remark":"r",
      "token":{"item":"08号"},"orderDetail":[{"id":1,"serviceCount":1,"assignType":"QUEUE",
      "duration":30,"service":{"name":"足疗"},"employee":{"sn":"8","name":"李四"},
      "room":{"item":"A101"},"bed":{"name":"1号床"}}]})"));
  // The line's 30 minutes and these 30 make the 60 shown. Started 70 minutes ago, it is 10 over,
  // and the start reads 08:50 because the fixture's clock stands at 10:00.
  o.addDuration = 30;
  (*o.orderDetail)[0].cdate = nowMs() - 70 * kMin;
  // The order has a token, a room and a bed, but their columns stay empty while the store's
  // options for them are off.
  EXPECT_EQ(shownCells(work_order_cells::orders(), o),
            utf8List({"工单号=4", "服务项目(次数)=足疗，轮钟1次", "服务人员=8号李四", "排钟方式=轮钟", "手牌=", "房间=",
                      "床位=", "状态=进行中", "上钟时间=08:50", "服务时长=60分钟", "剩余时间=超时10分钟",
                      "预约信息=微信支付50元", "备注=r"}));

  // Token, room and bed show where the store uses them; a pause stands for the state.
  session.onOptions = {QStringLiteral("workorder_token_enabled"), QStringLiteral("workorder_room_enabled"),
                       QStringLiteral("workorder_bed_enable")};
  (*o.orderDetail)[0].cdate = nowMs() - 20 * kMin;
  (*o.orderDetail)[0].pauseDate = nowMs() + kMin;
  // Reads `o` by reference and builds the cells anew on each call, so later changes to the line
  // show up.
  const auto cell = [&](const char* title) { return cellUnder(work_order_cells::orders(), o, u(title)); };
  EXPECT_EQ(cell("手牌"), u("08号"));
  EXPECT_EQ(cell("房间"), u("A101"));
  EXPECT_EQ(cell("床位"), u("1号床"));
  EXPECT_EQ(cell("状态"), u("暂停中"));
  // The pause takes nothing off here: 60 minutes less the 20 since the start leaves 40.
  EXPECT_EQ(cell("剩余时间"), u("剩余40分钟"));

  struct Case {
    std::optional<qint64> startedMinutesAgo;
    std::optional<qint64> finishedMinutesAgo;
    const char* remaining;
  } cases[] = {
      {std::nullopt, std::nullopt, "60分钟"},  // not started: the whole duration
      {90, 1, "已于09:59完成"},
  };
  // The pause date set above stays on the line in both cases and does not alter this column. A
  // finished line shows its end, one minute before 10:00, instead of the 30 minutes it ran over.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.remaining);
    auto& line = (*o.orderDetail)[0];
    line.cdate = k.startedMinutesAgo ? std::optional<qint64>(nowMs() - *k.startedMinutesAgo * kMin) : std::nullopt;
    line.fdate = k.finishedMinutesAgo ? std::optional<qint64>(nowMs() - *k.finishedMinutesAgo * kMin) : std::nullopt;
    EXPECT_EQ(cell("剩余时间"), u(k.remaining));
  }
}

// The state is read from `item` and the record time from `remark`, so the 备注 column stays empty
// even for the token that has a remark.
TEST(WorkOrderCellsOfTokens, ATokenShowsNoneForWhatItLacks) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"name":"08","item":"空闲"})", utf8List({"手牌=08", "状态=空闲", "记录时间=无", "预定项目=无", "备注="})},
      {R"({"name":"09","item":"已预约","remark":"09:30","description":"足疗"})",
       utf8List({"手牌=09", "状态=已预约", "记录时间=09:30", "预定项目=足疗", "备注="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(work_order_cells::tokens(), WorkTokenEntity::fromJson(json(k.json))), k.cells);
  }
}
