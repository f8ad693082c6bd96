/*
 * Exercises ConsumeEditState with no page around it: the tests open a state or build one by hand,
 * run one of its calculations and check the texts and Money fields it leaves behind. Those texts
 * are input as well as output, since an amount written by one call is read by the next, so the
 * order of calls inside a test matters. The expected amounts rest on the prices, grades and
 * payment methods of the PriceTest store, and a change there shifts the numbers here.
 */
#include "ui/pages/checkout/consume_edit_state.h"

#include "core/global/price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// In the fixture's priced store: 足疗 (7) costs 120 for walk-ins and 100 on the gold card (2).
class ConsumeStateTest : public PriceTest {
 protected:
  // The base must run first: cash (12) is appended behind the methods it loads, so payments[0]
  // stays 美团 (11). Tests rely on that index for the fixed price and for the default make-up.
  void SetUp() override {
    PriceTest::SetUp();
    GlobalInfo::payments.append(rec<PaymentEntity>(R"({"id":12,"name":"现金"})"));
  }

  // The extra text is a raw JSON fragment without a leading comma. line(2, "oncePrice":30) becomes
  // {"serviceId":7,"serviceCount":2.000000,"oncePrice":30}.
  static ConsumeDetailEntity line(double count, const std::string& extra = "") {
    return rec<ConsumeDetailEntity>(R"({"serviceId":7,"serviceCount":)" + std::to_string(count) +
                                    (extra.empty() ? "" : "," + extra) + "}");
  }
  // The extra fragment must not be empty, because a comma is already written in front of it. The
  // grade carries no cardType, so memberBill falls back to CardType::NORMAL.
  static CustomerEntity gold(const std::string& extra) {
    return member(R"({"id":5,"bossId":9,"grade":{"id":2,"name":"金卡"},)" + extra + "}");
  }
  // A new member bill with the member already on it (pricing enabled as by a line change).
  ConsumeEditState memberBill(const CustomerEntity& m, QList<ConsumeDetailEntity> lines,
                              ConsumeEditArgs args = {}) {
    ConsumeEditState s;
    ConsumeEntity bill;
    bill.customerId = m.id.value_or(0);
    s.open(args, bill, {});
    // The member is assigned directly instead of through setCustomerInfo, which would spread
    // once-card counts over the lines and disturb the counts a test has put there.
    s.customer = m;
    s.gradeId = m.grade ? m.grade->id.value_or(0) : 0;
    s.cardType = m.grade ? m.grade->cardType.value_or(CardType::NORMAL) : CardType::NORMAL;
    s.consumeDetail = std::move(lines);
    // Set after open, which leaves it false when the bill has no work order.
    s.repriceEnabled = true;
    return s;
  }
  static PaymentEntity cash() { return rec<PaymentEntity>(R"({"id":12,"name":"现金"})"); }
};

TEST_F(ConsumeStateTest, OpeningDecidesTypeAndTheFirstStep) {
  struct Case {
    const char* name;
    ConsumeEditArgs args;
    const char* bill;
    int type;
    ConsumeFirstStep step;
  } cases[] = {
      {"plain, nothing passed", {}, "{}", 0, ConsumeFirstStep::AddService},
      {"member checkout", {.type = 1}, "{}", 1, ConsumeFirstStep::PickMember},
      {"a bill naming a member", {.type = 0}, R"({"customerId":5})", 1, ConsumeFirstStep::None},
      {"plain work order", {.orderId = 4}, "{}", 0, ConsumeFirstStep::None},
      {"member work order", {.type = 1, .orderId = 4}, "{}", 1, ConsumeFirstStep::PickMember},
      {"stored bill", {.action = PageMode::kViewing}, R"({"id":8})", 0, ConsumeFirstStep::None},
  };
  for (const Case& c : cases) {
    ConsumeEditState s;
    // The type does not come from the arguments alone: a customerId on the bill turns type 0 into
    // 1, and the member step is then skipped because the member is already named.
    EXPECT_EQ(s.open(c.args, rec<ConsumeEntity>(c.bill), {}), c.step) << c.name;
    EXPECT_EQ(s.type, c.type) << c.name;
    EXPECT_EQ(s.repriceEnabled, c.args.orderId > 0) << c.name;
    // The expected list is fixed at 4, so a new case with a work order has to use that id too.
    EXPECT_EQ(s.orderIds, c.args.orderId > 0 ? QList<qint64>{4} : QList<qint64>{}) << c.name;
  }
}

TEST_F(ConsumeStateTest, StoredBillCountsItsPaymentsPointsAndOnceCardUse) {
  ConsumeEditState s;
  s.open({.action = PageMode::kEditing}, rec<ConsumeEntity>(R"({"id":8,"customerId":5,"cdate":1710302400000,
      "majorPaymentValue":50,"secondaryPaymentValue":10,"pointPaymentValue":30,
      "consumeDetail":[{"id":1,"serviceId":7,"serviceCount":1,"shouldPay":100,"realPay":60,
        "onceCardInfos":"[{\"serviceId\":7,\"num\":10}]"}],
      "supplys":[{"id":3,"majorPaymentValue":5,"secondaryPaymentValue":2,"pointPaymentValue":10,
        "supplyExpenses":[{"id":4,"goodId":31,"goodCount":1,"shouldPay":20,"realPay":7}]}]})"),
         {});
  // Each total adds the bill and its supplys entry: points 30 + 10, main 50 + 5, secondary 10 + 2,
  // should pay 100 + 20, real pay 60 + 7.
  EXPECT_EQ(s.pointsPaid, 40);
  EXPECT_EQ(s.majorText, "55");
  EXPECT_EQ(s.secondaryText, "12");
  EXPECT_EQ(s.shouldPayText, "120");
  EXPECT_EQ(s.realPayText, "67");
  // The stored line has no onceCardCount of its own; the 10 is derived from the num inside its
  // onceCardInfos string.
  EXPECT_EQ(s.consumeDetail[0].onceCardCount, 10);
  ASSERT_EQ(s.usedOnceCardInfos.size(), 1);
  EXPECT_EQ(s.majorPayment.value, -2);
  EXPECT_EQ(s.secondaryPayment.text, "无");
  // The stored bill's own use counts again for the line being edited.
  s.customer = gold(R"("onceCardInfos":"[{\"serviceId\":7,\"num\":5}]")");
  EXPECT_EQ(s.findOnceCardCount(0, 0).value(7), 5);  // 5 held + 10 used by the bill − 10 on its line
  // Naming service 7 and its count of 10 gives the line's own deduction back: 5 held + 10 used by
  // the bill = 15.
  EXPECT_EQ(s.findOnceCardCount(7, 10).value(7), 15);
  // Repriced, the unchanged goods line keeps its stored amounts; a changed count is priced anew.
  s.gradeId = 2;
  s.repriceEnabled = true;
  s.updatePrice();
  EXPECT_EQ(s.goodsRealPay, Money::fromYuan(7));
  s.supplyDetail[0].goodCount = 2;
  s.updatePrice();
  // Twice the stored 20 would be 40, so 25 shows that the new count is priced from the store and
  // not scaled from the stored amount.
  EXPECT_EQ(s.goodsShouldPay, Money::fromYuan(25));
}

TEST_F(ConsumeStateTest, MemberLinePrices) {
  const CustomerEntity m = gold(R"("money":0)");
  ConsumeEditArgs reservation{.type = 1, .reservationId = 3};
  struct Case {
    const char* name;
    ConsumeEditArgs args;
    ConsumeDetailEntity line;
    const char* should;
    const char* real;
    const char* remark;
  } cases[] = {
      {"grade price", {.type = 1}, line(2), "200.0", "200.0", "金卡价格"},
      {"reservation whole", reservation, line(2, R"("oncePrice":30)"), "60.0", "60.0", "预约价格"},
      {"reservation half", reservation, line(0.5, R"("halfPrice":25)"), "25.0", "25.0", "预约价格"},
      {"reservation without a price", reservation, line(1), "100.0", "100.0", "金卡价格"},
      {"once-card use on a stored-value card", {.type = 1}, line(1, R"("onceCardCount":10)"), "100.0", "0.0",
       "赠送服务"},
  };
  // A whole reservation line multiplies oncePrice, 2 × 30 = 60, while halfPrice is already the
  // price of the half session, so a count of 0.5 gives 25 and not 12.5. With neither price the
  // line falls back to the grade price of 100. Once-card use keeps the 100 as should pay and
  // brings real pay to 0.
  for (const Case& c : cases) {
    ConsumeEditState s = memberBill(m, {c.line}, c.args);
    s.updatePrice();
    EXPECT_EQ(s.shouldPayText, c.should) << c.name;
    EXPECT_EQ(s.realPayText, c.real) << c.name;
    EXPECT_EQ(s.consumeDetail[0].payRemark, c.remark) << c.name;
  }
  // A once-card member's line keeps its price on the line, but the bill does not count it.
  const CustomerEntity once = member(R"({"id":5,"bossId":9,"grade":{"id":2,"cardType":"ONCE_CARD"}})");
  ConsumeEditState s = memberBill(once, {line(1, R"("onceCardCount":10)")}, {.type = 1});
  s.updatePrice();
  EXPECT_EQ(s.consumeDetail[0].realPay, Money::fromYuan(100));
  // The member's JSON gives this grade no name, so 金卡 in the remark does not come from there.
  EXPECT_EQ(s.consumeDetail[0].payRemark, "金卡价格");
  EXPECT_EQ(s.realPayText, "0.0");
  EXPECT_EQ(s.shouldPayText, "100.0");
}

TEST_F(ConsumeStateTest, AnotherPayerLosesTheReservationPrice) {
  ConsumeEditState s = memberBill(gold(R"("money":0)"), {line(2, R"("oncePrice":30)")}, {.type = 1, .reservationId = 3});
  // The bill now names customer 6 while the state still holds member 5. The reserved 30 no longer
  // applies and the line costs 2 × 100 on the grade price.
  s.bill.customerId = 6;
  s.updatePrice();
  EXPECT_EQ(s.shouldPayText, "200.0");
}

TEST_F(ConsumeStateTest, PrepaymentAndCouponNeverMakeRealPayNegative) {
  ConsumeEditState s = memberBill(gold(R"("money":0)"), {line(1, R"("oncePrice":90)")}, {.type = 1, .reservationId = 3});
  s.bill.wxhPayMoney = Money::fromYuan(100);
  s.bill.couponMoney = Money::fromYuan(20);
  // The prepayment of 100 already exceeds the reserved price of 90, so real pay stops at zero, in
  // the bill's text as well as in the service part.
  s.updatePrice();
  EXPECT_EQ(s.realPayText, "0.0");
  EXPECT_EQ(s.serviceRealPay, Money());
  EXPECT_EQ(s.prepaymentText(), "账单总应收90元，预约已支付100元，其中优惠券减免20元，，用户已支付全部金额，可直接结账！");
}

TEST_F(ConsumeStateTest, WalkInPricesFollowTheMainPayment) {
  ConsumeEditState s;
  s.open({}, {}, {});
  s.consumeDetail = {line(1)};
  s.repriceEnabled = true;
  // No updatePrice call is needed here, because applyPayment reprices the lines itself. The fixed
  // price replaces real pay only; should pay stays at the walk-in 120.
  s.applyPayment(true, GlobalInfo::payments[0]);  // 美团: a fixed price of 99
  EXPECT_EQ(s.shouldPayText, "120.0");
  EXPECT_EQ(s.realPayText, "99.0");
  // Payment amounts are written without the trailing zero that repriced totals carry: "99" beside
  // "99.0".
  EXPECT_EQ(s.majorText, "99");
  s.applyPayment(true, cash());
  EXPECT_EQ(s.realPayText, "120.0");
}

TEST_F(ConsumeStateTest, MemberMakeUpSplit) {
  // 300 on the card, a bill of 500 (five times 足疗 at 100).
  ConsumeEditState s = memberBill(gold(R"("money":300)"), {line(5)}, {.type = 1});
  s.updatePrice();
  // Repricing alone puts the whole bill on the card, even above its balance. The split waits until
  // a make-up method is chosen.
  EXPECT_EQ(s.majorText, "500");
  // Choosing cash as the secondary method caps the main amount at the 300 on the card and leaves
  // 500 − 300 = 200 to cash.
  s.applyPayment(false, cash());
  EXPECT_EQ(s.majorText, "300");
  EXPECT_EQ(s.secondaryText, "200");
  EXPECT_EQ(s.secondaryPayment.value, 12);
  // The field and the argument are set to the same text, as after typing. The make-up is then
  // recomputed as 500 − 250.
  s.majorText = "250";
  s.updateRealPay("250", true);
  EXPECT_EQ(s.secondaryText, "250");
  EXPECT_EQ(s.realPayText, "500");
  // A main amount that is not a number leaves the make-up as it was.
  s.updateRealPay("abc", true);
  EXPECT_EQ(s.secondaryText, "250");
  // Repricing keeps the cashier's main amount and the make-up follows it.
  s.updatePrice();
  EXPECT_EQ(s.majorText, "250");
  EXPECT_EQ(s.secondaryText, "250");
}

TEST_F(ConsumeStateTest, ChosenMemberPaysWhatTheCardHolds) {
  struct Case {
    const char* name;
    const char* money;
    const char* major;
    const char* secondary;
    qint64 secondaryId;
  } cases[] = {
      {"card covers", "100", "80", "0", 0},
      {"card short: the rest goes to the make-up on the next split", "50", "80", "0", 0},
  };
  for (const Case& c : cases) {
    // A count of 0.8 at the grade price of 100 gives a bill of 80, which lies between the two
    // balances tried.
    ConsumeEditState s = memberBill(gold(std::string(R"("money":)") + c.money), {line(0.8)}, {.type = 1});
    s.updatePrice();
    ASSERT_EQ(s.realPayText, "80.0") << c.name;
    // Both balances end in the same split: even with 50 on the card the full 80 stays on the main
    // payment and no make-up method is picked.
    EXPECT_TRUE(s.splitForChosenMember()) << c.name;
    EXPECT_EQ(s.majorText, c.major) << c.name;
    EXPECT_EQ(s.secondaryText, c.secondary) << c.name;
    EXPECT_EQ(s.secondaryPayment.value, c.secondaryId) << c.name;
  }
  ConsumeEditState s = memberBill(gold(R"("money":100)"), {line(0.8)}, {.type = 1});
  s.updatePrice();
  s.splitForChosenMember();
  EXPECT_EQ(s.secondaryPayment.text, "无");
  EXPECT_TRUE(s.secondaryPaymentHidden());
}

TEST_F(ConsumeStateTest, SplitAfterRepricingByCardKind) {
  // Points and time cards pay everything by the secondary payment.
  const CustomerEntity points = member(R"({"id":5,"bossId":9,"money":900,"grade":{"id":2,"cardType":"POINTS"}})");
  ConsumeEditState s = memberBill(points, {line(1)}, {.type = 1});
  s.updatePrice();
  // The balance of 900 would cover the 100, yet a points card leaves nothing on the main payment.
  EXPECT_EQ(s.majorText, "0");
  EXPECT_EQ(s.secondaryText, "100");
  EXPECT_TRUE(s.majorPaymentHidden());

  // 推背 (9) lies outside the time card: its default price.
  const CustomerEntity time = member(R"({"id":5,"bossId":9,"grade":{"id":3,"cardType":"TIME_CARD"}})");
  ConsumeEditState t = memberBill(time, {rec<ConsumeDetailEntity>(R"({"serviceId":9,"serviceCount":1})")}, {.type = 1});
  t.updatePrice();
  EXPECT_EQ(t.majorText, "0");
  EXPECT_EQ(t.secondaryText, "60");
  EXPECT_EQ(t.secondaryPayment.value, 11);  // the first payment method becomes the make-up

  // Real pay falling below the main amount drops the secondary payment.
  ConsumeEditState w;
  w.open({}, {}, {});
  w.consumeDetail = {line(1)};
  w.repriceEnabled = true;
  w.majorPayment = {"现金", 12};
  w.secondaryPayment = {"美团", 11};
  w.majorText = "200";
  // The line costs 120 because cash is the main payment; 美团 as the secondary one does not bring in
  // its fixed price of 99. The old main amount of 200 exceeds that, so it is cut to 120 and
  // nothing is left for a second method.
  w.updatePrice();
  EXPECT_EQ(w.secondaryPayment.value, 0);
  EXPECT_EQ(w.majorText, "120");
}

TEST_F(ConsumeStateTest, PointsEarned) {
  struct Case {
    double value;
    // The exchange value divides the amount. With style 0 the real pay counts and the fraction is
    // dropped: 85.5 / 10 = 8.55 gives 8. An exchange value of zero yields "0" points.
    int style;
    const char* expected;
  } cases[] = {{10, 1, "9"}, {10, 0, "8"}, {0, 1, "0"}};
  for (const Case& c : cases) {
    ConsumeEditState s;
    s.type = 1;
    s.options.pointsOn = true;
    s.gradePointable = true;
    s.pointsExchangeValue = c.value;
    s.pointsCalcStyle = c.style;
    s.shouldPayText = "95";
    s.realPayText = "85.5";
    s.updatePoints();
    EXPECT_EQ(s.pointsText, c.expected) << c.value << " " << c.style;
  }
}

TEST_F(ConsumeStateTest, OnceCardDeductionOrderAndShortfall) {
  // The expectations below hold while the current time of the test lies between past and sooner.
  const qint64 later = at(2024, 6, 1, 0), sooner = at(2024, 4, 1, 0), past = at(2024, 1, 1, 0);
  auto items = [](const std::string& list) {
    // onceCardInfos is a JSON list stored as a string inside the member's JSON, so the quotes of
    // the list need escaping before it is embedded.
    return gold(R"("onceCardInfos":")" + QString::fromStdString(list).replace("\"", "\\\"").toStdString() + "\"");
  };
  auto nums = [](const ConsumeDetailEntity& l) {
    QList<qint64> out;
    for (const auto& it : l.findOnceCardInfo()) out << it.num.value_or(0);
    return out;
  };
  {
    // No expiry first, then the soonest.
    ConsumeEditState s = memberBill(
        items(R"([{"serviceId":7,"num":10,"vTime":)" + std::to_string(later) + R"(},{"serviceId":7,"num":8}])"),
        {line(1, R"("onceCardCount":10)")}, {.type = 1});
    EXPECT_TRUE(s.updateOnceCardInfos());
    // The undated item is emptied first, 8, and the dated one gives the missing 2. The line's
    // onceCardTime is then the expiry of that dated item.
    EXPECT_EQ(nums(s.consumeDetail[0]), (QList<qint64>{8, 2}));
    EXPECT_EQ(s.consumeDetail[0].onceCardTime, later);
    // A second pass starts again from the member's items.
    EXPECT_TRUE(s.updateOnceCardInfos());
    // Had the first pass used up the member's items for good, 15 − 10 style leftovers would
    // remain: here 8 of 18, too few for the line's 10.
    EXPECT_EQ(nums(s.consumeDetail[0]), (QList<qint64>{8, 2}));
  }
  {
    // Two lines of 10 over items of 5 and 10: the second line finds 5 left.
    ConsumeEditState s = memberBill(
        items(R"([{"serviceId":7,"num":10,"vTime":)" + std::to_string(later) + R"(},{"serviceId":7,"num":5,"vTime":)" +
              std::to_string(sooner) + "}]"),
        {line(1, R"("onceCardCount":10)"), line(1, R"("onceCardCount":10)")}, {.type = 1});
    // The lines ask for 20 and the items hold 15. A shortfall returns false but keeps what was
    // assigned: the first line takes the sooner 5 and 5 of the later item, the second gets the
    // last 5.
    EXPECT_FALSE(s.updateOnceCardInfos());
    EXPECT_EQ(nums(s.consumeDetail[0]), (QList<qint64>{5, 5}));
    EXPECT_EQ(nums(s.consumeDetail[1]), (QList<qint64>{5}));
  }
  {
    // An expired item gives nothing, though it would come first by its date.
    ConsumeEditState s = memberBill(
        items(R"([{"serviceId":7,"num":10,"vTime":)" + std::to_string(past) + R"(},{"serviceId":7,"num":10,"vTime":)" +
              std::to_string(later) + "}]"),
        {line(1, R"("onceCardCount":10)"), line(1)}, {.type = 1});
    // The second line asks for no once-card units, so the one valid item of 10 is enough, and that
    // line is left without any card items.
    EXPECT_TRUE(s.updateOnceCardInfos());
    ASSERT_EQ(s.consumeDetail[0].findOnceCardInfo().size(), 1);
    EXPECT_EQ(s.consumeDetail[0].findOnceCardInfo()[0].vTime, later);
    EXPECT_FALSE(s.consumeDetail[1].onceCardInfos.has_value());
  }
}

TEST_F(ConsumeStateTest, SettingTheMemberDistributesCountsOverTheLines) {
  ConsumeEditState s;
  ConsumeEntity bill;
  bill.consumeDetail = {line(1), line(1), line(1)};
  s.open({.type = 1}, bill, {});
  const CustomerEntity m = gold(R"("onceCardInfos":"[{\"serviceId\":7,\"num\":20}]")");
  EXPECT_TRUE(s.setCustomerInfo(m));
  // One service takes 10 units, so the 20 held cover the first two lines in order and the third is
  // left to be paid.
  EXPECT_EQ(s.consumeDetail[0].onceCardCount, 10);
  EXPECT_EQ(s.consumeDetail[1].onceCardCount, 10);
  EXPECT_EQ(s.consumeDetail[2].onceCardCount, 0);
  EXPECT_EQ(s.customerRow.value, 5);
  EXPECT_EQ(s.majorPayment.text, "会员卡支付");
  // The same member again: a redraw only.
  EXPECT_FALSE(s.setCustomerInfo(m));

  // A WeChat-prepaid bill keeps its lines as they are.
  ConsumeEditState p;
  bill.wxhPayMoney = Money::fromYuan(10);
  p.open({.type = 1}, bill, {});
  p.setCustomerInfo(m);
  EXPECT_EQ(p.consumeDetail[0].onceCardCount.value_or(0), 0);
}

TEST_F(ConsumeStateTest, OnceCardSplitAppendsTheRestAtTheEnd) {
  // Of the three services, 20 units cover two. The third becomes a line of its own behind the
  // unrelated one, so existing lines keep their index, and it carries no card items because no
  // units pay for it.
  const auto out = ConsumeEditState::splitOnceCardLines({line(3, R"("onceCardCount":20)"), line(1)});
  ASSERT_EQ(out.size(), 3);
  EXPECT_DOUBLE_EQ(out[0].serviceCount, 2);
  EXPECT_EQ(out[0].onceCardCount, 20);
  EXPECT_DOUBLE_EQ(out[2].serviceCount, 1);
  EXPECT_EQ(out[2].onceCardCount, 0);
  EXPECT_FALSE(out[2].onceCardInfos.has_value());
}

TEST_F(ConsumeStateTest, Titles) {
  // The type decides the title only when nothing more specific applies: with type 1, the boss
  // flag, viewing mode and a reservation each replace 会员结账.
  struct Case {
    ConsumeEditArgs args;
    int type;
    const char* title;
  } cases[] = {
      {{}, 0, "结账"},
      {{}, 1, "会员结账"},
      {{.boss = true}, 1, "老板结账"},
      {{.action = PageMode::kViewing}, 1, "查看消费记录详情"},
      {{.action = PageMode::kEditing, .orderId = 3}, 0, "编辑工单结账"},
      {{.reservationId = 2}, 1, "预约结账"},
  };
  for (const Case& c : cases) {
    ConsumeEditState s;
    // Arguments and type are set directly, since open would work out the type itself.
    s.args = c.args;
    s.type = c.type;
    EXPECT_EQ(s.title(), c.title);
  }
}

TEST_F(ConsumeStateTest, AmountsSharedBetweenServicesAndGoods) {
  ConsumeEditState s;
  s.open({}, {}, {});
  s.consumeDetail = {line(1)};
  s.supplyDetail = {rec<SupplyDetailEntity>(R"({"goodId":31,"goodCount":1})")};
  s.serviceRealPay = Money::fromYuan(80);
  s.goodsRealPay = Money::fromYuan(20);
  s.realPayText = "100";
  s.majorText = "60";
  s.secondaryText = "40";
  s.secondaryPayment = {"现金", 12};
  // The secondary payment is shared by real pay: services are 80 of 100, so they take 80% of 40 =
  // 32, and goods take the remaining 8. The main parts are what is left of each, 80 − 32 = 48 and
  // 20 − 8 = 12, which add up to the main 60 again.
  ConsumeSendAmounts a = s.amountsToSend(false);
  EXPECT_EQ(a.serviceSecondary, Money::fromYuan(32));
  EXPECT_EQ(a.serviceMajor, Money::fromYuan(48));
  EXPECT_EQ(a.goodsSecondary, Money::fromYuan(8));
  EXPECT_EQ(a.goodsMajor, Money::fromYuan(12));

  s.majorText = "300";
  s.secondaryText = "200";
  s.secondaryPayment = {"欠费结账", -999};
  // Choosing debt sends everything as the main amount, 300 + 200 = 500, with no secondary id and
  // the debt flag set. The sum comes from the two payment texts, not from realPayText, which still
  // says 100.
  a = s.amountsToSend(false);
  EXPECT_EQ(a.major, Money::fromYuan(500));
  EXPECT_EQ(a.secondaryId, 0);
  EXPECT_TRUE(a.debt);
}

TEST_F(ConsumeStateTest, WorkOrderMergeSkipsOrdersWithOnlyAddedTime) {
  const auto orders = QList<WorkOrderEntity>{
      rec<WorkOrderEntity>(R"({"id":1,"orderDetail":[{"serviceCount":1,"assignType":"ADD","service":{"id":7}}]})"),
      rec<WorkOrderEntity>(R"({"id":2,"orderDetail":[{"serviceCount":1,"service":{"id":7}},
          {"serviceCount":1,"assignType":"ADD","service":{"id":7}},{"goodId":31,"gname":"水","serviceCount":2}]})"),
  };
  ConsumeEditState s;
  s.open({.orderId = 9}, {}, {});
  const auto candidates = s.mergeCandidates(orders);
  // Order 1 has a single row, of type ADD, and is left out; order 2 also has an ordinary service
  // row and qualifies.
  ASSERT_EQ(candidates.size(), 1);
  EXPECT_EQ(candidates[0].id, 2);
  s.mergeOrders(orders, {2});
  // The order the bill was opened with stays first and merged ones follow.
  EXPECT_EQ(s.orderIds, (QList<qint64>{9, 2}));
  EXPECT_EQ(s.consumeDetail.size(), 2);  // the added-time row comes along
  ASSERT_EQ(s.supplyDetail.size(), 1);
  // A row with a goodId becomes a goods line, and its serviceCount is taken over as the goods
  // count.
  EXPECT_EQ(s.supplyDetail[0].goodCount, 2);
  // Order 2 is already on the bill and order 1 still has nothing but added time, so no candidate
  // remains.
  EXPECT_TRUE(s.mergeCandidates(orders).isEmpty());
}

}  // namespace
