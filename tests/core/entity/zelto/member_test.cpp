// The member record: balances, expiry, once-card queries and the display texts with their
// display settings and rights.

#include <QtConcurrent/QtConcurrentRun>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"
#include "fixture.h"

using namespace tallora;
using test::at;
using test::json;
using test::u;

namespace {

// Adds two builders to the common record fixture. Tests change the session through ctx and the
// time through setNow(), then ask a record for its answer; the records take both from there and
// not from arguments.
class Member : public test::RecordTest {
 protected:
  CustomerEntity member(const char* text) { return CustomerEntity::fromJson(json(text)); }
  // An items text with one item per (service, tenths, expiry).
  static QString items(std::initializer_list<std::tuple<int, int, qint64>> list) {
    // The result is a JSON array as text, because the member keeps its items in a string field and
    // parses them when asked. The amounts are tenths of a use, so 15 stands for 1.5, and an expiry
    // of 0 means no limit.
    Json arr = Json::array();
    for (const auto& [s, n, v] : list) arr.push_back({{"serviceId", s}, {"num", n}, {"vTime", v}});
    return toQString(dumpJson(arr));
  }
};

}  // namespace

TEST_F(Member, SumsRoundToCentsAndMissingMoneyCountsZero) {
  auto c = member(R"({"money":10.1,"bonus":0.2,"owConsume":0.1,"owCharge":0.2})");
  // The comparison is exact, so the sum must be rounded to cents. In plain doubles 0.1 + 0.2 gives
  // 0.30000000000000004, which would not equal 0.3.
  EXPECT_EQ(c.getTotalMoney(), Money::fromYuan(10.3));
  EXPECT_EQ(doubleEx::toMoney(c.getTotalMoney()), u("10.3元"));
  EXPECT_EQ(c.getTotalOwMoney(), Money::fromYuan(0.3));
  EXPECT_EQ(CustomerEntity().getTotalMoney(), Money());
  c.onceCardInfos = QStringLiteral("[]");
  // Clearing sets the sums to zero and does not unset them, but it removes the once-card text
  // altogether.
  c.clearMoney();
  EXPECT_EQ(c.money, Money());
  EXPECT_EQ(c.refund, Money());
  EXPECT_FALSE(c.onceCardInfos);
}

TEST_F(Member, ExpiryTurnsAtYesterdayEndOfDay) {
  // The limit is the last second of yesterday. A card dated exactly then still counts as valid and
  // one dated a millisecond earlier does not.
  const qint64 edge = at(2024, 3, 14, 23, 59, 59);
  CustomerEntity c;
  // A date of 0 or below means no limit, so both must be caught before the comparison; otherwise
  // they would count as long expired.
  for (auto [vdate, expired] : std::initializer_list<std::pair<qint64, bool>>{
           {0, false}, {-1, false}, {edge, false}, {edge - 1, true}, {at(2024, 3, 16), false}}) {
    c.vdate = vdate;
    EXPECT_EQ(c.judgeExpired(), expired) << vdate;
  }
  c.vdate.reset();
  EXPECT_FALSE(c.judgeExpired());
  EXPECT_EQ(c.getVdateDesc(), u("永久有效"));
  // The first of a month: yesterday is the last day of the month before.
  setNow(at(2024, 3, 1, 8));
  // 2024 is a leap year, so on 1 March yesterday ends at 23:59:59 on 29 February. This date lies
  // one second before that.
  c.vdate = at(2024, 2, 29, 23, 59, 58);
  EXPECT_TRUE(c.judgeExpired());
}

TEST_F(Member, ValidityPolicyFollowsTheCardType) {
  // Each option gets a different number, so the returned policy shows which option was read.
  ctx.options = {{"customer_validity_policy", 1}, {"time_card_validity_policy", 2},
                 {"equity_card_validity_policy", 3}, {"once_card_validity_policy", 4}};
  // A member without a grade, or with a grade that has no card type, follows the same option as a
  // NORMAL card.
  const std::pair<const char*, qint64> cases[] = {
      {"{}", 1}, {R"({"grade":{}})", 1}, {R"({"grade":{"cardType":"NORMAL"}})", 1},
      {R"({"grade":{"cardType":"TIME_CARD"}})", 2}, {R"({"grade":{"cardType":"EQUITY_CARD"}})", 3},
      {R"({"grade":{"cardType":"ONCE_CARD"}})", 4}};
  for (const auto& [text, policy] : cases) EXPECT_EQ(member(text).getCustomerExpiredConsume(), policy) << text;
}

TEST_F(Member, OnceCardQueries) {
  const qint64 now = clock.nowMs();
  CustomerEntity c = member(R"({"grade":{"cardType":"NORMAL"}})");
  // One item for each edge: two for service 7 (no limit and still running), one expiring this very
  // millisecond, one expired a millisecond ago and one with nothing left.
  c.onceCardInfos = items({{7, 15, 0}, {7, 10, now + 1000}, {8, 1, now}, {9, 30, now - 1}, {10, 0, 0}});
  // Items of one service add up; an item expiring right now still counts, an expired one not.
  const auto counts = c.findOnceCardCount();
  // Service 7 has 15 + 10 = 25 tenths, reported as 2.5 uses.
  EXPECT_EQ(counts.value(7), 2.5);
  EXPECT_EQ(counts.value(8), 0.1);
  EXPECT_FALSE(counts.contains(9));
  // A service with nothing left has no entry at all, so a caller must not expect a 0 for it.
  EXPECT_FALSE(counts.contains(10));
  // The amount asked for is in tenths too, and a single item must cover it: the item with 15 does
  // so exactly.
  EXPECT_TRUE(c.hasEnoughService(7, 15));
  EXPECT_FALSE(c.hasEnoughService(7, 25));  // items are not added together
  EXPECT_FALSE(c.hasEnoughService(8));      // expiring now: not usable
  EXPECT_FALSE(c.hasEnoughService(9));
  // The grade is NORMAL, so the answer comes from the usable items and not from the card type.
  EXPECT_TRUE(c.hasOnceCard());
  EXPECT_FALSE(c.noOnceCard());

  c.onceCardInfos = items({{8, 1, now}});
  // An item expiring now does not count here, although findOnceCardCount() above still included
  // it. The two limits differ by that one millisecond.
  EXPECT_FALSE(c.hasOnceCard());
  EXPECT_TRUE(c.noOnceCard());
  c.onceCardInfos = items({{7, 1, 0}});
  // Without an amount, one tenth is already enough; asking for 10 tenths of the same item fails.
  EXPECT_TRUE(c.hasEnoughService(7));
  EXPECT_FALSE(c.hasEnoughService(7, 10));

  // A once-card grade without items, and broken texts.
  CustomerEntity once = member(R"({"grade":{"cardType":"ONCE_CARD"}})");
  // The two queries are not opposites. hasOnceCard() is satisfied by the card type alone, while
  // noOnceCard() looks at the items, so both hold for a new card with nothing on it.
  EXPECT_TRUE(once.hasOnceCard());
  EXPECT_TRUE(once.noOnceCard());
  EXPECT_TRUE(once.findOnceCardCount().isEmpty());
  // The last text is valid JSON but an object and not a list. All four must give an empty result
  // and not an exception.
  for (const char* broken : {"", "\"\"", "nonsense", "{}"}) {
    once.onceCardInfos = QString::fromUtf8(broken);
    EXPECT_TRUE(once.getBoundsCounts().isEmpty()) << broken;
    EXPECT_FALSE(once.hasEnoughService(7)) << broken;
  }
  // Without a grade no counts, even with items.
  CustomerEntity none;
  none.onceCardInfos = items({{7, 10, 0}});
  EXPECT_TRUE(none.findOnceCardCount().isEmpty());
}

TEST_F(Member, MaskingFollowsTheRights) {
  EXPECT_EQ(DisplayMask::masked(QStringLiteral("13812345678")), QStringLiteral("138****5678"));
  // Five characters are too few to show both ends, so only the last four stay readable. Three
  // characters or fewer leave nothing but stars, and an empty text stays empty.
  EXPECT_EQ(DisplayMask::masked(QStringLiteral("12345")), QStringLiteral("****2345"));
  EXPECT_EQ(DisplayMask::masked(QStringLiteral("123")), QStringLiteral("***"));
  EXPECT_EQ(DisplayMask::masked(QString()), QString());
  EXPECT_EQ(DisplayMask::cardNumber(QStringLiteral("80012345")), QStringLiteral("800****2345"));
  // Without its right a reservation phone is left out completely, whereas card numbers and member
  // phones are shown masked.
  EXPECT_EQ(DisplayMask::reservationPhone(QStringLiteral("13812345678")), QString());
  ctx.rights = {QStringLiteral("c_serial"), QStringLiteral("show_res_phone")};
  EXPECT_EQ(DisplayMask::cardNumber(QStringLiteral("80012345")), QStringLiteral("80012345"));
  // Each right opens only its own field: c_serial and show_res_phone are set here, and the member
  // phone stays masked.
  EXPECT_EQ(DisplayMask::memberPhone(QStringLiteral("13812345678")), QStringLiteral("138****5678"));
  EXPECT_EQ(DisplayMask::reservationPhone(QStringLiteral("13812345678")), QStringLiteral("13812345678"));
}

TEST_F(Member, OffTheUiThreadTheRecordsSeeTheEmptySession) {
  ctx.rights = {QStringLiteral("c_tel")};
  const QString tel = QStringLiteral("13812345678");
  // Shows first that the right works on this thread. Otherwise the masked result below could
  // simply come from a right that was never in effect.
  ASSERT_EQ(DisplayMask::memberPhone(tel), tel);
  // A decoder on a worker that reached for the session would race with its writes.
  QString onWorker;
  QFuture<void> f = QtConcurrent::run([&] { onWorker = DisplayMask::memberPhone(tel); });
  // The worker writes to a local variable by reference, so the test must wait before reading it
  // and before leaving the scope.
  f.waitForFinished();
  EXPECT_EQ(onWorker, QStringLiteral("138****5678"));
}

TEST_F(Member, CardSource) {
  ctx.cloudId = 100;
  ctx.storeNames = {{5, u("南店")}};
  // A shop name in the record is used first. Otherwise bossId is compared with the session's
  // cloudId: a different one reads 合作店, and the same one leads to a lookup of the store name, with
  // 未知 if there is none. For store 0 the sources 0 to 4 have texts of their own, which come before
  // that comparison.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"storeId":5,"bossId":100,"shopName":"北店"})", "北店"},
      {R"({"storeId":5,"bossId":100})", "南店"},
      {R"({"storeId":6,"bossId":100})", "未知"},
      {R"({"storeId":5,"bossId":200})", "合作店"},
      {R"({"bossId":100})", "南店"},  // a missing store id counts as not 0; looks up store 0
      {R"({"storeId":0,"source":0})", "柜台创建"},
      {R"({"storeId":0,"source":1})", "公众号创建"},
      {R"({"storeId":0,"source":2})", "小程序创建"},
      {R"({"storeId":0,"source":3})", "电话预约"},
      {R"({"storeId":0,"source":4})", "虚拟店-到家业务"},
      {R"({"storeId":0,"source":9,"bossId":100})", "未知"},
      {R"({"storeId":0,"source":9,"bossId":200})", "合作店"},
  };
  // Store 0 gets a name for the case with no storeId. The case with an explicit 0 and source 9
  // still expects 未知, so that name is not used there.
  ctx.storeNames.insert(0, u("南店"));
  for (const auto& [text, source] : cases) EXPECT_EQ(member(text).findCardSource(), u(source)) << text;
}

TEST_F(Member, TitlesAndDetailLine) {
  ctx.pointsOn = true;
  ctx.cloudId = 1;
  ctx.storeNames = {{2, u("总店")}};
  ctx.serviceNames = {{3, u("足疗")}, {5, u("推拿")}};
  // The forms differ in order as well as content: form 1 puts debts before points, form 2 adds
  // card number and phone and puts points first. The balance is money plus bonus, 100 + 20.5 =
  // 120.5, and a debt of 0 is left out. A once-card item with 25 tenths reads 2.5次.
  struct Case {
    const char* member;
    QSet<QString> rights;
    QHash<QString, bool> display;
    const char* form1;
    const char* form2;
    const char* detail;
  } cases[] = {
      // Without cqp no phone in the titles, whatever c_tel says; the card number is masked.
      {R"({"name":"张三","serial":"80012345","tel":"13812345678","money":100,"bonus":20.5,
           "points":30,"owCharge":12.5,"owConsume":0,"grade":{"name":"金卡","cardType":"NORMAL"},
           "vdate":0,"wx":true,"vs":"VALID","storeId":2,"bossId":1,"todayConsumeCount":2})",
       {QStringLiteral("c_tel")}, {},
       "张三，金卡，余额120.5元，充值欠款12.5元，积分30，今日已消费2次",
       "张三，金卡，800****2345，余额120.5元，积分30，充值欠款12.5元",
       "卡号：800****2345，有效期：永久有效，微信账号：已绑定，会员状态：有效，办卡店铺：总店"},
      // With cqp and no c_tel the phone is masked; with c_serial the card number is whole.
      {R"({"name":"张三","serial":"80012345","tel":"13812345678","money":5,
           "grade":{"name":"金卡"},"storeId":2,"bossId":1})",
       {QStringLiteral("cqp"), QStringLiteral("c_serial")}, {},
       "张三，金卡，余额5元，积分0",
       "张三，金卡，80012345，电话：138****5678，余额5元，积分0",
       "电话：138****5678，卡号：80012345，有效期：永久有效，微信账号：未绑定，会员状态：，办卡店铺：总店"},
      // Display keys off: no card number, phone, validity, binding or state.
      {R"({"name":"张三","serial":"80012345","tel":"13812345678","money":5,"storeId":2,"bossId":1})",
       {QStringLiteral("cqp"), QStringLiteral("c_tel")},
       {{"A1", false}, {"A2", false}, {"A3", false}, {"A4", false}, {"A5", false}, {"A6", false}},
       "张三，余额5元", "张三，余额5元", "办卡店铺：总店"},
      // An expired once-card member: no points piece, no validity in the detail line.
      {R"({"name":"李四","grade":{"name":"次卡","cardType":"ONCE_CARD"},"vdate":1000,"points":9,
           "storeId":2,"bossId":1,"onceCardInfos":"[{\"serviceId\":3,\"num\":25,\"vTime\":0}]"})",
       {}, {{"A4", false}, {"A6", false}},
       "李四，次卡，已过期，足疗2.5次", "李四，次卡，已过期，足疗2.5次", "办卡店铺：总店"},
      // A time-card member shows the services it covers, not a balance.
      {R"({"name":"王五","grade":{"name":"月卡","cardType":"TIME_CARD","timeCardServices":"3,5"},
           "storeId":2,"bossId":1,"owConsume":8})",
       {}, {{"A4", false}, {"A5", false}, {"A6", false}},
       "王五，月卡，可做服务：足疗,推拿，消费欠款8元，积分0", "王五，月卡，可做服务：足疗,推拿，积分0，消费欠款8元",
       "办卡店铺：总店"},
      // No name and no grade: form 1 starts with the balance and has no trailing comma.
      {R"({"storeId":2,"bossId":1})", {}, {{"A2", false}}, "余额0元", "余额0元",
       "有效期：永久有效，微信账号：未绑定，会员状态：，办卡店铺：总店"},
  };
  for (const auto& c : cases) {
    // The settings are replaced for every case, not added to, so no right or display key carries
    // over from the case before.
    ctx.rights = c.rights;
    ctx.display = c.display;
    // The points switch is held apart from the display keys in the test session, so it is derived
    // from A2 here. A missing key means shown, hence the default of true.
    ctx.showPoints = c.display.value(QStringLiteral("A2"), true);
    const CustomerEntity m = member(c.member);
    EXPECT_EQ(m.getViewTitle(1), u(c.form1)) << c.member;
    EXPECT_EQ(m.getViewTitle(2), u(c.form2)) << c.member;
    EXPECT_EQ(m.getViewDescription(), u(c.detail)) << c.member;
  }
  // Form 3 returns the stored item text unchanged and composes nothing.
  EXPECT_EQ(member(R"({"item":"列表文字"})").getViewTitle(3), u("列表文字"));
}

TEST_F(Member, Finance) {
  ctx.pointsOn = true;
  ctx.rights = {QStringLiteral("c_tel")};
  const CustomerEntity m = member(R"({"name":"张三","serial":"80012345","tel":"13812345678",
      "money":100,"points":7,"owConsume":3,"gender":"MALE","lunar":true,"month":5,
      "wxhToStorePay":false,"grade":{"name":"金卡"},"storeId":0,"source":0,"ddate":0,
      "identity":"110","organization":"公司","address":"路","remark":"备注","dop":"老板"})");
  EXPECT_EQ(m.findFinance(), u("余额100元，积分7，消费欠款3元"));
  // A points card shows only its points; the balance part is left out and not printed as 0元.
  EXPECT_EQ(member(R"({"points":4,"grade":{"cardType":"POINTS"}})").findFinance(), u("积分4"));
}

// No rights are set, so card number and phone appear masked. getTitle() leaves out missing parts
// with their commas, findSimpleInfo() ends in a comma here, and getItem() adds the phone and the
// validity in place of grade and card number.
TEST_F(Member, ShortTitles) {
  const CustomerEntity m = member(R"({"name":"张三","serial":"80012345","tel":"13812345678",
                                      "item":"张三","grade":{"name":"金卡"}})");
  EXPECT_EQ(m.getTitle(), u("张三，金卡，800****2345"));
  EXPECT_EQ(m.findSimpleInfo(), u("张三，金卡，800****2345，"));
  EXPECT_EQ(m.getItem(), u("张三，138****5678，永久有效"));
  EXPECT_EQ(member(R"({"name":"张三"})").getTitle(), u("张三"));
}
