// Goods sales, stock rows, the goods catalogue, payment methods, settle prices, recharge
// activities and grade prices.

#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

// item stays unset unless it is given, so tests can tell a method that has its own display text
// from one known only by name.
PaymentEntity payment(qint64 id, const char* name, const char* item = nullptr) {
  PaymentEntity p;
  p.id = id;
  p.name = u(name);
  if (item) p.item = u(item);
  return p;
}

// The payment records and the payment names differ on purpose: id 3 is 现金 as a record but 现金支付 as
// a name, which shows which of the two a text was built from. Id -1 has a record only, and its
// name already ends in 支付.
class Sale : public test::RecordTest {
 protected:
  Sale() {
    ctx.payments = {payment(3, "现金"), payment(4, "微信支付"), payment(-1, "现金支付")};
    ctx.paymentNames = {{3, u("现金支付")}, {4, u("微信支付")}};
    ctx.storeNames = {{2, u("总店")}};
    ctx.goodNames = {{8, u("精油")}};
  }
  static SupplyEntity sale(const char* text) { return SupplyEntity::fromJson(json(text)); }
};

}  // namespace

// Lines with the same goodId merge at the place of the first and take the name of the last: 2 + 3
// gives 精油A数量5. With a second payment the text names that method and its amount as 补差价 and drops
// the first method's name. A secondaryPaymentId of 0 counts as none, and an unknown method such as
// 99 leaves the bare amount.
TEST_F(Sale, SummaryOfASale) {
  struct Case {
    const char* sale;
    const char* want;
  } cases[] = {
      {R"({"supplyExpenses":[{"goodId":8,"gname":"精油","goodCount":2},{"goodId":9,"gname":"面膜","goodCount":1},
           {"goodId":8,"gname":"精油A","goodCount":3}],"shouldPay":60,"majorPaymentId":3,"majorPaymentValue":60})",
       "精油A数量5，面膜数量1，应收60元，实收60元，现金支付60元"},
      {R"({"supplyExpenses":[{"goodId":8,"gname":"精油","goodCount":1}],"pointPaymentValue":80})",
       "精油数量1，消费80积分"},
      {R"({"shouldPay":60,"majorPaymentId":3,"majorPaymentValue":50,"secondaryPaymentId":4,
           "secondaryPaymentValue":10,"debt":20.5})",
       "应收60元，实收50元，补差价微信支付10元，消费欠款20.5元"},
      {R"({"shouldPay":60,"majorPaymentId":4,"majorPaymentValue":60,"secondaryPaymentId":0})",
       "应收60元，实收60元，微信支付60元"},
      {R"({"shouldPay":10,"majorPaymentId":99,"majorPaymentValue":10})", "应收10元，实收10元，10元"},
  };
  for (const auto& c : cases) EXPECT_EQ(sale(c.sale).getContent(), u(c.want)) << c.sale;
}

// The text adds 支付 to the method's name. If that were written into the cached record, later texts
// would start from the changed name, so the text is built twice and the record is then checked to
// be still 现金.
TEST_F(Sale, ATextNeverChangesTheCachedPayment) {
  const auto s = sale(R"({"shouldPay":5,"majorPaymentId":3,"majorPaymentValue":5})");
  EXPECT_EQ(s.getContent(), u("应收5元，实收5元，现金支付5元"));
  EXPECT_EQ(s.getContent(), u("应收5元，实收5元，现金支付5元"));
  EXPECT_EQ(ctx.findPayment(3)->name, u("现金"));
}

TEST_F(Sale, SaleTitles) {
  auto s = sale(R"({"cname":"张三","serial":"8001","gradeName":"金卡","customerId":5,"console":"前台",
                   "operator":{"name":"小王"},"cdate":0,"remark":"备注","shouldPay":1,"majorPaymentValue":1})");
  // Missing parts are skipped along with their comma, as the later sale without a serial shows. A
  // customerId of 0 gives 非会员.
  EXPECT_EQ(s.getItem(), u("张三，8001，金卡"));
  // A cdate of 0 prints as 08:00 because the tests run at UTC+8. The payment has no method id, so
  // its amount stands alone.
  EXPECT_EQ(s.getDescription(), u("应收1元，实收1元，1元，\n1970-01-01 08:00:00"));
  const auto walkIn = sale(R"({"customerId":0,"operator":null})");
  EXPECT_EQ(walkIn.getItem(), u("非会员"));
  EXPECT_EQ(sale(R"({"customerId":5,"cname":"张三","gradeName":"金卡"})").getItem(), u("张三，金卡"));
  EXPECT_EQ(sale(R"({"majorPaymentId":3,"secondaryPaymentId":77})").findMajorPaymentName(), u("现金支付"));
  EXPECT_EQ(sale(R"({"majorPaymentId":3,"secondaryPaymentId":77})").findSecondaryPaymentName(), QString());
}

TEST_F(Sale, PriceAndPointsForTheSalesGrade) {
  // The grade is set after decoding so that an entry can also be left without one.
  auto gradeEntry = [](std::optional<qint64> grade, const char* rows) {
    auto e = GradeGoodPriceEntity::fromJson(json(rows));
    e.gradeId = grade;
    return e;
  };
  // Entries for grade 7 are searched so that the last match wins: 45 beats the earlier 50, and the
  // entry for grade 6 is passed over.
  ctx.goodPriceList = {gradeEntry(7, R"({"priceGradeQueries":[{"pid":8,"price":50,"points":5}]})"),
                       gradeEntry(6, R"({"priceGradeQueries":[{"pid":8,"price":1}]})"),
                       gradeEntry(7, R"({"priceGradeQueries":[{"pid":8,"price":45,"points":4},{"pid":9}]})"),
                       gradeEntry(std::nullopt, R"({"priceGradeQueries":[{"pid":8,"price":99}]})")};
  auto s = sale(R"({"gradeId":7})");
  EXPECT_EQ(s.getPrice(8), Money::fromYuan(45.0));  // the later entry wins
  EXPECT_EQ(s.getPoints(8), 4);
  // A good with no row gives a zero price, but a row that lacks a price gives no price at all.
  // Callers must handle both.
  EXPECT_EQ(s.getPrice(10), Money());
  EXPECT_EQ(s.getPoints(10), 0);
  EXPECT_FALSE(s.getPrice(9));     // a matching row without a price
  EXPECT_EQ(sale("{}").getPrice(8), Money::fromYuan(99.0));  // two missing grades match
}

TEST_F(Sale, SaleLines) {
  auto l = SupplyDetailEntity::fromJson(json(R"({"gname":"精油","goodCount":2,"paymentId":3,"ename":"小王",
      "commission":5,"storeId":2,"cdate":0,"operator":{"name":"前台"},"shouldPay":20,"realPay":18})"));
  EXPECT_EQ(l.getItem(), u("精油，销售数量2"));
  EXPECT_EQ(l.getDescription(), u("现金支付，\n销售人员：小王，\n销售数量2，\n总店，\n1970年01月01日 08:00:00"));
  // The switch is read on each call: turning it on adds the commission line to the same record,
  // and turning it off removes it again.
  ctx.commissionVisible = true;
  EXPECT_EQ(l.getDescription(),
            u("现金支付，\n销售人员：小王，\n销售数量2，\n销售提成：5元，\n总店，\n1970年01月01日 08:00:00"));
  ctx.commissionVisible = false;
  // The argument decides whether the redeemed points are shown: 1 adds 兑换积分 even when it is 0,
  // while 0 leaves it out.
  EXPECT_EQ(l.findConsumeWithPayRemarkDescription(1), u("应收20元，实收18元，原价，兑换积分：0，销售人员：小王"));
  // A built-in payment already ends in "支付": it is not doubled.
  l.paymentId = -1;
  EXPECT_TRUE(l.getDescription().startsWith(u("现金支付，\n")));

  auto anonymous = SupplyDetailEntity::fromJson(json(R"({"gname":"精油"})"));
  EXPECT_EQ(anonymous.findConsumeWithPayRemarkDescription(0), u("应收0元，实收0元，原价，销售人员：未指定"));
  EXPECT_EQ(anonymous.getEmpItem(), u("精油"));
  // The record itself now holds 未指定 and no longer a missing name, so code that runs after the
  // texts cannot tell that no seller was given.
  EXPECT_EQ(anonymous.ename, u("未指定"));
}

TEST_F(Sale, StockRows) {
  // Counts and price start at zero instead of unset. With commType 1 the commission is a
  // percentage, so 10 prints as 10.0%.
  auto row = SupplyExpenseEntity::withItem(u("精油"), 10, std::nullopt, 1);
  EXPECT_EQ(row.goodCount, 0);
  EXPECT_EQ(row.totalCount, 0);
  EXPECT_EQ(row.price, Money());
  EXPECT_FALSE(row.checked);
  EXPECT_EQ(row.findStoreGoodsDescription(), u("当前数量0件，平均采购价格0元，提成额度10.0%。"));
  row.goodId = 8;
  row.checked = true;
  EXPECT_EQ(row.findStoreGoodsTitle(), u("精油，本店商品"));
  // Good 99 has no cached name, so the row's own gname is used, and 未知商品 appears only when that is
  // missing as well.
  row.goodId = 99;
  EXPECT_EQ(row.findGname(), u("精油"));
  row.gname.reset();
  EXPECT_EQ(row.findGname(), u("未知商品"));
  // The average divides the total price by totalCount, not by the current goodCount: 100 / 4 = 25
  // although 3 are in stock. With commType 0 the commission is an amount in yuan.
  row.totalCount = 4;
  row.price = Money::fromYuan(100);
  row.goodCount = 3;
  row.commType = 0;
  row.commission = 12.5;
  row.remark = u("新品");
  EXPECT_EQ(row.findStoreGoodsDescription(), u("当前数量3件，平均采购价格25元，提成额度12.5元。\n新品"));

  auto buy = SupplyExpenseEntity::fromJson(json(R"({"goodId":8,"goodCount":5,"price":250,"paymentId":3,"cdate":0})"));
  EXPECT_EQ(buy.getDescription(), u("采购数量5，\n采购金额250元，\n现金支付，\n1970年01月01日 08:00:00"));
  // When a payment record has an item text, it is preferred to the name: 银行转账 is shown and not 转账.
  ctx.payments.push_back(payment(5, "转账", "银行转账"));
  buy.paymentId = 5;
  EXPECT_TRUE(buy.getDescription().contains(u("\n银行转账支付，\n")));
  // Id 77 is in no cached record, so the line reads as a deleted method instead of being left out.
  buy.paymentId = 77;
  EXPECT_TRUE(buy.getDescription().contains(u("\n已删除的支付，\n")));
  buy.paymentId = 3;
  buy.commType = 1;
  buy.commission = 12.5;
  // Without totalCount the average is 0元, which avoids dividing by zero; goodCount is not used in
  // its place. With a count of 5 it becomes 250 / 5 = 50.
  EXPECT_EQ(buy.averagePriceText(), u("0元"));
  buy.totalCount = 5;
  EXPECT_EQ(buy.averagePriceText(), u("50元"));
}

TEST_F(Sale, GoodsCatalogue) {
  auto good = SupplyGoodEntity::fromJson(json(R"({"name":"精油","commType":1,"commission":12.50})"));
  // Trailing zeros are trimmed, so 12.50 reads 12.5%. commType then picks the unit, % for 1 and 元
  // for 0, and a missing commission counts as zero.
  EXPECT_EQ(good.findCommissionDesc(), u("12.5%"));
  EXPECT_EQ(good.getDescription(), u("销售提成额度：12.5%，备注："));
  good.commType = 0;
  good.commission = 8;
  EXPECT_EQ(good.findCommissionDesc(), u("8元"));
  good.commission.reset();
  EXPECT_EQ(good.findCommissionDesc(), u("0元"));
  const auto price = SupplyGoodPriceEntity::fromJson(
      json(R"({"price":30,"good":{"id":8,"supplier":{"name":"供应商"}},"grade":{"id":7}})"));
  EXPECT_EQ(price.good->supplier->name, u("供应商"));
  EXPECT_EQ(price.grade->id, 7);
}

TEST_F(Sale, PaymentMethodsAndSettlePrices) {
  auto p = PaymentEntity::fromJson(json(R"({"name":"微信","ratio":85,"category":"CASH","ddate":null})"));
  // No sort position was sent, and the text shows 1 for it.
  EXPECT_EQ(p.findSortDescription(), u("折扣率：85%，排序：1"));
  EXPECT_EQ(p.category, PaymentType::CASH);
  p.ratio = 100;
  p.fee = 0.6;
  // An empty remark adds no 备注 line, so the text ends after the fee.
  p.remark = QString();
  EXPECT_EQ(p.getDescription(), u("折扣率：100%；\n手续费：0.6%；"));
  p.remark = u("扫码");
  EXPECT_EQ(p.getDescription(), u("折扣率：100%；\n手续费：0.6%；\n备注：扫码"));

  // JSON keys are text and become numeric ids. A price given as text converts, and one that is no
  // number, such as true, keeps its key with a price of zero.
  const auto s = ServiceSettlePriceEntity::fromJson(
      json(R"({"id":1,"serviceId":3,"prices":{"12":38,"15":"45.5","16":true},"benefit":5})"));
  ASSERT_TRUE(s.prices);
  EXPECT_EQ(*s.prices, (QMap<qint64, Money>{{12, Money::fromYuan(38.0)}, {15, Money::fromYuan(45.5)}, {16, Money()}}));
  // Prices are read from an object but written as one text with bare numeric keys. The decoder has
  // to accept this form too, or a saved record could not be read again.
  EXPECT_EQ(s.toJson()["prices"], "{ 12:38.0, 15:45.5, 16:0.0}");
  EXPECT_EQ(ServiceSettlePriceEntity::fromJson(s.toJson()).prices, s.prices);  // its own text reads back
  // Text that is not such a map throws, whereas a missing key leaves prices unset and is written
  // as "{}".
  EXPECT_THROW(ServiceSettlePriceEntity::fromJson(json(R"({"prices":"abc"})")), JsonTypeError);
  const auto none = ServiceSettlePriceEntity::fromJson(json(R"({"serviceId":3})"));
  EXPECT_FALSE(none.prices);
  EXPECT_EQ(none.toJson()["prices"], "{}");
}

// The gift list is JSON held inside a JSON string. Its expiry is ignored here: vTime 1 lies far in
// the past, yet 100 tenths still read 10次. Twelve months are worded as 一年, and without a gradeId
// the text says 全部, or 全部次卡 for a once card.
TEST_F(Sale, RechargeActivities) {
  ctx.serviceNames = {{3, u("足疗")}};
  struct Case {
    const char* activity;
    const char* want;
  } cases[] = {
      {R"({"addOnceCardInfos":"[]","termType":"NONE"})", "会员卡类型：全部，赠送服务：无，不延期"},
      {R"({"addOnceCardInfos":"[]","termType":"MONTH","term":12,"remark":"限时"})",
       "会员卡类型：全部，赠送服务：无，延期一年，限时"},
      {R"({"onceCard":true,"addOnceCardInfos":"[{\"serviceId\":3,\"num\":100,\"vTime\":1}]","termType":"DAY","term":30})",
       "次卡充值活动，会员卡类型：全部次卡，包含次数：足疗10次，延期30天"},
      {R"({"gradeId":7,"gradeName":"金卡","termType":"FOREVER"})", "会员卡类型：金卡，永久有效"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChargeActivityEntity::fromJson(json(c.activity)).getDescription(), u(c.want)) << c.activity;

  const auto a = ChargeActivityEntity::fromJson(json(R"({"name":"充300送50","chargeValue":300,"addValue":50,
      "termType":"BAD","gradeId":0,"commission_money":12.5,"addOnceCardInfos":"[]"})"));
  // An unknown term name becomes NONE and is written back as NONE, so the original text is lost
  // after a save.
  EXPECT_EQ(a.termType, CustomerTerm::NONE);
  EXPECT_EQ(a.toJson()["termType"], "NONE");
}

TEST_F(Sale, GradePriceUpdates) {
  GradeGoodPriceEntity e;
  // Rows are matched by good id and appended when there is none; the half that was not given
  // starts at zero.
  e.updatePrice(8, u("精油"), Money::fromYuan(45));
  ASSERT_EQ(e.priceGradeQueries->size(), 1);
  EXPECT_EQ(e.priceGradeQueries->at(0).points, 0);
  // The id alone decides the match, so 别名 neither adds a second row nor replaces the stored name,
  // and the price set before is kept.
  e.updatePoints(8, u("别名"), 6);
  ASSERT_EQ(e.priceGradeQueries->size(), 1);
  EXPECT_EQ(e.priceGradeQueries->at(0).price, Money::fromYuan(45.0));
  EXPECT_EQ(e.priceGradeQueries->at(0).points, 6);
  EXPECT_EQ(e.priceGradeQueries->at(0).pname, u("精油"));
  e.updatePoints(9, u("面膜"), 3);
  EXPECT_EQ(e.priceGradeQueries->at(1).price, Money());

  // A record built with one row is updated in place: the new price replaces zero and the 5 points
  // stay.
  auto w = GradeGoodPriceEntity::withPriceAndPoints(7, u("精油"), 8, Money(), 5);
  w.updatePrice(8, u("精油"), Money::fromYuan(30));
  ASSERT_EQ(w.priceGradeQueries->size(), 1);
  EXPECT_EQ(w.priceGradeQueries->at(0).price, Money::fromYuan(30.0));
  EXPECT_EQ(w.priceGradeQueries->at(0).points, 5);
  EXPECT_FALSE(w.gradeName);

  EXPECT_EQ(GradeGoodPricePriceGradeQueries().getDescription(), u("价格：0元，积分：0"));
}

TEST_F(Sale, BuiltInKindsBecomePaymentRecords) {
  // Built-in kinds carry negative ids, and a ratio of 100 means the full price is charged.
  const PaymentEntity cash = toPayment(PaymentType::CASH);
  EXPECT_EQ(cash.id, -1);
  EXPECT_EQ(cash.name, u("现金支付"));
  EXPECT_EQ(cash.ratio, 100.0);
  EXPECT_FALSE(cash.lv);
  const PaymentEntity debt = toOwConsumePayment();
  EXPECT_EQ(debt.id, -999);
  EXPECT_EQ(debt.name, u("欠费结账"));
}
