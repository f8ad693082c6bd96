// Fields that generic page code sets by name.

#include <gtest/gtest.h>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// The result tells whether the value was taken. A refused call leaves the field as it was, so each
// refusal is followed by a check of the old value.
TEST(SetByName, TakesOnlyItsKeysAndValuesOfTheFieldsType) {
  EmployeeItemEntity e;
  EXPECT_TRUE(e.setByName(u("title"), json(R"({"item":"技师"})")));
  ASSERT_TRUE(e.title);
  EXPECT_EQ(e.title->item, u("技师"));
  EXPECT_TRUE(e.setByName(u("name"), json(R"("李四")")));
  EXPECT_EQ(e.name, u("李四"));
  // No conversion takes place here: a number is refused for a text field, although decoding a
  // whole record is often more lenient.
  EXPECT_FALSE(e.setByName(u("name"), json("5")));
  EXPECT_EQ(e.name, u("李四"));
  EXPECT_FALSE(e.setByName(u("sn"), json(R"("8")")));
  EXPECT_FALSE(e.sn);
  EXPECT_TRUE(e.setByName(u("cdate"), json("null")));

  WorkOrderDetailEntity d;
  EXPECT_TRUE(d.setByName(u("employee"), json(R"({"id":5})")));
  EXPECT_EQ(d.employee->id, 5);
  EXPECT_FALSE(d.setByName(u("duration"), json("5")));

  WorkQueueLogEntity q;
  EXPECT_TRUE(q.setByName(u("type"), json(R"("CLOCK")")));
  EXPECT_EQ(q.type, WorkQueueType::CLOCK);
  // An unknown enum name is refused and does not clear the earlier CLOCK.
  EXPECT_FALSE(q.setByName(u("type"), json(R"("NOPE")")));
  EXPECT_EQ(q.type, WorkQueueType::CLOCK);

  ReservationDataEntity r;
  EXPECT_TRUE(r.setByName(u("onceCardInfos"), json("[{}]")));
  ASSERT_TRUE(r.onceCardInfos);
  EXPECT_EQ(r.onceCardInfos->size(), 1);
  EXPECT_FALSE(r.setByName(u("onceCardInfos"), json(R"("x")")));
  // One null element refuses the whole list, and the single row stored before remains.
  EXPECT_FALSE(r.setByName(u("onceCardInfos"), json("[null]")));
  EXPECT_EQ(r.onceCardInfos->size(), 1);

  WorkAddtimeEntity a;
  EXPECT_TRUE(a.setByName(u("remark"), json(R"("赶工")")));
  EXPECT_EQ(a.remark, u("赶工"));
  // null is an accepted value that empties the field, so true does not mean that a text was set.
  EXPECT_TRUE(a.setByName(u("remark"), json("null")));
  EXPECT_EQ(a.remark, QString());
}
