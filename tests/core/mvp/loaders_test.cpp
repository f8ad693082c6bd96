// Single loaders: what each does with its answer beyond filling its list.

#include "startup_fixture.h"

namespace tallora::test {
namespace {

using LoaderTest = StartupTest;

// Awaiting a loader ends with that loader's own task, while other loads may still be counted as
// under way. The tests wait here for the count to reach zero before they read the session; false
// means the wait ran out.
bool quiet() {
  return waitFor([] { return CommonService::loadsUnderWay() == 0; });
}

TEST_F(LoaderTest, TitlesKeepTheirOrderAndAnUnreadableRuleLeavesEmptyRules) {
  signIn(RoleEnum::MANAGER);
  // Four shapes of the data field. Title 1 holds a rule whose inner key 12 has no quotes, and it
  // must still be found under the text "12" with 5 yuan. Titles 2, 3 and 4 hold an empty object,
  // plain text and no field at all; each keeps its place in the list but ends with no type and no
  // deductions.
  server.on("api/title/querylist.do", items(R"([
      {"id":1,"name":"高级技师","data":"{\"type\":\"FIXED_DEDUCT_PER_SERVICE\",\"perServiceFixedDeduct\":{ 12:5.0}}"},
      {"id":2,"name":"技师","data":"{}"},
      {"id":3,"name":"学徒","data":"不是规则"},
      {"id":4,"name":"前台"}])"));
  // A LoadResult is empty on success and holds the failure otherwise, so EXPECT_FALSE means that
  // the load went through.
  EXPECT_FALSE(run(CommonService::getTitleData()));
  ASSERT_TRUE(quiet());

  ASSERT_EQ(GlobalInfo::titles.size(), 4);
  QList<qint64> ids;
  for (const TitleEntity& t : GlobalInfo::titles) ids << t.id.value_or(0);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4}));
  const DeductEntity& rules = GlobalInfo::titles[0].deductEntity;
  EXPECT_EQ(rules.type, DeductType::FIXED_DEDUCT_PER_SERVICE);
  ASSERT_TRUE(rules.perServiceFixedDeduct.find(QStringLiteral("12")));
  EXPECT_EQ(*rules.perServiceFixedDeduct.find(QStringLiteral("12")), Money::fromYuan(5));
  for (int i : {1, 2, 3}) {
    EXPECT_FALSE(GlobalInfo::titles[i].deductEntity.type) << i;
    EXPECT_TRUE(GlobalInfo::titles[i].deductEntity.perServiceFixedDeduct.isEmpty()) << i;
  }

  // An empty answer leaves the titles as they were.
  server.on("api/title/querylist.do", noData());
  EXPECT_FALSE(run(CommonService::getTitleData()));
  ASSERT_TRUE(quiet());
  EXPECT_EQ(GlobalInfo::titles.size(), 4);
}

TEST_F(LoaderTest, PartnerStoresAreOtherAccountsAndTheirPricesComeOneAfterTheOther) {
  signIn(RoleEnum::MANAGER);
  // The list starts with one row so that clearing it can be seen. It holds 0 rows when the first
  // price request leaves, 1 when the second leaves and 2 at the end; without the clearing the
  // counts would be 1, 2 and 3.
  GlobalInfo::serviceSettlePricesCMine = {ServiceSettlePriceEntity{}};
  // The signed-in store has cloudId 1, so stores 2 and 3 belong to the same account and are left
  // out. Stores 5 and 6 remain as partners and are asked for their prices in that order.
  server.on("api/store/queryaliaslist.do",
            items(R"([{"id":2,"cloudId":1},{"id":3,"cloudId":1},{"id":5,"cloudId":8},{"id":6,"cloudId":9}])"));
  server.on("api/settleprice/querylist.do", items(R"([{"id":40}])"));
  // What the partner prices hold as each request leaves: the one before has been answered.
  QList<qsizetype> heldWhenSent;
  sent->onSend = [&](const SentRequests::Sent& s) {
    if (s.path == QLatin1String("api/settleprice/querylist.do"))
      heldWhenSent << GlobalInfo::serviceSettlePricesCMine.size();
  };

  EXPECT_FALSE(run(CommonService::queryAliasStoreList()));
  ASSERT_TRUE(quiet());
  // The hook holds a reference to the local heldWhenSent, while the recorder lives on in the
  // fixture until after this body has ended. Dropping the hook here keeps a later request from
  // writing to a list that is gone.
  sent->onSend = nullptr;

  QList<qint64> partners;
  for (const Store& s : GlobalInfo::aliasStores) partners << s.id.value_or(0);
  EXPECT_EQ(partners, (QList<qint64>{5, 6}));
  const auto asked = sent->to(QStringLiteral("api/settleprice/querylist.do"));
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].field("aliasid"), QStringLiteral("5"));
  EXPECT_EQ(asked[1].field("aliasid"), QStringLiteral("6"));
  EXPECT_EQ(heldWhenSent, (QList<qsizetype>{0, 1}));
  EXPECT_EQ(GlobalInfo::serviceSettlePricesCMine.size(), 2);

  // No partner answer: the partner prices stay as they are.
  server.on("api/store/queryaliaslist.do", noData());
  // Without this the log would still hold the two price requests from above, and the check that
  // none was sent could not pass.
  sent->sent.clear();
  EXPECT_FALSE(run(CommonService::queryAliasStoreList()));
  ASSERT_TRUE(quiet());
  EXPECT_TRUE(GlobalInfo::aliasStores.isEmpty());
  EXPECT_TRUE(sent->to(QStringLiteral("api/settleprice/querylist.do")).isEmpty());
  EXPECT_EQ(GlobalInfo::serviceSettlePricesCMine.size(), 2);
}

// A second load while the first is still out: the later answer replaces the list, and the
// first answer, arriving last, adds nothing.
TEST_F(LoaderTest, AnOverlappingReloadLeavesNoDoubledRows) {
  signIn(RoleEnum::MANAGER);
  // The task starts as soon as it is called, so its request is out before anything is awaited.
  // Waiting for that request to arrive before scripting the next reply fixes which load gets which
  // answer: the slow one with two rows goes to the first, the quick one with a single row to the
  // second.
  server.onNext(QStringLiteral("api/employee/querylist.do"),
                items(R"([{"id":1,"name":"甲"},{"id":2,"name":"乙"}])").delayed(300));
  auto first = CommonService::queryEmployeeList();
  ASSERT_TRUE(server.waitForRequests(1));
  server.onNext(QStringLiteral("api/employee/querylist.do"), items(R"([{"id":3,"name":"丙"}])"));
  auto second = CommonService::queryEmployeeList();

  // The newer load is awaited first and leaves employee 3 alone in the list. The older answer
  // comes in about 300 ms after its request and must neither append its rows, which would make
  // three, nor replace the list, which would make two.
  EXPECT_FALSE(QCoro::waitFor(second));
  ASSERT_EQ(GlobalInfo::employees.size(), 1);
  EXPECT_FALSE(QCoro::waitFor(first));
  ASSERT_EQ(GlobalInfo::employees.size(), 1);
  EXPECT_EQ(GlobalInfo::employees[0].id, 3);

  // Two loads one after the other: the second replaces the first.
  server.on("api/employee/querylist.do", items(R"([{"id":4,"name":"丁"}])"));
  EXPECT_FALSE(run(CommonService::queryEmployeeList()));
  EXPECT_FALSE(run(CommonService::queryEmployeeList()));
  EXPECT_EQ(GlobalInfo::employees.size(), 1);
}

TEST_F(LoaderTest, RechargeActivitiesAreSortedByPriority) {
  signIn(RoleEnum::CASHIER);
  // Activity 2 has no priority and comes out ahead of activity 4 with priority 0; then follow 3
  // with priority 1 and 1 with priority 3. The expected order is therefore 2, 4, 3, 1.
  server.on("api/chargeactivity/querylist.do",
            items(R"([{"id":1,"priority":3},{"id":2},{"id":3,"priority":1},{"id":4,"priority":0}])"));
  EXPECT_FALSE(run(CommonService::queryStoreChargeActivity()));
  ASSERT_TRUE(quiet());
  QList<qint64> ids;
  for (const ChargeActivityEntity& a : GlobalInfo::chargeActivities) ids << a.id.value_or(0);
  EXPECT_EQ(ids, (QList<qint64>{2, 4, 3, 1}));
}

TEST_F(LoaderTest, DutyCashTouchesOnlyTheCashAndShowsItsFailures) {
  signIn(RoleEnum::CASHIER);
  // The answer carries a different name on purpose: the cash must change to 120.5 while the
  // signed-in employee's name stays as signIn() set it.
  server.on("api/employee/query.do", object(R"({"id":7,"name":"别人","cash":120.5})"));
  EXPECT_FALSE(run(CommonService::getDutyCash()));
  EXPECT_EQ(ownFields("api/employee/query.do"), (QList<QPair<QString, QString>>{{"id", "7"}, {"storeid", "2"}}));
  EXPECT_EQ(GlobalInfo::employee->cash, Money::fromYuan(120.5));
  EXPECT_EQ(GlobalInfo::employee->name, QStringLiteral("刘芳"));

  // A refusal by the server is shown as a toast but is not returned as a failure, and the cash
  // read before it is kept.
  server.on("api/employee/query.do", Reply::json(R"({"code":500,"result":"服务器忙"})"));
  EXPECT_FALSE(run(CommonService::getDutyCash()));
  EXPECT_EQ(ui.toasts, QStringList{"服务器忙"});
  EXPECT_EQ(GlobalInfo::employee->cash, Money::fromYuan(120.5));
}

TEST_F(LoaderTest, UnreadCountIsZeroWithoutItsKey) {
  signIn(RoleEnum::BOSS);
  server.on("api/wx/kfcountv2.do", object(R"({"other":1})"));
  EXPECT_FALSE(run(CommonService::queryUnReadKfMessageCount()));
  // The reset session holds no count at all, and an empty optional does not equal 0. The check
  // passes only if the loader has stored a zero.
  EXPECT_EQ(GlobalInfo::unreadKfCount, 0);
  ASSERT_EQ(requestsTo("api/wx/kfcountv2.do").size(), 1);
  EXPECT_TRUE(requestsTo("api/wx/kfcountv2.do").first().path.startsWith(QStringLiteral("/zelra/")));
}

TEST_F(LoaderTest, HelpDocumentIsFetchedFreshAndAnUnreadableOneIsDropped) {
  signIn(RoleEnum::MANAGER);
  server.on("zelto/use_instructions.json",
            Reply::json(R"({"functions":{"title":"功能","item":[{"id":"CUSTOMER","title":"会员","text":"说明"}]}})"));
  EXPECT_FALSE(run(CommonService::queryUseInstructions()));
  ASSERT_TRUE(GlobalInfo::useInstructions);
  ASSERT_TRUE(GlobalInfo::useInstructions->functions);
  EXPECT_EQ(GlobalInfo::useInstructions->functions->title, QStringLiteral("功能"));
  const RecordedRequest got = requestsTo("zelto/use_instructions.json").first();
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.path, QStringLiteral("/help/zelto/use_instructions.json"));
  // This can be compared exactly because the request takes its time from the fake clock. The
  // session does have a token, set by the fixture, and the check below makes sure it is not sent
  // along.
  EXPECT_EQ(got.queryItem(QStringLiteral("time")), QString::number(time.nowMs()));
  EXPECT_FALSE(got.hasField(QStringLiteral("token")));

  // Removes the document from the first load, so that finding none afterwards shows the unreadable
  // answer was not stored. The empty list of dialog calls covers both loads: neither of them shows
  // the user anything.
  GlobalInfo::useInstructions.reset();
  server.on("zelto/use_instructions.json", Reply::bytes("<html>", "text/html"));
  run(CommonService::queryUseInstructions());
  EXPECT_FALSE(GlobalInfo::useInstructions);
  EXPECT_TRUE(ui.calls.isEmpty());
}

}  // namespace
}  // namespace tallora::test
