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

TEST(SetByName, TakesOnlyItsKeysAndValuesOfTheFieldsType) {
  EmployeeItemEntity e;
  EXPECT_TRUE(e.setByName(u("title"), j(R"({"item":"技师"})")));
  ASSERT_TRUE(e.title);
  EXPECT_EQ(e.title->item, u("技师"));
  EXPECT_TRUE(e.setByName(u("name"), j(R"("李四")")));
  EXPECT_EQ(e.name, u("李四"));
  EXPECT_FALSE(e.setByName(u("name"), j("5")));
  EXPECT_EQ(e.name, u("李四"));
  EXPECT_FALSE(e.setByName(u("sn"), j(R"("8")")));
  EXPECT_FALSE(e.sn);
  EXPECT_TRUE(e.setByName(u("cdate"), j("null")));

  WorkOrderDetailEntity d;
  EXPECT_TRUE(d.setByName(u("employee"), j(R"({"id":5})")));
  EXPECT_EQ(d.employee->id, 5);
  EXPECT_FALSE(d.setByName(u("duration"), j("5")));

  WorkQueueLogEntity q;
  EXPECT_TRUE(q.setByName(u("type"), j(R"("CLOCK")")));
  EXPECT_EQ(q.type, WorkQueueType::CLOCK);
  EXPECT_FALSE(q.setByName(u("type"), j(R"("NOPE")")));
  EXPECT_EQ(q.type, WorkQueueType::CLOCK);

  ReservationDataEntity r;
  EXPECT_TRUE(r.setByName(u("onceCardInfos"), j("[{}]")));
  ASSERT_TRUE(r.onceCardInfos);
  EXPECT_EQ(r.onceCardInfos->size(), 1);
  EXPECT_FALSE(r.setByName(u("onceCardInfos"), j(R"("x")")));
  EXPECT_FALSE(r.setByName(u("onceCardInfos"), j("[null]")));
  EXPECT_EQ(r.onceCardInfos->size(), 1);

  WorkAddtimeEntity a;
  EXPECT_TRUE(a.setByName(u("remark"), j(R"("赶工")")));
  EXPECT_EQ(a.remark, u("赶工"));
  EXPECT_TRUE(a.setByName(u("remark"), j("null")));
  EXPECT_EQ(a.remark, QString());
}
