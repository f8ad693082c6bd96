/*
 * Checks the settlement logic without a page: ConsumeCheckout works on a ConsumeEditState, refuses
 * what cannot be settled, offers ways out of a short balance, builds the request and words the
 * questions and results. A test prepares the state by hand or through goldBill(), then calls the
 * steps in the order a checkout takes: check, balance offer, build, confirmation, completion. The
 * later steps read the built request, since it can differ from the state, as it does when a debt
 * is merged into the card payment. Prices and members come from the shared price fixture.
 */
#include "ui/pages/checkout/consume_checkout.h"

#include "core/global/price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// In the fixture's priced store: 足疗 (7) costs 100 a time on the gold card (2).
class ConsumeCheckoutTest : public PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    // Cash is added after the base fixture has set up its store. Its id 12 is the one the last
    // test uses for its main payment.
    GlobalInfo::payments.append(rec<PaymentEntity>(R"({"id":12,"name":"现金"})"));
  }
  // Splices JSON text: `extra` holds further members without a leading comma. Passing an empty
  // string also drops the default employee, which gives the line that nobody performs.
  static ConsumeDetailEntity foot(double count, const std::string& extra = R"("employeeId":3)") {
    return rec<ConsumeDetailEntity>(R"({"serviceId":7,"sname":"足疗","serviceCount":)" + std::to_string(count) +
                                    (extra.empty() ? "" : "," + extra) + "}");
  }
  // A new bill of the gold-card member, priced.
  ConsumeEditState goldBill(const std::string& memberExtra, QList<ConsumeDetailEntity> lines,
                            ConsumeEditOptions o = {}) {
    ConsumeEditState s;
    ConsumeEntity bill;
    bill.customerId = 5;
    // The steps build on each other: open() sets up the state, then the member brings the grade
    // and the lines bring the counts. updatePrice() comes last, with repricing switched on,
    // because it works from both; run earlier it would price a bill without lines.
    s.open({.type = 1}, bill, o);
    s.setCustomerInfo(member(R"({"id":5,"bossId":9,"name":"林芳","serial":"8005","grade":{"id":2,"name":"金卡"},)" +
                             memberExtra + "}"));
    s.consumeDetail = std::move(lines);
    s.repriceEnabled = true;
    s.updatePrice();
    return s;
  }
};

TEST_F(ConsumeCheckoutTest, AStoredBillPaidWithPointsIsSavedAsAPointsExchange) {
  struct Case {
    bool stored;
    qint64 pointsPaid;
    CheckoutMode asked, saved;
  } cases[] = {
      {false, 0, CheckoutMode::Pay, CheckoutMode::Pay},
      {false, 0, CheckoutMode::Points, CheckoutMode::Points},
      {false, 120, CheckoutMode::Pay, CheckoutMode::Pay},  // a new bill goes as asked
      {true, 0, CheckoutMode::Pay, CheckoutMode::Pay},
      {true, 120, CheckoutMode::Pay, CheckoutMode::Points},
  };
  for (const Case& c : cases) {
    ConsumeEntity bill;
    if (c.stored) bill.id = 9;
    ConsumeEditState s;
    // A bill counts as stored through both its id and the edit mode, so the two are set together.
    s.open({.action = c.stored ? PageMode::kEditing : PageMode::kAdd, .type = 1}, bill, {});
    // Set after open() on the state's own bill. Points already paid turn a requested Pay into
    // Points for the stored bill alone; the new bill with the same 120 points stays at Pay.
    s.bill.pointPaymentValue = c.pointsPaid;
    EXPECT_EQ(ConsumeCheckout(s).modeFor(c.asked), c.saved) << c.stored << " " << c.pointsPaid;
  }
}

TEST_F(ConsumeCheckoutTest, ChecksRefuseWhatCannotBeSettled) {
  struct Case {
    const char* name;
    int type;
    bool withMember;
    QList<ConsumeDetailEntity> lines;
    CheckoutMode mode;
    const char* refusal;
  } cases[] = {
      {"member bill without a member", 1, false, {foot(1)}, CheckoutMode::Pay, "请选择会员"},
      {"no lines", 1, true, {}, CheckoutMode::Pay, "请添加服务或商品"},
      {"line without employee", 1, true, {foot(1, "")}, CheckoutMode::Pay, "足疗没有指定服务人员，无法结账！"},
      {"walk-in points exchange", 0, false, {foot(1)}, CheckoutMode::Points, "非会员不能积分兑换"},
      {"line without points", 1, true, {foot(1)}, CheckoutMode::Points, "服务中包含不允许使用积分兑换的项目，无法进行积分兑换！"},
      {"points above the member's", 1, true, {foot(1, R"("employeeId":3,"points":600)")}, CheckoutMode::Points,
       "会员积分余额不足，无法进行积分兑换！"},
  };
  for (const Case& c : cases) {
    ConsumeEditState s;
    s.open({.type = c.type}, {}, {});
    // Assigned directly instead of through setCustomerInfo(), so no pricing step is involved. The
    // 500 points are what the last case exceeds with a line worth 600.
    if (c.withMember) s.customer = member(R"({"id":5,"points":500,"grade":{"id":2,"name":"金卡"}})");
    s.consumeDetail = c.lines;
    const auto refused = ConsumeCheckout(s).check(c.mode);
    // Stops the test before an empty optional would be dereferenced on the next line.
    ASSERT_TRUE(refused) << c.name;
    EXPECT_EQ(*refused, QString::fromUtf8(c.refusal)) << c.name;
  }
  // A walk-in bill needs its main payment.
  ConsumeEditState walkIn;
  walkIn.open({}, {}, {});
  walkIn.consumeDetail = {foot(1, R"("employeeId":3,"realPay":120)")};
  // open() is followed by emptying the main payment, so the refusal does not depend on which
  // payment a new walk-in bill starts with.
  walkIn.majorPayment = {};
  EXPECT_EQ(ConsumeCheckout(walkIn).check(CheckoutMode::Pay).value_or(QString()), "请选择主支付方式");
}

TEST_F(ConsumeCheckoutTest, DebtCheckoutSendsTheWholeBillOnTheCardAndLeavesThePageAsItWas) {
  ConsumeEditOptions o;
  o.enableDebt = true;
  // Five times at 100 make 500 against a balance of 300, which leaves 200 short. Debt has to be
  // enabled in the options for the third button to be offered.
  ConsumeEditState s = goldBill(R"("money":300)", {foot(5)}, o);
  ConsumeCheckout co(s);
  ASSERT_EQ(co.check(CheckoutMode::Pay).value_or(QString()), QString());
  const auto offer = co.shortBalance(CheckoutMode::Pay);
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->buttons, (QStringList{"充值", "补差价结账", "欠费结账"}));
  EXPECT_EQ(offer->message, "会员余额不足，请选择充值或补差价结账或欠费结账");
  // Splits the bill on the page: the card pays the 300 it holds and the remaining 200 goes to the
  // second payment under the value -999, which stands for debt in this state.
  co.applyDebt();
  EXPECT_EQ(s.majorText, "300");
  EXPECT_EQ(s.secondaryText, "200");
  EXPECT_EQ(s.secondaryPayment.value, -999);

  // build() folds the debt back into the card: 300 + 200 = 500 as the main payment and nothing as
  // the second. The -999 therefore never reaches this request.
  const CheckoutRequest r = co.build(CheckoutMode::Pay, at(2024, 3, 13, 12));
  EXPECT_EQ(r.url, "api/consume/create.do");
  const Json bill = Json::parse(r.form["consume"].get<std::string>());
  EXPECT_EQ(bill["majorPaymentValue"], 500.0);
  EXPECT_EQ(bill["secondaryPaymentId"], 0);
  EXPECT_EQ(bill["secondaryPaymentValue"], 0.0);
  EXPECT_EQ(bill["customerId"], 5);
  EXPECT_EQ(bill["majorPaymentId"], -2);
  EXPECT_FALSE(bill["consumeDetail"][0].contains("onceCardInfos"));  // nulls are dropped
  EXPECT_EQ(co.confirmationText(r), "会员：林芳，金卡，应收500元，实收500元，会员卡支付300元，欠费结账200元，确定要结账吗？");
  // The merge lives in the request only.
  EXPECT_EQ(s.majorText, "300");
  EXPECT_EQ(s.secondaryText, "200");
  EXPECT_EQ(s.secondaryPayment.value, -999);

  // The result is worked out from the request and the member's old balance: the card ends at 300 -
  // 300 = 0 and the debt at 200.
  const auto done = co.memberCompletion(r, CheckoutMode::Pay);
  EXPECT_EQ(done.text, "结账成功，本次消费500元，卡内余额0元，共计欠款200元");
  EXPECT_EQ(done.announcement.owConsume, Money::fromYuan(200));
  EXPECT_EQ(done.announcement.money, Money());

  // With non-member prices for the make-up the offer says so.
  o.makeUpWithNonMemberPrice = true;
  // Same shortage, but the options now differ in one flag. The second button and the matching part
  // of the message change; recharge and debt stay as they were.
  ConsumeEditState t = goldBill(R"("money":300)", {foot(5)}, o);
  const auto second = ConsumeCheckout(t).shortBalance(CheckoutMode::Pay);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->buttons.at(1), "按非会员价格补差价");
  EXPECT_EQ(second->message, "会员余额不足，请选择充值或按非会员价格结账或欠费结账");
}

TEST_F(ConsumeCheckoutTest, AWalkInConfirmationSaysEachPaymentsNameWithOnePay) {
  ConsumeEditState s;
  s.open({}, {}, {});
  s.consumeDetail = {foot(1, R"("employeeId":3,"realPay":120)")};
  // Both names already end in the word for payment, so the confirmation must not add it again; the
  // last check looks for the doubled word.
  s.majorPayment = {.text = QStringLiteral("美团团购支付"), .value = 12};
  s.secondaryPayment = {.text = QStringLiteral("现金支付"), .value = 13};
  s.majorText = QStringLiteral("100");
  s.secondaryText = QStringLiteral("20");
  const CheckoutRequest r = ConsumeCheckout(s).build(CheckoutMode::Pay, 0);
  const QString text = ConsumeCheckout(s).confirmationText(r);
  EXPECT_TRUE(text.contains(QStringLiteral("，美团团购支付100元，现金支付20元，"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("支付支付"))) << text.toStdString();
}

TEST_F(ConsumeCheckoutTest, PointsExchangeCountsThePointsAndPrintsThePointsReceipt) {
  ConsumeEditState s = goldBill(R"("money":0,"points":500)", {});
  // The line goes in after goldBill() has priced an empty bill, so its 120 points are used as
  // given here.
  s.consumeDetail = {foot(1, R"("employeeId":3,"points":120)")};
  ConsumeCheckout co(s);
  ASSERT_FALSE(co.check(CheckoutMode::Points));
  // The card holds no money, yet no offer appears: an exchange for points is not held against the
  // money balance.
  EXPECT_FALSE(co.shortBalance(CheckoutMode::Points));
  const CheckoutRequest r = co.build(CheckoutMode::Points, at(2024, 3, 13, 12));
  const Json bill = Json::parse(r.form["consume"].get<std::string>());
  EXPECT_EQ(bill["pointPaymentValue"], 120);
  EXPECT_EQ(bill["realPay"], 0.0);
  EXPECT_EQ(co.confirmationText(r), "本次消费积分120，确定要进行积分兑换吗？");
  // 500 points less the 120 spent leaves 380.
  EXPECT_EQ(co.memberCompletion(r, CheckoutMode::Points).text, "结账成功，本次消费120积分，剩余380积分");
  EXPECT_EQ(ConsumeCheckout::receiptKind(r.receipt, true), "points");
  // Zero points fall back to the ordinary member receipt. With the second argument false the
  // result is the plain receipt, even for the points receipt below.
  EXPECT_EQ(ConsumeCheckout::receiptKind(Json{{"points", 0}}, true), "customerConsume");
  EXPECT_EQ(ConsumeCheckout::receiptKind(r.receipt, false), "consume");
}

TEST_F(ConsumeCheckoutTest, TheMemberAgreesByPasswordStoredDigestOrConfirmation) {
  // Member JSON with a password digest on file. The cases add to this text to vary whether the
  // password is asked for.
  const std::string pw = R"("money":1000,"passwd":"e10adc3949ba59abbe56e057f20f883e")";
  struct Case {
    const char* name;
    std::string member;
    bool boss;
    bool confirmOption;
    CheckoutConsent expected;
  } cases[] = {
      {"password", pw, false, true, {.askPassword = true}},
      {"boss checkout", pw, true, true, {.confirm = true}},
      {"no password on file", R"("money":1000)", false, true, {.confirm = true}},
      {"no confirmation wanted", R"("money":1000)", false, false, {}},
      {"no password asked", pw + R"(,"noPassword":true)", false, true, {.storedPassword = true, .confirm = true}},
  };
  // With a digest on file the password is asked for, and that alone is enough. The boss gets a
  // plain confirmation instead, and a member marked noPassword has the stored digest used, still
  // with a confirmation. Without a digest it is the option that decides whether anything is asked.
  for (const Case& c : cases) {
    ConsumeEditOptions o;
    o.rechargeCheckoutConfirm = c.confirmOption;
    ConsumeEditState s = goldBill(c.member, {foot(1)}, o);
    ConsumeCheckout co(s);
    const CheckoutConsent got = co.consent(co.build(CheckoutMode::Pay, 0), c.boss);
    EXPECT_EQ(got.askPassword, c.expected.askPassword) << c.name;
    EXPECT_EQ(got.storedPassword, c.expected.storedPassword) << c.name;
    EXPECT_EQ(got.confirm, c.expected.confirm) << c.name;
  }
}

TEST_F(ConsumeCheckoutTest, DebtWarningAndZeroPayQuestion) {
  // The balance of 1000 covers the 100, so the warning comes from the old debt and not from a
  // shortage.
  ConsumeEditState s = goldBill(R"("money":1000,"owConsume":30)", {foot(1)});
  ConsumeCheckout co(s);
  EXPECT_EQ(co.debtWarning().value_or(QString()), "该会员存在消费欠款30元，您确认要给他继续消费吗？");
  EXPECT_FALSE(co.asksZeroPay(co.build(CheckoutMode::Pay, 0)));
  ConsumeEditState both = goldBill(R"("money":1000,"owConsume":30,"owCharge":12.5)", {foot(1)});
  EXPECT_EQ(ConsumeCheckout(both).debtWarning().value_or(QString()),
            "该会员存在消费欠款30元，充值欠款12.5元，您确认要给他继续消费吗？");
  ConsumeEditState free = goldBill(R"("money":1000)", {foot(1)});
  free.majorText = QStringLiteral("0");
  // Typing 0 changes the text alone; updateRealMoney() carries it into the amounts that build()
  // uses.
  free.updateRealMoney();
  EXPECT_TRUE(ConsumeCheckout(free).asksZeroPay(ConsumeCheckout(free).build(CheckoutMode::Pay, 0)));
  EXPECT_FALSE(ConsumeCheckout(free).debtWarning());
}

TEST_F(ConsumeCheckoutTest, SerialIsMadeOncePerPageAndMergedOrdersTravelAsCriteria) {
  ConsumeEditState s;
  s.open({.orderId = 5}, {}, {});
  // Three merged orders, the page's own order 5 among them. All three ids have to travel.
  s.orderIds = {5, 7, 9};
  s.consumeDetail = {foot(1, R"("employeeId":3,"realPay":120)")};
  int made = 0;
  // Counts its calls through the captured reference, so a second serial would show both in `made`
  // and as sn-2.
  auto make = [&made] { return QStringLiteral("sn-%1").arg(++made); };
  ConsumeCheckout co(s);
  co.takeSerial(make);
  // The bill already has a serial by now, so the factory must not be called again; a retry has to
  // carry the same one.
  co.takeSerial(make);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(s.bill.sn, "sn-1");
  const CheckoutRequest r = co.build(CheckoutMode::Pay, 0);
  EXPECT_EQ(r.form["ordercriteria"], "[5,7,9]");
  EXPECT_EQ(Json::parse(r.form["consume"].get<std::string>())["sn"], "sn-1");
  // Settling a single row of an order takes precedence: its id is sent and the order list is left
  // out, although orderIds still holds three ids.
  s.args.orderItemId = 44;
  const CheckoutRequest line = co.build(CheckoutMode::Pay, 0);
  EXPECT_EQ(line.form["orderitemId"], 44);
  EXPECT_FALSE(line.form.contains("ordercriteria"));
}

TEST_F(ConsumeCheckoutTest, GoodsCommissionByKindAndShare) {
  // The two goods differ in kind: commType 0 is an amount per piece, 2 × 3 = 6, and commType 1 is
  // a percentage of the line's price, 10% of 60 = 6.
  GlobalInfo::goods = {rec<SupplyGoodEntity>(R"({"id":31,"commission":2,"commType":0})"),
                       rec<SupplyGoodEntity>(R"({"id":32,"commission":10,"commType":1})")};
  auto goods = [](qint64 id) {
    return rec<SupplyDetailEntity>(R"({"goodId":)" + std::to_string(id) + R"(,"goodCount":3,"shouldPay":60})");
  };
  const Money y100 = Money::fromYuan(100), y50 = Money::fromYuan(50);
  EXPECT_EQ(ConsumeCheckout::goodsCommission(goods(31), y100, y50, false), Money::fromYuan(6));
  EXPECT_EQ(ConsumeCheckout::goodsCommission(goods(32), y100, y50, false), Money::fromYuan(6));
  // The flag turns on sharing, which scales the commission by the second amount over the first: 6
  // × 50 / 100 = 3. A first amount of zero would be the divisor, so that case returns zero.
  EXPECT_EQ(ConsumeCheckout::goodsCommission(goods(32), y100, y50, true), Money::fromYuan(3));
  EXPECT_EQ(ConsumeCheckout::goodsCommission(goods(32), Money(), y50, true), Money());  // nothing to share
  EXPECT_EQ(ConsumeCheckout::goodsCommission(goods(33), y100, y50, false), Money());   // not in the list
}

TEST_F(ConsumeCheckoutTest, SecretsCompareWhole) {
  EXPECT_TRUE(sameSecret(QStringLiteral("开门"), QStringLiteral("开门")));
  // A matching beginning is not enough, and neither is equal length, as the last pair shows.
  EXPECT_FALSE(sameSecret(QStringLiteral("开门"), QStringLiteral("开")));
  EXPECT_FALSE(sameSecret(QString(), QStringLiteral("x")));
  EXPECT_FALSE(sameSecret(QStringLiteral("abc"), QStringLiteral("abd")));
}

}  // namespace

// Settles a 150 bill whose reservation already brought in 100. The state still says there is no
// second payment, so build() has to take it from the bill's prepaid fields, with the payment
// type's id in the request and its name in the receipt. The confirmation then reads that name as
// it stands, next to the 50 in cash.
TEST_F(ConsumeCheckoutTest, AReservationPrepaidThroughWechatIsTheSecondPaymentUnderThePaymentTypesOneName) {
  ConsumeEditState s;
  ConsumeEntity bill;
  bill.rid = 8;
  bill.wxhPayType = WxhPayType::WX;
  bill.wxhPayMoney = Money::fromYuan(100);
  s.open({}, bill, {});
  s.consumeDetail = {foot(1, R"("employeeId":3,"realPay":150)")};
  s.majorPayment = {.text = QStringLiteral("现金支付"), .value = 12};
  s.secondaryPayment = {.text = QStringLiteral("无"), .value = 0};
  s.majorText = QStringLiteral("50");
  s.secondaryText = QString();
  ConsumeCheckout co(s);
  const CheckoutRequest r = co.build(CheckoutMode::Pay, 0);
  EXPECT_EQ(Json::parse(r.form["consume"].get<std::string>())["secondaryPaymentId"], paymentTypeId(PaymentType::WXH));
  EXPECT_EQ(r.receipt.value("secondaryPaymentName", std::string()), "公众号微信支付");
  const QString text = co.confirmationText(r);
  EXPECT_TRUE(text.contains(QStringLiteral("，现金支付50元，公众号微信支付100元，"))) << text.toStdString();
}
