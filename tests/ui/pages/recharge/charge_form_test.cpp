/*
 * Fills a recharge form step by step and checks what it shows, refuses and sends. The fixture
 * loads grades, payments, activities and services into GlobalInfo and fixes the clock. A form is
 * opened with its options, then given a member, whose grade decides the activity, payment, term
 * and commission. Tests write the amount texts directly, so they call the matching update method
 * where a dependent field should follow. The second fixture reuses this data for the charge made
 * while a member is being created.
 */
#include "ui/pages/recharge/charge_form.h"

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_time.h"
#include "support/test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A store with cash, two store payments (WeChat 11, Meituan 12), four grades (普通会员卡 2,
// 金卡 3, 足疗次卡 5, 月卡 7 a time card for 300) and three activities.
class ChargeFormTest : public ::testing::Test {
 protected:
  // The order of the grades matters, as some tests reach them by index. GlobalInfo is cleared
  // first so that nothing from an earlier test stays in the lists.
  void SetUp() override {
    GlobalInfo::clearData();
    // Without the fixed clock, 10 January 2025 at 9:00, the expected expiry dates would change
    // from day to day.
    time.install();
    GlobalInfo::store = rec<Store>(R"({"id":3,"cloudId":9})");
    GlobalInfo::payments = {rec<PaymentEntity>(R"({"id":11,"name":"微信"})"),
                            rec<PaymentEntity>(R"({"id":12,"name":"美团"})")};
    // Service counts are in tenths: 30 is 3 times and 25 is 2.5 times. The third service has a
    // count of 0 and must not appear in the package's name.
    GlobalInfo::grades = {
        rec<CustomerGradeEntity>(R"({"id":2,"name":"普通会员卡","cardType":"NORMAL","pointable":1})"),
        rec<CustomerGradeEntity>(R"({"id":3,"name":"金卡","cardType":"NORMAL"})"),
        rec<CustomerGradeEntity>(R"({"id":5,"name":"足疗次卡","cardType":"ONCE_CARD","fee":880,"onceCardCommission":1500,
            "onceCardInfos":"[{\"serviceId\":1,\"num\":30},{\"serviceId\":2,\"num\":25},{\"serviceId\":3,\"num\":0}]"})"),
        rec<CustomerGradeEntity>(R"({"id":7,"name":"月卡","cardType":"TIME_CARD","fee":300,"termType":"MONTH","term":1})"),
    };
    GlobalInfo::services = {rec<ServiceItemEntity>(R"({"id":1,"name":"足浴"})"),
                            rec<ServiceItemEntity>(R"({"id":2,"name":"推拿"})")};
    // A gradeId of 0 opens an activity to the grades of its card kind. The third one does not say
    // whether it is for once cards, and it is expected on no grade's list.
    GlobalInfo::chargeActivities = {
        rec<ChargeActivityEntity>(R"({"id":1,"name":"充值1000送200","onceCard":false,"gradeId":0,"chargeValue":1000,
            "addValue":200,"termType":"NONE","commission_money":30})"),
        rec<ChargeActivityEntity>(R"({"id":2,"name":"金卡专享","onceCard":false,"gradeId":3,"chargeValue":2000,"addValue":500})"),
        rec<ChargeActivityEntity>(R"({"id":3,"name":"没有种类","gradeId":0,"chargeValue":10})"),
        rec<ChargeActivityEntity>(R"({"id":4,"name":"次卡活动","onceCard":true,"gradeId":0,"chargeValue":800,
            "addOnceCardInfos":"[{\"serviceId\":1,\"num\":100}]"})"),
    };
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // The extra text is spliced into the JSON after the grade, so it holds bare members without a
  // leading comma.
  static CustomerEntity member(qint64 gradeId, const std::string& extra = "") {
    return rec<CustomerEntity>(R"({"id":1,"name":"陈晓梅","serial":"8001","money":100,"bonus":20,"grade":{"id":)" +
                               std::to_string(gradeId) + "}" + (extra.empty() ? "" : "," + extra) + "}");
  }
  ChargeForm form(ChargeOptions o = {}) {
    ChargeForm f;
    f.open(o);
    return f;
  }
  // A direct recharge for 陈晓梅 (普通会员卡) with the given texts.
  ChargeForm direct(const char* money, const char* bonus, const char* debt = "") {
    ChargeForm f = form({.debtRecharge = true, .directAllowed = true});
    f.setCustomerInfo(member(2));
    // Taking on the member has already chosen the first activity and filled in 1000 and 200.
    // Direct charge is picked next and the caller's texts are written last, so they replace those
    // values.
    f.chooseActivity(std::nullopt);
    f.moneyText = QString::fromUtf8(money);
    f.bonusText = QString::fromUtf8(bonus);
    f.owChargeText = QString::fromUtf8(debt);
    // The major amount takes the full sum without the debt. Tests that split a payment set it
    // themselves.
    f.majorText = f.moneyText;
    return f;
  }
  // The value is placed inside JSON text, so quotes within it must arrive already escaped. Options
  // are appended and not replaced; a test that wants another policy clears the list first.
  static void setOption(const char* key, const char* value) {
    GlobalInfo::storeOptions.append(
        rec<StoreOption>(std::string(R"({"key":")") + key + R"(","value":")" + value + R"("})"));
  }

  ScopedFakeTime time{localTime(2025, 1, 10, 9, 0)};
};

// Grade 2 gets the open activity, grade 3 also the one tied to it, and grade 5 its own package
// followed by the once-card activity.
TEST_F(ChargeFormTest, ActivitiesOnOfferFollowTheCardKindAndGrade) {
  auto names = [](const QList<ChargeActivityEntity>& list) {
    QStringList out;
    for (const auto& a : list) out << a.name.value_or(QString());
    return out;
  };
  struct Case {
    qint64 grade;
    QStringList expected;
  } cases[] = {
      {2, {u("充值1000送200")}},
      {3, {u("充值1000送200"), u("金卡专享")}},
      // The grade's own package first, items without times left out of its name.
      {5, {u("足浴3次、推拿2.5次"), u("次卡活动")}},
  };
  for (const Case& c : cases) {
    std::optional<CustomerGradeEntity> g;
    for (const auto& x : GlobalInfo::grades)
      if (x.id == c.grade) g = x;
    EXPECT_EQ(names(ChargeForm::findAllChargeActivityByGrade(g)), c.expected) << c.grade;
  }
  EXPECT_TRUE(ChargeForm::findAllChargeActivityByGrade(std::nullopt).isEmpty());

  // The package of the once-card grade costs its fee and pays its commission in yuan.
  const auto once = ChargeForm::findAllChargeActivityByGrade(GlobalInfo::grades[2]).first();
  EXPECT_EQ(once.chargeValue, Money::fromYuan(880));
  // The grade's commission is in fen, unlike its fee: 1500 fen make 15 yuan.
  EXPECT_EQ(once.card_commission_money, Money::fromYuan(15));
  EXPECT_EQ(once.termType, CustomerTerm::NONE);
}

TEST_F(ChargeFormTest, AMemberBringsTheFirstActivityOrTheDirectChargeOrTheRenewal) {
  ChargeForm f = form({.directAllowed = false});
  f.setCustomerInfo(member(2));
  EXPECT_TRUE(f.activityChosen);
  EXPECT_EQ(f.activityText, "充值1000送200");
  EXPECT_EQ(f.moneyText, "1000");
  EXPECT_EQ(f.bonusText, "200");
  EXPECT_EQ(f.termText, "维持不变");
  EXPECT_EQ(f.customerRow.value, 1);

  GlobalInfo::chargeActivities.clear();
  // The same form takes the member again, so the 1000 of the earlier activity must give way to 0
  // and not linger.
  f.setCustomerInfo(member(2));
  EXPECT_FALSE(f.activityChosen);
  EXPECT_EQ(f.activityText, "请选择充值活动");
  EXPECT_EQ(f.moneyText, "0");
  ChargeForm allowed = form({.directAllowed = true});
  allowed.setCustomerInfo(member(2));
  EXPECT_EQ(allowed.activityText, "直充");

  // A time card renews for the grade's fee; the debt field does not count for it.
  f.owChargeText = QStringLiteral("20");
  f.setCustomerInfo(member(7));
  EXPECT_TRUE(f.renewal);
  EXPECT_TRUE(f.activities.isEmpty());
  EXPECT_EQ(f.moneyLabel, "续费金额");
  EXPECT_EQ(f.moneyText, "300");
  EXPECT_EQ(f.owChargeText, "");
  EXPECT_EQ(f.debt(), Money());
  EXPECT_EQ(f.termType, CustomerTerm::TIMESTAMP);  // one month from today, sent as a date
  EXPECT_EQ(f.termText, "1个月后到期，2025-02-10");
}

TEST_F(ChargeFormTest, AGradeThatMayNotUseThePaymentGetsTheFirstAllowedOne) {
  // The option maps a grade to the payment ids it may not use. Grade 2 refuses cash (−1) and 11,
  // which leaves 12. Grade 3 refuses 11 and 12, which leaves cash.
  setOption("account_service_payment_unavailable", R"({\"2\":[-1,11],\"3\":[11,12]})");
  ChargeForm f = form();
  EXPECT_EQ(f.payment.value, 11);  // the store's order: its own payments, then cash
  f.setCustomerInfo(member(2));
  EXPECT_EQ(f.payment.value, 12);
  EXPECT_EQ(f.unsupportedPayments(), (QList<qint64>{11}));  // cash is never unsupported
  // Both store payments refused: cash; the major payment is not touched.
  ChargeForm gold = form();
  gold.setCustomerInfo(member(3));
  EXPECT_EQ(gold.payment.value, -1);
  // Payment 11 stays as the major payment although grade 3 refuses it, since the replacement
  // applies to the single payment.
  EXPECT_EQ(gold.majorPayment.value, 11);
}

TEST_F(ChargeFormTest, SavingRefusesWhatCannotBeCharged) {
  struct Case {
    const char* name;
    std::function<void(ChargeForm&)> change;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"direct 500 + 50, debt 100", [](ChargeForm&) {}, nullptr},
      {"nothing to charge", [](ChargeForm& f) { f.moneyText = f.bonusText = QStringLiteral("0"); },
       "请输入正确的充值金额或赠送金额或获得的服务次数"},
      {"gift services alone", [](ChargeForm& f) {
         f.moneyText = f.bonusText = f.majorText = QStringLiteral("0");
         // The starting debt of 100 would exceed an amount of 0 and be refused on its own account,
         // so it is emptied as well.
         f.owChargeText.clear();
         f.giftServices = QStringLiteral(R"([{"serviceId":1,"num":10}])");
       }, nullptr},
      {"negative debt", [](ChargeForm& f) { f.owChargeText = QStringLiteral("-1"); }, "请输入正确的欠款金额"},
      {"debt above the amount", [](ChargeForm& f) { f.owChargeText = QStringLiteral("600"); }, "请输入正确的欠款金额"},
      {"negative commission", [](ChargeForm& f) { f.deductText = QStringLiteral("-5"); }, "请输入正确的提成金额"},
      {"no direct right", [](ChargeForm& f) { f.options.directAllowed = false; },
       "请选择充值活动，当前权限不允许直充"},
      {"no member", [](ChargeForm& f) { f.customer.reset(); }, "请选择会员"},
  };
  // Each case starts from a fresh form that is accepted and changes one thing. With amount and
  // bonus at 0 the debt of 100 is also too high, yet the amount's message is expected, so that
  // check comes before the debt's.
  for (const Case& c : cases) {
    ChargeForm f = direct("500", "50", "100");
    c.change(f);
    const ChargeRefusal r = f.check();
    if (c.refusal) {
      // This must stop the test, as the next line reads the refusal's text and there would be
      // none. The remaining cases are then not run.
      ASSERT_TRUE(r) << c.name;
      EXPECT_EQ(*r, QString::fromUtf8(c.refusal)) << c.name;
    } else {
      EXPECT_FALSE(r) << c.name << " " << r.value_or(QString()).toStdString();
    }
  }
  // A renewal without the direct right stays refused: it has no activity.
  ChargeForm renewal = form({.directAllowed = false});
  renewal.setCustomerInfo(member(7));
  EXPECT_EQ(renewal.check().value_or(QString()), "请选择充值活动，当前权限不允许直充");
}

TEST_F(ChargeFormTest, TheMultiplePaymentSplitsTheAmount) {
  // Of 100 with a debt of 20, 80 is left to pay. So 50 + 30 and 80 + 0 pass, and 50 + 20 = 70 is
  // refused. Two zeros get their own message and not the one about unequal sums.
  ChargeForm f = direct("100", "0", "20");
  // The id −666 selects paying by two methods, which brings in the secondary payment beside the
  // major one, 11.
  f.choosePayment(rec<PaymentEntity>(R"({"id":-666,"name":"多方式支付"})"));
  EXPECT_EQ(f.secondPayment.value, 12);  // the first payment that is not the major one
  struct Case {
    const char *major, *second, *refusal;
  } cases[] = {
      {"50", "30", nullptr},
      {"50", "20", "实际支付金额与实际充值金额不等！请检查后再试！"},
      {"0", "0", "请输入正确的支付金额"},
      {"80", "0", nullptr},
  };
  for (const Case& c : cases) {
    f.majorText = QString::fromUtf8(c.major);
    f.secondText = QString::fromUtf8(c.second);
    const ChargeRefusal r = f.check();
    EXPECT_EQ(r.value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString()) << c.major << "+" << c.second;
  }
  // The loop leaves 80 and 0 behind, so the split is set again before the parameters are built.
  // The amount sent is then the major 50, and realpay is 50 + 30 = 80.
  f.majorText = QStringLiteral("50");
  f.secondText = QStringLiteral("30");
  const Json p = f.chargeParams();
  EXPECT_EQ(p["money"], 50.0);  // the major amount when a secondary payment is used
  EXPECT_EQ(p["paymentid"], 11);
  EXPECT_EQ(p["secondarypaymentid"], 12);
  EXPECT_EQ(p["secondarymoney"], 30.0);
  EXPECT_EQ(p["realpay"], 80.0);

  // The secondary amount follows amount − major − debt, never below 0, and stays 0 on "无".
  ChargeForm g = direct("300", "0");
  g.choosePayment(rec<PaymentEntity>(R"({"id":-666,"name":"多方式支付"})"));
  // 300 − 200 leaves 100 for the secondary payment. With 350 the rest would be −50 and is held at
  // 0.
  g.majorText = QStringLiteral("200");
  g.updateSecondPaymentValue();
  EXPECT_EQ(g.secondText, "100");
  g.majorText = QStringLiteral("350");
  g.updateSecondPaymentValue();
  EXPECT_EQ(g.secondText, "0");
  // An empty payment switches the secondary one off. The rest of 500 − 100 = 400 is then not
  // filled in, and no secondary id is sent.
  g.choosePaymentWithOther(1, std::nullopt);
  g.moneyText = QStringLiteral("500");
  g.majorText = QStringLiteral("100");
  g.updateSecondPaymentValue();
  EXPECT_EQ(g.secondText, "0");
  EXPECT_FALSE(g.secondEnabled);
  EXPECT_FALSE(g.chargeParams().contains("secondarypaymentid"));
}

// Of 500 with a debt of 100, 400 is really paid; the bonus of 50 does not enter into it. The debt
// is named in the confirmation when there is one and left out otherwise.
TEST_F(ChargeFormTest, ConfirmationFormAndNoticeOfADirectRechargeWithDebt) {
  ChargeForm f = direct("500", "50", "100");
  EXPECT_EQ(f.confirmText(), "陈晓梅，普通会员卡，本次充值500元，赠送50元，欠款100元，是否确认充值？");
  const Json p = f.chargeParams();
  EXPECT_EQ(p["realpay"], 400.0);
  EXPECT_EQ(p["owCharge"], 100.0);
  EXPECT_EQ(p["money"], 500.0);
  EXPECT_EQ(p["bonus"], 50.0);
  EXPECT_EQ(p["sendWx"], false);
  EXPECT_EQ(p["id"], 1);
  EXPECT_FALSE(p.contains("field"));  // a card without expiry and no change
  EXPECT_FALSE(p.contains("referid"));
  EXPECT_EQ(f.chargeUrl(), "api/customer/charge.do");

  ChargeForm plain = direct("100", "20");
  // The notice takes the balance from the member as reloaded after the charge: 100 + 20 = 120.
  // Adding the charge to it once more would give 240.
  const CustomerEntity reloaded = member(2, R"("money":100,"bonus":20)");
  EXPECT_EQ(plain.noticeText(reloaded), "充值成功，客户本次充值100元，赠送20元，卡内余额120元，共计欠款0元。");
  EXPECT_EQ(plain.confirmText(), "陈晓梅，普通会员卡，本次充值100元，赠送20元，是否确认充值？");

  // Referrers: the ids as a JSON array text and the commission.
  plain.setReferrers({4, 6}, {u("刘芳"), u("赵强")});
  plain.deductText = QStringLiteral("30");
  // On this page a separator follows each name, the last included; the create page leaves the last
  // one off.
  EXPECT_EQ(plain.salerText, "刘芳、赵强、");
  // The commission is shared evenly: 30 between two referrers is 15 each, while the full 30 is
  // what gets sent.
  EXPECT_EQ(plain.eachCommission(), "15元");
  EXPECT_EQ(plain.chargeParams()["referid"], "[4,6]");
  EXPECT_EQ(plain.chargeParams()["commission"], 30.0);
}

TEST_F(ChargeFormTest, CommissionPointsAndPackagePrice) {
  // Card-opening scheme, 10 % of 500; an activity without its own card commission keeps it.
  ChargeForm f = form({.deductCardEnable = true, .createMode = 0, .createValue = 10, .directAllowed = true});
  f.setCustomerInfo(member(2, R"("canGetCardCommission":true)"));
  EXPECT_EQ(f.deductText, "100");  // the activity's 1000
  f.chooseActivity(std::nullopt);
  f.moneyText = QStringLiteral("500");
  // Writing the amount text changes nothing else by itself; this call works out 10 % of 500 anew.
  f.updateDeduct();
  EXPECT_EQ(f.deductText, "50");
  // The recharge scheme's fixed amount gives way to the activity's own commission.
  ChargeForm r = form({.deductEnable = true, .chargeMode = 1, .chargeValue = 8, .directAllowed = true});
  // Here the card-opening commission is no longer due, so the recharge scheme applies: the
  // activity's 30 comes first, and a direct charge falls back to the fixed 8.
  r.setCustomerInfo(member(2, R"("canGetCardCommission":false)"));
  EXPECT_EQ(r.deductText, "30");
  r.chooseActivity(std::nullopt);
  EXPECT_EQ(r.deductText, "8");

  // Points: floor(amount ÷ exchange value) for a pointable grade.
  ChargeForm p = direct("250", "0");
  p.options.pointsOn = true;
  p.options.pointsExchangeValue = 100;
  // 250 ÷ 100 is 2.5, and the half is dropped.
  EXPECT_EQ(p.points(), 2);
  // In floating point 2.3 ÷ 0.1 comes out just below 23, so a bare floor would lose a point.
  EXPECT_EQ(floorPoints(Money::fromYuan(2.3), 0.1), 23);
  // An exchange value of 0 gives no points instead of a division by zero.
  EXPECT_EQ(floorPoints(Money::fromYuan(5), 0), 0);

  // A package chosen item by item: each item's price rounded to whole yuan before the sum.
  ChargeForm once = form({.directAllowed = true});
  once.setCustomerInfo(member(5));
  // Leaving the grade's ready-made package opens the way to choosing services one by one.
  once.chooseActivity(std::nullopt);
  // Counts are in tenths and prices in fen: 3 × 50 is 150 and 1.5 × 39.99 is 59.985, rounded to
  // 60, which makes 210 in all.
  once.setPackageServices({rec<OnceCardInfoEntity>(R"({"serviceId":1,"num":30,"newPrice":5000})"),
                           rec<OnceCardInfoEntity>(R"({"serviceId":2,"num":15,"newPrice":3999})")});
  EXPECT_EQ(once.moneyText, "210");
  EXPECT_EQ(once.giftDescription(), "足浴3次，推拿1.5次");
  EXPECT_EQ(once.chargeUrl(), "api/customer/chargeoncecard.do");
  EXPECT_TRUE(once.chargeParams().contains("addOnceCardInfos"));
  EXPECT_FALSE(once.chargeParams().contains("bonus"));
}

TEST_F(ChargeFormTest, ValidityCountsFromTheExpiryOrFromToday) {
  // Policy 1 extends the card's expiry (31 January + 1 month rolls into March) and sends
  // the count; a card without expiry then stays forever.
  setOption("customer_validity_policy", "1");
  ChargeForm f = form({.directAllowed = true});
  f.setCustomerInfo(member(2, R"("vdate":)" + std::to_string(at(2025, 1, 31, 12))));
  f.updateVtime(1, CustomerTerm::MONTH, QStringLiteral("延期1个月"), time.nowMs());
  EXPECT_EQ(f.termType, CustomerTerm::MONTH);
  EXPECT_EQ(f.term, 1);
  // February 2025 has no 31st, so the date runs over into the first days of March. The text is
  // matched up to the first digit of the day.
  EXPECT_TRUE(f.termText.startsWith(u("延期1个月，2025-03-0"))) << f.termText.toStdString();
  EXPECT_EQ(f.chargeParams()["field"], "MONTH");
  f.setCustomerInfo(member(2));
  f.updateVtime(12, CustomerTerm::MONTH, QStringLiteral("一年"), time.nowMs());
  EXPECT_EQ(f.termType, CustomerTerm::FOREVER);
  // A card without expiry has nothing to extend, so twelve months leave it as it is and no term
  // goes out.
  EXPECT_FALSE(f.sendsTerm());

  // Any other policy counts from now and sends the date.
  GlobalInfo::storeOptions.clear();
  ChargeForm g = form({.directAllowed = true});
  g.setCustomerInfo(member(2));
  g.updateVtime(10, CustomerTerm::DAY, QStringLiteral("10天"), time.nowMs());
  EXPECT_EQ(g.termType, CustomerTerm::TIMESTAMP);
  // Ten days from 10 January at 9:00; the time of day is kept in the value sent, while the text
  // shows the date alone.
  EXPECT_EQ(g.term, at(2025, 1, 20, 9));
  EXPECT_EQ(g.termText, "10天，2025-01-20");
  EXPECT_EQ(g.chargeParams()["term"], at(2025, 1, 20, 9));
}

}  // namespace

namespace {

// Inherits the data and clock of the recharge tests. The new member has no id and is put into the
// form directly, not through setCustomerInfo, so the charge has to be refreshed by hand
// afterwards.
class CreateFormTest : public ChargeFormTest {
 protected:
  // The create page's charge for a new member of the grade.
  ChargeForm create(qint64 gradeId, ChargeOptions o = {.directAllowed = true}) {
    ChargeForm f;
    // Set before opening, so the form is already on the create page when its options arrive.
    f.createPage = true;
    f.open(o);
    CustomerEntity m;
    m.name = QStringLiteral("王芳");
    // The grade is copied from GlobalInfo at this moment, so a test must change or add grades
    // before it calls create.
    for (const auto& g : GlobalInfo::grades)
      if (g.id == gradeId) m.grade = g;
    m.canGetCardCommission = true;
    m.vdate = 0;
    f.customer = m;
    f.refreshChargeByGrade();
    return f;
  }
};

}  // namespace

TEST_F(CreateFormTest, TheGradeDecidesTheDefaultAndTheChargeSection) {
  // After the two insertions the order is 1, 8, 2, 3, 5, 7. Index 1 is therefore the grade that
  // cannot be charged, 2 the ordinary card and 5 the time card.
  GlobalInfo::grades.prepend(rec<CustomerGradeEntity>(R"({"id":1,"name":"散客","readonly":1,"cardType":"NORMAL"})"));
  GlobalInfo::grades.insert(1, rec<CustomerGradeEntity>(R"({"id":8,"name":"不可充值卡","cardType":"NORMAL","rechargeable":0})"));
  GlobalInfo::grades[2].rechargeable = 1;
  // Grade 1 is read-only and grade 8 cannot be charged, so both are passed over for grade 2.
  EXPECT_EQ(ChargeForm::findDefaultGrade()->id, 2);  // the first visible grade that can be charged
  EXPECT_EQ(ChargeForm::gradeChargeError(GlobalInfo::grades[1]).value_or(QString()), "该会员卡类型不可充值！");
  EXPECT_FALSE(ChargeForm::showsChargeSection(GlobalInfo::grades[1]));
  EXPECT_TRUE(ChargeForm::showsChargeSection(GlobalInfo::grades[5]));  // the time card

  ChargeForm renewal = create(7);
  EXPECT_EQ(renewal.moneyLabel, "购买金额");
  EXPECT_EQ(renewal.moneyText, "300");
  EXPECT_EQ(renewal.majorText, "300");
  EXPECT_EQ(renewal.createConfirmText(u("王芳")), "王芳，月卡，创建会员后将支付300元，是否确认提交？");
  ChargeForm plain = create(8);
  // This grade takes no charge, so the question names no amount.
  EXPECT_EQ(plain.createConfirmText(u("王芳")), "王芳，不可充值卡，是否确认创建会员？");
  GlobalInfo::grades.append(rec<CustomerGradeEntity>(R"({"id":6,"name":"积分卡","cardType":"POINTS","fee":50})"));
  ChargeForm points = create(6, {.directAllowed = false});
  EXPECT_EQ(points.moneyLabel, "会费");
  EXPECT_EQ(points.activityText, "开卡");
  QString refusal;
  // A result of 1 means the charge can go ahead. The points card is paid by its fee, so neither an
  // activity nor the direct right is required.
  EXPECT_EQ(points.checkCharge(&refusal), 1) << refusal.toStdString();  // no activity needed
}

TEST_F(CreateFormTest, TheSecondaryAmountFollowsAndNothingToChargeIsNoRefusal) {
  // With no activities left the form falls to a direct charge starting at 0, and the amounts below
  // come from the test alone.
  GlobalInfo::chargeActivities.clear();
  GlobalInfo::grades[0].rechargeable = 1;
  ChargeForm f = create(2, {.debtRecharge = true, .directAllowed = true});
  f.choosePayment(rec<PaymentEntity>(R"({"id":-666,"name":"多方式支付"})"));
  EXPECT_TRUE(f.secondEnabled);
  f.moneyText = QStringLiteral("100");
  // The major amount is still 0, so the whole 100 falls to the secondary one. A major of 60 leaves
  // 40, and a debt of 10 then leaves 30.
  f.updateSecondPaymentValue();
  EXPECT_EQ(f.secondText, "100");
  EXPECT_EQ(f.majorText, "0");
  f.majorText = QStringLiteral("60");
  f.updateSecondPaymentValue();
  EXPECT_EQ(f.secondText, "40");
  f.owChargeText = QStringLiteral("10");
  f.updateSecondPaymentValue();
  EXPECT_EQ(f.secondText, "30");
  QString refusal;
  // 60 + 30 matches 100 less the debt of 10, so the split is accepted.
  EXPECT_EQ(f.checkCharge(&refusal), 1) << refusal.toStdString();
  f.setReferrers({4, 6}, {u("刘芳"), u("赵强")});
  EXPECT_EQ(f.salerText, "刘芳、赵强");
  f.setReferrers({}, {});
  EXPECT_EQ(f.salerText, "请选择");

  ChargeForm empty = create(2);
  // A result of 2 is neither a refusal nor a charge, and the caller must tell it apart from 1.
  EXPECT_EQ(empty.checkCharge(&refusal), 2);  // amount and bonus 0: the member alone is created
}
