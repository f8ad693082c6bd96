// What a write takes is read before anything is stored: a bill's or sale's lines with counts,
// ids or amounts of the wrong kind or out of bounds are refused and change nothing, sums stay
// within what an amount may be (tills, a stock's purchase total), and the records whose own
// writes check them take no generic write. The reports over them keep answering.

#include <QDateTime>
#include <limits>

#include "lib/checked_math.h"
#include "lib/context.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

using tallora::serverTest::codeOf;
using tallora::serverTest::kDigest;  // 123456

constexpr qint64 kDeskCashier = 3;  // 张收银, 250 in her till

class StandinPoisonTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    boss = signIn(demo::kBossLogin);
  }

  // A cash sale of one line (the line's keys as given) of 矿泉水.
  static Json saleOf(const Json& line) {
    return Json{{"majorPaymentId", -1},   {"majorPaymentValue", 3},        {"pointPaymentValue", 0},
                {"secondaryPaymentId", 0}, {"secondaryPaymentValue", 0}, {"shouldPay", 3},
                {"supplyExpenses", Json::array({line})}};
  }
  static Json waterLine(const Json& count) {
    return Json{{"goodId", 1}, {"gname", "矿泉水"}, {"goodCount", count}, {"shouldPay", 3}, {"realPay", 3}};
  }
  // A walk-in's cash bill of one service line.
  static Json billOf(const Json& line) {
    return Json{{"majorPaymentId", -1}, {"majorPaymentValue", 98}, {"shouldPay", 98}, {"realPay", 98},
                {"consumeDetail", Json::array({line})}};
  }
  static Json footLine() {
    return Json{{"serviceId", 1}, {"sname", "足疗"},   {"employeeId", 4},
                {"serviceCount", 1}, {"shouldPay", 98}, {"realPay", 98}};
  }
  static Json with(Json record, const char* key, const Json& value) {
    record[key] = value;
    return record;
  }
  static QString text(const Json& j) { return QString::fromStdString(dumpJson(j)); }

  Json sell(const Json& sale) {
    return store(QStringLiteral("api/expense/sell.do"), boss, {{"cash", "1"}, {"expense", text(sale)}});
  }
  Json bill(const Json& consume, const Json& sale = Json()) {
    Fields f{{"cash", "1"}, {"consume", text(consume)}};
    if (!sale.is_null()) f.append({"expense", text(sale)});
    return store(QStringLiteral("api/consume/create.do"), boss, f);
  }

  qint64 records(const char* module) {
    const RecordScope scope{RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId};
    return _server->context()->records.list(QString::fromLatin1(module), scope).size();
  }
  Json record(const char* module, qint64 id) {
    return _server->context()->records.get(QString::fromLatin1(module), id)->json;
  }
  qint64 waterStock() { return record("goodstatus", 1).value("goodCount", qint64(-1)); }
  double tillOf(qint64 employeeId) { return record("employee", employeeId).value("cash", -1.0); }

  // Today's report rows, or the code when it did not answer a list.
  Json today(const char* endpoint) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return store(QString::fromLatin1(endpoint), boss,
                 {{"start", QString::number(now - 86'400'000)}, {"end", QString::number(now + 60'000)}, {"page", "-1"}});
  }
  void expectReportsAnswer() {
    for (const char* endpoint : {"api/excel/goodstat.do", "api/excel/servicestat.do", "api/excel/queryconsumedetaillog.do"}) {
      const Json a = today(endpoint);
      EXPECT_TRUE(codeOf(a) == 200 || codeOf(a) == 9004) << endpoint << ": " << dumpJson(a).substr(0, 300);
    }
  }

  QString boss;
};

}  // namespace

TEST_F(StandinPoisonTest, LinesOfTheWrongKindOrOutOfBoundsAreRefusedAndChangeNothing) {
  const qint64 huge = std::numeric_limits<qint64>::min();
  struct Case {
    const char* what;
    Json sale;  // posted alone when there is no bill
    Json bill;
  };
  const Case cases[] = {
      {"a count far below zero", saleOf(waterLine(huge)), {}},
      {"a count of 1e308", saleOf(waterLine(1e308)), {}},
      {"a count as text", saleOf(waterLine("abc")), {}},
      {"a count of null", saleOf(waterLine(nullptr)), {}},
      {"a count as a list", saleOf(waterLine(Json::array())), {}},
      {"a count as an object", saleOf(waterLine(Json::object())), {}},
      {"no count at all", saleOf(Json{{"goodId", 1}}), {}},
      {"half a piece", saleOf(waterLine(2.5)), {}},
      {"more pieces than a line may hold", saleOf(waterLine(1'000'001)), {}},
      {"a goods id as text", saleOf(with(waterLine(1), "goodId", "abc")), {}},
      {"a negative line amount", saleOf(with(waterLine(1), "shouldPay", -1)), {}},
      {"a commission that is no number", saleOf(with(waterLine(1), "commission", "abc")), {}},
      {"negative points", saleOf(with(waterLine(1), "points", -1)), {}},
      {"a goods line that is a list", saleOf(Json::array({1})), {}},
      {"lines that are no list", with(saleOf(waterLine(1)), "supplyExpenses", "x"), {}},
      {"a service count as text", {}, billOf(with(footLine(), "serviceCount", "abc"))},
      {"a negative service count", {}, billOf(with(footLine(), "serviceCount", -1))},
      {"a service count of 1e308", {}, billOf(with(footLine(), "serviceCount", 1e308))},
      {"hours as text", {}, billOf(with(footLine(), "hours", "x"))},
      {"a price of 1e300", {}, billOf(with(footLine(), "price", 1e300))},
      {"a service line that is a list", {}, billOf(Json::array({1}))},
      {"a bill's goods line counted as text", saleOf(waterLine("abc")), billOf(footLine())},
  };
  const qint64 bills = records("consume"), sales = records("expense"), stock = waterStock();
  const double till = tillOf(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = c.bill.is_null() ? sell(c.sale) : bill(c.bill, c.sale);
    EXPECT_EQ(codeOf(answer), 4000) << dumpJson(answer);
    EXPECT_FALSE(answer.value("result", std::string()).empty());
  }
  EXPECT_EQ(records("consume"), bills);
  EXPECT_EQ(records("expense"), sales);
  EXPECT_EQ(waterStock(), stock);
  EXPECT_EQ(tillOf(1), till);

  // A stored bill and sale corrected with such lines stay as they were.
  const Json bill21 = record("consume", 21), sale21 = record("expense", 21);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/consume/updatev2.do"), boss,
                         {{"id", "21"}, {"consume", text(Json{{"consumeDetail", Json::array({Json::array({1})})}})}})),
            4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/expense/updatesell.do"), boss,
                         {{"id", "21"}, {"expense", text(Json{{"supplyExpenses", Json::array({waterLine("abc")})}})}})),
            4000);
  EXPECT_EQ(record("consume", 21), bill21);
  EXPECT_EQ(record("expense", 21), sale21);
  // A work order's rows become a bill's lines: read alike.
  const qint64 orders = records("order");
  for (const Json& row : {with(footLine(), "serviceCount", "abc"), with(footLine(), "price", -1), Json(7)}) {
    SCOPED_TRACE(dumpJson(row));
    EXPECT_EQ(codeOf(store(QStringLiteral("api/order/create.do"), boss,
                           {{"workorder", text(Json{{"remark", ""}, {"orderDetail", Json::array({row})}})}})),
              4000);
  }
  EXPECT_EQ(records("order"), orders);
  expectReportsAnswer();

  // The same forms with sound lines are booked.
  EXPECT_EQ(codeOf(sell(saleOf(waterLine(2)))), 200);
  EXPECT_EQ(codeOf(bill(billOf(with(footLine(), "serviceCount", 0.5)), saleOf(waterLine(1)))), 200);
  expectReportsAnswer();
}

// 1,025 lines of 2^53 − 1 pieces each used to overflow the sale's running total of the stock
// it takes.
TEST_F(StandinPoisonTest, ASaleOfManyHugeLinesIsRefusedAndTheServerGoesOn) {
  Json huge = saleOf(waterLine(kMaxWholeNumber));
  Json many = saleOf(waterLine(1'000'000));
  for (int i = 0; i < 1024; ++i) {
    huge["supplyExpenses"].push_back(waterLine(kMaxWholeNumber));
    many["supplyExpenses"].push_back(waterLine(1'000'000));
  }
  const qint64 stock = waterStock();
  EXPECT_EQ(codeOf(sell(huge)), 4000);
  // Each line in bounds, together far more than the stock.
  EXPECT_EQ(codeOf(sell(many)), 4000);
  EXPECT_EQ(waterStock(), stock);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/expense/querystatus.do"), boss, {{"page", "-1"}})), 200);
}

// 商品综合统计 counts the goods lines of the bills' sales, not the sales themselves.
TEST_F(StandinPoisonTest, TheGoodsSummaryCountsTheLinesOfTheBillsSales) {
  const auto water = [&]() -> Json {
    for (const Json& row : today("api/excel/goodstat.do").value("items", Json::array()))
      if (row.value("goodId", qint64(0)) == 1) return row;
    return Json{{"count", 0}, {"shouldPay", 0.0}, {"realPay", 0.0}};
  };
  const Json before = water();
  Json line = waterLine(2);
  line["shouldPay"] = 6;
  line["realPay"] = 5;
  ASSERT_EQ(codeOf(bill(billOf(footLine()), with(saleOf(line), "majorPaymentValue", 5))), 200);
  const Json after = water();
  EXPECT_EQ(after.value("name", std::string()), "矿泉水");
  EXPECT_EQ(after.value("count", qint64(0)) - before.value("count", qint64(0)), 2);
  EXPECT_DOUBLE_EQ(after.value("shouldPay", 0.0) - before.value("shouldPay", 0.0), 6.0);
  EXPECT_DOUBLE_EQ(after.value("realPay", 0.0) - before.value("realPay", 0.0), 5.0);
}

// A salary payment and an advance are written by their own endpoints only: a generic create
// could book −3,000 that hides a real payment, for any month, employee and payment.
TEST_F(StandinPoisonTest, PaymentsAndAdvancesTakeNoGenericWrite) {
  const QDate today = QDate::currentDate();
  const QString month = QString::number(today.year() * 100 + today.month());
  const auto paidTo = [&](const char* name) {
    const Json audit = store(QStringLiteral("api/audit2/queryemployeeaudit.do"), boss, {{"month", month}, {"page", "1"}});
    for (const Json& r : audit.value("items", Json::array()))
      if (r.value("name", std::string()) == name && r.value("storeId", 0) == demo::kStoreId) return r.value("paidSalary", -1.0);
    return -1.0;
  };
  const double paid = paidTo("刘芳");
  ASSERT_GT(paid, 0);
  const qint64 payments = records("employeePayRoll");
  const QString minus = text(Json{{"employeeId", 4}, {"money", -300000}, {"month", month.toLongLong()}, {"cash", 1}});
  const struct {
    const char* endpoint;
    Fields fields;
  } writes[] = {
      {"api/employeePayRoll/create.do", {{"employeePayRoll", minus}}},
      {"api/employeePayRoll/create.do", {{"employeeId", "99999"}, {"money", "9007199254740991"}, {"month", "999999"}}},
      {"api/loan/update.do", {{"id", "9906"}, {"money", "1e300"}}},
      {"api/loan/update.do", {{"loan", R"({"id":9906,"month":"abc","money":-5})"}}},
  };
  const Json advance = record("loan", 9906);
  for (const auto& w : writes) {
    SCOPED_TRACE(w.endpoint);
    EXPECT_EQ(codeOf(store(QString::fromLatin1(w.endpoint), boss, w.fields)), 4004);
  }
  EXPECT_EQ(records("employeePayRoll"), payments);
  EXPECT_EQ(record("loan", 9906), advance);
  EXPECT_EQ(paidTo("刘芳"), paid);
}

// A till never holds more than an amount may be: past it, it would read back as nothing.
TEST_F(StandinPoisonTest, ATillTakesNoMoreThanItCanHold) {
  const QString cashier = signIn(demo::kCashierLogin);
  const auto supply = [&](const char* money) {
    return codeOf(store(QStringLiteral("api/cashier/supply.do"), cashier,
                        {{"employeeid", QString::number(kDeskCashier)}, {"money", money}, {"password", kDigest}}));
  };
  ASSERT_EQ(tillOf(kDeskCashier), 250.0);
  EXPECT_EQ(supply("100000000"), 4000);
  EXPECT_EQ(tillOf(kDeskCashier), 250.0);
  ASSERT_EQ(supply("99999750"), 200);
  EXPECT_EQ(tillOf(kDeskCashier), 100'000'000.0);
  // Full: no more cash goes in, by any road; what pays out still does.
  const qint64 bills = records("consume");
  EXPECT_EQ(supply("0.01"), 4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/consume/tempconsume.do"), cashier, {{"majorpaymentid", "-1"}, {"majorvalue", "1"}})),
            4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), cashier, {{"itemid", "1"}, {"money", "1"}, {"paymentid", "-1"}})),
            4000);
  EXPECT_EQ(records("consume"), bills);
  EXPECT_EQ(tillOf(kDeskCashier), 100'000'000.0);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/balance/create.do"), cashier, {{"itemid", "3"}, {"money", "5"}, {"paymentid", "-1"}})),
            200);
  EXPECT_EQ(tillOf(kDeskCashier), 99'999'995.0);
}

// A deleted bill gives back what the card paid; a balance it would push past what an amount
// may be is refused rather than stored unreadable (it used to read back as nothing).
TEST_F(StandinPoisonTest, ABillGoesBackOnlyWhileTheBalanceStaysAnAmount) {
  Json card = billOf(with(with(footLine(), "shouldPay", 20), "realPay", 20));
  card.update(Json{{"customerId", 1}, {"majorPaymentId", -2}, {"majorPaymentValue", 20}, {"shouldPay", 20}, {"realPay", 20}});
  const Json billed = bill(card);
  ASSERT_EQ(codeOf(billed), 200) << dumpJson(billed);
  const QString id = QString::number(billed["object"].value("id", qint64(0)));
  Json member = record("customer", 1);
  member["money"] = 99'999'990.0;
  _server->context()->records.replace(QStringLiteral("customer"), 1, member);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/consume/delete.do"), boss, {{"id", id}, {"remark", "录错"}})), 4000);
  EXPECT_EQ(record("customer", 1).value("money", 0.0), 99'999'990.0);
  member["money"] = 99'999'980.0;
  _server->context()->records.replace(QStringLiteral("customer"), 1, member);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/consume/delete.do"), boss, {{"id", id}, {"remark", "录错"}})), 200);
  EXPECT_EQ(record("customer", 1).value("money", 0.0), 100'000'000.0);
}

// A purchase adds what it cost to its stock row's total, which must stay an amount: the next
// purchase used to read a total it could not.
TEST_F(StandinPoisonTest, AStockRowsPurchaseTotalStaysAnAmount) {
  const auto purchase = [&](const char* price) {
    return codeOf(store(QStringLiteral("api/expense/create.do"), boss,
                        {{"goodid", "1"},
                         {"expense", QString::fromLatin1(R"({"goodCount":1,"price":%1,"paymentId":-1,"remark":""})").arg(price)}}));
  };
  EXPECT_EQ(purchase("99999000"), 200);
  const qint64 count = waterStock();
  EXPECT_EQ(purchase("99999000"), 4000);
  EXPECT_EQ(waterStock(), count);
  EXPECT_LE(record("goodstatus", 1).value("price", 0.0), 100'000'000.0);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/expense/querystatus.do"), boss, {{"page", "-1"}})), 200);
}

// The till and the store's own facts move only by their own operations, whatever an update
// of the employee or a store record says.
TEST_F(StandinPoisonTest, UpdatesLeaveTheTillAndTheStoresOwnFactsAsStored) {
  ASSERT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), boss, {{"id", "3"}, {"cash", "1e308"}, {"remark", "夜班"}})),
            200);
  EXPECT_EQ(tillOf(kDeskCashier), 250.0);
  EXPECT_EQ(record("employee", kDeskCashier).value("remark", std::string()), "夜班");

  const Json before = record("store", demo::kStoreId);
  for (const char* sent : {R"({"id":2,"ownerId":99})", R"({"id":2,"cloudId":7,"item":"改名"})", R"({"id":2,"sdate":"abc"})",
                           R"({"id":2,"tel":12345})"}) {
    SCOPED_TRACE(sent);
    EXPECT_EQ(codeOf(store(QStringLiteral("api/store/update.do"), boss, {{"store", QString::fromLatin1(sent)}})), 4000);
  }
  EXPECT_EQ(record("store", demo::kStoreId), before);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/store/update.do"), boss, {{"store", R"({"id":2,"item":" 新名 ","tel":null})"}})),
            200);
  const Json renamed = record("store", demo::kStoreId);
  EXPECT_EQ(renamed.value("item", std::string()), "新名");
  EXPECT_EQ(renamed.value("shopName", std::string()), "新名");
  EXPECT_EQ(renamed.value("tel", Json()), before.value("tel", Json()));
  EXPECT_EQ(renamed.value("ownerId", Json()), before.value("ownerId", Json()));
}

}  // namespace tallora::standin::test
