// Turn-queue log, reservation logs and records, join applications.

#include <gtest/gtest.h>

#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

TEST(WorkQueueLogEntity, QueueStatesAndDetail) {
  auto log = WorkQueueLogEntity::fromJson(json(R"({"type":"CLOCK","description":"上钟",
      "queue":"[{\"sn\":\"12\",\"name\":\"张三\",\"turnCount\":3,\"leaved\":true},{\"sn\":null,\"name\":\"李四\"}]",
      "last_queue":"[{\"sn\":\"12\",\"name\":\"张三\",\"turnCount\":3,\"leaved\":true}]"})"));
  EXPECT_EQ(keysOf(log.toJson()),
            (std::vector<std::string>{"id", "storeId", "type", "description", "queue", "last_queue",
                                      "cdate", "operatorId", "operatorName", "item", "console"}));
  EXPECT_EQ(log.toJson()["type"], "CLOCK");
  EXPECT_EQ(log.getQueue(), u("12号张三(3圈)(停牌)，李四(0圈)，"));
  EXPECT_EQ(log.getLastQueue(), u("12号张三(3圈)，"));
  log.cdate = stampMs();
  EXPECT_EQ(log.getDescription(), u("变更前：【12号张三(3圈)】，\n变更后：【12号张三(3圈)(停牌)，李四(0圈)】\n"
                                    "操作时间：2024-03-15 09:30:05"));
  log.operatorName = u("王五");
  log.console = u("PC");
  EXPECT_TRUE(log.getDescription().endsWith(u("09:30:05，\n操作员：王五，\n设备：PC")));

  auto empty = WorkQueueLogEntity::fromJson(json(R"({"queue":"[]"})"));
  EXPECT_EQ(empty.getLastQueue(), u("空，"));
  EXPECT_TRUE(empty.getDescription().startsWith(u("变更前：【空】，\n变更后：【】\n操作时间：")));
  EXPECT_EQ(WorkQueueLogEntity().getQueue(), QString());
  // Malformed states show nothing rather than failing.
  EXPECT_EQ(WorkQueueLogEntity::fromJson(json(R"({"queue":"{\"a\":1}"})")).getQueue(), QString());
  EXPECT_EQ(WorkQueueLogEntity::fromJson(json(R"({"queue":"[1,{\"name\":5,\"sn\":7}]"})")).getQueue(),
            u("7号5(0圈)，"));
}

TEST(ReservationLogEntity, DeletionAndChangeTexts) {
  const QString oldR = u(R"({"name":"王女士","tel":"138","rs":"TEL","vdate":1710466200000,)"
                         R"("reservDataDescription":"足疗1次","remark":"靠窗","stateDesc":"已确认"})");
  ReservationLogEntity del;
  del.type = 1;
  EXPECT_EQ(del.findContent(), u("删除预约"));
  del.old_date = oldR;
  EXPECT_EQ(del.findContent(), u("删除预约：王女士，138，电话预约，预约时间：2024年03月15日 09:30，足疗1次，靠窗"));

  ReservationLogEntity change;
  EXPECT_EQ(change.findContent(), u("无修改，"));
  change.new_date = oldR;
  EXPECT_EQ(change.findContent(), u("无修改，"));
  change.old_date = oldR;
  EXPECT_EQ(change.findContent(), u("原预约：王女士，138，无修改"));
  change.new_date = u(R"({"remark":"安静","name":"王女士","tel":"138","rs":"TEL","vdate":1710469800000,)"
                      R"("reservDataDescription":"足疗1次","stateDesc":"已确认"})");
  EXPECT_EQ(change.findContent(), u("原预约：王女士，138，到店时间由2024年03月15日 09:30 修改为："
                                    "2024年03月15日 10:30，备注由靠窗 修改为：安静"));
  change.new_date = u("not json");
  EXPECT_EQ(change.findContent(), u("原预约：王女士，138，无修改"));

  change.cdate = stampMs();
  EXPECT_EQ(change.getItem(), u("2024年03月15日 09:30:05"));
  EXPECT_EQ(change.getDescription(), u("原预约：王女士，138，无修改\n操作员：，苹果端"));
  EXPECT_EQ(keysOf(change.toJson()),
            (std::vector<std::string>{"old_date", "new_date", "type", "cdate", "console", "id",
                                      "storeId", "item", "description", "operator"}));

  auto rec = ReservationRecordEntity::fromJson(json(R"({"note":"已提醒","item":"提醒"})"));
  rec.cdate = stampMs();
  EXPECT_EQ(rec.getDescription(), u("已提醒，2024-03-15 09:30:05"));
  EXPECT_EQ(rec.getItem(), u("提醒"));
  EXPECT_EQ(keysOf(rec.toJson()), (std::vector<std::string>{"rid", "title", "note", "cdate", "id",
                                                            "storeId", "item", "description"}));
}

TEST(ApplicationEntity, TextsAndCodec) {
  auto a = ApplicationEntity::fromJson(json(R"({"name":"小王","state":"UNKNOWN","gender":"MALE"})"));
  EXPECT_FALSE(a.state);
  EXPECT_EQ(a.gender, Gender::MALE);
  EXPECT_EQ(a.getItem(), u("小王，"));
  EXPECT_EQ(a.getDescription(), u("，申请时间：1970-01-01 08:00:00"));
  a.state = ApplicationState::NOT_HANDLED;
  a.cdate = stampMs();
  a.remark = u("我是小王");
  a.tel = u("139");
  const auto keys = keysOf(a.toJson());
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front(), "id");
  EXPECT_EQ(keys.back(), "description");
  EXPECT_EQ(a.toJson()["state"], "NOT_HANDLED");
  ApplicationJoinBindData none;
  EXPECT_FALSE(none.storeId || none.storeName);
}
