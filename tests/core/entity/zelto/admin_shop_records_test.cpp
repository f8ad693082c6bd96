// The store-administration and WeChat-shop records: defaults, texts and by-name setters.

#include <gtest/gtest.h>

#include "core/entity/zelto/store.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "support/fake_record_context.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// A negative value turns a charge into its reversal: -3 is printed with its sign in the undo
// wording, while +3 gives the plain charge text. An action without wording of its own, such as
// DELETE here, leaves just the money part, and that too disappears when money is 0 or missing.
TEST(OperationLog, ContentFollowsTheActionAndTheSignOfTheValue) {
  struct Case {
    const char* json;
    const char* content;
  } cases[] = {
      {R"({"action":"CHARGESMS","money":12.5,"value":100})", "花费12.5元购买100条短信，"},
      {R"({"action":"CHARGESTORE","money":300,"value":-3})", "撤销一笔300元充值-3月操作，"},
      {R"({"action":"CHARGEWXH","money":300,"value":3})", "花费300元充值3月，"},
      {R"({"action":"REWARDSTORE","money":9,"value":2})", "赠送2月，"},
      {R"({"action":"DELETE","money":0})", ""},
      {R"({"action":"DELETE","money":5})", "花费5元，"},
      {R"({})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OperationLog::fromJson(json(c.json)).getContent(), u(c.content)) << c.json;
}

// Null is not handled alike for all fields: a null storeId becomes 0 and a null remark becomes an
// empty text, while the missing id and action stay null.
TEST(OperationLog, EmptyObjectKeepsDefaultsAndHasNoTitle) {
  const auto log = OperationLog::fromJson(json(R"({"storeId":null,"remark":null})"));
  EXPECT_EQ(log.getItem(), u("未知操作"));
  // Comparing the dump as one string also fixes the key order and the number form, such as 0.0 for
  // money. The item key stays null although getItem has just returned a title, because the title
  // is worked out on call and not stored in the field.
  EXPECT_EQ(dumpJson(log.toJson()),
            R"({"id":null,"storeId":0,"opId":0,"opName":"","action":null,"value":0,"money":0.0,"remark":"","cdate":0,"item":null,"description":null})");
  OperationLog edited = log;
  // setByName returns whether it took the value, and it is stricter than fromJson: a null remark
  // is refused here, though decoding turned it into an empty text. The text "3" is refused for the
  // integer field, the number 3 is taken.
  EXPECT_FALSE(edited.setByName(u("remark"), json("null")));
  EXPECT_FALSE(edited.setByName(u("value"), json(R"("3")")));
  EXPECT_TRUE(edited.setByName(u("value"), json("3")));
  EXPECT_EQ(edited.value, 3);
  EXPECT_TRUE(edited.setByName(u("remark"), json(R"("补缴")")));
  EXPECT_TRUE(edited.getDescription().startsWith(u("备注：补缴，\n")));
}

// The title is the operation followed by the kind. A missing type reads as "其他", and an unknown
// action such as "Nope" adds no kind and leaves no trailing space.
TEST(StoreActionLog, TitleNamesTheOperationAndTheKind) {
  EXPECT_EQ(StoreActionLogEntity::fromJson(json(R"({"type":1,"action":"RoomEnum"})")).getItem(), u("修改 房间"));
  EXPECT_EQ(StoreActionLogEntity::fromJson(json(R"({"action":"GradeEnum"})")).getItem(), u("其他 会员卡类型"));
  EXPECT_EQ(StoreActionLogEntity::fromJson(json(R"({"type":2,"action":"Nope"})")).getItem(), u("删除"));
}

TEST(StoreActionLog, TextsDropNullWordsAndNeverChangeTheRecord) {
  const auto e = StoreActionLogEntity::fromJson(
      json(R"({"info":"房间null\n改名","opName":"王五","cdate":0})"));
  // The word null is cut out of info, but its line break stays. A cdate of 0 is the epoch, shown
  // as 08:00 because the texts are in UTC+8.
  EXPECT_EQ(e.getDescription(), u("房间\n改名操作时间：1970-01-01 08:00:00，\n操作员：王五"));
  EXPECT_TRUE(StoreActionLogEntity().toJson()["info"].is_null());
}

// A non-zero smsCount wins over the numbers listed in mobile, so 5 with one number gives 5. At 0
// the comma-separated parts are counted, "1,2,3" giving 3. An empty mobile still counts as one
// part, whereas a missing one gives 0.
TEST(SmsExamineLog, CountsMessagesAndShowsTheReview) {
  struct Case {
    const char* json;
    qint64 count;
  } cases[] = {{R"({"smsCount":0,"mobile":"1,2,3"})", 3}, {R"({"smsCount":5,"mobile":"1"})", 5},
               {R"({})", 0}, {R"({"mobile":""})", 1}};
  for (const auto& c : cases) EXPECT_EQ(SMSExamineLogEntity::fromJson(json(c.json)).getRealSmsCount(), c.count) << c.json;

  const auto pending = SMSExamineLogEntity::fromJson(json(R"({"content":"周末八折","examineStatus":"status_0","cdate":0})"));
  // The two times treat absence differently: cdate is 0 and prints the epoch, while the review
  // time was not sent and prints "无".
  EXPECT_EQ(pending.getDescription(),
            u("周末八折\n发送时间：1970-01-01 08:00:00\n审核状态：未审核，\n审核时间：无"));
  EXPECT_EQ(pending.getItem(), u("未审核，0条"));
  auto refused = pending;
  refused.remark = u("含敏感词");
  EXPECT_TRUE(refused.getDescription().endsWith(u("审核时间：无，\n备注：含敏感词")));
}

TEST(StoreEntity, TextsAndTheSessionStoreKeepTheSharedKeys) {
  const auto s = StoreEntity::fromJson(json(R"({"id":7,"shopName":"东门店","tel":"0571-1","location":"杭州",
      "address":"东门1号","sdate":15,"remark":"老店","attendanceEnabled":"1","pricePolicy":"Store",
      "extraInfo":{"a":1},"images":["x.png",3]})"));
  EXPECT_EQ(s.getDescription(), u("0571-1，杭州，东门1号，结算日：15号。\n老店"));

  // The session store takes over the shared fields. The flag arrived as the text "1" and is true
  // by now, and the image entry 3 has become the text "3".
  const Store store = s.toStore();
  EXPECT_EQ(store.id, 7);
  EXPECT_EQ(store.shopName, u("东门店"));
  EXPECT_EQ(store.sdate, 15);
  EXPECT_EQ(store.remark, u("老店"));
  EXPECT_EQ(store.attendanceEnabled, true);
  EXPECT_FALSE(store.isChoosed);
  ASSERT_TRUE(store.images);
  EXPECT_EQ(*store.images, (QList<QString>{u("x.png"), u("3")}));

  // extraInfo has to be an object and images a list. Another shape fails the whole record instead
  // of leaving the field empty.
  EXPECT_THROW(StoreEntity::fromJson(json(R"({"extraInfo":[1]})")), JsonTypeError);
  EXPECT_THROW(StoreEntity::fromJson(json(R"({"images":"x.png"})")), JsonTypeError);
}

TEST(WxhCoupon, EmptyObjectIsAnUnlimitedCommonCouponForEveryStore) {
  const auto c = WxhCouponEntity::fromJson(json("{}"));
  EXPECT_EQ(c.type, CouponType::Common);
  EXPECT_TRUE(c.autoGet);
  EXPECT_EQ(c.getDescription(), u("未上线，发放总量不限制，已领取0张，全门店通用"));
}

// The enumeration is set by its name as text. Null is refused, and so is a number for the text
// field name: the setter does not turn 3 into "3".
TEST(WxhCoupon, TypeIsSetByName) {
  WxhCouponEntity coupon;
  EXPECT_TRUE(coupon.setByName(u("type"), json(R"("Share")")));
  EXPECT_EQ(coupon.type, CouponType::Share);
  EXPECT_FALSE(coupon.setByName(u("type"), json("null")));
  EXPECT_FALSE(coupon.setByName(u("name"), json("3")));
}

// Stars go up in steps of 20 with the upper edge included: 20 is still one star and 21 is two, 80
// is four and 81 is five. A prize of 0 gives one star, not none.
TEST(WxhStoreComment, StarsAndNames) {
  struct Case {
    int prize;
    const char* stars;
  } cases[] = {{20, "1星"}, {21, "2星"}, {80, "4星"}, {81, "5星"}, {100, "5星"}, {0, "1星"}};
  for (const auto& c : cases) EXPECT_EQ(QString::number(WxhStoreCommentEntity::starCount(c.prize)) + u("星"), u(c.stars)) << c.prize;
  EXPECT_EQ(WxhStoreCommentEntity::fromJson(json(R"({"prize":100,"hide":true})")).getItem(), u("，5星评价，隐藏"));
  EXPECT_EQ(WxhStoreCommentEntity::fromJson(json(R"({"comment":"好"})")).getDescription(),
            u("好。\n1970-01-01 08:00:00"));
}

// gradeIds is a JSON list held in a text, so "[3,5]" is looked up but "3,5" counts as no list and
// reads as "通用". An id without a name, 9 here, adds nothing, and allGrade overrides the listed
// ids.
TEST(WxhActivity, GradeNamesAndTerm) {
  FakeRecordContext ctx;
  ctx.gradeNames[3] = u("金卡");
  ctx.gradeNames[5] = u("银卡");
  ctx.install();
  struct Case {
    const char* json;
    const char* grades;
  } cases[] = {
      {R"({"gradeIds":"[3,5]"})", "金卡，银卡"}, {R"({"gradeIds":"3,5"})", "通用"},
      {R"({"gradeIds":"[9]"})", ""},          {R"({"gradeIds":"[3]","allGrade":true})", "通用"},
      {R"({})", "通用"},
  };
  for (const auto& c : cases) EXPECT_EQ(WxhActivityEntity::fromJson(json(c.json)).findGradeNameDesc(), u(c.grades)) << c.json;
  const auto a = WxhActivityEntity::fromJson(json(R"({"termType":"DAY","term":10,"remark":"限时"})"));
  EXPECT_EQ(a.getDescription(), u("可用卡类型：通用，延期10天。限时"));
  EXPECT_EQ(a.getTableColumns()["chargeValue"], QString());
}

// The right c_serial is held throughout, so the title that contains the serial 8001 is checked for
// a user who has it. A missing name reads as "匿名", and missing serial and grade leave no stray
// commas.
TEST(WxhOrderPay, TitleAndMoney) {
  FakeRecordContext ctx;
  ctx.rights.insert(u("c_serial"));
  ctx.install();
  EXPECT_EQ(WxhOrderPayEntity::fromJson(json(R"({"customerName":"张三"})")).getTitle(), u("张三"));
  EXPECT_EQ(WxhOrderPayEntity().getTitle(), u("匿名"));
  const auto p = WxhOrderPayEntity::fromJson(
      json(R"({"customerName":"张三","gradeName":"金卡","customerSerial":"8001"})"));
  EXPECT_EQ(p.getTitle(), u("张三，8001，金卡"));
}

// Unlike the numeric cdate of the logs above, this one is a text and must come back unchanged,
// without being parsed as a time.
TEST(WxhUserAgreement, CreationTimeStaysText) {
  const auto a = WxhUserAgreementEntity::fromJson(json(R"({"cdate":"2024-01-02","type":"Recharge"})"));
  EXPECT_EQ(a.cdate, u("2024-01-02"));
  EXPECT_EQ(a.toJson()["cdate"], "2024-01-02");
  EXPECT_EQ(a.toJson()["type"], "Recharge");
}
