// The goods counter's settlement without widgets: the checks before it starts, the step that
// follows each answer, the short balance paid by a make-up or on debt, the question asked and
// the form sent.

#include "ui/pages/catalogue/goods_sale_state.h"

#include <gtest/gtest.h>

using namespace tallora;

namespace {

// Exercises the settlement logic of a goods sale as plain values, with no page, server or dialog.
// The builders here make a sale; sale.settlement() opens the record that collects the answers, and
// the tests read back the refusal, the next step, the split of the payment, the question and the
// form. The sale stays const through these calls while the answers gather in the GoodsSettlement,
// so a table row can start from a chosen set of answers without playing the steps before it.
SupplyExpenseEntity goodsLine(qint64 goodId, qint64 count, qint64 fen, qint64 points) {
  SupplyExpenseEntity l;
  l.goodId = goodId;
  l.gname = QStringLiteral("薰衣草精油");
  l.goodCount = count;
  l.totalCount = 9;
  l.shouldPay = Money::fromFen(fen);
  l.points = points;
  return l;
}

// A money sale leaves the points at 0 and a points sale the balance at 0, so a test cannot pass by
// reading the wrong one of the two accounts.
CustomerEntity cardMember(qint64 moneyFen, qint64 points = 0) {
  CustomerEntity c;
  c.id = 5;
  c.name = QStringLiteral("黄丽");
  c.money = Money::fromFen(moneyFen);
  c.points = points;
  CustomerGradeEntity g;
  g.id = 2;
  g.cardType = CardType::NORMAL;
  c.grade = g;
  return c;
}

PaymentEntity pay(qint64 id, const char* name) {
  PaymentEntity p;
  p.id = id;
  p.name = QString::fromUtf8(name);
  return p;
}

// A money sale of one line due 88 yuan; a member when `balanceFen` is given.
GoodsSaleState moneySale(std::optional<qint64> balanceFen, const char* real = "88") {
  GoodsSaleState s;
  s.lines = {goodsLine(2, 1, 8800, 8)};
  // Tests whether a balance was given, not its amount: a member with 0 fen would still be
  // attached.
  if (balanceFen) s.member = cardMember(*balanceFen);
  // The real pay is whatever text the caller gives, so a walk-in paying by 九折券 still pays 88 here;
  // the discount rate is not part of these tests.
  s.payment = balanceFen ? pay(kGoodsMemberCard, "会员卡") : pay(6, "九折券");
  s.shouldPayText = QStringLiteral("88");
  s.realPayText = QString::fromUtf8(real);
  return s;
}

// The default line and pointsText both say 8, so a member with 7 points is one short and one with
// 8 has just enough. Passing other lines leaves the text at 8.
GoodsSaleState pointsSale(qint64 memberPoints, QList<SupplyExpenseEntity> lines = {goodsLine(2, 1, 8800, 8)}) {
  GoodsSaleState s;
  s.mode = GoodsSaleMode::Points;
  s.member = cardMember(0, memberPoints);
  s.lines = std::move(lines);
  s.pointsText = QStringLiteral("8");
  return s;
}

// The answers a settlement has had so far.
enum Answers : unsigned {
  // Powers of two, so that a table row can join answers with | and answered() can test them one by
  // one with &.
  kNone = 0,
  kLookedUp = 1,
  kPhrase = 2,
  kShortfall = 4,
  kPassword = 8,
  kConfirmed = 16,
};

// Starts from the sale's own settlement, so that amounts such as the shortfall are the computed
// ones, and lays the answers over it.
GoodsSettlement answered(const GoodsSaleState& sale, unsigned a) {
  GoodsSettlement s = sale.settlement();
  s.lastLookedUp = a & kLookedUp;
  s.phrasePassed = a & kPhrase;
  s.shortfallPaid = a & kShortfall;
  // The digest is an optional. Holding a string without text it says the password step is over and
  // there is nothing to send; left as nullopt it says the password has yet to be asked.
  if (a & kPassword) s.digest = QString();
  s.confirmed = a & kConfirmed;
  return s;
}

}  // namespace

TEST(GoodsSaleState, TheChecksRefuseInTheirOrderWithTheProgramsMessage) {
  GoodsSaleState noLines = moneySale(std::nullopt);
  noLines.lines.clear();
  GoodsSaleState dueZero = moneySale(std::nullopt);
  // The due text carries its unit here and must still be read as zero.
  dueZero.shouldPayText = QStringLiteral("0元");
  GoodsSaleState noMember = pointsSale(100);
  noMember.member.reset();
  GoodsSaleState pointsNoLines = pointsSale(100, {});
  const struct {
    const char* name;
    GoodsSaleState sale;
    const char* message;  // empty: it passes
    bool dialog;
  } cases[] = {
      {"a walk-in sale", moneySale(std::nullopt), "", false},
      {"a member sale", moneySale(1000), "", false},
      {"no lines", noLines, "请先添加商品后再结账", false},
      {"nothing due", dueZero, "商品应收总价为0，不允许结账！", true},
      {"a real pay that is no amount", moneySale(std::nullopt, "8a"), "实收金额输入有误", false},
      {"an empty real pay is 0", moneySale(1000, ""), "", false},
      {"points without a member", noMember, "请先选择会员", false},
      {"points without lines", pointsNoLines, "请先添加商品后再结账", false},
      {"a line without points", pointsSale(100, {goodsLine(2, 1, 8800, 8), goodsLine(1, 1, 500, 0)}),
       "包含不允许使用积分消费的商品，无法进行积分消费！", false},
      {"too few points", pointsSale(7), "会员积分余额不足，无法进行积分消费！", false},
      {"just enough points", pointsSale(8), "", false},
  };
  for (const auto& c : cases) {
    const std::optional<GoodsSaleRefusal> r = c.sale.check();
    // A sale that passes has no refusal, which becomes a null QString; Qt compares that equal to
    // an empty one, so the same assertion serves passing and refused rows.
    EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(r && r->dialog, c.dialog) << c.name;
  }
}

// After the look-up a card sale goes through shortfall or debt phrase, password, confirmation and
// sale. A points sale is confirmed before its password is asked, and a walk-in has no password
// step.
TEST(GoodsSaleState, EachAnswerLeadsToTheNextStepAndNothingSellsBeforeTheLastSaleIsLookedFor) {
  const struct {
    const char* name;
    GoodsSaleState sale;
    unsigned answers;
    GoodsSettleStep next;
  } cases[] = {
      {"walk-in, fresh", moneySale(std::nullopt), kNone, GoodsSettleStep::LookUpLast},
      {"walk-in, all but the look-up", moneySale(std::nullopt), kConfirmed, GoodsSettleStep::LookUpLast},
      {"walk-in, looked up", moneySale(std::nullopt), kLookedUp, GoodsSettleStep::Confirm},
      {"walk-in, confirmed", moneySale(std::nullopt), kLookedUp | kConfirmed, GoodsSettleStep::Sell},
      {"walk-in paying nothing", moneySale(std::nullopt, "0"), kLookedUp, GoodsSettleStep::Confirm},
      {"card covers it", moneySale(10000), kLookedUp, GoodsSettleStep::Password},
      {"card covers it to the fen", moneySale(8800), kLookedUp, GoodsSettleStep::Password},
      {"card covers it, password", moneySale(10000), kLookedUp | kPassword, GoodsSettleStep::Confirm},
      {"card covers it, confirmed", moneySale(10000), kLookedUp | kPassword | kConfirmed, GoodsSettleStep::Sell},
      {"card short by a fen", moneySale(8799), kLookedUp, GoodsSettleStep::ShortBalance},
      {"card short, paid", moneySale(5000), kLookedUp | kShortfall, GoodsSettleStep::Password},
      {"card short, password but unpaid", moneySale(5000), kLookedUp | kPassword | kConfirmed,
       GoodsSettleStep::ShortBalance},
      {"member paying nothing", moneySale(5000, "0"), kLookedUp, GoodsSettleStep::DebtPhrase},
      {"member paying nothing, phrase", moneySale(5000, "0"), kLookedUp | kPhrase, GoodsSettleStep::Password},
      {"points, looked up", pointsSale(100), kLookedUp, GoodsSettleStep::Confirm},
      {"points, confirmed", pointsSale(100), kLookedUp | kConfirmed, GoodsSettleStep::Password},
      {"points, password", pointsSale(100), kLookedUp | kConfirmed | kPassword, GoodsSettleStep::Sell},
      {"points, all but the look-up", pointsSale(100), kConfirmed | kPassword, GoodsSettleStep::LookUpLast},
  };
  // The next step follows from what is still missing, not from the latest answer. With 50 on the
  // card for 88, a password and a confirmation already given still lead back to ShortBalance until
  // the shortfall is paid.
  for (const auto& c : cases) EXPECT_EQ(c.sale.nextStep(answered(c.sale, c.answers)), c.next) << c.name;
}

TEST(GoodsSaleState, TheCardPaysWhatItHoldsAndTheRestGoesToTheMakeUpOrToDebt) {
  // 8800 fen to pay against 5000 on the card leaves a shortfall of 3800.
  const GoodsSaleState sale = moneySale(5000);
  const struct {
    const char* name;
    std::optional<PaymentEntity> makeUp;
    double major, secondary;
    qint64 secondaryId;
    const char* question;
  } cases[] = {
      {"a make-up payment", pay(1, "美团团购"), 50.0, 38.0, 1,
       "应收88元，实收88元，会员卡支付50元，补差价美团团购支付38元，确认要结账吗？"},
      {"debt", std::nullopt, 88.0, 0.0, 0, "应收88元，实收88元，会员卡支付88元，确认要结账吗？"},
      {"the make-up list's debt row", pay(kGoodsPointsExchange, "欠费结账"), 88.0, 0.0, 0,
       "应收88元，实收88元，会员卡支付88元，确认要结账吗？"},
  };
  for (const auto& c : cases) {
    // A new settlement for each row, because payShortfall() writes the split into it and marks the
    // shortfall as paid.
    GoodsSettlement s = sale.settlement();
    EXPECT_EQ(s.shortfall, Money::fromFen(3800)) << c.name;
    sale.payShortfall(s, c.makeUp);
    EXPECT_TRUE(s.shortfallPaid) << c.name;
    EXPECT_EQ(s.form["customerid"], 5) << c.name;
    EXPECT_EQ(s.expense["majorPaymentId"], kGoodsMemberCard) << c.name;
    // The expense holds yuan, not fen. With a make-up payment the card gives its 50 and the second
    // payment 38; as debt the card is charged the full 88 and the second payment stays 0 with id
    // 0.
    EXPECT_EQ(s.expense["majorPaymentValue"], c.major) << c.name;
    EXPECT_EQ(s.expense["secondaryPaymentValue"], c.secondary) << c.name;
    EXPECT_EQ(s.expense["secondaryPaymentId"], c.secondaryId) << c.name;
    EXPECT_EQ(s.receipt["realPay"], 0) << c.name;
    EXPECT_EQ(sale.confirmTitle(), "温馨提示");
    EXPECT_EQ(sale.confirmQuestion(s), QString::fromUtf8(c.question)) << c.name;
  }
}

TEST(GoodsSaleState, TheFormCarriesTheMembersPasswordAndNoticeChoice) {
  GoodsSaleState counterPoints = pointsSale(100);
  GoodsSaleState exchangePage = pointsSale(100);
  // Off the counter the form leaves out sendWx, while the same points sale at the counter sends
  // it.
  exchangePage.counter = false;
  const struct {
    const char* name;
    GoodsSaleState sale;
    std::optional<QString> digest;
    const char* password;  // none: no field
    const char* sendWx;
  } cases[] = {
      {"walk-in", moneySale(std::nullopt), std::nullopt, nullptr, nullptr},
      {"member with a password", moneySale(10000), QStringLiteral("e10adc"), "e10adc", "false"},
      {"member without one", moneySale(10000), QString(), nullptr, "false"},
      {"the counter's points", counterPoints, QStringLiteral("e10adc"), "e10adc", "false"},
      {"the exchange page's points", exchangePage, QString(), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    GoodsSettlement s = c.sale.settlement();
    s.digest = c.digest;
    const Json form = c.sale.formToSend(s);
    EXPECT_EQ(form.value("cash", 0), 1) << c.name;
    // An absent field is turned into a dash on both sides, so a password sent where none is
    // expected fails as well as a missing one.
    EXPECT_EQ(form.contains("password") ? form["password"].get<std::string>() : "-", c.password ? c.password : "-")
        << c.name;
    EXPECT_EQ(form.contains("sendWx") ? "false" : "-", std::string(c.sendWx ? c.sendWx : "-")) << c.name;
    EXPECT_EQ(form.contains("customerid"), c.sale.member.has_value()) << c.name;
  }
  // The payment is already in the expense when the settlement opens; a walk-in does not pass
  // through payShortfall() to get it.
  const GoodsSettlement walkIn = moneySale(std::nullopt).settlement();
  EXPECT_EQ(walkIn.expense["majorPaymentId"], 6);
  EXPECT_EQ(moneySale(std::nullopt).confirmQuestion(walkIn), "应收88元，实收88元，九折券支付，确认要结账吗？");
  const GoodsSettlement points = counterPoints.settlement();
  EXPECT_EQ(points.points, 8);
  EXPECT_EQ(counterPoints.confirmQuestion(points), "本次消费8积分，确认要进行积分结账吗");
}
