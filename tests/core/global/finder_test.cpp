/*
 * Checks the lookups over the session's cached records: names by id, payment records, lists
 * ordered by saved options, assign types and the RecordContext view of the same data. Each test
 * assigns the GlobalInfo lists it needs, then calls the finders, which read those lists at call
 * time. Sort orders and other settings go in through setOption, so a finder called before and
 * after a save shows both its default and its configured result. Finders differ in how they treat
 * duplicates and unknown ids, and the expectations fix those differences.
 */
#include <gtest/gtest.h>

#include "core/entity/zelto/record_context.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "finder_support.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class FinderTest : public ::testing::Test {
 protected:
  // Tests assign only the lists they use, so the others must start out empty.
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }
};

}  // namespace

TEST_F(FinderTest, NamesByIdTakeTheFirstMatchAndFallBack) {
  GlobalInfo::employees = {rec<EmployeeItemEntity>(R"({"id":1,"name":"小王"})"),
                           rec<EmployeeItemEntity>(R"({"id":1,"name":"重复"})"),
                           rec<EmployeeItemEntity>(R"({"id":2})")};
  GlobalInfo::services = {rec<ServiceItemEntity>(R"({"id":7,"name":"足疗"})")};
  GlobalInfo::store_services = {rec<ServiceItemEntity>(R"({"id":8,"name":"本店"})")};
  GlobalInfo::grades = {rec<CustomerGradeEntity>(R"({"id":3,"name":"金卡"})")};
  GlobalInfo::goods = {rec<SupplyGoodEntity>(R"({"id":31,"name":"精油"})"),
                       rec<SupplyGoodEntity>(R"({"id":32,"name":"毛巾"})")};
  GlobalInfo::allGoodsStatus = {rec<SupplyExpenseEntity>(R"({"goodId":31,"goodCount":12})")};

  EXPECT_EQ(GlobalInfo::findEmployeeNameById(1), QStringLiteral("小王"));
  // An employee without a name and an absent id both read as an empty string. The goods finders
  // below differ: an unknown id gives nullopt.
  EXPECT_EQ(GlobalInfo::findEmployeeNameById(2), QString());
  EXPECT_EQ(GlobalInfo::findEmployeeNameById(std::nullopt), QString());
  EXPECT_EQ(GlobalInfo::findServiceNameById(7), QStringLiteral("足疗"));
  EXPECT_EQ(GlobalInfo::findServiceNameById(8), QString());  // all services, not this store's
  EXPECT_EQ(GlobalInfo::findGradeNameById(3), QStringLiteral("金卡"));
  EXPECT_EQ(GlobalInfo::findGoodNameById(31), QStringLiteral("精油"));
  EXPECT_EQ(GlobalInfo::findGoodNameById(99), std::nullopt);
  // The count comes from the allGoodsStatus entry with the same goodId: 12 for good 31. Good 32
  // has no entry, so its name stays bare.
  EXPECT_EQ(GlobalInfo::findGoodNameWithCountById(31), QStringLiteral("精油(12)"));
  EXPECT_EQ(GlobalInfo::findGoodNameWithCountById(32), QStringLiteral("毛巾"));
  EXPECT_EQ(GlobalInfo::findGoodNameWithCountById(99), std::nullopt);
  // The result can be empty, so it is checked before it is dereferenced.
  ASSERT_TRUE(GlobalInfo::findSalerById(1));
  EXPECT_EQ(GlobalInfo::findSalerById(1)->name, QStringLiteral("小王"));
  EXPECT_FALSE(GlobalInfo::findSalerById(9));
}

TEST_F(FinderTest, StoreNamesPreferTheCurrentStoreButNotForIdZero) {
  GlobalInfo::store = rec<Store>(R"({"id":5,"shopName":"当前店"})");
  GlobalInfo::stores = {rec<Store>(R"({"id":5,"shopName":"旧名"})"), rec<Store>(R"({"id":0,"shopName":"零号店"})"),
                        rec<Store>(R"({"id":6})")};
  // Id 5 is also in the list under an older name; the current store's record wins.
  EXPECT_EQ(GlobalInfo::findStoreNameById(5), QStringLiteral("当前店"));
  EXPECT_EQ(GlobalInfo::findStoreNameById(0), QStringLiteral("零号店"));
  // The fallback covers both a listed store without a name (6) and an id that is not listed (7).
  EXPECT_EQ(GlobalInfo::findStoreNameById(6, QStringLiteral("无名")), QStringLiteral("无名"));
  EXPECT_EQ(GlobalInfo::findStoreNameById(7, QStringLiteral("无名")), QStringLiteral("无名"));
  EXPECT_TRUE(GlobalInfo::hasOtherStore());
  // Leaves just the entry with the current store's own id 5, which does not count as another
  // store.
  GlobalInfo::stores.resize(1);
  EXPECT_FALSE(GlobalInfo::hasOtherStore());
}

TEST_F(FinderTest, PaymentNamesAndRecords) {
  GlobalInfo::payments = {rec<PaymentEntity>(R"({"id":11,"item":"微信","name":"first"})"),
                          rec<PaymentEntity>(R"({"id":12,"item":"支付宝支付"})"),
                          rec<PaymentEntity>(R"({"id":13,"item":""})"),
                          rec<PaymentEntity>(R"({"id":11,"item":"微信2","name":"last"})")};
  // Names of cached payments are built from item, not name: "微信" gains the suffix "支付", while
  // "支付宝支付" already ends in it and stays as it is. Fixed negative ids have built-in names. An
  // empty item, id 0 and unknown ids of either sign give nullopt. For the duplicated id 11 the
  // first record supplies the name.
  struct Case {
    std::optional<qint64> id;
    std::optional<QString> name;
  } cases[] = {
      {-3, QStringLiteral("扫码验券支付")}, {-1, QStringLiteral("现金支付")},  {-2, QStringLiteral("会员卡支付")},
      {-666, QStringLiteral("多方式支付")}, {-999, QStringLiteral("欠费结账")}, {-998, QStringLiteral("积分结账")},
      {0, std::nullopt},                     {11, QStringLiteral("微信支付")},   {12, QStringLiteral("支付宝支付")},
      {13, std::nullopt},                    {99, std::nullopt},                  {-7, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GlobalInfo::findPaymentName(c.id), c.name) << c.id.value_or(-12345);

  // The record finder of the checkout takes the last cached record of an id.
  ASSERT_TRUE(GlobalFinder::findPayment(11));
  EXPECT_EQ(GlobalFinder::findPayment(11)->name, QStringLiteral("last"));
  // For the same id 11 this finder takes the first record, so the two are not interchangeable when
  // ids repeat.
  EXPECT_EQ(GlobalInfo::findPaymentById(11).name, QStringLiteral("first"));
  EXPECT_FALSE(GlobalFinder::findPayment(99));
  EXPECT_FALSE(GlobalFinder::findPayment(0));
  // Having a name is not enough: -999 is named in the table above but has no payment record,
  // whereas -1 gets a built-in one with ratio 100.
  EXPECT_FALSE(GlobalFinder::findPayment(-999));
  const auto cash = GlobalFinder::findPayment(-1);
  ASSERT_TRUE(cash);
  EXPECT_EQ(cash->id, -1);
  EXPECT_EQ(cash->name, QStringLiteral("现金支付"));
  EXPECT_EQ(cash->ratio, 100.0);
  // Never null: an unknown id gives an empty record.
  EXPECT_EQ(GlobalInfo::findPaymentById(99).id, std::nullopt);
}

TEST_F(FinderTest, SortOptionsOrderListedIdsFirst) {
  GlobalInfo::employees = {rec<EmployeeItemEntity>(R"({"id":1})"), rec<EmployeeItemEntity>(R"({"id":3})"),
                           rec<EmployeeItemEntity>(R"({"id":5})")};
  EXPECT_EQ(ids(GlobalInfo::findEmployeeBySort()), (QList<qint64>{1, 3, 5}));
  // The repeated 5 is used once and the unknown 99 is skipped; employee 1, not listed, follows at
  // the end.
  setOption(ZELKIOption::SORT_EMPLOYEE, "[5,3,5,99]");
  EXPECT_EQ(ids(GlobalInfo::findEmployeeBySort()), (QList<qint64>{5, 3, 1}));
  EXPECT_EQ(ids(GlobalInfo::employees), (QList<qint64>{1, 3, 5}));  // the cache keeps its order

  GlobalInfo::grades = {rec<CustomerGradeEntity>(R"({"id":1})"), rec<CustomerGradeEntity>(R"({"id":2})"),
                        rec<CustomerGradeEntity>(R"({"id":3})")};
  EXPECT_EQ(ids(GlobalInfo::findGradeBySort()), (QList<qint64>{1, 2, 3}));
  setOption(ZELKIOption::SORT_GRADE, "[2]");
  // Unlike employees, grades missing from a saved order are left out unless true is passed, which
  // appends them in cache order: 2, then 1 and 3. With no saved order all three come back.
  EXPECT_EQ(ids(GlobalInfo::findGradeBySort()), (QList<qint64>{2}));
  EXPECT_EQ(ids(GlobalInfo::findGradeBySort(true)), (QList<qint64>{2, 1, 3}));

  GlobalInfo::payments = {rec<PaymentEntity>(R"({"id":4})"), rec<PaymentEntity>(R"({"id":6})")};
  EXPECT_EQ(ids(GlobalInfo::findAllPayments(true, true, true)), (QList<qint64>{4, 6, -1, -2, -3, -666}));
  // Cached payments lead and the built-in ones follow; with the first and third flags off, -2 and
  // -666 drop out.
  EXPECT_EQ(ids(GlobalInfo::findAllPayments(false, true, false)), (QList<qint64>{4, 6, -1, -3}));
  setOption(ZELKIOption::SORT_PAYMENT, "[-1,6]");
  // Built-in ids can be placed by the saved order too: -1 moves ahead of the cached 6, and the
  // unlisted 4 goes last. Passing true also adds -2, which is unlisted and so lands after 4.
  EXPECT_EQ(ids(GlobalInfo::findPaymentBySort()), (QList<qint64>{-1, 6, 4}));
  EXPECT_EQ(ids(GlobalInfo::findPaymentBySort(true)), (QList<qint64>{-1, 6, 4, -2}));

  GlobalInfo::store_services = {rec<ServiceItemEntity>(R"({"id":9})"), rec<ServiceItemEntity>(R"({"id":2})")};
  // No order is saved for services, so they keep cache order and are not sorted by id.
  EXPECT_EQ(ids(GlobalInfo::findStoreServiceBySort()), (QList<qint64>{9, 2}));
}

TEST_F(FinderTest, AssignTypesFollowTheQueueTurnOption) {
  const QList<AssignType> five = {AssignType::QUEUE, AssignType::APPOINT, AssignType::CONDITION, AssignType::TEMP,
                                  AssignType::ADDWORK};
  // A missing, empty, unparsable or non-array value means all five types, but a valid empty array
  // means none. In an array, ADD is dropped, an unknown name such as NOPE turns into QUEUE, and
  // repeats are kept.
  struct Case {
    const char* option;  // nullptr: never saved
    QList<AssignType> expected;
  } cases[] = {
      {nullptr, five},
      {"", five},
      {"[]", {}},
      {R"(["APPOINT","ADD"])", {AssignType::APPOINT}},
      {R"(["NOPE"])", {AssignType::QUEUE}},
      {R"(["TEMP","TEMP"])", {AssignType::TEMP, AssignType::TEMP}},
      {"not json", five},
      {R"({"a":1})", five},
  };
  for (const Case& c : cases) {
    // Drops the value saved by the previous case; without this a nullptr case would read it
    // instead of the default.
    GlobalInfo::storeOptions.clear();
    if (c.option) setOption(ZELKIOption::QUEUE_TURN_TYPE, c.option);
    EXPECT_EQ(assignTypeFindNowAll(), c.expected) << (c.option ? c.option : "<none>");
  }
}

TEST_F(FinderTest, RecordsSeeTheSessionThroughTheirContext) {
  const RecordContext& ctx = RecordContext::instance();
  GlobalInfo::role = RoleEnum::CASHIER;
  GlobalInfo::myAuths = {QStringLiteral("c_c_tel")};
  // The cached code is "c_c_tel" while the caller asks for "c_tel", so the leading "c_" is not
  // part of what callers pass.
  EXPECT_TRUE(ctx.hasAuth("c_tel"));
  EXPECT_FALSE(ctx.hasAuth("c_serial"));
  EXPECT_FALSE(ctx.hasAuth("no_such_code"));
  EXPECT_FALSE(ctx.isBoss());

  GlobalInfo::customerDisplaySettings = Json::parse(R"({"A2":false,"A3":true})");
  EXPECT_FALSE(ctx.showCustomerPoints());
  EXPECT_TRUE(ctx.customerDisplay("A3"));
  // A5 is not in the settings at all, and a missing switch counts as on; only an explicit false,
  // as for A2, turns one off.
  EXPECT_TRUE(ctx.customerDisplay("A5"));

  EXPECT_EQ(ctx.intOption("customer_expired_consume"), 1);  // the option's default
  setOption(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME, "3");
  EXPECT_EQ(ctx.intOption("customer_expired_consume"), 3);

  GlobalInfo::store = rec<Store>(R"({"id":5,"cloudId":9})");
  GlobalInfo::grades = {rec<CustomerGradeEntity>(R"({"id":4,"readonly":1,"name":"散客"})")};
  // The value is the store's cloudId 9, not its id 5.
  EXPECT_EQ(ctx.currentCloudId(), 9);
  EXPECT_EQ(ctx.findGradeNameById(4), QStringLiteral("散客"));
  // The record class finds this grade through the session as well: grade 4 is the cached one with
  // readonly set to 1.
  EXPECT_EQ(StoreOfferRuleItemEntity::nonMemberGradeId(), 4);
  EXPECT_EQ(ctx.findPaymentName(-1), QStringLiteral("现金支付"));
}
