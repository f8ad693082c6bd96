/*
 * Checks a work order from its JSON form through its list texts to the data it hands on.
 * Prepayment data goes from a reservation into the order with updateFromConsume, and from there
 * into a bill with updateFromWorkOrder; clearReserve takes it out of the order again. Other tests
 * cover the order of the lines in the texts, the wording of log entries and the independence of
 * copies. Tests on WorkOrderTest use the session and its fixed clock, the plain ones do without.
 */
#include "core/entity/zelto/work_order_entity.h"

#include <gtest/gtest.h>

#include "core/entity/zelto/consume_entity.h"
#include "core/utils/clock.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

using WorkOrderTest = SessionAtNow;

TEST(WorkOrderEntity, DefaultsKeyOrderAndClientOnlyFields) {
  // customerId and addDuration stay 0 although the JSON has them: they live on the client and are
  // missing from the written keys too.
  const auto o = WorkOrderEntity::fromJson(json(R"({"customerId":5,"addDuration":3,"wxhPayType":"WX",
      "orderDetail":[{"id":1}],"token":{"name":"08"}})"));
  EXPECT_EQ(o.customerId, 0);
  EXPECT_EQ(o.addDuration, 0);
  EXPECT_EQ(o.wxhPayType, WxhPayType::WX);
  ASSERT_TRUE(o.orderDetail);
  EXPECT_EQ(o.orderDetail->size(), 1);
  EXPECT_EQ(keysOf(o.toJson()),
            (std::vector<std::string>{"id", "storeId", "cdate", "remark", "wxhPayType",
                                      "wxhPayMoney", "rid", "rcdate", "unmodifiable",
                                      "statusColor", "item", "description", "token",
                                      "orderDetail"}));
  EXPECT_EQ(o.toJson()["token"]["name"], "08");
  EXPECT_TRUE(WorkOrderEntity().toJson()["orderDetail"].is_null());
  // A list of the wrong type throws; it is not read as an empty list.
  EXPECT_THROW(WorkOrderEntity::fromJson(json(R"({"orderDetail":{}})")), JsonTypeError);
}

TEST(WorkOrderEntity, TakesOverAReservationAndUndoesIt) {
  const auto r = ReservationEntity::fromJson(json(R"({"id":12,"payType":"Customer","payMoney":88.5,
      "pay":true,"onceCard":true,"couponMoney":10,"useCoupon":"满100减10","customerId":33})"));
  WorkOrderEntity o;
  o.updateFromConsume(r);
  EXPECT_EQ(o.rid, 12);
  EXPECT_EQ(o.wxhPayType, WxhPayType::Customer);
  EXPECT_EQ(o.wxhPayMoney, Money::fromYuan(88.5));
  EXPECT_EQ(o.statusColor, 1);
  EXPECT_EQ(o.unmodifiable, true);
  EXPECT_EQ(o.couponMoney, Money::fromYuan(10));
  EXPECT_EQ(o.useCoupon, u("满100减10"));
  EXPECT_EQ(o.customerId, 33);
  // Undoing must remove everything taken over above. customerId goes back to 0, its default.
  o.clearReserve();
  EXPECT_FALSE(o.rid || o.wxhPayType || o.wxhPayMoney || o.statusColor || o.unmodifiable ||
               o.couponMoney || o.useCoupon);
  EXPECT_EQ(o.customerId, 0);
  // Even an empty reservation sets the colour to 0 and the flag to false, where clearReserve left
  // both unset.
  o.updateFromConsume(ReservationEntity());
  EXPECT_EQ(o.statusColor, 0);
  EXPECT_EQ(o.unmodifiable, false);
}

TEST_F(WorkOrderTest, ListTitleFollowsTheTokenOption) {
  auto o = WorkOrderEntity::fromJson(json(R"({"wxhPayType":"WX"})"));
  EXPECT_EQ(o.getItem(), u("已支付【微信支付】"));
  // The token part appears only with this option on, and then also for an order without a token,
  // as not specified.
  session.onOptions.insert(QStringLiteral("workorder_token_enabled"));
  EXPECT_EQ(o.getItem(), u("已支付【微信支付】，手牌：未指定"));
  o.token.emplace().item = u("08号");
  o.wxhPayType.reset();
  EXPECT_EQ(o.getItem(), u("未支付，手牌：08号"));
}

TEST_F(WorkOrderTest, AnOrderWithoutLinesHasNoTitle) { EXPECT_EQ(WorkOrderEntity().getTitle(), QString()); }

TEST_F(WorkOrderTest, DescriptionShowsServicesFirstWithoutReorderingTheOrder) {
  // The goods line comes first in the JSON on purpose: the description must put the service before
  // it, while the stored list keeps its order.
  auto o = WorkOrderEntity::fromJson(json(R"({"description":"备注","orderDetail":[
      {"id":3,"goodId":9,"gname":"精油","serviceCount":1},
      {"id":2,"serviceCount":1,"assignType":"QUEUE","consumeId":5,
       "service":{"name":"足疗"},"employee":{"name":"李四"}}]})"));
  (*o.orderDetail)[1].service->item = u("足疗60分钟");
  EXPECT_EQ(o.getDescription(),
            u("足疗60分钟，，已结账，李四，轮钟1次，等待安排上钟，剩余0分钟；\n"
              "商品：精油，销售人员：未指定，1个；\n备注"));
  EXPECT_EQ((*o.orderDetail)[0].goodId, 9);
  // The title follows the stored order, so goods still come first here. sortDetails is what really
  // moves the lines, so it has to run after these checks.
  EXPECT_EQ(o.getTitle(), u("商品：精油，销售人员：未指定，1个；李四，轮钟1次，等待安排上钟，剩余0分钟；"));
  o.sortDetails();
  EXPECT_EQ((*o.orderDetail)[0].id, 2);
}

TEST(WorkOrderLogEntity, Texts) {
  const auto empty = WorkOrderLogEntity::fromJson(json("{}"));
  EXPECT_EQ(keysOf(empty.toJson()),
            (std::vector<std::string>{"id", "storeId", "cdate", "remark", "content", "action",
                                      "refId", "item", "description", "op"}));
  // Without action and refId the title keeps its fixed parts, and the description stays empty.
  EXPECT_EQ(empty.getItem(), u("，工单ID:"));
  EXPECT_EQ(empty.getDescription(), QString());

  const qint64 t = QDateTime(QDate(2024, 3, 15), QTime(9, 30)).toMSecsSinceEpoch();
  // Both lines of this content repeat the title, the action and the order id, so the description
  // drops them and only the operator line is left.
  auto log = WorkOrderLogEntity::fromJson(json(R"({"action":"up_assign","refId":42,
      "content":"上钟:\n工单ID:42\n","op":{"name":"王五"}})"));
  log.cdate = t;
  EXPECT_EQ(log.getItem(), u("上钟，工单ID:42"));
  EXPECT_EQ(log.getDescription(), u("，\n操作员：王五，2024-03-15 09:30:00"));
  // A literal "null" inside the content is cut out, so the number and the name join up.
  log.content = u("上钟:\n工单ID:42\n8号null李四上钟\n");
  EXPECT_EQ(log.getDescription(), u("8号李四上钟，\n操作员：王五，2024-03-15 09:30:00"));
  log.content = u("工单ID:42\n足疗");
  // The time is shown only together with the operator: log.cdate is still set here, yet the text
  // ends after the content.
  log.op.reset();
  EXPECT_EQ(log.getDescription(), u("足疗"));
  EXPECT_EQ(WorkOrderLogEntity::fromJson(json(R"({"action":"delete"})")).getItem(), u("删除工单，工单ID:"));
  // An unknown action is read as unset and does not throw.
  EXPECT_FALSE(WorkOrderLogEntity::fromJson(json(R"({"action":"nope"})")).action);
}

TEST(WorkOrderEntity, CopiesAreDeepDownToTheTitleRules) {
  // The data nests several levels, from line to employee to title to deduct rule and from line to
  // room to bed, because a copy that shares just one of them would let an edit reach the cached
  // order.
  WorkOrderEntity cached = WorkOrderEntity::fromJson(json(R"({"id":1,"orderDetail":[
      {"id":2,"employee":{"id":5,"title":{"name":"技师"}},"room":{"bedList":[{"id":7}]}}]})"));
  (*cached.orderDetail)[0].employee->title->deductEntity.allHourFixedDeduct = Money::fromYuan(10);

  WorkOrderEntity copy = cached;
  // Writes go through the copy and the checks read the source. The amounts 10, 20 and 30 differ,
  // so a failure shows which copy leaked into the original.
  auto& line = (*copy.orderDetail)[0];
  line.employee->title->deductEntity.allHourFixedDeduct = Money::fromYuan(20);
  line.employee->title->name = u("高级技师");
  (*line.room->bedList)[0].busy = true;
  const auto& original = (*cached.orderDetail)[0];
  EXPECT_EQ(original.employee->title->deductEntity.allHourFixedDeduct, Money::fromYuan(10));
  EXPECT_EQ(original.employee->title->name, u("技师"));
  EXPECT_FALSE((*original.room->bedList)[0].busy);

  const std::unique_ptr<BaseItemEntity> cloned = original.employee->clone();
  // The cast relies on clone() keeping the real type behind the base pointer: cloning an employee
  // has to give an EmployeeItemEntity.
  static_cast<EmployeeItemEntity&>(*cloned).title->deductEntity.allHourFixedDeduct = Money::fromYuan(30);
  EXPECT_EQ(original.employee->title->deductEntity.allHourFixedDeduct, Money::fromYuan(10));
}

TEST(WorkOrderEntity, ABillTakesOverTheOrdersPrepayment) {
  WorkOrderEntity o;
  // The order is filled from a reservation and not by hand, so the test covers both steps of the
  // handover.
  o.updateFromConsume(ReservationEntity::fromJson(
      json(R"({"id":12,"payType":"WX","payMoney":30,"couponMoney":5,"useCoupon":"券","customerId":8})")));
  ConsumeEntity bill;
  bill.updateFromWorkOrder(o);
  EXPECT_EQ(bill.rid, 12);
  EXPECT_EQ(bill.wxhPayType, WxhPayType::WX);
  EXPECT_EQ(bill.wxhPayMoney, Money::fromYuan(30));
  EXPECT_EQ(bill.couponMoney, Money::fromYuan(5));
  EXPECT_EQ(bill.customerId, 8);
}
