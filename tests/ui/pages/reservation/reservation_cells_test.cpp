// The reservation lists' grid cells: a record's columns as "title=text" in the grid's order,
// so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/entity/zelto/fake_session.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/reservation/reservation_cells.h"

using namespace tallora;
using namespace tallora::test;

using ReservationCells = SessionAtNow;

TEST_F(ReservationCells, AReservationShowsWhoWhenWhatAndItsState) {
  auto r = ReservationEntity::fromJson(json(R"({"id":9,"name":"王女士","tel":"13800001234","rs":"TEL",
      "state":"HANDLED","customerCount":2,"remark":"靠窗","data":[
      {"sname":"足疗","count":1,"ename":"李四"},{"sname":"按摩","count":1.5}]})"));
  r.vdate = nowMs() + 86400000LL + 3600000;
  // The phone stays hidden from a session without the right to see it.
  EXPECT_EQ(cellUnder(reservation_cells::reservations(), r, u("电话")), QString());
  session.rights.insert(QStringLiteral("show_res_phone"));
  EXPECT_EQ(shownCells(reservation_cells::reservations(), r),
            utf8List({"预约人=王女士", "电话=13800001234", "预约时间=明天11:00", "到店人数=2人",
                      "预约服务信息=足疗1次，技师：李四；按摩1.5次，技师：不指定", "状态=已确认，待使用",
                      "预约类型=电话预约", "留言=靠窗"}));
  EXPECT_EQ(shownCells(reservation_cells::reservations(), ReservationEntity()),
            utf8List({"预约人=", "电话=", "预约时间=1970-01-01 08:00", "到店人数=0人", "预约服务信息=", "状态=，待支付，待使用",
                      "预约类型=", "留言="}));
}
