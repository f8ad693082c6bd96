// A goods sale alone on the demo store: it takes its goods from this store's stock, never
// more than the stock holds.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Returns -1 when the goods have no row, so that a missing row can't be taken for an empty stock
// of 0.
qint64 stockOf(const Json& status, qint64 goodId) {
  for (const Json& r : status["items"])
    if (r.value("goodId", qint64(0)) == goodId) return r.value("goodCount", qint64(-1));
  return -1;
}

}  // namespace

TEST_F(StandinFixture, AGoodsSaleLowersTheStockAndRefusesMoreThanItHolds) {
  const QString token = signIn(demo::kBossLogin);
  // Paid and due amounts are both 98 per piece, so sell(2) sends 196 twice. The first arg() fills
  // both places marked %1, and the second fills the count.
  const auto sell = [&](qint64 count) {
    const QString expense = QString::fromUtf8(
        R"({"majorPaymentId":-1,"majorPaymentValue":%1,"pointPaymentValue":0,"points":0,"remark":"",)"
        R"("secondaryPaymentId":0,"secondaryPaymentValue":0,"shouldPay":%1,)"
        R"("supplyExpenses":[{"commission":"0.0000","employeeId":null,"goodCount":%2,"goodId":2,"points":0}]})")
                                .arg(98 * count)
                                .arg(count);
    return store(QStringLiteral("api/expense/sell.do"), token, {{"cash", "1"}, {"expense", expense}});
  };
  // Asks the server anew on each call, so every check sees the stock after the sale before it.
  const auto lavender = [&] { return stockOf(store(QStringLiteral("api/expense/querystatus.do"), token, {{"page", "-1"}}), 2); };
  // The steps below rest on exactly 2 pieces: 3 are refused and change nothing, 2 empty the stock,
  // and then even 1 is too many.
  ASSERT_EQ(lavender(), 2);
  EXPECT_EQ(sell(3).value("code", 0), 4000);
  EXPECT_EQ(lavender(), 2);
  ASSERT_EQ(sell(2).value("code", 0), 200);
  EXPECT_EQ(lavender(), 0);
  EXPECT_EQ(sell(1).value("code", 0), 4000);
}

// The counter's own forms: a walk-in paying with 九折券 with a seller's commission as text, and
// 陈晓梅 exchanging points with her card password's digest.
TEST_F(StandinFixture, TheCountersWalkInAndPointsSalesAreBooked) {
  const QString token = signIn(demo::kCashierLogin);  // the boss is not asked for card passwords
  // No customer id is sent, as the buyer is no member. Two amounts differ here: 196.0 is due and
  // 176.4, nine tenths of it, is paid by payment 6.
  const Json walkIn = store(
      QStringLiteral("api/expense/sell.do"), token,
      {{"cash", "1"},
       {"expense", QString::fromUtf8(
                       R"({"majorPaymentId":6,"majorPaymentValue":176.4,"pointPaymentValue":0,"points":0,"remark":"",)"
                       R"("secondaryPaymentId":0,"secondaryPaymentValue":0,"shouldPay":196.0,"supplyExpenses":[)"
                       R"({"commission":"20.0000","employeeId":3,"goodCount":1,"goodId":2,"points":0}]})")}});
  ASSERT_EQ(walkIn.value("code", 0), 200) << dumpJson(walkIn);

  // The points of the lines are for the line and not per piece: 16 for one piece and 6 for three
  // pieces together make the 22 in pointPaymentValue.
  const QString points = QString::fromUtf8(
      R"({"majorPaymentId":-2,"majorPaymentValue":0,"pointPaymentValue":22,"remark":"","secondaryPaymentId":0,)"
      R"("secondaryPaymentValue":0,"shouldPay":0,"supplyExpenses":[{"employeeId":null,"goodCount":1,"goodId":2,)"
      R"("points":16},{"employeeId":null,"goodCount":3,"goodId":3,"points":6}]})");
  const auto exchange = [&](const char* password) {
    return store(QStringLiteral("api/expense/sell.do"), token,
                 {{"cash", "1"}, {"expense", points}, {"customerid", "1"}, {"sendWx", "false"},
                  {"password", QString::fromLatin1(password)}});
  };
  // The refused try comes first on purpose of order: the walk-in took one piece of goods 2, so if
  // this try took another, the right password would find too little stock.
  EXPECT_NE(exchange("96e79218965eb72c92a549dd5a330112").value("code", 0), 200);  // 111111
  const Json booked = exchange("e10adc3949ba59abbe56e057f20f883e");                // 123456
  ASSERT_EQ(booked.value("code", 0), 200) << dumpJson(booked);
  const Json member = store(QStringLiteral("api/customer/query.do"), token, {{"id", "1"}});
  // The 22 points went off once. Had the refused try been charged as well, 76 would be left
  // instead of 98.
  EXPECT_EQ(member["object"].value("points", qint64(-1)), 98);
}

}  // namespace tallora::standin::test
