// The service-count, sale-commission and cashier reports, on the demo data of a file made at
// 10:00 on 2024-03-05: today's walk-in bill 451 (足疗 sold by 刘芳, 泰式按摩 by 陈静, 100 in cash
// and 166 by WeChat, by 张收银), the week's bills of the business audit, and order 2's service
// of 陈静 that ended ten minutes before the file was made.

#include <gtest/gtest.h>

#include <QDateTime>

#include "standin_fixture.h"
#include "support/test_util.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;
using tallora::test::u;

namespace {

qint64 salesStamp(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); }

class StandinSalesStatTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [] { return salesStamp(2024, 3, 5, 10); };
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  static Fields period(qint64 start, qint64 end) {
    return {{"start", QString::number(start)}, {"end", QString::number(end)}, {"page", "-1"}};
  }
  Json rows(const char* endpoint, const Fields& fields) {
    const Json answer = store(QString::fromUtf8(endpoint), token, fields);
    EXPECT_EQ(answer.value("code", 0), 200) << endpoint << dumpJson(answer);
    return answer.value("items", Json::array());
  }
  const Fields today = period(salesStamp(2024, 3, 5, 3), salesStamp(2024, 3, 6, 3));
  const Fields week = period(salesStamp(2024, 2, 28, 3), salesStamp(2024, 3, 5, 3));
  QString token;
};

// "operatorId operatorName serviceName serviceCount" of each row.
QStringList cashierLines(const Json& rows) {
  QStringList out;
  for (const Json& r : rows)
    out << QString::fromStdString(std::to_string(r.value("operatorId", 0)) + " " + r.value("operatorName", "") + " " +
                                  r.value("serviceName", "") + " " + std::to_string(int(r.value("serviceCount", 0.0))));
  return out;
}

}  // namespace

TEST_F(StandinSalesStatTest, SoldLinesNameTheirSellerAndTheCashiersCountTheirServices) {
  const Json sold = rows("api/excel/salelog.do", today);
  ASSERT_EQ(sold.size(), 2u) << dumpJson(sold);
  EXPECT_EQ(sold[0]["consumeId"], 451);
  EXPECT_EQ(sold[0]["sn"], "XF0451");
  EXPECT_EQ(sold[0]["serviceName"], "足疗");
  EXPECT_EQ(sold[0]["employee"]["name"], "刘芳");
  EXPECT_EQ(sold[0]["employee"]["sn"], "01");
  EXPECT_EQ(sold[0]["realPay"], 98.0);
  EXPECT_EQ(sold[1]["employee"]["name"], "陈静");
  // The week's bills name no seller.
  EXPECT_EQ(store("api/excel/salelog.do", token, week).value("code", 0), 9004);

  // Today: bill 451 of 张收银 (beside the searches' bills 401–406 of hers), and member 1's
  // bills 1 and 21 that the boss settled.
  const QStringList todays = cashierLines(rows("api/query/querycashierstat.do", today));
  for (const QString& line : {u("1 王老板 足疗 2"), u("1 王老板 中式推拿 1"), u("3 张收银 泰式按摩 1")})
    EXPECT_TRUE(todays.contains(line)) << line.toStdString();
  // Over the week 李店长 settled six 足疗 by WeChat and the once-card bill.
  EXPECT_TRUE(cashierLines(rows("api/query/querycashierstat.do", week)).contains(u("2 李店长 足疗 7")));
}

TEST_F(StandinSalesStatTest, CollectionsByDayAndByPaymentTypeWithThePrincipal) {
  // Bill 451's two shares (100 cash, 166 WeChat) with the searches' bills of 张收银 (card
  // 236 + 68 + 88, cash 98, WeChat 128) and her goods sales (card 138, cash 15, 九折券 98; the
  // points sale takes no money), beside the boss's card bills of member 1 and the partner's
  // member's two card bills that 李店长 took.
  const Json byType = rows("api/excel/cashierallstat.do", today);
  ASSERT_EQ(byType.size(), 6u) << dumpJson(byType);
  EXPECT_EQ(byType[0]["operatorName"], "王老板");
  EXPECT_EQ(byType[1]["operatorName"], "张收银");
  EXPECT_EQ(byType[1]["paymentName"], "会员卡");
  EXPECT_EQ(byType[1]["money"], 392.0 + 138.0);
  EXPECT_EQ(byType[2]["operatorName"], "张收银");
  EXPECT_EQ(byType[2]["paymentName"], "现金");
  EXPECT_EQ(byType[2]["money"], 198.0 + 15.0);
  EXPECT_EQ(byType[3]["operatorName"], "张收银");
  EXPECT_EQ(byType[3]["paymentName"], "微信");
  EXPECT_EQ(byType[3]["money"], 294.0);
  EXPECT_EQ(byType[3]["realMoney"], 294.0);
  EXPECT_EQ(byType[4]["operatorName"], "李店长");
  EXPECT_EQ(byType[4]["money"], 98.0 + 158.0);
  EXPECT_EQ(byType[5]["paymentName"], "九折券");

  // The week's card bills took 264, 240 of it principal; the recharge counts as collected.
  const Json weekly = rows("api/excel/cashierallstat.do", week);
  const Json* card = nullptr;
  for (const Json& r : weekly)
    if (r["paymentId"] == -2) card = &r;
  ASSERT_TRUE(card);
  EXPECT_EQ((*card)["money"], 264.0);
  EXPECT_EQ((*card)["realMoney"], 240.0);
  EXPECT_EQ((*card)["count"], 3);

  const Json daily = rows("api/excel/cashierstat.do", week);
  ASSERT_FALSE(daily.empty());
  EXPECT_EQ(daily[0]["date"], "2024-02-28");
  EXPECT_EQ(daily[0]["reason"], "服务消费");
  bool recharge = false;
  for (const Json& r : daily) recharge |= r["reason"] == "会员充值" && r["money"] == 1000.0 && r["date"] == "2024-03-02";
  EXPECT_TRUE(recharge) << dumpJson(daily);
}

TEST_F(StandinSalesStatTest, ServiceCountsByEmployeeAndAssignTypeFromFinishedWork) {
  const Json counted = rows("api/excel/servicecountstat.do", today);
  const auto row = [&](std::optional<qint64> employee, qint64 service) {
    for (const Json& r : counted)
      if (r["serviceId"] == service &&
          (employee ? r.value("employeeId", qint64(0)) == *employee : !r.contains("employeeId")))
        return r;
    return Json::object();
  };
  // 陈静's hour of order 2 once, though bill 22 settled it; the added time still running is
  // not finished work.
  Json pushed = row(5, 2);
  EXPECT_EQ(pushed["ename"], "陈静") << dumpJson(counted);
  EXPECT_EQ(pushed["countAndHoursMap"]["QUEUE"]["count"], 1.0);
  EXPECT_EQ(pushed["totalCount"], 1.0);
  EXPECT_FALSE(pushed["countAndHoursMap"].contains("ADD"));
  // Her two 泰式按摩 of bills 451 and 9856, of 1.5 clocks each.
  Json thai = row(5, 3);
  EXPECT_EQ(thai["totalCount"], 2.0);
  EXPECT_EQ(thai["totalHour"], 3.0);
  // The 足疗 of member 1's bills 1 and 21, which name no employee, count for the service.
  Json nobody = row(std::nullopt, 1);
  EXPECT_EQ(nobody["totalCount"], 2.0);
  EXPECT_FALSE(nobody.contains("ename"));
}

TEST_F(StandinSalesStatTest, TheReportsAreTheStatisticsRightsAndNeedAPeriod) {
  for (const char* endpoint : {"api/excel/servicecountstat.do", "api/excel/salelog.do", "api/query/querycashierstat.do",
                               "api/excel/cashierstat.do", "api/excel/cashierallstat.do"}) {
    SCOPED_TRACE(endpoint);
    EXPECT_EQ(store(QString::fromUtf8(endpoint), token, {{"start", "1"}}).value("code", 0), 4001);
    EXPECT_EQ(store(QString::fromUtf8(endpoint), token, {{"start", "5"}, {"end", "1"}}).value("code", 0), 4000);
    EXPECT_NE(store(QString::fromUtf8(endpoint), signIn(demo::kEmployeeLogin), today).value("code", 0), 200);
  }
}
