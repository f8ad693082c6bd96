// A goods sale alone on the demo store: it takes its goods from this store's stock, never
// more than the stock holds.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

qint64 stockOf(const Json& status, qint64 goodId) {
  for (const Json& r : status["items"])
    if (r.value("goodId", qint64(0)) == goodId) return r.value("goodCount", qint64(-1));
  return -1;
}

}  // namespace

TEST_F(StandinFixture, AGoodsSaleLowersTheStockAndRefusesMoreThanItHolds) {
  const QString token = signIn(demo::kBossLogin);
  const auto sell = [&](qint64 count) {
    const QString expense = QString::fromUtf8(
        R"({"majorPaymentId":-1,"majorPaymentValue":%1,"pointPaymentValue":0,"points":0,"remark":"",)"
        R"("secondaryPaymentId":0,"secondaryPaymentValue":0,"shouldPay":%1,)"
        R"("supplyExpenses":[{"commission":"0.0000","employeeId":null,"goodCount":%2,"goodId":2,"points":0}]})")
                                .arg(98 * count)
                                .arg(count);
    return store(QStringLiteral("api/expense/sell.do"), token, {{"cash", "1"}, {"expense", expense}});
  };
  const auto lavender = [&] { return stockOf(store(QStringLiteral("api/expense/querystatus.do"), token, {{"page", "-1"}}), 2); };
  ASSERT_EQ(lavender(), 2);
  EXPECT_EQ(sell(3).value("code", 0), 4000);
  EXPECT_EQ(lavender(), 2);
  ASSERT_EQ(sell(2).value("code", 0), 200);
  EXPECT_EQ(lavender(), 0);
  EXPECT_EQ(sell(1).value("code", 0), 4000);
}

}  // namespace tallora::standin::test
