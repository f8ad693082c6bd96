// The member's account log, the once-card log and the referral commissions.

#include <gtest/gtest.h>

#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/once_card_log_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {
// Supplies the session that the texts depend on. The record methods take no session argument, yet
// their results change with its payment names, stores, rights and flags. GoogleTest builds a new
// fixture for each test, so changes made in one do not reach the next.
class AccountLogTest : public ::testing::Test {
 protected:
  FakeSession session;
  void SetUp() override {
    // Payment -1 and store 2 are the ids used by the records below; their names appear in the
    // expected texts.
    session.paymentNames = {{-1, u("现金支付")}};
    session.addStore(2, u("二店"));
  }
  // Builds an entry with id 5 and payment -1. extra is pasted right after the action, so it must
  // start with a comma, as in ,"remark":"r".
  static SecureLogEntity entry(const char* action, const char* extra = "") {
    const std::string text = std::string(R"({"id":5,"paymentId":-1,"action":")") + action + "\"" +
                             extra + "}";
    return SecureLogEntity::fromJson(Json::parse(text));
  }
  // The two debts, 30 and 20, add up to the total of 50 expected later. Grade name and grade item
  // differ on purpose for the checks, since some titles use one and some the other. The raw string
  // needs its own delimiter because the text contains a bracket followed by a quote.
  static CustomerEntity member(const char* cardType = "NORMAL") {
    return CustomerEntity::fromJson(Json::parse(
        std::string(R"x({"name":"王女士","serial":"88881234","tel":"13800001234","storeId":2,
        "owConsume":30,"owCharge":20,"grade":{"name":"金卡","item":"金卡(储值)","cardType":")x") +
        cardType + "\"}}"));
  }
};

}  // namespace

TEST(SecureLogEntity, DefaultsKeyOrderAndStrictPrintLines) {
  // An unknown action becomes empty, and an amount sent as text is converted. entryCount is
  // ignored when read and, as checked below, not written either.
  const auto e = SecureLogEntity::fromJson(json(R"({"action":"NOPE","entryCount":4,"fee1":"12.5"})"));
  EXPECT_FALSE(e.action);
  EXPECT_FALSE(e.entryCount);
  EXPECT_EQ(e.fee1, Money::fromYuan(12.5));
  EXPECT_FALSE(e.transferPrintData);
  const auto keys = keysOf(e.toJson());
  ASSERT_EQ(keys.size(), 35u);
  EXPECT_EQ(keys[2], "operator");
  EXPECT_EQ(keys[4], "customer");
  EXPECT_EQ(keys.back(), "transferPrintData");
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "entryCount"), 0);
  // The print lines are strict, unlike the scalars: a plain text or a null element fails the whole
  // entry.
  EXPECT_THROW(SecureLogEntity::fromJson(json(R"({"transferPrintData":"x"})")), JsonTypeError);
  EXPECT_THROW(SecureLogEntity::fromJson(json(R"({"transferPrintData":["a",null]})")), JsonTypeError);
  const auto p = SecureLogEntity::fromJson(json(R"({"transferPrintData":["转出：王女士","金额：10"]})"));
  EXPECT_EQ(p.transferPrintData, (QList<QString>{u("转出：王女士"), u("金额：10")}));
  // An entry without a member still has a title.
  EXPECT_EQ(SecureLogEntity().getTitle(), u("非会员"));
}

TEST_F(AccountLogTest, DescriptionsByAction) {
  struct Case {
    SecureLogEntity e;
    const char* withTitle;
    const char* withoutTitle;
  };
  // With a consume field that holds JSON, the display name stands alone: no title and no remark.
  // From here on this local hides the json() helper within the test.
  auto json = entry("CONSUME", R"(,"remark":"快","wxhDiaplayName":"账单","consume":"{\"a\":1}")");
  // For plain text the time part is cut out and the pieces are joined: "足疗1次" and "合计100元" remain.
  auto consume = entry("CONSUME", R"(,"remark":"快","consume":"足疗1次\n消费时间:2024-03-15 09:30:00，合计100元")");
  auto open = entry("OPEN", R"(,"remark":"新客")");
  // The remark is not shown for this action, so without the title the result is fully empty, not a
  // lone line break.
  auto reset = entry("RESETPASSWORD", R"(,"remark":"忘记")");
  // The amounts are stored as negatives but shown without the sign: -100, -10 and -50 read as 100,
  // 10 and 50.
  auto back = entry("BACKMONEY", R"(,"fee1":-100,"fee4":-10,"fee2":-50)");
  // A vdate of 0 means no expiry; the next entry has a real stamp and prints its day.
  auto term = entry("TERM", R"(,"data":"{\"vdate\":0}")");
  auto termDate = entry("TERM", R"(,"data":"{\"vdate\":1710466205000}")");
  // Zero points leave out the points line, and 20 points put it first.
  auto sellNoPoints = entry("SELL", R"(,"fee6":0,"data":"精油1瓶","fee8":"足疗3次")");
  auto sellPoints = entry("SELL", R"(,"fee6":20,"data":"精油1瓶","fee8":"足疗3次")");
  // The word null inside the text is shown as 空.
  auto editConsume = entry("EDITCONSUME", R"(,"data":"备注null改为快")");
  auto repay = entry("REPAYCONSUME", R"(,"fee1":30,"fee2":30)");
  // Card numbers keep the first three and last four digits, so 11112222 becomes 111****2222.
  auto change = entry("CHANGE", R"(,"serialOld":"11112222","serialNew":"33334444","fee1":5,"fee3":100)");
  auto update = entry("CUSTOMER_UPDATE", R"(,"wxhDiaplayName":"生日由null改为0301","remark":"r")");
  // Without a known action there is no title to add, so both forms are the same.
  auto unknown = entry("NOPE", R"(,"wxhDiaplayName":"其他","remark":"r")");
  Case cases[] = {
      {json, "账单", "账单"},
      {consume, "消费：\n足疗1次，\n合计100元，备注：快\n", "足疗1次，\n合计100元，备注：快\n"},
      {open, "开卡：\n，备注：新客\n", "备注：新客\n"},
      {reset, "清除密码：\n", ""},
      {back, "会员退费：\n余额：本金100元，赠金10元，退款50元，\n", "余额：本金100元，赠金10元，退款50元，\n"},
      {term, "会员延期：\n延期至永久有效，\n", "延期至永久有效，\n"},
      {termDate, "会员延期：\n延期至2024-03-15，\n", "延期至2024-03-15，\n"},
      {sellNoPoints, "商品销售：\n精油1瓶，\n剩余服务次数：足疗3次，\n", "精油1瓶，\n剩余服务次数：足疗3次，\n"},
      {sellPoints, "商品销售：\n消耗积分20分，\n精油1瓶，\n剩余服务次数：足疗3次，\n",
       "消耗积分20分，\n精油1瓶，\n剩余服务次数：足疗3次，\n"},
      {editConsume, "修改账单：\n备注空改为快，\n", "备注空改为快，\n"},
      {repay, "会员主动还款欠费：\n应还金额30元，实际还款金额30元，\n支付方式：现金支付，\n",
       "应还金额30元，实际还款金额30元，\n支付方式：现金支付，\n"},
      {change, "换卡：\n旧卡号：111****2222，\n新卡号：333****4444，\n换卡费用：5元，\n卡内余额：100元，\n",
       "旧卡号：111****2222，\n新卡号：333****4444，\n换卡费用：5元，\n卡内余额：100元，\n"},
      {update, "会员信息修改：\n生日由空改为0301\n", "生日由空改为0301\n"},
      {unknown, "其他\n，备注：r\n", "其他\n，备注：r\n"},
  };
  for (const auto& c : cases) {
    // The flag adds or drops the title line. For an opening with a remark it also drops the comma
    // that would otherwise lead the text.
    EXPECT_EQ(c.e.findDescContent(true), u(c.withTitle)) << c.withTitle;
    EXPECT_EQ(c.e.findDescContent(false), u(c.withoutTitle)) << c.withTitle;
  }
}

TEST_F(AccountLogTest, ConsumptionFallbackAndRechargeContent) {
  auto consume = entry("CONSUME", R"(,"wxhDiaplayName":"消费100元","fee8":"足疗3次","fee5":20)");
  consume.customer = member("ONCE_CARD");
  // Without a consume field the display name is used and the payment, remaining services and debt
  // of 20 follow it. No title is added, even though it was asked for.
  EXPECT_EQ(consume.findDescContent(true), u("消费100元，\n现金支付，\n剩余服务次数：足疗3次，\n消费欠费：20元，\n"));

  auto recharge = entry("RECHARGE", R"(,"wxhDiaplayName":"充值1000元","data":"足疗2次","fee3":500)");
  recharge.customer = member();
  EXPECT_EQ(recharge.findRechargeRealContent(), u("充值1000元，\n赠送服务：足疗2次，\n充值后余额：500元，"));
  // The full description puts the payment line in front of the recharge content and ends it with a
  // line break.
  EXPECT_EQ(recharge.findDescContent(true), u("现金支付，\n充值1000元，\n赠送服务：足疗2次，\n充值后余额：500元，\n"));
  // This is the debt of the one recharge. The total beside it comes from the member, 30 + 20 = 50,
  // and does not include these 100.
  recharge.fee5 = Money::fromYuan(100);
  EXPECT_EQ(recharge.findRechargeRealContent(),
            u("充值1000元，\n赠送服务：足疗2次，\n会员充值欠费100元，总欠费50元，\n充值后余额：500元，"));
  // Cleared first so that no debt line mixes into the once-card text. That card shows the
  // remaining services from fee8 and omits both the gift and the balance of 500.
  recharge.fee5.reset();
  recharge.customer = member("ONCE_CARD");
  recharge.fee8 = u("足疗3次");
  EXPECT_EQ(recharge.findRechargeRealContent(), u("充值1000元，\n剩余服务次数：足疗3次，"));
}

TEST_F(AccountLogTest, ListTitlesAndDescriptions) {
  auto open = entry("OPEN", R"(,"remark":"新客","storeId":2,"operatorName":"小王","console":"PC")");
  open.cdate = stampMs();
  open.customer = member();
  EXPECT_EQ(open.getDescription(), u("开卡，\n备注：新客\n二店，\n操作时间：2024年03月15日 09:30:05，\n操作员：小王，PC"));
  // Title and card-opening title use the grade name; the two recharge texts below use the grade
  // item, 金卡(储值).
  EXPECT_EQ(open.getTitle(), u("王女士，金卡，888****1234"));
  EXPECT_EQ(open.getCreateCardTitle(), u("王女士，金卡，888****1234，138****1234"));
  EXPECT_EQ(open.getCRDetailItem(), u("王女士，金卡(储值)，888****1234"));
  EXPECT_EQ(open.getCustomerRecharge(), u("王女士，金卡(储值)，888****1234"));
  // The rights are read when the text is built: the same record now shows serial and phone in
  // full.
  session.rights = {QStringLiteral("c_serial"), QStringLiteral("c_tel")};
  EXPECT_EQ(open.getTitle(), u("王女士，金卡，88881234"));
  EXPECT_EQ(open.getCreateCardTitle(), u("王女士，金卡，88881234，13800001234"));

  auto totals = entry("RECHARGE", R"(,"id":0,"fee1":300,"consume":"3笔")");
  // Set by hand because decoding ignores this field. The row stands for a total, so it gives a
  // summary text of 3 recharges and 300 yuan and an empty description.
  totals.entryCount = 3;
  EXPECT_EQ(totals.getCustomerRecharge(), u("总计：共3笔充值，总充值300元"));
  EXPECT_EQ(totals.findRechargeRealContent(), u("总计：共3笔充值，总充值300元"));
  EXPECT_EQ(totals.getDescription(), QString());

  auto transfer = entry("TRANSFEROUT", R"(,"targetName":"李先生","transMoney":100,"remark":"代付")");
  transfer.customer = member();
  // The rights granted above still apply, so this does not show whether the serial would be masked
  // without them.
  EXPECT_EQ(transfer.getItem(), u("转出会员：王女士，88881234，转入会员：李先生，转账金额：100元，备注：代付"));

  auto detail = entry("CONSUME", R"(,"fee0":200,"fee1":100,"fee3":100,"remark":"r","operator":{"storeId":2})");
  detail.cdate = stampMs();
  // fee0 is the value before, fee1 the principal and fee3 the balance after. The bonus amount was
  // not sent and prints as 0. The time stops at the minute here, unlike in the list description.
  EXPECT_EQ(detail.getCRDetailDs(), u("消费，原卡值：200元，操作（本金）：100元，操作（赠金）：0元，充值消费后余额：100元，"
                                      "\n支付方式：现金支付，备注：r，\n操作分店：二店，\n操作时间：2024年03月15日 09:30"));
}

TEST_F(AccountLogTest, RechargeAndConsumptionDetailCells) {
  auto e = entry("OPEN", R"(,"remark":"新客","operatorName":"小王","console":"PC","shopName":"总店",
      "operator":{"name":"王经理","storeId":2},"targetName":null,"targetSerial":"99990000")");
  e.cdate = stampMs();
  e.customer = member();
  const auto cells = e.crDetailCells();
  // Both shop cells show the name that the session has for store 2, not the 总店 sent in the record.
  EXPECT_EQ(cells["oShopName"], u("二店"));
  EXPECT_EQ(cells["shopName"], u("二店"));
  EXPECT_EQ(cells["cardType"], u("储值卡"));
  // A missing amount fills its cell with 0元 and does not leave it blank.
  EXPECT_EQ(cells["fee1"], u("0元"));
}

TEST_F(AccountLogTest, OnceCardLogTexts) {
  // infos is JSON held inside a JSON string, so it is parsed a second time. num counts tenths: 10
  // reads as 1次 and 20 as 2次. B is listed before A, although A comes first in the data.
  auto log = OnceCardLogEntity::fromJson(json(R"({"action":"RECHARGE","recharge_money":5000,
      "infos":"[{\"serviceName\":\"A\",\"num\":10},{\"serviceName\":\"B\",\"num\":20}]",
      "customer":{"grade":{"name":"次卡"}},"operator":{"name":"小王"},"console":"PC"})"));
  EXPECT_EQ(keysOf(log.toJson()).size(), 14u);
  EXPECT_EQ(log.getItem(), u("会员卡充值日志，次卡，获得服务：B2次，A1次"));
  log.cdate = stampMs();
  EXPECT_EQ(log.getDescription(), u("操作员：小王， 设备：PC， 2024年03月15日 09:30:05"));
  // With no money charged the services are left out, even though infos is still valid.
  log.recharge_money = Money();
  EXPECT_EQ(log.getItem(), u("会员卡充值日志，次卡"));
  // The amount is made non-zero again so that the broken infos below are the only reason for the
  // services to be missing.
  log.recharge_money = Money::fromFen(100);
  for (const char* broken : {"null", "", "[]", "{x"}) {
    log.infos = u(broken);
    EXPECT_EQ(log.getItem(), u("会员卡充值日志，次卡")) << broken;
  }
  log.action.reset();
  log.console.reset();
  log.operator_.reset();
  // The operator label stays without a name, while the device part disappears completely.
  EXPECT_EQ(log.getDescription(), u("操作员： 2024年03月15日 09:30:05"));
}

TEST_F(AccountLogTest, ReferralCommissionTexts) {
  CommissionEntity none;
  none.money = Money::fromYuan(20);
  // Labels and commas stay in place when the member, type and referrer are missing.
  EXPECT_EQ(none.getItem(), u("匿名会员，，推荐员工："));
  EXPECT_EQ(none.getDescription(), u("，\n1970-01-01 08:00:00"));
  // The 20 yuan were set from the start; only this flag decides whether they are shown.
  session.commissionVisible = true;
  EXPECT_EQ(none.getDescription(), u("推荐提成20元，\n，\n1970-01-01 08:00:00"));

  auto c = CommissionEntity::fromJson(json(R"({"type":"CHARGE","money":20,"storeId":2,
      "refer":{"name":"李四"},"secure":{"fee1":100,"fee4":10,"fee2":90,"paymentId":-1,
      "operator":{"name":"小王"},"customer":{"name":"王女士","serial":"88881234"}}})"));
  c.cdate = stampMs();
  // fee1 is the amount charged, fee4 the bonus and fee2 the part paid, so the payment name goes
  // with 90.
  EXPECT_EQ(c.findPayInfo(), u("充值100元，赠送10元，现金支付90元"));
  session.paymentNames[-1] = u("现金");
  // The short name 现金 gets 支付 added, while the earlier 现金支付 did not have it doubled. getEmpItem
  // below uses the name exactly as the session gives it.
  EXPECT_EQ(c.findPayInfo(), u("充值100元，赠送10元，现金支付90元"));
  EXPECT_EQ(c.getItem(), u("王女士888****1234，充值提成，推荐员工：李四"));
  EXPECT_EQ(c.getDescription(), u("充值100元，赠送10元，现金支付90元，\n推荐提成20元，\n二店，\n2024-03-15 09:30:05"));
  EXPECT_EQ(c.getEmpItem(), u("王女士，充值金额100元，赠送金额10元，现金，推荐员工：李四，推荐提成20元"));

  // A card-opening commission drops the amounts and payment. With no type at all, the text is that
  // of a recharge again.
  c.type = CommissionType::CARD;
  EXPECT_EQ(c.getEmpItem(), u("王女士，创建会员，推荐员工：李四，推荐提成20元"));
  c.type.reset();
  EXPECT_TRUE(c.getEmpItem().contains(u("充值金额100元")));

  session.commissionVisible = false;
  EXPECT_FALSE(c.getEmpItem().contains(u("推荐提成")));
  // The sales total follows the boss flag, not commissionVisible, which is still off here.
  session.boss = true;

  SellCommisionEntity s = SellCommisionEntity::fromJson(json(R"({"ename":"李四","sn":"8","goodCount":5,"commission":12.5})"));
  EXPECT_EQ(s.getItem(), u("李四，8"));
  EXPECT_EQ(s.getDescription(), u("累积销售商品数量：5\n销售提成总额：12.5元"));
  session.boss = false;
  EXPECT_EQ(s.getDescription(), u("累积销售商品数量：5"));
  // An empty sales record gives an empty title instead of a lone comma.
  EXPECT_EQ(SellCommisionEntity().getItem(), QString());
}
