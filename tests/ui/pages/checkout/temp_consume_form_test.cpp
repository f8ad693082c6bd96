/*
 * Checks the quick checkout form and the correction of a stored bill on plain values, without
 * opening a page. A form is filled in order, payment first, then member, then amount, and its
 * texts, refusals, warnings and request fields are read back. The correction starts from a stored
 * bill, is changed through its text fields and is then applied to that bill. Both find their
 * payments in the one-entry list that the fixture puts into GlobalInfo.
 */
#include "ui/pages/checkout/temp_consume_form.h"

#include "core/global/price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class TempConsumeFormTest : public PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    GlobalInfo::payments = {rec<PaymentEntity>(R"({"id":12,"name":"现金","item":"现金"})")};
  }
  // The member has to be set before the split, which reads the card: 500 against a balance of 300
  // gives 300 and 200. The flag false divides the amount this way; true stands for typing, which
  // leaves the amount as entered.
  static TempConsumeForm memberForm(const std::string& member, const char* amount) {
    TempConsumeForm f;
    f.chooseMajor(TempConsumeForm::kMemberCard, QStringLiteral("会员卡支付"));
    f.customer = rec<CustomerEntity>(member);
    f.split(QString::fromUtf8(amount), false);
    return f;
  }
};

TEST_F(TempConsumeFormTest, TheAmountSplitsBetweenTheCardAndTheMakeUp) {
  const std::string stored = R"({"id":5,"name":"黄丽","money":300,"grade":{"id":2,"name":"金卡","cardType":"NORMAL"}})";
  TempConsumeForm f = memberForm(stored, "500");
  EXPECT_EQ(f.majorText, "300");
  EXPECT_EQ(f.secondText, "200");
  f.split(QStringLiteral("800"), true);  // typing keeps the whole amount on the card
  EXPECT_EQ(f.majorText, "800");
  EXPECT_EQ(f.secondText, "200");
  f.split(QStringLiteral("abc"), true);  // not a number: nothing moves
  EXPECT_EQ(f.majorText, "800");
  // 100 fits into the balance of 300, so the make-up falls to 0; at 800 the earlier 200 was left
  // standing.
  f.split(QStringLiteral("100"), true);
  EXPECT_EQ(f.majorText, "100");
  EXPECT_EQ(f.secondText, "0");
  // A time card pays all by the first store payment.
  TempConsumeForm t = memberForm(R"({"id":9,"money":50,"grade":{"id":3,"cardType":"TIME_CARD"}})", "80");
  EXPECT_EQ(t.majorText, "0");
  EXPECT_EQ(t.secondText, "80");
  EXPECT_EQ(t.secondId, 12);
  // A walk-in pays all by its payment.
  TempConsumeForm w;
  w.chooseMajor(12, QStringLiteral("现金"));
  w.split(QStringLiteral("58.5"), true);
  EXPECT_EQ(w.majorText, "58.5");
  EXPECT_EQ(w.start().text, "本次消费实收58.5元，使用现金支付58.5元，");
  EXPECT_EQ(w.form(QString())["majorvalue"], 58.5);
  EXPECT_FALSE(w.form(QString()).contains("customerid"));
}

TEST_F(TempConsumeFormTest, DebtCheckoutPutsTheWholeAmountOnTheCard) {
  TempConsumeForm f = memberForm(R"({"id":5,"money":300,"grade":{"id":2,"cardType":"NORMAL"}})", "500");
  f.enableDebt = true;
  // The split had left 300 here. With 500 the card is 200 short, and that brings the offer.
  f.majorText = QStringLiteral("500");  // as typed
  const auto offer = f.shortBalance();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->buttons, (QStringList{"充值", "补差价结账", "欠费结账"}));
  EXPECT_EQ(offer->message, "会员余额不足，请选择充值或补差价结账或欠费结账");
  f.applyDebt();
  // The request carries the full 500 under the card's id -2 and no second payment, while the text
  // for the member still divides it into 300 from the balance and 200 owed.
  const Json form = f.form(QStringLiteral("d"));
  EXPECT_EQ(form["majorpaymentid"], -2);
  EXPECT_EQ(form["majorvalue"], 500.0);
  EXPECT_FALSE(form.contains("secondarypaymentid"));
  EXPECT_EQ(form["customerid"], 5);
  EXPECT_EQ(f.memberText(), "刷卡金额300元，会员余额不足，补差价欠费结账200元，");
  // The make-up without a payment asks for one.
  TempConsumeForm m = memberForm(R"({"id":5,"money":300,"grade":{"id":2,"cardType":"NORMAL"}})", "500");
  // The split left 200 to make up, but no second payment was chosen, so the form refuses.
  m.applyMakeUp();
  EXPECT_EQ(m.memberRefusal().value_or(QString()), "请选择补差价支付方式");
}

TEST_F(TempConsumeFormTest, ChecksAndWarnings) {
  TempConsumeForm none;
  EXPECT_EQ(none.start().refusal.value_or(QString()), "请选择结账方式");
  TempConsumeForm card;
  card.chooseMajor(TempConsumeForm::kMemberCard, QStringLiteral("会员卡支付"));
  EXPECT_EQ(card.start().refusal.value_or(QString()), "请选择会员");
  TempConsumeForm zero = memberForm(R"({"id":5,"money":300,"grade":{"id":2}})", "0");
  EXPECT_EQ(zero.warning().value_or(QString()), "该会员本次消费金额为0，您确认要给他继续消费吗？");
  TempConsumeForm owing = memberForm(R"({"id":5,"money":300,"owConsume":30,"grade":{"id":2}})", "10");
  EXPECT_EQ(owing.warning().value_or(QString()), "该会员存在消费欠款30元，您确认要给他继续消费吗？");
  TempConsumeForm fine = memberForm(R"({"id":5,"money":300,"points":7,"grade":{"id":2}})", "10");
  EXPECT_FALSE(fine.warning());
  // The balance is worked out as 300 - 10 = 290. Without new points the member's own 7 are shown;
  // a given 17 replaces them.
  EXPECT_EQ(fine.successText(std::nullopt), "恭喜您，结账成功，客户本次消费10元，卡内余额290元，会员积分7");
  EXPECT_EQ(fine.successText(17), "恭喜您，结账成功，客户本次消费10元，卡内余额290元，会员积分17");
}

TEST_F(TempConsumeFormTest, ARecordCorrectionSendsEqualShouldAndRealPay) {
  const ConsumeEntity stored = rec<ConsumeEntity>(
      R"({"id":40,"temperory":1,"customerId":5,"majorPaymentId":12,"majorPaymentValue":80,
          "secondaryPaymentId":0,"cdate":1710302400000,"remark":"旧"})");
  TempConsumeEdit e = TempConsumeEdit::of(stored);
  EXPECT_EQ(e.majorName, "现金支付");
  EXPECT_EQ(e.majorText, "80");
  e.majorText = QStringLiteral("70.5");
  // The stored bill has 0 as its second payment id, so a second amount of 20 is refused until an
  // id is set.
  e.secondText = QStringLiteral("20");
  EXPECT_EQ(e.check().value_or(QString()), "请选择次支付方式");
  e.secondId = 12;
  e.secondName = QStringLiteral("现金支付");
  EXPECT_FALSE(e.check());
  // 70.5 + 20 = 90.5 goes into both totals; the customer, which the correction does not edit,
  // comes from the stored bill.
  const ConsumeEntity out = e.applyTo(stored);
  EXPECT_EQ(out.shouldPay, Money::fromYuan(90.5));
  EXPECT_EQ(out.realPay, Money::fromYuan(90.5));
  EXPECT_EQ(out.secondaryPaymentValue, Money::fromYuan(20));
  EXPECT_EQ(out.customerId, 5);
  struct Case {
    const char* major;
    const char* second;
    qint64 majorId;
    const char* refusal;
  } cases[] = {
      {"10", "0", 0, "请选择主支付方式"},
      {"-1", "0", 12, "主支付金额必须大于等于0"},
      {"10", "-2", 12, "次支付金额必须大于等于0"},
      {"", "0", 12, "请填写主支付金额"},
  };
  // Each row starts from a copy of the correction that has just passed the check, so the refusal
  // comes from the values overwritten here.
  for (const Case& c : cases) {
    TempConsumeEdit x = e;
    x.majorText = QString::fromUtf8(c.major);
    x.secondText = QString::fromUtf8(c.second);
    x.majorId = c.majorId;
    EXPECT_EQ(x.check().value_or(QString()), QString::fromUtf8(c.refusal)) << c.major << "/" << c.second;
  }
}

}  // namespace
