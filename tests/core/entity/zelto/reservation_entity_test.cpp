/*
 * Decodes reservations from JSON and checks the fields, the keys written back and the texts built
 * from them. Decoding is lenient for single values but strict for lists, which throw on a wrong
 * shape. The title also depends on outside state: the session's rights decide whether the phone
 * number appears, and the clock turns the visit time into a relative day. State changes go the
 * other way, from the record to the session, once the record has an id.
 */
#include "core/entity/zelto/reservation_entity.h"

#include <gtest/gtest.h>

#include "core/utils/clock.h"
#include "fake_session.h"
#include "support/fake_time.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// A null vdate becomes 0 and a null data becomes an empty list, so neither is ever null when
// written back. An unknown state name is not an error; the field just stays unset.
TEST(ReservationEntity, DefaultsKeyOrderAndStrictLists) {
  test::ScopedFixedClock clock(nowMs());
  clock.install();
  const auto r = ReservationEntity::fromJson(json(R"({"vdate":null,"data":null,"rs":"WEIXIN",
      "state":"BAD","payType":"ToStore"})"));
  EXPECT_EQ(r.vdate, 0);
  EXPECT_TRUE(r.data.isEmpty());
  EXPECT_EQ(r.rs, ReservSrc::WEIXIN);
  EXPECT_FALSE(r.state);
  EXPECT_EQ(r.payType, WxhPayType::ToStore);
  const Json out = r.toJson();
  const auto keys = keysOf(out);
  // The count and the three positions below pin the key order, so adding or moving a field breaks
  // this test.
  ASSERT_EQ(keys.size(), 53u);
  EXPECT_EQ(keys.front(), "name");
  EXPECT_EQ(keys[46], "id");
  EXPECT_EQ(keys.back(), "reservDataDescription");
  EXPECT_EQ(out["vdate"], 0);
  EXPECT_TRUE(out["data"].is_array());

  // A list must be an array with no null elements; one bad element rejects the whole record
  // instead of being skipped.
  EXPECT_THROW(ReservationEntity::fromJson(json(R"({"data":{}})")), JsonTypeError);
  EXPECT_THROW(ReservationEntity::fromJson(json(R"({"data":[null]})")), JsonTypeError);
  EXPECT_THROW(ReservationDataEntity::fromJson(json(R"({"onceCardInfos":"x"})")), JsonTypeError);

  // Numbers sent as text convert, but onceCardCounts is neither filled from the JSON nor written
  // back, as the key list below shows.
  const auto d = ReservationDataEntity::fromJson(json(R"({"employeeId":"3","count":"2",
      "onceCardCounts":{"1":2},"onceCardInfos":[{}]})"));
  EXPECT_EQ(d.employeeId, 3);
  EXPECT_TRUE(d.onceCardCounts.isEmpty());
  EXPECT_EQ(keysOf(d.toJson()),
            (std::vector<std::string>{"employeeId", "ename", "serviceId", "sname", "count",
                                      "startDate", "endDate", "priority", "customerIndex",
                                      "totalEmployeeCount", "oncePrice", "halfPrice",
                                      "onceCardInfos"}));
  // An unset onceCardInfos is written as null, unlike data in the reservation, which is written as
  // an empty array.
  EXPECT_TRUE(ReservationDataEntity().toJson()["onceCardInfos"].is_null());
  EXPECT_EQ(dumpJson(ReservationRefuse::fromJson(json(R"({"item":"客满"})")).toJson()),
            R"({"item":"客满"})");
}

// An unpaid WEIXIN booking reads 待支付, while a TEL booking says nothing about payment. A consumeId
// replaces both payment and use with 已消费. The view text leaves out the use state and the refund or
// refusal reasons, and an empty remark adds no line.
TEST(ReservationEntity, PaymentStateTexts) {
  struct Case {
    const char* json;
    const char* payInfo;
    const char* view;
  } cases[] = {
      {R"({"rs":"TEL"})", "待使用", ""},
      {R"({"rs":"WEIXIN"})", "待支付，待使用", "待支付，"},
      {R"({"rs":"TEL","consumeId":3})", "已消费", "已消费，"},
      {R"({"rs":"MINIPROGRAM","pay":true,"waitRefund":true,"refundReason":"有事"})",
       "已支付，待使用，申请退款中，申请原因：有事", "已支付，申请退款中，"},
      {R"({"pay":true,"refuseReason":"已过期","description":"说明","remark":"早点"})",
       "已支付，待使用，拒绝退款，拒绝原因：已过期", "已支付，说明。\n早点"},
      {R"({"rs":"TEL","remark":""})", "待使用", ""},
  };
  for (const auto& c : cases) {
    const auto r = ReservationEntity::fromJson(json(c.json));
    EXPECT_EQ(r.findPayInfoOther(), u(c.payInfo)) << c.json;
    EXPECT_EQ(r.findViewDescription(), u(c.view)) << c.json;
    EXPECT_EQ(r.getDescription(), u(c.view)) << c.json;
  }
}

TEST(ReservationEntity, ListTitleItemsAndCells) {
  test::ScopedFixedClock clock(nowMs());
  clock.install();
  FakeSession session;
  auto r = ReservationEntity::fromJson(json(R"({"id":9,"name":"王女士","tel":"13800001234","rs":"TEL",
      "state":"HANDLED","customerCount":2,"remark":"靠窗","data":[
      {"sname":"足疗","count":1,"ename":"李四"},{"sname":"按摩","count":1.5}]})"));
  // One day and one hour after the fixed time reads 明天11:00, so the fixed time is 10:00 local
  // time.
  r.vdate = nowMs() + 86400000LL + 3600000;
  EXPECT_EQ(r.getItem(), u("王女士，电话预约，预约时间：明天11:00"));
  // The right is looked up on each call, so the same record shows the phone number as soon as the
  // right is granted.
  session.rights.insert(QStringLiteral("show_res_phone"));
  EXPECT_EQ(r.getItem(), u("王女士，13800001234，电话预约，预约时间：明天11:00"));
  // A line without ename reads 不指定. Counts here are whole uses and not tenths: 1.5 prints as 1.5次.
  EXPECT_EQ(r.findReservDataDescription(), u("足疗1次，技师：李四；按摩1.5次，技师：不指定"));
  EXPECT_EQ(r.findReservaServiceData(), u("足疗1次；按摩1.5次"));
  EXPECT_EQ(ReservationEntity().findReservDataDescription(), QString());
}

TEST(ReservationEntity, UpdateStateReachesTheReminderCopy) {
  FakeSession session;
  ReservationEntity r;
  // Without an id the state changes only in this record and the session is not told. With id 4,
  // the second call passes exactly one pair of id and new state.
  r.updateState(ReservState::CANCELED);
  EXPECT_EQ(r.state, ReservState::CANCELED);
  EXPECT_TRUE(session.reservationUpdates.isEmpty());
  r.id = 4;
  r.updateState(ReservState::FINISHED);
  ASSERT_EQ(session.reservationUpdates.size(), 1);
  EXPECT_EQ(session.reservationUpdates[0], (std::pair<qint64, ReservState>{4, ReservState::FINISHED}));
}
