// The data searches' goods records on the demo store: a corrected goods sale and a corrected
// or deleted purchase move the stock with them, the sellers' commissions of a period, a sale's
// new time, and bills marked settled.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Works as the boss, and tracks stock by asking the server for it before and after each change.
class GoodsSearchApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Gives -1 for goods without a row, which no expected count below can equal by accident.
  qint64 stockOf(qint64 goodId) {
    const Json status = store(QStringLiteral("api/expense/querystatus.do"), token, {{"page", "-1"}});
    for (const Json& r : status.value("items", Json::array()))
      if (r.value("goodId", qint64(0)) == goodId) return r.value("goodCount", qint64(-1));
    return -1;
  }
  // The amount is given in hundredths and the commission is 1 per piece: saleOf(5, 2500) sends 25
  // as paid and due, 5 pieces, and a commission of 5. The markers are filled by number, so %3 may
  // stand before %2 in the text.
  static QString saleOf(qint64 count, qint64 fen) {
    return QString::fromUtf8(
               R"({"majorPaymentId":-1,"majorPaymentValue":%1,"pointPaymentValue":0,"points":0,"remark":"",)"
               R"("secondaryPaymentId":0,"secondaryPaymentValue":0,"shouldPay":%1,"supplyExpenses":[)"
               R"({"commission":%3,"employeeId":3,"ename":"小李","goodCount":%2,"goodId":1,"points":0}]})")
        .arg(double(fen) / 100.0)
        .arg(count)
        .arg(double(count));
  }
  QString token;
};

}  // namespace

TEST_F(GoodsSearchApiTest, ACorrectedSaleMovesTheStockAndItsSellerIsCountedForThePeriod) {
  // The start count belongs to the demo data, so later checks are relative to it. At least 5
  // pieces are needed because the corrected sale takes that many.
  const qint64 before = stockOf(1);
  ASSERT_GE(before, 5);
  const Json sold = store(QStringLiteral("api/expense/sell.do"), token, {{"cash", "1"}, {"expense", saleOf(2, 1000)}});
  ASSERT_EQ(sold.value("code", 0), 200) << dumpJson(sold);
  const qint64 id = sold["object"].value("id", qint64(0));
  ASSERT_EQ(stockOf(1), before - 2);

  // A correction replaces the old sale: the first 2 pieces go back and 5 come off, so the stock
  // ends 5 below the start and not 7.
  const Json corrected = store(QStringLiteral("api/expense/updatesell.do"), token,
                               {{"id", QString::number(id)}, {"cash", "1"}, {"expense", saleOf(5, 2500)}});
  ASSERT_EQ(corrected.value("code", 0), 200) << dumpJson(corrected);
  EXPECT_EQ(stockOf(1), before - 5);

  // The period runs from the epoch to an hour from now, so the sale just booked falls inside it
  // even if the clocks differ a little.
  const Json groups = store(QStringLiteral("api/query/queryemployeesellgroup.do"), token,
                            {{"start", "0"}, {"end", QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000)}});
  ASSERT_EQ(groups.value("code", 0), 200) << dumpJson(groups);
  // Stays at -1 if the seller is missing from the groups. The check is "at least 5" because other
  // sales by employee 3 would count as well.
  qint64 pieces = -1;
  for (const Json& g : groups["items"])
    if (g.value("employeeId", qint64(0)) == 3) pieces = g.value("goodCount", qint64(0));
  EXPECT_GE(pieces, 5);

  const Json bySeller = store(QStringLiteral("api/expense/queryselllist.do"), token,
                              {{"employeeId", "3"}, {"page", "-1"}});
  bool listed = false;
  // Goes through the whole answer and remembers whether the corrected sale was among the seller's;
  // its place in the list does not matter.
  for (const Json& s : bySeller.value("items", Json::array())) listed |= s.value("id", qint64(0)) == id;
  EXPECT_TRUE(listed);

  // The time is sent as text in epoch milliseconds, here 03:00 UTC on 1 March 2024, and must come
  // back as the same number in cdate.
  const Json retimed = store(QStringLiteral("api/expense/updateselltime.do"), token,
                             {{"id", QString::number(id)}, {"time", "1709262000000"}});
  ASSERT_EQ(retimed.value("code", 0), 200) << dumpJson(retimed);
  EXPECT_EQ(retimed["object"].value("cdate", qint64(0)), 1709262000000);
  // The bill page deletes without a reason.
  const Json deleted = store(QStringLiteral("api/expense/deletesell.do"), token, {{"id", QString::number(id)}});
  EXPECT_EQ(deleted.value("code", 0), 200) << dumpJson(deleted);
}

TEST_F(GoodsSearchApiTest, ACorrectedOrDeletedPurchaseTakesItsStockWithIt) {
  const qint64 before = stockOf(1);
  const Json bought = store(QStringLiteral("api/expense/create.do"), token,
                            {{"goodid", "1"}, {"expense", R"({"goodCount":10,"price":20,"paymentId":-1,"remark":""})"}});
  ASSERT_EQ(bought.value("code", 0), 200) << dumpJson(bought);
  // Kept as text because each later request sends the id as a form field.
  const QString id = QString::number(bought["object"].value("id", qint64(0)));
  ASSERT_EQ(stockOf(1), before + 10);

  struct Case {
    const char* expense;
    int code;
  };
  // Count and price come as text here, unlike in the purchase above. A count of 0, a broken count
  // of 2.5 and a negative price must each be refused.
  for (const Case& c : {Case{R"({"goodCount":"0","price":"20"})", 4000}, Case{R"({"goodCount":"2.5","price":"20"})", 4000},
                        Case{R"({"goodCount":"3","price":"-1"})", 4000}})
    EXPECT_EQ(store(QStringLiteral("api/expense/update.do"), token, {{"id", id}, {"expense", c.expense}}).value("code", 0),
              c.code)
        << c.expense;
  // Still the 10 pieces first bought: a refused correction must not have taken the old count off
  // already.
  EXPECT_EQ(stockOf(1), before + 10);

  const Json changedRow = store(QStringLiteral("api/expense/update.do"), token,
                                {{"id", id}, {"expense", R"({"goodCount":"12","price":"30.5","paymentId":-1,"remark":"补录"})"}});
  ASSERT_EQ(changedRow.value("code", 0), 200) << dumpJson(changedRow);
  // The new count of 12 takes the place of the 10, so the stock is 12 above the start, not 22.
  EXPECT_EQ(stockOf(1), before + 12);
  EXPECT_EQ(changedRow["object"].value("remark", std::string()), "补录");

  const Json gone = store(QStringLiteral("api/expense/delete.do"), token, {{"id", id}});
  ASSERT_EQ(gone.value("code", 0), 200) << dumpJson(gone);
  // Deleting takes off the corrected 12 pieces; taking off the 10 first bought would leave 2 too
  // many.
  EXPECT_EQ(stockOf(1), before);
}

TEST_F(GoodsSearchApiTest, BillsAreMarkedSettledOnlyAsTheStoresOwn) {
  // An empty list has a fixed code, 4000. For an id the store does not have, the test asks only
  // that the answer is not a success.
  EXPECT_EQ(store(QStringLiteral("api/consume/settle.do"), token, {{"settle", "1"}, {"ids", "[]"}}).value("code", 0), 4000);
  EXPECT_NE(store(QStringLiteral("api/consume/settle.do"), token, {{"settle", "1"}, {"ids", "[999999]"}}).value("code", 0),
            200);
  const Json settled = store(QStringLiteral("api/consume/settle.do"), token, {{"settle", "1"}, {"ids", "[1, 21]"}});
  ASSERT_EQ(settled.value("code", 0), 200) << dumpJson(settled);
  const Json bill = store(QStringLiteral("api/consume/query.do"), token, {{"id", "21"}});
  // Read back with a separate query, and with false as the default, so that a bill without the
  // field fails the check.
  EXPECT_TRUE(bill["object"].value("settled", false)) << dumpJson(bill);
}

}  // namespace tallora::standin::test
