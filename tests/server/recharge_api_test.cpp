// The stand-in's recharge endpoints and the demo store's recharge settings.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {
const QString kBoss = QStringLiteral("13800138000");
const QString kCashier = QStringLiteral("13800138002");
const QString kEmployee = QStringLiteral("13800138003");
}  // namespace

TEST_F(StandinFixture, AChargeCreditsTheCardOnceAndBooksItsLog) {
  const QString cashier = signIn(kCashier);
  // 陈晓梅 holds 1000 + 200 and no once-card items; by the activity "充值500送50" (the cashier
  // may not charge directly) she recharges 500 + 50 with two foot-care times and owes 100 of
  // it. The points are the store's to work out: none earned without the points options.
  const Fields charge{
      {"id", "1"},
      {"realpay", "400"},
      {"bonus", "50"},
      {"owCharge", "100"},
      {"sendWx", "false"},
      {"deduct", "0"},
      {"remark", "店内活动"},
      {"points", "5"},
      {"money", "500"},
      {"paymentid", "-1"},
      {"field", "DAY"},
      {"term", "30"},
      {"addOnceCardInfos",
       R"([{"serviceId":1,"num":20,"shopName":null,"serviceName":"足疗","vDuration":90,"vTime":0,"newPrice":0}])"}};
  const Json done = store(QStringLiteral("api/customer/charge.do"), cashier, charge);
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  EXPECT_GT(done.value("logId", 0), 0);
  const Json m = store(QStringLiteral("api/customer/query.do"), cashier, {{"id", "1"}})["object"];
  EXPECT_EQ(m.value("money", 0.0), 1500.0);
  EXPECT_EQ(m.value("bonus", 0.0), 250.0);
  EXPECT_EQ(m.value("owCharge", 0.0), 100.0);
  EXPECT_EQ(m.value("points", 0), 120);
  EXPECT_EQ(Json::parse(m.value("onceCardInfos", std::string("[]"))).size(), 1u);
  EXPECT_GT(m.value("vdate", qint64(0)), 0);  // 30 days from now on a card without expiry

  // The employee has no recharge right; a malformed amount changes nothing.
  EXPECT_NE(store(QStringLiteral("api/customer/charge.do"), signIn(kEmployee), charge).value("code", 0), 200);
  Fields bad = charge;
  bad[1].second = QStringLiteral("四百");
  EXPECT_EQ(store(QStringLiteral("api/customer/charge.do"), cashier, bad).value("code", 0), 4000);
  const Json again = store(QStringLiteral("api/customer/query.do"), cashier, {{"id", "1"}})["object"];
  EXPECT_EQ(again.value("money", 0.0), 1500.0);
}

TEST_F(StandinFixture, APackagePurchaseAddsItsServicesOnly) {
  const QString boss = signIn(kBoss);
  const Json done = store(QStringLiteral("api/customer/chargeoncecard.do"), boss,
                          {{"id", "4"}, {"realpay", "800"}, {"sendWx", "false"}, {"points", "0"}, {"money", "800"},
                           {"paymentid", "-1"},
                           {"addOnceCardInfos", R"([{"serviceId":1,"num":100,"vDuration":90}])"}});
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  const Json m = store(QStringLiteral("api/customer/query.do"), boss, {{"id", "4"}})["object"];
  EXPECT_EQ(m.value("money", 0.0), 0.0);
  const Json items = Json::parse(m.value("onceCardInfos", std::string("[]")));
  ASSERT_EQ(items.size(), 13u);  // the twelve items held and the ten times bought
  EXPECT_EQ(items.back().value("num", 0), 100);
  EXPECT_GT(items.back().value("vTime", qint64(0)), 0);
}

TEST_F(StandinFixture, TheDemoStoreOffersRechargeActivitiesAndDebtRecharges) {
  const QString boss = signIn(kBoss);
  const Json list = store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(list.value("code", 0), 200);
  ASSERT_EQ(list["items"].size(), 4u);
  EXPECT_EQ(list["items"][0].value("name", std::string()), "充值1000送200");
  EXPECT_EQ(list["items"][2].value("gradeId", 0), 3);
  EXPECT_EQ(list["items"][2].value("gradeName", std::string()), "金卡");
  EXPECT_TRUE(list["items"][3].value("onceCard", false));
  bool debt = false;
  const Json options = store(QStringLiteral("api/store/getoptions.do"), boss);
  for (const Json& o : options["items"])
    debt |= o.value("key", std::string()) == "enable_owe_charge" && o.value("value", std::string()) == "true";
  EXPECT_TRUE(debt) << dumpJson(options);
}

TEST_F(StandinFixture, SortingNumbersTheActivitiesFromZeroAndCopyingNeedsAnotherStore) {
  const QString boss = signIn(kBoss);
  const Json sorted = store(QStringLiteral("api/chargeactivity/sort.do"), boss, {{"ids", "[3,1,2,4]"}});
  ASSERT_EQ(sorted.value("code", 0), 200) << dumpJson(sorted);
  QMap<qint64, qint64> priority;
  const Json list = store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}});
  for (const Json& a : list["items"]) priority.insert(a.value("id", 0), a.value("priority", -1));
  EXPECT_EQ(priority, (QMap<qint64, qint64>{{1, 1}, {2, 2}, {3, 0}, {4, 3}})) << dumpJson(list).substr(0, 300);
  EXPECT_NE(store(QStringLiteral("api/chargeactivity/sort.do"), boss, {{"ids", "[3,99]"}}).value("code", 0), 200);
  // The own store is no source.
  EXPECT_NE(store(QStringLiteral("api/chargeactivity/merge.do"), boss, {{"sourceid", QString::number(demo::kStoreId)}})
                .value("code", 0),
            200);
}

TEST_F(StandinFixture, TheSecondStoresActivitiesAreListedAndCopiedAfterTheStoresOwn) {
  const QString boss = signIn(kBoss);
  const QString second = QStringLiteral("3");
  const Json theirs = store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}, {"storeid", second}});
  ASSERT_EQ(theirs.value("code", 0), 200) << dumpJson(theirs);
  ASSERT_EQ(theirs["items"].size(), 2u);
  EXPECT_EQ(theirs["items"][0].value("name", std::string()), "二店充值300送30");
  // No list of a store the caller does not work in.
  EXPECT_NE(store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}, {"storeid", "99"}})
                .value("code", 0),
            200);

  const Json merged = store(QStringLiteral("api/chargeactivity/merge.do"), boss, {{"sourceid", second}});
  ASSERT_EQ(merged.value("code", 0), 200) << dumpJson(merged);
  const Json ours = store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(ours["items"].size(), 6u);
  const Json& copy = ours["items"][5];
  EXPECT_EQ(copy.value("name", std::string()), "二店充值800送120");
  EXPECT_EQ(copy.value("priority", -1), 5);
  EXPECT_EQ(copy.value("storeId", 0), demo::kStoreId);
  EXPECT_NE(copy.value("id", 0), theirs["items"][1].value("id", 0));
  EXPECT_EQ(store(QStringLiteral("api/chargeactivity/querylist.do"), boss, {{"page", "-1"}, {"storeid", second}})["items"].size(),
            2u);
}

}  // namespace tallora::standin::test
