// The business audit and the money flow by day, on the demo data of a file made at 10:00 on
// 2024-03-05.

#include <gtest/gtest.h>

#include <QDateTime>

#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

qint64 stamp(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); }

class StandinAuditTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [] { return stamp(2024, 3, 5, 10); };
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // The week before the day the file was made: 2024-02-28 03:00 to 2024-03-05 03:00.
  Fields week() const {
    return {{"start", QString::number(stamp(2024, 2, 28, 3))}, {"end", QString::number(stamp(2024, 3, 5, 3))}};
  }
  static const Json* payment(const Json& audit, const char* name) {
    for (const Json& p : audit["payments"])
      if (p["name"] == name) return &p;
    return nullptr;
  }
  QString token;
};

}  // namespace

TEST_F(StandinAuditTest, TheWeeksAuditCountsBillsSalesRechargesCardActionsAndTheLedger) {
  const Json answer = store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, week());
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  const Json& a = answer["object"];
  // Services of the week's bills: six cash, six WeChat and three card bills, a once-card use.
  EXPECT_EQ(a["shouldPay"], 747.0 + 6 * 98 + 3 * 88);
  EXPECT_EQ(a["sellShouldPay"], 10.0);
  const Json* card = payment(a, "会员卡");
  ASSERT_TRUE(card);
  EXPECT_EQ((*card)["paymentId"], -2);
  EXPECT_EQ((*card)["total"], 264.0);
  EXPECT_EQ((*card)["consume"], 264.0);
  EXPECT_EQ((*card)["realMoney"], 240.0);
  const Json* wechat = payment(a, "微信");
  ASSERT_TRUE(wechat);
  EXPECT_EQ((*wechat)["charge"], 1000.0);
  EXPECT_EQ((*wechat)["total"], 6 * 98 + 1000.0);
  const Json* cash = payment(a, "现金");
  ASSERT_TRUE(cash);
  EXPECT_EQ((*cash)["sell"], 10.0);
  EXPECT_EQ((*cash)["item"], "现金：1257元");  // bills 747, the sale 10, the older recharge of 500

  EXPECT_EQ(a["chargeCount"], 2);
  EXPECT_EQ(a["chargeBonus"], 150.0);
  // A loss, and the refund of 周建国's card two days before the file was made.
  EXPECT_EQ(a["actionCount"], Json::parse(R"([{"name":"LOSS","value":1},{"name":"BACKMONEY","value":1}])"));
  ASSERT_EQ(a["balances"].size(), 2u);
  ASSERT_EQ(a["onceCardBusinesses"].size(), 1u);
  EXPECT_EQ(a["onceCardBusinesses"][0]["grade"]["name"], "足疗十次卡");
  EXPECT_EQ(a["onceCardBusinesses"][0]["consume_infos"][0]["num"], 10);
  EXPECT_EQ(a["onceCardBusinesses"][0]["consume_infos"][0]["newPrice"], 8800);
  QStringList cashiers;
  for (const Json& c : a["cashierBuinesses"]) cashiers << QString::fromStdString(c["operator"]["name"].get<std::string>());
  EXPECT_EQ(cashiers, (QStringList{"张收银", "李店长"}));
  // The salary paid today is outside the week.
  EXPECT_EQ(a["salaryTotalMoney"], 0);
}

TEST_F(StandinAuditTest, AMonthRunsFromTheSettlementDayAndAPeriodIsRequired) {
  const Json month = store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, {{"month", "202403"}});
  ASSERT_EQ(month.value("code", 0), 200) << dumpJson(month);
  EXPECT_EQ(month["object"]["startDate"], stamp(2024, 3, 1, 3));
  EXPECT_EQ(month["object"]["endDate"], stamp(2024, 4, 1, 3));
  EXPECT_EQ(month["object"]["salaryTotalMoney"], 300000);  // this month's payment, in fen

  EXPECT_EQ(store(QStringLiteral("api/audit2/querybusinessaudit.do"), token).value("code", 0), 4001);
  EXPECT_EQ(store(QStringLiteral("api/audit2/auditbusinessbyday.do"), token, {{"start", "1"}}).value("code", 0), 4001);
  EXPECT_EQ(store(QStringLiteral("api/audit2/querybusinessaudit.do"), token, {{"month", "202413"}}).value("code", 0), 4000);
}

TEST_F(StandinAuditTest, TheMoneyFlowHasOneRowPerDayThatTookMoney) {
  Fields fields = week();
  fields.append({QStringLiteral("page"), QStringLiteral("-1")});
  const Json answer = store(QStringLiteral("api/audit2/auditbusinessbyday.do"), token, fields);
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  ASSERT_EQ(answer["items"].size(), 6u);
  const Json& first = answer["items"][0];
  EXPECT_EQ(first["time"], "2024-02-28");
  EXPECT_EQ(first["count"], 3);  // cash, WeChat and a card bill
  EXPECT_EQ(first["payments"]["-1"]["item"], "现金：122元");
  EXPECT_EQ(first["payments"]["-5"]["item"], "微信：98元");
  EXPECT_EQ(first["allSale"], 122.0 + 98 + 88);
}
