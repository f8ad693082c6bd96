/*
 * Checks the arithmetic and rules behind the once-card checkout on the state object alone, with no
 * page and no server. The bill() helper opens a state, gives it lines and then the member, and
 * setting the member shares the card's counts over the lines and prices them. The tests read the
 * result from the lines, from the refusals of check() and countCheck(), from consent() and from
 * the form that buildForm() would send. Counts are in tenths of a time throughout, so one time is
 * 10.
 */
#include "ui/pages/checkout/consume_once_card_state.h"

#include "core/global/price_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// In the fixture's priced store: 足疗 (7) is 100 on the gold card (2); grade 5 is a once card.
class OnceCardStateTest : public PriceTest {
 protected:
  static constexpr qint64 kLater = 1713000000000;  // an expiry after the fixture's "now"

  // Builds one count item with its quotes escaped, because holder() places the list inside a JSON
  // string. num is in tenths, vTime 0 means no expiry, and fen 0 means the item has no price of
  // its own.
  static std::string item(qint64 num, qint64 vTime = 0, qint64 fen = 0, qint64 service = 7) {
    return R"({\"serviceId\":)" + std::to_string(service) + R"(,\"num\":)" + std::to_string(num) +
           R"(,\"vTime\":)" + std::to_string(vTime) + R"(,\"newPrice\":)" + std::to_string(fen) + "}";
  }
  // The grade also decides the card type: kOnce makes a once card, any other grade a normal one.
  // extra lands before the closing brace and must start with a comma.
  static CustomerEntity holder(qint64 grade, const std::vector<std::string>& items, const std::string& extra = "") {
    std::string list;
    for (const auto& i : items) list += (list.empty() ? "" : ",") + i;
    return member(R"({"id":5,"bossId":9,"name":"郑伟","grade":{"id":)" + std::to_string(grade) +
                  R"(,"name":"卡)" + std::to_string(grade) + R"(","cardType":")" +
                  (grade == kOnce ? "ONCE_CARD" : "NORMAL") + R"("},"onceCardInfos":")" + "[" + list + "]\"" +
                  extra + "}");
  }
  // An employee of 0 stands for a line whose technician is not chosen yet.
  static ConsumeDetailEntity line(double count, qint64 employee = 3, const std::string& extra = "") {
    return rec<ConsumeDetailEntity>(R"({"serviceId":7,"sname":"足疗","serviceCount":)" + std::to_string(count) +
                                    R"(,"employeeId":)" + std::to_string(employee) + extra + "}");
  }
  // The order matters: setCustomerInfo() shares the counts over the lines already present, so
  // lines assigned after it would stay without counts.
  static ConsumeOnceCardState bill(const CustomerEntity& m, QList<ConsumeDetailEntity> lines,
                                   OnceCardEditArgs args = {}) {
    ConsumeOnceCardState s;
    s.open(args, {}, true);
    s.consumeDetail = std::move(lines);
    s.setCustomerInfo(m);
    return s;
  }
  // The tenths a line takes from each item, in the order they are taken; a missing num reads as 0.
  static QList<qint64> nums(const ConsumeDetailEntity& l) {
    QList<qint64> out;
    for (const auto& it : l.findOnceCardInfo()) out << it.num.value_or(0);
    return out;
  }
};

// The dated item is listed first on purpose, so the expected order can only come from the sorting.
// The price is 0.5 x 20 + 0.5 x 30 = 25.
TEST_F(OnceCardStateTest, ItemsGoWithoutExpiryFirstThenSoonestAndPriceTheLine) {
  // 5 tenths without expiry and 20 expiring later: one time takes 5 of each.
  ConsumeOnceCardState s = bill(holder(kOnce, {item(20, kLater, 3000), item(5, 0, 2000)}), {line(1)});
  const ConsumeDetailEntity& l = s.consumeDetail[0];
  EXPECT_EQ(nums(l), (QList<qint64>{5, 5}));
  EXPECT_EQ(l.onceCardCount, 10);
  // The line takes the expiry of the dated item, although the first item it uses has none.
  EXPECT_EQ(l.onceCardTime, kLater);
  EXPECT_EQ(l.shouldPay, Money::fromYuan(25));  // half a time at 20, half at 30
  EXPECT_EQ(l.realPay, Money::fromYuan(25));
  EXPECT_EQ(l.payRemark, "卡5价格");
  EXPECT_EQ(s.shouldPayText, "25.0");
  EXPECT_FALSE(s.countCheck().has_value());

  // An expired item gives nothing, even though it would come first by its date.
  ConsumeOnceCardState e = bill(holder(kOnce, {item(10, kLater, 3000), item(10, 1, 3000)}), {line(1)});
  // The size is asserted before the index is used, so a wrong split fails the test instead of
  // reading past the list.
  ASSERT_EQ(e.consumeDetail[0].findOnceCardInfo().size(), 1);
  EXPECT_EQ(e.consumeDetail[0].findOnceCardInfo()[0].vTime, kLater);
}

// One item of 30 tenths at 30 yuan covers two times for 60. Without an item price, the once card
// uses the full amount of the grade's quote for both what is due and what is paid.
TEST_F(OnceCardStateTest, PricesFollowTheItemsOrTheGradesPriceList) {
  // A once card: the item's price per time, or the grade's price list when the item has none.
  ConsumeOnceCardState once = bill(holder(kOnce, {item(30, 0, 3000)}), {line(2)});
  EXPECT_EQ(once.consumeDetail[0].shouldPay, Money::fromYuan(60));
  EXPECT_EQ(once.consumeDetail[0].realPay, Money::fromYuan(60));
  ConsumeOnceCardState unpriced = bill(holder(kOnce, {item(30)}), {line(2)});
  const PriceQuote list2 = GlobalInfo::findServicePriceByGradeId(kOnce, kFoot, 2);
  EXPECT_EQ(unpriced.consumeDetail[0].shouldPay, list2.fullAmount);
  EXPECT_EQ(unpriced.consumeDetail[0].realPay, list2.fullAmount);

  // Another card: a whole item of one time and two of another are priced apart.
  ConsumeOnceCardState gold = bill(holder(kGold, {item(10), item(30, kLater)}), {line(3)});
  // Three times take all 10 undated tenths and 20 of the dated ones, so the expected sum is a
  // quote for 1 plus a quote for 2, not one quote for 3. On this card the paid amount follows the
  // quote's payAmount.
  const PriceQuote one = GlobalInfo::findServicePriceByGradeId(kGold, kFoot, 1);
  const PriceQuote two = GlobalInfo::findServicePriceByGradeId(kGold, kFoot, 2);
  EXPECT_EQ(gold.consumeDetail[0].shouldPay, one.fullAmount + two.fullAmount);
  EXPECT_EQ(gold.consumeDetail[0].realPay, one.payAmount + two.payAmount);
  // The bill travels as a JSON text inside the form and has to be parsed a second time.
  const Json sent = Json::parse(gold.buildForm()["consume"].get<std::string>());
  EXPECT_EQ(sent["majorPaymentValue"], 0.0);  // only a once card pays by the counts' value
  EXPECT_EQ(sent["realPay"], 0.0);
  EXPECT_EQ(sent["shouldPay"], (one.fullAmount + two.fullAmount).toYuan());
}

// Each case compares the need with what is left. 2 times need 20 tenths and 15 are there; 1.5 +
// 1.5 need 30 and 20 are there; counts for service 9 do not help a line of service 7.
TEST_F(OnceCardStateTest, TheSaveRefusesALineTheCountsDoNotCover) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    QList<double> lines;
    std::optional<QString> refusal;
  } cases[] = {
      {"2 times on 15 tenths", {item(15)}, {2}, QStringLiteral("足疗次数不足")},
      {"8 + 10 tenths cover 1 time", {item(8), item(10, kLater)}, {1}, std::nullopt},
      {"the second of two lines finds 5 left", {item(10), item(10, kLater)}, {1.5, 1.5}, QStringLiteral("足疗次数不足")},
      {"no item of the service", {item(10, 0, 0, 9)}, {1}, QStringLiteral("足疗次数不足")},
  };
  for (const Case& c : cases) {
    QList<ConsumeDetailEntity> lines;
    for (double n : c.lines) lines << line(n);
    ConsumeOnceCardState s = bill(holder(kOnce, c.items), lines);
    EXPECT_EQ(s.countCheck(), c.refusal) << c.name;
  }
  ConsumeOnceCardState two = bill(holder(kOnce, {item(10), item(10, kLater)}), {line(1.5), line(1.5)});
  // Lines are served in order: the first takes 15 of the 20 tenths and the second gets the
  // remaining 5. A short line keeps its partial share, so the refusal has to come from
  // countCheck().
  EXPECT_EQ(nums(two.consumeDetail[0]), (QList<qint64>{10, 5}));
  EXPECT_EQ(nums(two.consumeDetail[1]), (QList<qint64>{5}));
}

TEST_F(OnceCardStateTest, TheChecksComeInOrder) {
  ConsumeOnceCardState s;
  s.open({}, {}, true);
  EXPECT_EQ(s.check(), "请选择会员");
  s.setCustomerInfo(holder(kOnce, {item(10)}));
  EXPECT_EQ(s.check(), "请添加服务");
  // The first line has its technician and the second has none, so the message shows that the check
  // goes past the first line.
  s.consumeDetail = {line(1), line(1, 0)};
  EXPECT_EQ(s.check(), "请为足疗选择技师");
}

// While a bill is edited, the counts it already took are added to what the card has left: 5 + 10 =
// 15, enough for its 10.
TEST_F(OnceCardStateTest, AStoredBillGivesItsCountsBackAndKeepsItsPrices) {
  const ConsumeEntity stored = rec<ConsumeEntity>(R"({"id":8,"sn":"old-sn","customerId":5,"cdate":1710302400000,
      "shouldPay":88,"realPay":88,"supplys":[{"id":3}],
      "consumeDetail":[{"id":1,"serviceId":7,"sname":"足疗","serviceCount":1,"employeeId":3,"shouldPay":88,
        "realPay":88,"onceCardInfos":"[{\"serviceId\":7,\"num\":10,\"vTime\":0,\"newPrice\":3000}]"}]})");
  ConsumeOnceCardState s;
  s.open({.action = PageMode::kEditing}, stored, true);
  ASSERT_FALSE(s.isAdd);
  s.setCustomerInfo(holder(kOnce, {item(5, 0, 3000)}));  // 5 left after the bill took 10
  EXPECT_EQ(s.findOnceCardCount(7, 10).value(7), 15);     // its own 10 count again
  EXPECT_EQ(nums(s.consumeDetail[0]), (QList<qint64>{10}));
  // Priced anew from the item, the line would cost 30; the stored 88 stays because the line did
  // not change.
  EXPECT_EQ(s.consumeDetail[0].shouldPay, Money::fromYuan(88));  // unchanged: the stored price
  EXPECT_FALSE(s.countCheck().has_value());

  // A stored bill keeps its own serial even when a new one is offered, as the "old-sn" below
  // shows.
  s.takeSerial([] { return QStringLiteral("new"); });
  const Json form = s.buildForm();
  // contains() is used because an update must leave these keys out altogether, not send them
  // empty.
  EXPECT_FALSE(form.contains("gradeid"));
  EXPECT_FALSE(form.contains("password"));
  EXPECT_EQ(form["id"], 8);
  const Json sent = Json::parse(form["consume"].get<std::string>());
  EXPECT_FALSE(sent.contains("supplys"));
  EXPECT_EQ(sent["sn"], "old-sn");
  EXPECT_EQ(sent["cdate"], 1710302400000);
  EXPECT_EQ(sent["consumeDetail"][0]["realPay"], 0);
  EXPECT_EQ(s.url(), "api/consume/updatev2.do");
}

TEST_F(OnceCardStateTest, ANewBillsFormNamesTheCardTheGradeAndTheWorkOrder) {
  ConsumeOnceCardState s = bill(holder(kOnce, {item(20, 0, 3000)}), {line(1)}, {.orderId = 5});
  int made = 0;
  s.takeSerial([&made] { return QStringLiteral("sn-%1").arg(++made); });
  // The second call must not draw again: the counter would then give sn-2, while the form is
  // expected to hold sn-1.
  s.takeSerial([&made] { return QStringLiteral("sn-%1").arg(++made); });
  Json form = s.buildForm();
  QStringList keys;
  for (auto it = form.begin(); it != form.end(); ++it) keys << QString::fromStdString(it.key());
  // Comparing the lists also fixes the order of the keys, not just which ones are present.
  EXPECT_EQ(keys, (QStringList{"gradeid", "force", "sendWx", "consume", "ordercriteria"}));
  // With a work order the grade is sent as null; the plain bill at the end, which has no order,
  // sends the grade's id instead.
  EXPECT_TRUE(form["gradeid"].is_null());
  EXPECT_EQ(form["ordercriteria"], "[5]");
  const Json sent = Json::parse(form["consume"].get<std::string>());
  EXPECT_EQ(sent["sn"], "sn-1");
  EXPECT_EQ(sent["majorPaymentId"], -2);
  EXPECT_EQ(sent["majorPaymentType"], "VIP");
  EXPECT_EQ(sent["majorPaymentValue"], 30.0);
  EXPECT_EQ(sent["customerId"], 5);
  EXPECT_EQ(s.question(), "本次消费次卡抵扣足疗1次，确定要结账吗？");

  ConsumeOnceCardState single = bill(holder(kOnce, {item(20)}), {line(1)}, {.orderId = 5, .orderItemId = 6});
  EXPECT_EQ(single.buildForm()["orderitemId"], 6);
  ConsumeOnceCardState plain = bill(holder(kOnce, {item(20)}), {line(1)});
  EXPECT_EQ(plain.buildForm()["gradeid"], kOnce);
}

// A password prompt takes the place of the plain confirmation, so the cashier case expects no
// confirm although the preference is on. The boss and the written-off reservation are not asked:
// they use the password on record, and the preference alone decides whether they confirm.
TEST_F(OnceCardStateTest, ThePasswordIsAskedUnlessBossOrWrittenOff) {
  const std::string pw = R"(,"passwd":"e10adc3949ba59abbe56e057f20f883e")";
  struct Case {
    const char* name;
    OnceCardEditArgs args;
    bool password, confirmPref;
    OnceCardConsent want;
  } cases[] = {
      {"cashier, member with password", {}, true, true, {.askPassword = true}},
      {"boss", {.boss = true}, true, true, {.confirm = true, .storedPassword = true}},
      {"reservation written off", {.pay = true, .reservationId = 4}, true, false, {.storedPassword = true}},
      {"no password, no confirmation", {}, false, false, {}},
  };
  for (const Case& c : cases) {
    ConsumeOnceCardState s;
    s.open(c.args, {}, c.confirmPref);
    s.setCustomerInfo(holder(kOnce, {item(10)}, c.password ? pw : ""));
    const OnceCardConsent got = s.consent();
    EXPECT_EQ(got.askPassword, c.want.askPassword) << c.name;
    EXPECT_EQ(got.confirm, c.want.confirm) << c.name;
    EXPECT_EQ(got.storedPassword, c.want.storedPassword) << c.name;
  }
}

}  // namespace
