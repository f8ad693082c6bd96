// Amounts, points and ids of the money endpoints: one reader for every amount (a decimal of
// at most two places within bounds, not negative where none is allowed, kept as whole fen),
// points worked out by the stand-in, and ids that must exist in the store.

#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;
using tallora::serverTest::kDigest;  // 123456

QString bill(const Json& fields) {
  Json b{{"customerId", 2}, {"majorPaymentId", -2}, {"majorPaymentValue", 10},
         {"realPay", 10},   {"shouldPay", 10},      {"consumeDetail", Json::array()}};
  for (auto it = fields.begin(); it != fields.end(); ++it) b[it.key()] = *it;
  return QString::fromStdString(dumpJson(b));
}

}  // namespace

// 周建国 (member 2) holds 3200 + 500 and 560 points.
TEST_F(StandinFixture, EveryAmountIsReadOnceAsWholeFenAndIdsMustBeTheStores) {
  const QString cashier = signIn(demo::kCashierLogin);
  const QString boss = signIn(demo::kBossLogin);
  auto member = [&] { return store(QStringLiteral("api/customer/query.do"), boss, {{"id", "2"}})["object"]; };
  const Json before = member();
  struct Case {
    const char* what;
    const char* endpoint;
    Fields fields;
    int code;
  };
  const Case refused[] = {
      {"a recharge of 9.2e16",
       "api/customer/charge.do",
       {{"id", "2"}, {"realpay", "92000000000000000"}, {"paymentid", "-1"}},
       4000},
      {"a recharge in exponent form",
       "api/customer/charge.do",
       {{"id", "2"}, {"realpay", "1e3"}, {"paymentid", "-1"}},
       4000},
      {"a third decimal", "api/customer/charge.do", {{"id", "2"}, {"realpay", "0.001"}, {"paymentid", "-1"}}, 4000},
      {"an unknown payment", "api/customer/charge.do", {{"id", "2"}, {"realpay", "100"}, {"paymentid", "99"}}, 4000},
      {"a negative card bill",
       "api/consume/create.do",
       {{"consume", bill({{"majorPaymentValue", -100}, {"sn", "m1"}})}},
       4000},
      {"a card bill of 1e300",
       "api/consume/create.do",
       {{"consume", bill({{"majorPaymentValue", 1e300}, {"sn", "m2"}})}},
       4000},
      {"a card bill of text",
       "api/consume/create.do",
       {{"consume", bill({{"majorPaymentValue", "abc"}, {"sn", "m3"}})}},
       4000},
      {"a negative point payment",
       "api/consume/create.do",
       {{"consume", bill({{"pointPaymentValue", -500}, {"sn", "m4"}})}},
       4000},
      {"an unknown secondary payment",
       "api/consume/create.do",
       {{"consume", bill({{"secondaryPaymentId", 77}, {"sn", "m5"}})}},
       4000},
      {"a line of negative pay",
       "api/consume/create.do",
       {{"consume", bill({{"sn", "m6"}, {"consumeDetail", Json::array({Json{{"realPay", -5}}})}})}},
       4000},
      {"NaN secondary on a quick checkout",
       "api/consume/tempconsume.do",
       {{"majorpaymentid", "-2"},
        {"majorvalue", "10"},
        {"secondarypaymentid", "-1"},
        {"secondaryvalue", "NaN"},
        {"customerid", "2"}},
       4000},
      {"inf on a quick checkout",
       "api/consume/tempconsume.do",
       {{"majorpaymentid", "-2"}, {"majorvalue", "inf"}, {"customerid", "2"}},
       4000},
      {"a repayment of more than owed", "api/customer/repay.do", {{"id", "2"}, {"ow", "0"}, {"money", "0.01"}}, 4000},
      {"cards of an unknown grade",
       "api/customer/createarray.do",
       {{"organization", "x"}, {"serial", "7000"}, {"count", "1"}, {"gradeid", "99"}, {"paymentid", "-1"}},
       4000},
      {"a bill corrected to a line of negative pay",
       "api/consume/updatev2.do",
       {{"id", "1"}, {"consume", R"({"consumeDetail":[{"serviceId":1,"sname":"足疗","realPay":-5}]})"}},
       4000},
      {"a goods sale corrected to a second payment of 1e300",
       "api/expense/updatesell.do",
       {{"id", "21"}, {"expense", R"({"secondaryPaymentValue":1e300})"}},
       4000},
      {"an activity of 1e300",
       "api/chargeactivity/create.do",
       {{"chargeactivity", R"({"name":"送不完","chargeValue":1e300,"addValue":0})"}},
       4000},
      {"an activity's gift made negative",
       "api/chargeactivity/update.do",
       {{"chargeactivity", R"({"id":1,"addValue":-200})"}},
       4000},
      {"an activity's amount as flat text",
       "api/chargeactivity/update.do",
       {{"id", "1"}, {"chargeValue", "abc"}},
       4000},
      {"a bill of an unknown member",
       "api/consume/create.do",
       {{"consume", bill({{"customerId", 999}, {"sn", "m7"}})}},
       9004},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    Fields fields = c.fields;
    fields.append({"password", kDigest});
    const Json answer = store(QString::fromLatin1(c.endpoint), boss, fields);
    EXPECT_EQ(codeOf(answer), c.code) << dumpJson(answer);
  }
  EXPECT_EQ(member(), before);
  const Json activity = store(QStringLiteral("api/chargeactivity/query.do"), boss, {{"id", "1"}})["object"];
  EXPECT_EQ(activity["chargeValue"], 1000.0);
  EXPECT_EQ(activity["addValue"], 200.0);

  // A bill's points are the stand-in's: the client's 100,000 earn nothing here (the points
  // options are off); a sent id is not the record's.
  const Json paid =
      store(QStringLiteral("api/consume/create.do"), cashier,
            {{"consume",
              bill({{"points", 100000}, {"id", 9223372036854775807LL}, {"majorPaymentValue", 0.1}, {"sn", "ok1"}})},
             {"password", kDigest}});
  ASSERT_EQ(codeOf(paid), 200) << dumpJson(paid);
  EXPECT_EQ(paid["object"]["points"], 0);
  EXPECT_LT(paid["object"]["id"].get<qint64>(), 10000);  // the next after the seeded bills
  const Json second = store(QStringLiteral("api/consume/create.do"), cashier,
                            {{"consume", bill({{"majorPaymentValue", 0.2}, {"sn", "ok2"}})}, {"password", kDigest}});
  ASSERT_EQ(codeOf(second), 200) << dumpJson(second);
  EXPECT_EQ(second["object"]["id"].get<qint64>(), paid["object"]["id"].get<qint64>() + 1);
  const Json after = member();
  EXPECT_EQ(after["points"], 560);
  EXPECT_EQ(after["money"], 3199.7);  // 0.1 + 0.2 taken as whole fen

  // A recharge with gift services for a member whose once-card field is empty.
  const Json gifted = store(QStringLiteral("api/customer/charge.do"), boss,
                            {{"id", "2"},
                             {"realpay", "10"},
                             {"paymentid", "-1"},
                             {"addOnceCardInfos", R"([{"serviceId":2,"num":10,"shopName":null,"vDuration":0}])"}});
  ASSERT_EQ(codeOf(gifted), 200) << dumpJson(gifted);
  EXPECT_EQ(Json::parse(gifted["object"].value("onceCardInfos", std::string("[]"))).size(), 1u);
}

}  // namespace tallora::standin::test
