/*
 * Checks that the status of rooms, beds and employees is worked out from the work lines in the
 * session's orders at the moment of asking. The tests put lines into session.orderList, ask a
 * record for its text, change the lines and ask the same record again. A line with a start time
 * and no finish time is running, and one without a start time is waiting. Tests on the
 * LiveStatusTest fixture depend on its set time, 10:00 on 2024-03-15, because the expected texts
 * contain clock times counted from it. The remaining tests cover parsing defaults, key order and
 * fixed texts.
 */
#include <gtest/gtest.h>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/utils/clock.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {
// Room and bed are set together or not at all: a line without a bedId is one that occupies no
// place. An empty cdate means the work has not started.
WorkOrderDetailEntity line(qint64 id, qint64 employeeId, std::optional<qint64> cdate,
                           qint64 duration, std::optional<qint64> bedId = std::nullopt) {
  // The service and employee objects must be in this JSON, since the lines below write through
  // d.employee and d.service without a check.
  auto d = WorkOrderDetailEntity::fromJson(json(R"({"serviceCount":1,"assignType":"QUEUE",
      "service":{"name":"足疗"},"employee":{"name":"李四","sn":"8"}})"));
  d.id = id;
  d.employee->id = employeeId;
  d.service->item = u("足疗60分钟");
  d.cdate = cdate;
  d.duration = duration;
  if (bedId) {
    d.room.emplace().item = u("A101");
    d.bed.emplace().id = *bedId;
  }
  return d;
}

WorkOrderEntity order(QList<WorkOrderDetailEntity> lines) {
  WorkOrderEntity o;
  o.orderDetail = std::move(lines);
  return o;
}

using LiveStatusTest = SessionAtNow;

// Neither bed carries a busy flag, so whenever a test sees one busy, that comes from the orders or
// from a flag the test set itself.
RoomEntity roomWithBeds() {
  return RoomEntity::fromJson(json(R"({"name":"A101","id":1,"bedList":[
      {"id":7,"name":"7号床"},{"id":8,"name":"8号床"}]})"));
}

}  // namespace

TEST(RoomEntity, DefaultsKeyOrderAndTexts) {
  const auto r = RoomEntity::fromJson(json(R"({"txColor":1,"status":"x","bedList":[{"busy":"1"}]})"));
  EXPECT_EQ(r.id, 0);
  // The status text in the JSON is not taken over, and the key list below shows that it is not
  // written either. It exists only on the record in memory.
  EXPECT_FALSE(r.status);
  EXPECT_FALSE(r.txColor());
  EXPECT_EQ(keysOf(r.toJson()), (std::vector<std::string>{"name", "remark", "id", "storeId", "item",
                                                          "description", "bedList"}));
  ASSERT_TRUE(r.bedList);
  EXPECT_EQ((*r.bedList)[0].id, 0);
  // The flag is accepted as the text "1" as well as a real boolean.
  EXPECT_EQ((*r.bedList)[0].busy, true);
  EXPECT_EQ(keysOf((*r.bedList)[0].toJson()),
            (std::vector<std::string>{"name", "remark", "busy", "id", "storeId", "item",
                                      "description"}));
  EXPECT_EQ(WorkBedEntity::fromJson(json(R"({"id":null,"remark":"靠窗"})")).getDescription(), u("靠窗"));
  EXPECT_EQ(WorkBedEntity::fromJson(json(R"({"id":null})")).id, 0);

  RoomEntity set = roomWithBeds();
  set.status = u("维修中");
  // A status set on the room replaces the one worked out from its beds; without it this room would
  // read 空闲.
  EXPECT_EQ(set.findHomeDescription(), u("床位：7号床，维修中"));
}

TEST(WorkTokenEntity, TextsAndPreAssignedServices) {
  const auto t = WorkTokenEntity::fromJson(json(R"({"name":"08","item":"空闲","details":null})"));
  EXPECT_TRUE(t.details.isEmpty());
  EXPECT_EQ(keysOf(t.toJson()).size(), 12u);
  // A null list is read as empty and written back as an array, so a reader of the output need not
  // handle null.
  EXPECT_TRUE(t.toJson()["details"].is_array());
  // The name is preferred over the item text; the item is used only when there is no name, as in
  // the 已开单 case below.
  EXPECT_EQ(t.getItem(), u("08"));
  EXPECT_EQ(t.getAppointToken(), u("手牌：08，状态：空闲 ，记录时间：无 ，预约项目：无"));
  EXPECT_EQ(WorkTokenEntity::fromJson(json(R"({"item":"已开单"})")).getItem(), u("已开单"));

  const auto p = AppointProEntity::fromJson(json(R"({"assignType":"APPOINT","employeeName":null,
      "projectCount":"1.5"})"));
  EXPECT_EQ(p.assignType, AssignType::APPOINT);
  EXPECT_EQ(p.employeeName, QString());
  EXPECT_EQ(p.projectCount, 1.5);
  // The full text fixes both key order and defaults: the unset kind and count are written as null,
  // while ids become 0 and names empty strings.
  EXPECT_EQ(dumpJson(AppointProEntity().toJson()),
            R"({"assignType":null,"employeeId":0,"employeeName":"","employeeNo":"","indexId":0,)"
            R"("projectCount":null,"projectId":0,"projectType":0,"projectName":""})");
}

TEST_F(LiveStatusTest, ABedIsBusyWhileItsLineRunsAndFreeOnceItIsFinished) {
  RoomEntity room = roomWithBeds();
  EXPECT_EQ(room.getBedStatus(), u("空闲"));
  EXPECT_EQ(room.findHomeDescription(), u("床位：7号床，空闲"));

  session.orderList = {order({line(1, 5, nowMs() - 10 * kMin, 60, 7)})};
  EXPECT_EQ(room.getBedStatus(), u("繁忙"));
  EXPECT_TRUE(room.isBedBusy((*room.bedList)[0]));
  EXPECT_FALSE(room.isBedBusy((*room.bedList)[1]));

  // The line is clocked off: the same room record reads free again.
  (*session.orderList[0].orderDetail)[0].fdate = nowMs();
  // The order was changed in place and the room was not told, so this passes only if the status is
  // computed anew on each call.
  EXPECT_EQ(room.getBedStatus(), u("空闲"));
  EXPECT_FALSE(room.isBedBusy((*room.bedList)[0]));
  // The server's own busy flag still counts.
  (*room.bedList)[1].busy = true;
  EXPECT_EQ(room.getBedStatus(), u("繁忙"));
}

// Each line lacks one thing an occupied bed needs: a room, a start time or a bed. The last order
// has no line list at all, which the search must skip without reading it.
TEST_F(LiveStatusTest, LinesWithoutRoomBedOrStartDoNotOccupyBeds) {
  RoomEntity room = roomWithBeds();
  auto noRoom = line(1, 5, nowMs() - kMin, 60, 7);
  noRoom.room.reset();
  auto notStarted = line(2, 5, std::nullopt, 60, 8);
  auto noBed = line(3, 5, nowMs() - kMin, 60, 8);
  noBed.bed.reset();
  WorkOrderEntity withoutLines;
  session.orderList = {order({noRoom, notStarted, noBed}), withoutLines};
  EXPECT_EQ(room.getBedStatus(), u("空闲"));
  EXPECT_TRUE(room.getBusyBed().isEmpty());
  EXPECT_EQ(room.getBedStatusWithBed((*room.bedList)[0]), u("空闲"));
}

TEST_F(LiveStatusTest, BedsInUseAndTheirServices) {
  RoomEntity room = roomWithBeds();
  auto a = line(1, 5, nowMs() - 10 * kMin, 60, 7);
  auto b = line(2, 6, nowMs() - 5 * kMin, 60, 7);
  b.employee->name = u("王五");
  b.service->name = u("按摩");
  // Bed 99 is not among the room's beds. getBusyBed() still returns an entry for it, three in all,
  // while getBedUseInRoom() gives two.
  auto elsewhere = line(3, 6, nowMs() - 5 * kMin, 60, 99);
  session.orderList = {order({a}), order({b, elsewhere})};

  const auto busy = room.getBusyBed();
  ASSERT_EQ(busy.size(), 3);
  // getBusyBed() also fills bedServices on the room, so reading that list makes sense only after a
  // query.
  EXPECT_EQ(room.bedServices.size(), 3);
  const auto used = room.getBedUseInRoom();
  ASSERT_EQ(used.size(), 2);
  EXPECT_EQ(used[0].name, u("7号床"));
  // Two running lines share bed 7; the text names the one that started later and stands in the
  // later order.
  EXPECT_EQ(room.getBedStatusWithBed((*room.bedList)[0]), u("服务项目：按摩，上钟人员：王五"));
  EXPECT_EQ(room.getBedStatusWithBed((*room.bedList)[1]), u("空闲"));
  session.orderList.clear();
  // This call has to come before the next check, because it is the query that refreshes
  // bedServices; clearing the orders alone does not touch the room.
  EXPECT_TRUE(room.getBedUseInRoom().isEmpty());
  EXPECT_TRUE(room.bedServices.isEmpty());
}

TEST_F(LiveStatusTest, EmployeeStatusFromTheQueueAndTheOpenOrders) {
  auto e = EmployeeItemEntity::fromJson(json(R"({"id":5,"name":"李四"})"));
  EXPECT_EQ(e.getStatus(), u("空闲"));

  // The record itself has no queue state. The 停牌 text comes from the session's queue entry with
  // the same id 5.
  session.queueList = {EmployeeItemEntity::fromJson(json(R"({"id":5,"queueState":2,"leaved":false})"))};
  EXPECT_EQ(e.findStatusWithEmployeeId(), u("停牌"));
  session.queueList.clear();

  e.leaved = true;
  EXPECT_EQ(e.getStatus(), u("停牌"));
  // With busy set, the leave flag no longer decides. No order line belongs to this employee yet,
  // so the text falls back to 空闲.
  e.busy = true;
  EXPECT_EQ(e.getStatus(), u("空闲"));

  auto waiting = line(1, 5, std::nullopt, 60);
  session.orderList = {order({waiting})};
  EXPECT_EQ(e.getStatus(), u("等待安排上钟，服务时长60分钟"));
  // Passing true asks for the short form, without the minutes.
  EXPECT_EQ(e.findStatusWithEmployeeId(true), u("等待安排上钟"));

  auto running = line(2, 5, nowMs() - 20 * kMin, 60);
  session.orderList = {order({running, line(3, 5, std::nullopt, 30)}),
                       order({line(4, 5, std::nullopt, 45), line(5, 6, std::nullopt, 99)})};
  EXPECT_EQ(e.findStatusWithEmployeeId(true), u("足疗60分钟，正在服务"));
  // The remaining time covers all open lines of employee 5 across both orders: 60 - 20 = 40 for
  // the running one, plus 30 and 45 waiting, gives 115. The 99 minutes belong to employee 6 and
  // are left out.
  EXPECT_EQ(e.getStatus(), u("足疗60分钟09:40开始，已服务20分钟，剩余115分钟"));

  // cdate 0 and finished lines are not kept; the next own line decides.
  auto zero = line(6, 5, 0, 60);
  auto done = line(7, 5, nowMs() - 90 * kMin, 60);
  done.fdate = nowMs() - kMin;
  session.orderList = {order({zero, done})};
  EXPECT_EQ(e.getStatus(), u("空闲"));
}

TEST_F(LiveStatusTest, QueueWaitOfFormatSix) {
  auto running = line(2, 5, nowMs() - 20 * kMin, 60);
  session.orderList = {order({running, line(3, 5, std::nullopt, 30)}),
                       order({line(4, 5, std::nullopt, 45), line(5, 6, std::nullopt, 99)})};
  EXPECT_EQ(running.getViewItem(6), u("09:40开始，已服务20分钟，剩余115分钟"));
  // The option replaces the remaining minutes with a planned end: 10:00 plus 115 minutes is 11:55.
  session.onOptions.insert(QStringLiteral("employee_queue_show_finish_time"));
  EXPECT_EQ(running.getViewItem(6), u("09:40开始，已服务20分钟，计划于2024-03-15 11:55下钟"));
  // The order holds a copy of this line, so the added time is seen only through this object. The
  // wait is the 30 and 45 minutes of the waiting lines plus these 10, which makes 85.
  running.addDuration = 10;
  EXPECT_EQ(running.queueWaitMinutes(), 85);
}

// The text has a shift part and a queue part. Without a schedule value the shift part is left out,
// so leave alone reads 请假中. Queue state 1 gives that same text, and with no queue state the second
// part reads 空闲.
TEST_F(LiveStatusTest, ChainEditionStatus) {
  auto e = EmployeeItemEntity::fromJson(json(R"({"id":5,"scheduleRun":3,"queueState":2})"));
  EXPECT_EQ(e.getBvStatus(), u("不在班，停排"));
  e = EmployeeItemEntity::fromJson(json(R"({"id":5,"leaved":true})"));
  EXPECT_EQ(e.getBvStatus(), u("请假中"));
  e = EmployeeItemEntity::fromJson(json(R"({"id":5,"scheduleRun":1,"queueState":1})"));
  EXPECT_EQ(e.getBvStatus(), u("上班中，请假中"));
  e = EmployeeItemEntity::fromJson(json(R"({"id":5,"scheduleRun":2})"));
  EXPECT_EQ(e.getBvStatus(), u("加班中，空闲"));
}
