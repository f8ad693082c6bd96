// The texts of the business audit: the payment, cashier and once-card lines, the lines of
// the business status report and the money-flow total row.

#include <gtest/gtest.h>

#include "core/entity/zelto/audit_business_entity.h"
#include "ui/pages/statistics/statistics_cells.h"
#include "support/fake_time.h"
#include "support/ui/grid_texts.h"
#include "support/test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// "title / description" of each line.
QStringList both(const QList<ObjectItemEntity>& lines) {
  // Missing texts read as empty, so a line without a description ends in " / ". The expected lists
  // further down rely on that ending.
  QStringList out;
  for (const ObjectItemEntity& l : lines)
    out << l.item.value_or(QString()) + QStringLiteral(" / ") + l.description.value_or(QString());
  return out;
}

// Checks the single-line texts apart from the report that puts them together. For the member card
// the bonus is not sent but derived: 300 consumed less 250 of real money leaves 50.
TEST(AuditRecordTexts, PaymentCashierAndOnceCardLines) {
  struct Case {
    const char* json;
    const char* item;
    // An empty text means that no part had an amount to show. The title is different: it stays
    // even without a total and then reads 0元, as in the cash case with only a sale.
    const char* desc;
  } payments[] = {
      {R"({"paymentId":-2,"name":"会员卡","total":1300,"consume":300,"realMoney":250,"charge":1000})",
       "会员卡支付金额1300元", "会员消费服务300元(其中本金250元，赠金50元)，充值1000元"},
      {R"({"paymentId":5,"name":"银行卡支付","total":20})", "银行卡支付金额20元", ""},
      {R"({"paymentId":1,"name":"现金","sell":12.5,"realSell":12.5})", "现金支付金额0元", "非会员购买商品12.5元"},
      {R"({"paymentId":3,"name":"微信","total":80,"consume":80,"mpWxPayMoney":50,"mpWxCardMoney":30})",
       "微信支付金额80元", "消费服务80元(其中微信支付50元，会员卡支付30元)"},
      // Amounts reading "0元" are left out, the others keep their order.
      {R"({"name":"现金","total":10,"charge":0,"paymentFee":1.5,"memberFee":2,"wxhWxCardMoney":0.3})", "现金支付金额10元",
       "会员缴纳会费2元，手续费1.5元，公众号会员余额支付0.3元"},
  };
  for (const Case& k : payments) {
    SCOPED_TRACE(k.json);
    // Title and detail are read from the same parsed payment. In the last case charge is 0 and
    // drops out, and the fee for members comes before the handling fee although the JSON names
    // them the other way round.
    const AuditPaymentEntity p = AuditPaymentEntity::fromJson(json(k.json));
    EXPECT_EQ(stat_cells::paymentTitle(p), u(k.item));
    EXPECT_EQ(stat_cells::paymentDetail(p), u(k.desc));
  }

  EXPECT_EQ(stat_cells::cashierLine(
                CashierBusinessEntity::fromJson(json(R"({"operator":{"name":"张收银"},"receipt_money":100.5,"income_money":3})"))),
            u("张收银，总收款100.5元，总消费0元，总收入3元"));
  // Without an operator the name is empty but its comma stays, and missing amounts read as 0.
  EXPECT_EQ(stat_cells::cashierLine(CashierBusinessEntity::fromJson(json("{}"))), u("，总收款0元，总消费0元，总收入0元"));

  // Recharges and prices in fen, uses in tenths: 5000 fen × 3.5 uses is 175 yuan.
  const OnceCardBusinessEntity card = OnceCardBusinessEntity::fromJson(
      json(R"({"grade":{"name":"足疗次卡"},"recharge_money":12345,"consume_infos":[{"num":35,"newPrice":5000}]})"));
  // The recharge of 12345 fen is shown as 123.45 yuan and the 35 tenths as 3.5 uses.
  EXPECT_EQ(stat_cells::onceCardTitle(card), u("足疗次卡，会员充值123.45元，累计核销服务项目3.5次，折合175元"));
  // A use without num counts as zero uses, so its price adds nothing to the value either.
  const OnceCardBusinessEntity noUses = OnceCardBusinessEntity::fromJson(
      json(R"({"grade":{"name":"推拿卡"},"consume_infos":[{"newPrice":5000}]})"));
  EXPECT_EQ(stat_cells::onceCardTitle(noUses), u("推拿卡，会员充值0元，累计核销服务项目0次，折合0元"));
}

// Unlike the once cards above, whose recharge is shown divided by 100, these amounts must come
// back as sent, fraction included.
TEST(AuditRecordTexts, NormalCardsRoundTripUnchanged) {
  const Json sent = json(R"({"normalCardBusinesses":[{"grade":{"name":"金卡"},"recharge_money":1000.5,"bonus_money":200}]})");
  const AuditBusinessEntity a = AuditBusinessEntity::fromJson(sent);
  // Stops the test here when the list was not read, since the next line takes its first element.
  ASSERT_TRUE(a.normalCardBusinesses);
  const Json back = a.toJson()["normalCardBusinesses"][0];
  EXPECT_EQ(back["grade"]["name"], "金卡");
  EXPECT_EQ(back["recharge_money"], 1000.5);
  EXPECT_EQ(back["bonus_money"], 200);
}

TEST(BusinessReportLines, EachFigureGivesItsLineInTheFixedOrder) {
  ScopedFixedClock clock(at(2024, 3, 5, 10, 0));
  clock.install();
  // The zero forms of the three lines that stand in the report even when nothing happened. Their
  // relative order is fixed: consumption first, then services, then commissions; the other lines
  // go before, between or after them.
  const QString consumption0 = u("消费总应收0元，总实收0元，除去赠金后总实收0元");
  const QString services0 = u("总服务0次，总服务0钟 / ");
  const QString deduct0 = u("员工服务总提成0元 / ");
  // A case gives only the fields it is about, and the missing ones count as zero. A line that
  // appears without its figure being sent is therefore caught by the full comparison.
  struct Case {
    const char* name;
    const char* json;
    // Decided by the caller and not by the data: with the same empty audit the line for new
    // members appears only when this is set.
    bool newMembers;
    // In the card payment case, 300 received less the bonus of 50 (300 consumed, 250 real) leaves
    // 250. The second card has a total of 0, so it gives no line, and its 99 is not taken off
    // either; otherwise the result would be 151. Salaries are divided by 100 (123456 gives
    // 1234.56), while advances stay as sent.
    QStringList lines;  // "title / description"
  } cases[] = {
      {"all zero", "{}", false, {consumption0 + " / ", services0, deduct0}},
      {"all zero, new members shown", "{}", true, {consumption0 + " / ", u("新增会员0人 / "), services0, deduct0}},
      {"a card payment's bonus leaves the received total",
       R"({"payments":[{"paymentId":-2,"name":"会员卡","total":1300,"consume":300,"realMoney":250,"charge":1000},
                       {"paymentId":-2,"name":"会员卡2","total":0,"consume":99,"realMoney":0}],
          "shouldPay":300,"realPay":300})",
       false,
       {u("会员卡支付金额1300元 / 会员消费服务300元(其中本金250元，赠金50元)，充值1000元"),
        u("消费总应收300元，总实收300元，除去赠金后总实收250元 / "), services0, deduct0}},
      {"salaries in fen, advances in yuan, a purchase",
       R"({"salaryTotalMoney":123456,"salaryPreTotalMoney":500,"expreseBuyTotalMoney":88.8})", false,
       {consumption0 + " / ", services0, deduct0, u("商品采购金额88.8元 / "), u("工资发放金额1234.56元 / "),
        u("工资预提金额500元 / ")}},
      {"card actions: a loss without a value, returns and the refunds",
       R"({"payments":[{"name":"现金","delete":-120}],
          "actionCount":[{"name":"LOSS"},{"name":"UNLOSS","value":2},{"name":"DELETE","value":2},{"name":"X","value":9}]})",
       false,
       {consumption0 + " / ", services0, deduct0, u("会员挂失 / "), u("会员解挂2次 / "), u("会员退卡2次 / 总金额120元")}},
      {"refund only", R"({"actionCount":[{"name":"BACKMONEY","value":1}]})", false,
       {consumption0 + " / ", services0, deduct0, u("会员仅退费1次 / 总金额0元")}},
      {"both kinds of returns", R"({"actionCount":[{"name":"DELETE","value":1},{"name":"BACKMONEY","value":3}]})", false,
       {consumption0 + " / ", services0, deduct0, u("会员退卡1次，会员仅退费3次 / 总金额0元")}},
      {"one expense: both ledger lines",
       R"({"balances":[{"money":200,"balanceItem":{"name":"房租","type":"EXPENSE"}}]})", false,
       {consumption0 + " / ", services0, deduct0, u("收支总收入0元 / "), u("收支总支出200元 / 包括：房租支出200元")}},
      {"ledger: one part per item with its sum, its kind word not repeated",
       R"({"balances":[{"money":260,"balanceItem":{"id":1,"name":"商品销售收入","type":"RECEIPT"}},
                       {"money":185.5,"balanceItem":{"id":3,"name":"水电费","type":"EXPENSE"}},
                       {"money":300,"balanceItem":{"id":2,"name":"场地转租","type":"RECEIPT"}},
                       {"money":120,"balanceItem":{"id":1,"name":"商品销售收入","type":"RECEIPT"}},
                       {"money":14.5,"balanceItem":{"id":3,"name":"水电费","type":"EXPENSE"}},
                       {"money":9,"balanceItem":{"id":4,"name":"杂项支出","type":"EXPENSE"}}]})",
       false,
       {consumption0 + " / ", services0, deduct0, u("收支总收入680元 / 包括：商品销售收入380元，场地转租收入300元"),
        u("收支总支出209元 / 包括：水电费支出200元，杂项支出9元")}},
      {"points, recharges, fees, debts and repayments",
       R"({"consumePayPoints":30,"changePayPoints":0,"chargeCount":2,"chargeMoney":1000,"chargeBonus":100,
          "memberFeeCount":1,"memberFee":50,"chargeOwe":10,"consumeOwe":0,"chargeback":5,"customerconsumeback":2.5})",
       false,
       {consumption0 + " / ", u("积分总消耗30积分 / 其中会员消费服务30积分"),
        u("会员充值2次 / 累计充值金额1000元，累计赠送金额100元"), u("会员会费缴纳1次 / 累计缴纳会费50元"),
        u("会员总欠款10元 / 其中充值欠款10元"), u("会员总还款7.5元 / 其中充值还款5元，消费还款2.5元"), services0, deduct0}},
      {"services by assign type and the commissions",
       R"({"serviceCount":3,"serviceHour":4.5,"appointServiceCount":1,"appointServiceHour":1.5,
          "addWorkCount":2,"addWorkHour":3,"deduct":60,"cardDeduct":10,"sellDeductSalary":5})",
       false,
       {consumption0 + " / ", u("总服务3次，总服务4.5钟 / 其中点钟1次1.5钟，加班钟2次3钟"),
        u("员工服务总提成60元 / 商品销售总提成5元，推荐办卡总提成10元")}},
      {"new members per card type",
       R"({"newCustomerCount":3,"gradeCount":[{"name":"金卡","value":2},{"name":"银卡","value":1}]})", true,
       {consumption0 + " / ", u("新增会员3人 / 其中金卡2人，银卡1人"), services0, deduct0}},
      {"once cards and their summary",
       R"({"onceCardBusinesses":[{"grade":{"name":"足疗卡"},"recharge_money":10000,"consume_infos":[{"num":15,"newPrice":6000,"serviceName":"足疗"}]},
                                 {"grade":{"name":"空卡"},"recharge_money":5000,"consume_infos":[]}]})",
       false,
       {consumption0 + " / ", u("足疗卡，会员充值100元，累计核销服务项目1.5次，折合90元 / 其中足疗1.5次"),
        u("空卡，会员充值50元，累计核销服务项目0次，折合0元 / 其中无"),
        u("次卡总充值150元，累计核销服务项目1.5次，折合90元 / "), services0, deduct0}},
      {"server summaries and cashiers close the report",
       R"({"totalSums":[{"item":"营业额100","description":"含商品"},{}],
          "cashierBuinesses":[{"operator":{"name":"张收银"},"receipt_money":100}]})",
       false,
       {consumption0 + " / ", services0, deduct0, u("营业额100元 / 含商品"), u("元 / "),
        u("张收银，总收款100元，总消费0元，总收入0元 / ")}},
  };
  // Ledger entries are grouped by item and keep the place of the first one: 260 + 120 makes 380
  // for item 1, and with 300 for item 2 the receipts come to 680. Expenses are 185.5 + 14.5 = 200
  // plus 9, so 209. The word 收入 or 支出 is added only to a name that does not already end in it.
  for (const Case& k : cases) {
    // Names the case in a failure message, as the cases share one comparison.
    SCOPED_TRACE(k.name);
    // Compares the whole list, so a missing, extra or misplaced line fails as well. For the once
    // cards, 15 tenths at 6000 fen are 1.5 uses worth 90 yuan, and the summary adds the recharges
    // of both cards, 100 + 50 = 150. A refund sent as -120 is shown as 120, an action with an
    // unknown name gives no line, and a loss without a value is shown without a count.
    EXPECT_EQ(both(stat_cells::businessLines(AuditBusinessEntity::fromJson(json(k.json)), k.newMembers)), k.lines);
  }
}

// The total has to be read back out of texts such as "现金：100元", because the amounts per payment
// type are not sent as numbers.
TEST(MoneyFlowTotal, SumsThePaymentTextsOfEveryDayInFirstSeenOrder) {
  // Turns a JSON array into the list of days, in the order given. That order matters, since it
  // decides the place of a payment type in the total.
  const auto days = [](const char* text) {
    QList<StatusDayValueEntity> out;
    for (const Json& d : json(text)) out << StatusDayValueEntity::fromJson(d);
    return out;
  };
  struct Case {
    const char* name;
    // The third case shows the order: 现金 and 微信 come from the first day, 银联 is first seen on the
    // second and goes last, though it stands first there. The sum is 100 + 50.5 + 1 + 20 = 171.5.
    const char* days;
    const char* count;
    const char* money;
    // A type whose text cannot be read keeps its place with 0, as in "卡：0元". 现金 without the colon
    // adds nothing on the first day but still counts the 5 of the second.
    const char* remark;
  } cases[] = {
      {"the sales total is the payments' sum, not the days'",
       R"([{"count":2,"allSale":999,"serviceSale":80,"supplySale":20,"payments":{"1":{"name":"现金","item":"现金：100元"}}}])",
       "2人次", "100元", "现金：100元"},
      {"two decimals are summed exactly",
       R"([{"count":1,"payments":{"1":{"name":"现金","item":"现金：12.35元"}}},
           {"count":1,"payments":{"1":{"name":"现金","item":"现金：0.1元"}}}])",
       "2人次", "12.45元", "现金：12.45元"},
      {"a type on some days only keeps the place of its first day",
       R"([{"payments":{"1":{"name":"现金","item":"现金：100元"},"3":{"name":"微信","item":"微信：50.5元"}}},
           {"payments":{"2":{"name":"银联","item":"银联：1元"},"1":{"name":"现金","item":"现金：20元"}}}])",
       "0人次", "171.5元", "现金：120元，微信：50.5元，银联：1元"},
      {"a text of another form adds nothing",
       R"([{"payments":{"1":{"name":"现金","item":"现金100元"},"2":{"name":"卡","item":"卡：x元"}}},
           {"payments":{"1":{"name":"现金","item":"现金：5元"}}}])",
       "0人次", "5元", "现金：5元，卡：0元"},
  };
  // The decimals case adds 12.35 and 0.1 and must read 12.45, with no rounding digits from binary
  // fractions in the text.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const StatusDayValueEntity total = StatusDayValueEntity::totalOf(days(k.days));
    // Uses the same grid columns as a single day, so the total needs no cells of its own; only its
    // time column reads 总计 in place of a date.
    const auto cell = [&](const char* title) { return cellUnder(stat_cells::moneyFlow(), total, u(title)); };
    EXPECT_EQ(cell("时间"), u("总计"));
    EXPECT_EQ(cell("顾客人次"), u(k.count));
    EXPECT_EQ(cell("销售总额"), u(k.money));
    EXPECT_EQ(cell("明细"), u(k.remark));
  }
}

// Here the full row is compared, so the order of the columns counts, which the lookup by title
// above leaves open.
TEST(MoneyFlowCells, ADayShowsItsVisitsSalesAndPaymentsInTheGridsOrder) {
  struct Case {
    const char* day;
    // Written as "title=value". An empty day still fills all six columns: numbers read as 0 with
    // their unit, while date and payments stay empty.
    QStringList cells;
  } cases[] = {
      {R"({"time":"2024-03-05","count":3,"allSale":100,"serviceSale":80,"supplySale":20,
           "payments":{"1":{"name":"现金","item":"现金：60元"},"2":{"name":"微信","item":"微信：40元"}}})",
       utf8List({"时间=2024-03-05", "顾客人次=3人次", "销售总额=100元", "服务销售=80元", "商品销售=20元",
                 "明细=现金：60元，微信：40元"})},
      {R"({})", utf8List({"时间=", "顾客人次=0人次", "销售总额=0元", "服务销售=0元", "商品销售=0元", "明细="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.day);
    EXPECT_EQ(shownCells(stat_cells::moneyFlow(), StatusDayValueEntity::fromJson(json(k.day))), k.cells);
  }
}

TEST(MoneyFlowTotal, ADayWhosePaymentsAreNoMapIsUnreadable) {
  // A missing payments field is read as no payments, as the empty day above shows, but a list in
  // its place throws. The wrong form is reported and not passed off as a day without income.
  EXPECT_THROW(StatusDayValueEntity::fromJson(json(R"({"count":1,"payments":[1]})")), JsonTypeError);
}

}  // namespace
