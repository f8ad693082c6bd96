// Bills and bill lines: list titles, summaries, cells and the commission right.

#include "core/entity/zelto/consume_entity.h"
#include "fixture.h"

using namespace tallora;
using test::at;
using test::json;
using test::u;

namespace {

// Bills and lines hold ids, and the texts look up the matching names in ctx. The constructor fills
// these tables, so the tests start from the same names.
class Bill : public test::RecordTest {
 protected:
  Bill() {
    ctx.paymentNames = {{-2, u("会员卡支付")}, {-1, u("现金支付")}, {4, u("微信支付")}};
    ctx.employeeNames = {{1, u("1号小王")}};
    ctx.storeNames = {{2, u("总店")}};
    ctx.serviceNames = {{3, u("足疗")}, {5, u("推拿")}};
  }
  static ConsumeEntity bill(const char* text) { return ConsumeEntity::fromJson(json(text)); }
  static ConsumeDetailEntity line(const char* text) { return ConsumeDetailEntity::fromJson(json(text)); }
};

}  // namespace

// Either right is enough to show the commission, so each is tried with the other one off.
TEST_F(Bill, LineDescriptionShowsCommissionOnlyWithTheRight) {
  const auto l = line(R"({"serviceCount":1,"hours":1.5,"fixDeduct":20})");
  EXPECT_EQ(l.getDescription(), u("1次1.5钟"));
  ctx.commissionVisible = true;
  EXPECT_EQ(l.getDescription(), u("1次1.5钟，提成20元"));
  ctx.commissionVisible = false;
  ctx.boss = true;
  EXPECT_EQ(l.getDescription(), u("1次1.5钟，提成20元"));
  ctx.boss = false;
  // With assigns present, the text breaks the line down by kind of assignment, joined by "、" and
  // with one decimal. The unknown kind "WHAT" is worded like QUEUE.
  const auto split = line(R"({"serviceCount":1,"hours":1.5,"fixDeduct":20,"assigns":[
      {"assignType":"QUEUE","count":1,"hour":1},{"assignType":"ADD","count":0.5,"hour":0.5},
      {"assignType":"WHAT","count":1,"hour":1}]})");
  EXPECT_EQ(split.getDescription(), u("1次1.5钟，轮钟1.0次1.0钟、加钟0.5次0.5钟、轮钟1.0次1.0钟"));
}

// onceCardCount is in tenths: 10 means that 1 of the 2 services came off the card, and 5 means
// 0.5. At 0 the bracket is gone. A missing assignType still leaves the comma before it.
TEST_F(Bill, LineTitlesAndDescriptions) {
  EXPECT_EQ(line(R"({"sname":"足疗","serviceCount":2,"onceCardCount":10,"assignType":"APPOINT"})").findConsumeItem(),
            u("足疗，2次(其中抵扣1次)，点钟"));
  EXPECT_EQ(line(R"({"sname":"足疗","serviceCount":1,"onceCardCount":5})").findConsumeItem(),
            u("足疗，1次(其中抵扣0.5次)，"));
  EXPECT_EQ(line(R"({"sname":"足疗","serviceCount":1,"onceCardCount":0,"assignType":"QUEUE"})").findConsumeItem(),
            u("足疗，1次，轮钟"));

  // The number in the middle is the type argument. With 1 the points are printed, as 0 when
  // missing, and with 0 they are left out. A missing employee reads "未指定", a missing payRemark
  // "原价", and a saleId of 0 or an empty person drops its part.
  struct Case {
    const char* line;
    int type;
    const char* want;
  } cases[] = {
      {R"({"shouldPay":0,"onceCardCount":10,"points":3})", 1, "赠送服务，兑换积分：3，上钟人员：未指定。"},
      {R"({"shouldPay":0})", 0, "，上钟人员：未指定。"},
      {R"({"shouldPay":100,"realPay":90,"ename":"小王","saleId":1,"person":"张三"})", 0,
       "应收100元，实收90元，原价，上钟人员：小王，推荐员工：1号小王，消费人：张三。"},
      {R"({"shouldPay":100,"realPay":90,"payRemark":"预约价格","saleId":0,"person":""})", 1,
       "应收100元，实收90元，预约价格，兑换积分：0，上钟人员：未指定。"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(line(c.line).findConsumeDescriptionWithPayRemark(c.type), u(c.want)) << c.line;
  EXPECT_EQ(line(R"({"ename":"小王","saleId":1})").findConsumeOnceCardDescription(), u("上钟人员：小王，推荐员工：1号小王。"));
  EXPECT_EQ(line("{}").consumeDetailItem(), u("顾客：非会员"));
  EXPECT_EQ(line(R"({"cname":"张三"})").consumeDetailItem(), u("顾客：张三"));
  const auto full = line(R"({"ename":"小王","assignType":"ADD","serviceCount":1,"hours":1,"fixDeduct":10,
                            "shouldPay":100,"realPay":80,"realMoney":60,"cdate":0})");
  EXPECT_EQ(full.consumeDetailItemDescription(),
            u("技师：小王，\n加钟1次1钟，\n应收100元，实收80元，\n本金：60元，\n消费时间：1970年01月01日 08:00:00"));
  // The right inserts the commission in front of the amounts on the same line, while the other
  // lines stay as they were.
  ctx.commissionVisible = true;
  EXPECT_EQ(full.consumeDetailItemDescription(),
            u("技师：小王，\n加钟1次1钟，\n提成：10元，应收100元，实收80元，\n本金：60元，\n消费时间：1970年01月01日 08:00:00"));
}

// onceCardInfos is a text that should hold a JSON list. An empty text, one that does not parse and
// an object all give an empty list instead of an error.
TEST_F(Bill, LineOnceCardInfos) {
  auto l = line(R"({"item":"足疗","serviceCount":1,"hours":1,"ename":"小王","sname":"足疗","assignType":"CONDITION",
                   "fixDeduct":12,"shouldPay":100,"realPay":90,"cname":"张三","cdate":0})");
  for (const char* text : {"", "nonsense", "{}"}) {
    l.onceCardInfos = u(text);
    EXPECT_TRUE(l.findOnceCardInfo().isEmpty()) << text;
  }
}

// An id of 0 marks the totals row. The number of bills comes from entryCount, not from the
// record's lines, and reads 0 until it is set.
TEST_F(Bill, TotalsRow) {
  const auto total = bill(R"({"id":0,"item":"合计","shouldPay":300,"realPay":280,
                             "majorPaymentValue":200.1,"secondaryPaymentValue":0.2})");
  EXPECT_EQ(total.getDs(), u("总计：共0笔消费，账单总应收300元，总实收280元"));
  ConsumeEntity counted = total;
  counted.entryCount = 12;
  // The payment total adds the major and secondary values: 200.1 + 0.2 = 200.3. It is shown when a
  // payment name is passed, and an empty name leaves it out.
  EXPECT_EQ(counted.getFirstLineTitle(u("现金支付")),
            u("总计：共12笔消费，账单总应收300元，总实收280元，现金支付消费总计200.3元"));
  EXPECT_EQ(counted.getFirstLineTitle(u("")), u("总计：共12笔消费，账单总应收300元，总实收280元"));
  // A missing id is not the same as 0: such a bill gets no first line, and neither does an
  // ordinary one with id 5.
  EXPECT_EQ(bill("{}").getFirstLineTitle(u("现金支付")), QString());
  EXPECT_EQ(bill(R"({"id":5})").getFirstLineTitle(std::nullopt), QString());
}

// In the second case the debt comes off the major payment, so 100 - 30 shows as 70 from the card.
// One employee is named through ctx and the other by ename. The last case has no customer and is
// worded as a quick checkout although its pointGrade is ONCE_CARD.
TEST_F(Bill, SummaryAndSubtitle) {
  struct Case {
    const char* bill;
    const char* ds;
    const char* subtitle;
  } cases[] = {
      {R"({"id":1,"realPay":120,"shouldPay":120,"majorPaymentId":-1,"majorPaymentValue":120,"cdate":0})",
       "快速结账金额120元，现金支付120元",
       "应收120元，实收120元，\n现金支付120元，\n1970年01月01日 08:00:00"},
      {R"({"id":1,"customerId":5,"storeId":2,"oname":"前台","remark":"老客","shouldPay":100,"realPay":100,
           "majorPaymentId":-2,"majorPaymentValue":100,"debt":30,"realMoney":50,"secondaryPaymentId":4,
           "secondaryPaymentValue":10,"pointPaymentValue":-5,"cdate":0,
           "consumeDetail":[{"employeeId":1,"sname":"足疗","serviceCount":1,"hours":1.5},
                            {"ename":"小李","serviceCount":1}],"supplys":[{"id":9}]})",
       "1号小王足疗1次1.5钟，小李应收100元，实收100元，会员卡支付70元，消费欠款30元，消费本金50元，补差价微信支付10元，积分抵扣-5，含商品记录",
       "1号小王，足疗，1次1.5钟，\n小李应收100元，实收100元，\n会员卡支付70元，消费欠款30元，\n消费本金50元，\n"
       "补差价微信支付10元，\n积分抵扣-5，\n含商品记录，\n总店，\n操作员：前台，\n1970年01月01日 08:00:00，\n备注：老客"},
      // A once-card bill: no amounts, no payment pieces.
      {R"({"id":1,"customerId":5,"pointGrade":"ONCE_CARD","majorPaymentId":-2,"majorPaymentValue":50,"cdate":0,
           "consumeDetail":[{"ename":"小李","sname":"足疗","serviceCount":1,"hours":1}]})",
       "记次卡核销：小李足疗1次1钟", "记次卡核销，\n小李，足疗，1次1钟，\n1970年01月01日 08:00:00"},
      {R"({"id":1,"pointGrade":"ONCE_CARD","realPay":0,"majorPaymentId":-2,"cdate":0})", "快速结账金额0元",
       "1970年01月01日 08:00:00"},
  };
  for (const auto& c : cases) {
    const auto b = bill(c.bill);
    // Both texts start from the same parts. The summary puts them on one line, and the subtitle
    // breaks them up and adds store, operator, time and remark.
    EXPECT_EQ(b.getDs(), u(c.ds)) << c.bill;
    EXPECT_EQ(b.getConsumeDetailSubTitle(), u(c.subtitle)) << c.bill;
  }
}

TEST_F(Bill, TitlesCellsAndServiceInfo) {
  // A customerId of 0 decides for "非会员" even when a name is present. For members, empty parts are
  // skipped along with their commas.
  EXPECT_EQ(bill(R"({"customerId":0,"cname":"张三"})").getConsumeDetailTitle(), u("非会员"));
  EXPECT_EQ(bill(R"({"customerId":5,"cname":"","gradeName":"金卡","serial":""})").getConsumeDetailTitle(), u("金卡"));
  EXPECT_EQ(bill(R"({"customerId":5,"cname":"张三","gradeName":"金卡","serial":"8001"})").getConsumeDetailTitle(),
            u("张三，金卡，8001"));
  // This text does keep its comma when name and serial are both missing.
  EXPECT_EQ(bill("{}").getJumpConsume(), u("，未结算"));
  EXPECT_EQ(bill(R"({"cname":"张三","serial":"8001","settled":true})").getJumpConsume(), u("张三，8001，已结算"));

  // Lines are grouped by serviceId in order of first appearance, so service 3 adds up to 1 + 1.5 =
  // 2.5 although service 5 stands between its lines.
  auto b = bill(R"({"id":3,"cname":null,"console":"前台","gradeName":"金卡","serial":"8001","storeId":2,
                  "consumeDetail":[{"serviceId":3,"sname":"足疗","serviceCount":1},
                                   {"serviceId":5,"sname":"推拿","serviceCount":2},
                                   {"serviceId":3,"sname":"足疗","serviceCount":1.5}]})");
  // The settle price sits on the third line alone and still reaches the group of service 3.
  // Service 5 has no price and shows 0.
  b.consumeDetail[2].settleInfo.insert(3, Money::fromYuan(12.5));
  EXPECT_EQ(b.getSerSeviceInfo(), u("足疗(2.5)次，单次结算金额：12.5元，推拿(2.0)次，单次结算金额：0元"));
  // Settling the bill removes the prices from the text. The operator and the time set next do not
  // appear in it.
  b.settled = true;
  b.oname = u("小张");
  b.cdate = at(2024, 1, 5, 9, 5);
  EXPECT_EQ(b.getSerSeviceInfo(), u("足疗(2.5)次，推拿(2.0)次"));
  EXPECT_EQ(bill("{}").getSerSeviceInfo(), QString());
}

TEST_F(Bill, PaymentNamesAndOnceCardUse) {
  auto b = bill(R"({"majorPaymentId":-1,"majorPaymentName":"旧名","secondaryPaymentId":77,
                   "secondaryPaymentName":"已删除方式"})");
  // The current name found by id wins over the one stored in the bill. The stored name is used
  // when the id is unknown, as with 77, whose payment type has no entry in ctx.
  EXPECT_EQ(b.findMajorPaymentName(), u("现金支付"));
  EXPECT_EQ(b.findSecondaryPaymentName(), u("已删除方式"));
  EXPECT_EQ(bill("{}").findMajorPaymentName(), QString());

  // num is in tenths, so 10 reads 1.0 and 15 reads 1.5. Uses within one line are joined directly
  // and lines by a comma. The middle line has no card data and adds neither.
  b.consumeDetail = {line(R"({"onceCardInfos":"[{\"serviceId\":3,\"num\":10}]"})"), line("{}"),
                     line(R"({"onceCardInfos":"[{\"serviceId\":5,\"num\":15},{\"serviceId\":3,\"num\":5}]"})")};
  EXPECT_EQ(b.findOnceCardInfos(), u("足疗1.0次推拿1.5次,足疗0.5次"));

  const auto group = ConsumeRechargeGroupStoreEntity::fromJson(
      json(R"({"storeFromName":"南店","allConsume":50.5,"allRecharge":100})"));
  EXPECT_EQ(group.getItem(), u("【南店】会员在【未知店铺】"));
  EXPECT_EQ(group.getDescription(), u("累积充值100元，累积消费50.5元"));
}

namespace {
// The fields of a reservation and of a work order that a new bill takes over.
struct PrepaidReservation {
  std::optional<qint64> id = 31;
  std::optional<WxhPayType> payType = WxhPayType::WX;
  std::optional<Money> payMoney = Money::fromYuan(88.5);
  std::optional<Money> couponMoney = Money::fromYuan(10);
  std::optional<QString> useCoupon = QStringLiteral("满100减10");
  // Left unset on purpose, so that the bill has to turn a missing customer into 0.
  std::optional<qint64> customerId;
  std::optional<Money> bonusMoney = Money::fromYuan(5);
};
// The order names its fields differently from the reservation, such as rid for id and wxhPayMoney
// for payMoney, hence one update method for each. Both structs are local to this test, so those
// methods must accept a type that merely has the right fields.
struct PrepaidOrder {
  std::optional<qint64> rid = 31;
  std::optional<WxhPayType> wxhPayType = WxhPayType::Customer;
  std::optional<Money> wxhPayMoney = Money::fromYuan(60);
  std::optional<Money> couponMoney;
  std::optional<QString> useCoupon;
  qint64 customerId = 12;
};
}  // namespace

TEST_F(Bill, PrepaymentCarriedIntoANewBill) {
  ConsumeEntity b;
  b.shouldPay = Money::fromYuan(100);
  // The payment fields are copied under the bill's own names: id becomes rid, and payMoney becomes
  // wxhPayMoney.
  b.updateFromReservation(PrepaidReservation{});
  EXPECT_EQ(b.rid, 31);
  EXPECT_EQ(b.wxhPayType, WxhPayType::WX);
  EXPECT_EQ(b.wxhPayMoney, Money::fromYuan(88.5));
  EXPECT_EQ(b.useCoupon, u("满100减10"));
  EXPECT_EQ(b.customerId, 0);
  EXPECT_EQ(b.shouldPay, Money::fromYuan(100));  // nothing else changes
  b.updateFromWorkOrder(PrepaidOrder{});
  EXPECT_EQ(b.wxhPayType, WxhPayType::Customer);
  // The second update overwrites with missing values too, so the coupon amount of 10 taken from
  // the reservation is cleared and not kept.
  EXPECT_FALSE(b.couponMoney);
  EXPECT_EQ(b.customerId, 12);
}
