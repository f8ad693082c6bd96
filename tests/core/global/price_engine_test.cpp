/*
 * Pins down how GlobalInfo prices services and goods, using the small store that the fixture loads
 * into its static lists. A price is looked up by card grade or by payment type; the discount
 * variants then apply a matching offer rule, except for time cards and members of another account.
 * A quote carries the full amount, the amount to pay, a label and the points. The label tells
 * which branch set the price, so a wrong branch is caught even where the amounts agree.
 */
#include "price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

PriceQuote quote(double full, double pay, const char* label, qint64 points) {
  return {Money::fromYuan(full), Money::fromYuan(pay), QString::fromUtf8(label), points};
}

}  // namespace

// Amounts and points are unit values times the count, with points rounded up: 1.5 × 3 points is
// 4.5, hence 5. The discount card takes 85% of the default price, 120 to 102, and ignores the 90
// in its own row, but uses that row's 5 points. A count of 0.5 uses the half-service table, and an
// entry of 0 there falls back to half the normal price, 60.
TEST_F(PriceTest, GradePricesByCardKind) {
  const CustomerEntity expired = member(R"({"id":1,"bossId":9,"vdate":1000})");
  const CustomerEntity valid = member(R"({"id":2,"bossId":9,"vdate":4102444800000})");
  struct Case {
    const char* name;
    // Grade 0 means no card: it is priced like the default grade, id 1, but carries a different
    // label.
    qint64 grade, service;
    double count;
    const CustomerEntity* customer;
    PriceQuote expected;
  } cases[] = {
      {"member grade", kGold, kFoot, 2, nullptr, quote(200, 200, "金卡价格", 6)},
      {"default grade", 0, kFoot, 1, nullptr, quote(120, 120, "原价", 0)},
      {"default grade named by id", kDefault, kFoot, 1, nullptr, quote(120, 120, "散客价格", 0)},
      {"unknown grade", 99, kFoot, 1, nullptr, quote(0, 0, "原价", 0)},
      {"no price row", kOnce, kFoot, 1, nullptr, quote(0, 0, "次卡价格", 0)},
      {"time card covers", kTime, kFoot, 1, &valid, quote(0, 0, "时效卡服务价格", 0)},
      {"time card expired", kTime, kFoot, 1, &expired, quote(0, 0, "时效卡已过期", 0)},
      {"time card elsewhere: default price", kTime, kBack, 2, nullptr, quote(120, 120, "原价", 2)},
      {"discount card 85%", kDiscount, kFoot, 1, nullptr, quote(102, 102, "折扣卡价格", 5)},
      {"half service entry", kGold, kFoot, 0.5, nullptr, quote(50, 50, "半次服务价格", 2)},
      {"half service zero entry falls through", 0, kFoot, 0.5, nullptr, quote(60, 60, "原价", 0)},
      {"0.49 is not half", kGold, kFoot, 0.49, nullptr, quote(49, 49, "金卡价格", 2)},
      {"0.51 is not half", kGold, kFoot, 0.51, nullptr, quote(51, 51, "金卡价格", 2)},
      {"points rise to whole", kGold, kFoot, 1.5, nullptr, quote(150, 150, "金卡价格", 5)},
      // 25 points × 2.2 is 55, not 56 from the binary form of the product.
      {"whole points stay", kGold, kTea, 2.2, nullptr, quote(22, 22, "金卡价格", 55)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlobalInfo::findServicePriceByGradeId(c.grade, c.service, c.count, c.customer), c.expected) << c.name;
}

TEST_F(PriceTest, DiscountRateOutsideOneToNinetyNineChargesTheFullDefaultPrice) {
  // The text goes into the JSON without quotes, so "null" means no rate. The price is then 120 × 2
  // = 240 in full, while the points remain the card's own, 5 × 2.
  for (const char* rate : {"0", "100", "null", "-5"}) {
    GlobalInfo::grades[3] = rec<CustomerGradeEntity>(
        std::string(R"({"id":4,"name":"折扣卡","cardType":"DISCOUNT_CARD","discountRate":)") + rate + "}");
    EXPECT_EQ(GlobalInfo::findServicePriceByGradeId(kDiscount, kFoot, 2), quote(240, 240, "折扣卡价格", 10)) << rate;
  }
}

TEST_F(PriceTest, NoDefaultGradePricesNothingButKeepsThePaymentTypeLabel) {
  // The default price is reached through the grade, so without it the result is 0 although its
  // price row is still loaded.
  GlobalInfo::grades.removeFirst();
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeId(0, kFoot, 1), quote(0, 0, "原价", 0));
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(kMeituan, kBack, 1), quote(0, 0, "美团折扣", 0));
}

TEST_F(PriceTest, DefaultGradeOfATimeOrDiscountKindFallsBackOneLevelOnly) {
  for (const char* kind : {"TIME_CARD", "DISCOUNT_CARD"}) {
    // With the discount kind, a fallback that applied the default grade's rate of 50 as well would
    // turn the 60 below into 30 and the 102 into 51.
    GlobalInfo::grades[0] = rec<CustomerGradeEntity>(std::string(R"({"id":1,"name":"散客","readonly":1,"cardType":")") +
                                                     kind + R"(","discountRate":50,"timeCardServices":"8"})");
    // A member card that falls back to the default grade: the default grade's table price.
    EXPECT_EQ(GlobalInfo::findServicePriceByGradeId(kTime, kBack, 1), quote(60, 60, "原价", 1)) << kind;
    EXPECT_EQ(GlobalInfo::findServicePriceByGradeId(kDiscount, kFoot, 1), quote(102, 102, "折扣卡价格", 5)) << kind;
    // Asked for directly, the default grade's own kind applies once.
    const PriceQuote direct = GlobalInfo::findServicePriceByGradeId(0, kFoot, 1);
    // The time kind covers service 8 but not 7, so the table price of 120 stands; the discount
    // kind takes 50% of it.
    EXPECT_EQ(direct.fullAmount, Money::fromYuan(std::string(kind) == "TIME_CARD" ? 120 : 60)) << kind;
  }
}

TEST_F(PriceTest, MemberOffersFixedAndPercentage) {
  // A type 1 rule fixes the unit price in cents: 3000 is 30 yuan, times 2 is 60. The full amount
  // and the points stay those of the card.
  GlobalInfo::discounts = {allDayOffer(R"([{"serviceId":7,"gradeId":-1,"type":1,"value":3000}])")};
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 2, nullptr, false, 0),
            quote(200, 60, "活动优惠价", 6));

  // A type 0 rule takes a percentage of the card's price, here 80% of 200. Service 0 in a rule
  // matches any service.
  GlobalInfo::discounts = {allDayOffer(R"([{"serviceId":0,"gradeId":0,"type":0,"value":80}])")};
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 2, nullptr, false, 0),
            quote(200, 160, "金卡价格，活动折上折", 6));
  // gradeId 0 in a rule leaves out customers without a card.
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(0, kFoot, 1, nullptr, false, 0),
            quote(120, 120, "原价", 0));

  // A time card takes no offer; an expired one says so.
  const CustomerEntity expired = member(R"({"bossId":9,"vdate":1000})");
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kTime, kFoot, 1, &expired, false, 0),
            quote(0, 0, "时效卡已过期", 0));
  // Service 9 is outside the card, so the default price is charged, yet the 80% rule still does
  // not apply.
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kTime, kBack, 1, nullptr, false, 0),
            quote(60, 60, "原价", 1));
}

TEST_F(PriceTest, CrossAccountMembersPayTheSettlePrice) {
  // Settle prices are found by service and the member's account, then by grade: account 5 and
  // grade 2 give 88 × 2 = 176. The row of account 6 must be passed over.
  GlobalInfo::serviceSettlePrices = {rec<ServiceSettlePriceEntity>(R"({"serviceId":7,"bossId":6,"prices":{"3":1}})"),
                                     rec<ServiceSettlePriceEntity>(R"({"serviceId":7,"bossId":5,"prices":{"2":88}})")};
  // This rule names no service or grade, so it would change the prices below if members of another
  // account took offers.
  GlobalInfo::discounts = {allDayOffer(R"([{"type":1,"value":1}])")};
  const CustomerEntity other = member(R"({"bossId":5})");
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 2, &other, false, 0),
            quote(176, 176, "跨店服务价", 0));
  // Account 5 has no settle price for this grade, which gives 0, not the card's own price.
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kDiscount, kFoot, 2, &other, false, 0),
            quote(0, 0, "跨店服务价", 0));
  for (qint64 grade : {qint64(kOnce), qint64(kTime)})
    EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(grade, kFoot, 1, &other, false, 0),
              quote(0, 0, "跨店服务价", 0));
  // Without an account on either side the member is one of ours.
  GlobalInfo::store.reset();
  const CustomerEntity none = member(R"({"id":3})");
  // The offer loaded above is still there, and its label shows that the member was priced as a
  // local one.
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 1, &none, false, 0).label,
            QStringLiteral("活动优惠价"));
  // The store is still unset here, so an account on the member's side alone is enough to count as
  // another account.
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kGold, 31, 1, &other), quote(0, 0, "跨店商品价", 0));
}

TEST_F(PriceTest, PaymentTypePrices) {
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(kMeituan, kFoot, 1), quote(120, 99, "美团价格", 0));
  // Service 9 has no fixed price for this payment type, so its ratio applies: 90% of 60.
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(kMeituan, kBack, 1), quote(60, 54, "美团折扣", 0));
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(-1, kFoot, 1), quote(120, 120, "原价", 0));  // cash is built in
  // A half service that allows half time keeps its price.
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(kMeituan, kFoot, 0.5), quote(60, 60, "原价", 0));
  // With unreadable prices and no ratio the full price is charged, though the label is still the
  // discount one.
  GlobalInfo::payments[0].prices = QStringLiteral("not json");
  GlobalInfo::payments[0].ratio.reset();
  EXPECT_EQ(GlobalInfo::findServicePriceByPayType(kMeituan, kFoot, 1), quote(120, 120, "美团折扣", 0));
}

TEST_F(PriceTest, OffersWithoutACardWorkOnThePaymentTypePrice) {
  // The percentage works on the payment type's 99, not on the full 120: 80% gives 79.2.
  GlobalInfo::discounts = {allDayOffer(R"([{"serviceId":7,"gradeId":-1,"type":0,"value":80}])")};
  EXPECT_EQ(GlobalInfo::findServicePriceByPayTypeWithDistance(kMeituan, kFoot, 1, false, 0),
            quote(120, 79.2, "美团价格，活动折上折", 0));
  // Grade 1 is the default grade, so this rule reaches customers without a card.
  GlobalInfo::discounts = {allDayOffer(R"([{"serviceId":7,"gradeId":1,"type":1,"value":3000}])")};
  EXPECT_EQ(GlobalInfo::findServicePriceByPayTypeWithDistance(kMeituan, kFoot, 2, false, 0),
            quote(240, 60, "活动优惠价", 0));
  GlobalInfo::discounts.clear();
  EXPECT_EQ(GlobalInfo::findServicePriceByPayTypeWithDistance(kMeituan, kFoot, 1, false, 0),
            quote(120, 99, "美团价格", 0));
}

TEST_F(PriceTest, RuleChoiceOfferOrderFirstThenTheSpecificRule) {
  // The second offer names both service and grade, but the first offer already has a match and
  // wins. How specific a rule is counts only within one offer.
  GlobalInfo::discounts = {
      allDayOffer(R"([{"serviceId":0,"gradeId":-1,"type":0,"value":90},{"serviceId":7,"gradeId":-1,"type":0,"value":70}])"),
      allDayOffer(R"([{"serviceId":7,"gradeId":2,"type":0,"value":50}])"),
  };
  const auto rule = GlobalInfo::findServicePriceByDiscount(kGold, kFoot, false, 0);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->value, 70);  // the rule naming the service, in the first offer
  const auto other = GlobalInfo::findServicePriceByDiscount(kGold, kBack, false, 0);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->value, 90);

  // Offers out of time, disabled or without rules are passed over.
  GlobalInfo::discounts = {weekOffer(0, 60, R"([{"value":10}])"), allDayOffer("[]"), allDayOffer("broken"),
                           allDayOffer(R"([{"value":20}])")};
  GlobalInfo::discounts[3].enable = false;
  EXPECT_FALSE(GlobalInfo::findServicePriceByDiscount(0, kFoot, false, 0));
  GlobalInfo::discounts[3].enable = true;
  ASSERT_TRUE(GlobalInfo::findServicePriceByDiscount(0, kFoot, false, 0));
  EXPECT_EQ(GlobalInfo::findServicePriceByDiscount(0, kFoot, false, 0)->value, 20);

  const QList<StoreOfferRuleItemEntity> none;
  EXPECT_FALSE(GlobalInfo::findBestRule(none, kGold, kFoot));
}

TEST_F(PriceTest, OfferSlotsJudgedAroundTheBillsTime) {
  // A slot from 14:20 to 15:00; the work order was opened at 14:00, the bill is made at 18:00.
  clock.set(QDateTime(QDate(2024, 3, 13), QTime(18, 0)));
  // Without exactTime the order time of 14:00 is shifted by half an hour, and 14:30 lies in the
  // slot; with exactTime 14:00 itself is judged and lies outside. An order time of 0 means the
  // clock's 18:00.
  GlobalInfo::discounts = {weekOffer(14 * 60 + 20, 15 * 60, R"([{"serviceId":7,"type":1,"value":5000}])")};
  const qint64 order = at(2024, 3, 13, 14, 0);

  EXPECT_TRUE(GlobalInfo::findServicePriceByDiscount(kGold, kFoot, false, order));
  EXPECT_FALSE(GlobalInfo::findServicePriceByDiscount(kGold, kFoot, true, order));
  EXPECT_FALSE(GlobalInfo::findServicePriceByDiscount(kGold, kFoot, false, 0));  // judged now
  EXPECT_EQ(GlobalInfo::findServicePriceByGradeIdWithDiscount(kGold, kFoot, 1, nullptr, false, order).payAmount,
            Money::fromYuan(50));

  // The hint: an offer would apply at the bill's time, none applies now.
  EXPECT_TRUE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, false, order));
  EXPECT_FALSE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, true, order));
  EXPECT_TRUE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, true, at(2024, 3, 13, 14, 30)));
  EXPECT_FALSE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, false, 0));
  // Without exactTime the instant itself is not tested, only half an hour either side.
  GlobalInfo::discounts = {weekOffer(14 * 60, 14 * 60 + 10, R"([{"serviceId":7,"type":1,"value":5000}])")};
  // 14:05 lies in the slot from 14:00 to 14:10, but 13:35 and 14:35 do not.
  EXPECT_FALSE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, false, at(2024, 3, 13, 14, 5)));

  // An offer in time now means no hint.
  GlobalInfo::discounts = {weekOffer(17 * 60, 19 * 60, R"([{"serviceId":7,"type":1,"value":5000}])"),
                           weekOffer(14 * 60 + 20, 15 * 60, R"([{"serviceId":7,"type":1,"value":4000}])")};
  EXPECT_FALSE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, false, order));
  // ...unless it has no rule for this customer.
  GlobalInfo::discounts[0].rules = QStringLiteral(R"([{"serviceId":9,"type":1,"value":5000}])");
  EXPECT_TRUE(GlobalInfo::checkTipServicePriceByDiscount(kGold, kFoot, false, order));
}

TEST_F(PriceTest, GoodsPrices) {
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kGold, 31, 3), quote(37.5, 37.5, "金卡价格", 21));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(0, 31, 2), quote(40, 40, "原价", 0));
  // Item 32 is missing from the gold row, so the price is 0 under the card's label. A grade
  // without any goods row gets the default label instead, unlike with services.
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kGold, 32, 2), quote(0, 0, "金卡价格", 0));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kOnce, 31, 2), quote(0, 0, "原价", 0));  // no row
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(99, 31, 2), quote(0, 0, "原价", 0));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByPayType(kMeituan, 31, 3), quote(60, 54, "美团折扣", 0));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByPayType(-1, 31, 3), quote(60, 60, "原价", 0));
}

TEST_F(PriceTest, SavedGoodsPricesGoIntoTheCachedTable) {
  // The two maps may name different grades: the once card gets a price and 0 points, the discount
  // card gets points and a price of 0.
  GlobalInfo::saveGoodsPriceAndPoints(32, QStringLiteral("毛巾"),
                                      {{kGold, Money::fromYuan(8.0)}, {kOnce, Money::fromYuan(6.0)}},
                                      {{kGold, 4}, {kDiscount, 2}});
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kGold, 32, 1), quote(8, 8, "金卡价格", 4));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kGold, 31, 1), quote(12.5, 12.5, "金卡价格", 7));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kOnce, 32, 1), quote(6, 6, "次卡价格", 0));
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(kDiscount, 32, 3), quote(0, 0, "折扣卡价格", 6));
  // Grades 1 and 2 already had rows; the once and discount cards each gain a new one, and the once
  // card's has no grade name.
  ASSERT_EQ(GlobalInfo::goodPrices.size(), 4);
  EXPECT_EQ(GlobalInfo::goodPrices[2].gradeId, kOnce);
  EXPECT_FALSE(GlobalInfo::goodPrices[2].gradeName);
  ASSERT_TRUE(GlobalInfo::goodPrices[1].priceGradeQueries);
  EXPECT_EQ(GlobalInfo::goodPrices[1].priceGradeQueries->last().pname, QStringLiteral("毛巾"));
}
