// The payment types of the demo stores: the editor's flat fields, another branch's list and
// the copy of it.

#include "lib/module_catalog.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Gives each test a boss token. The same token serves both demo stores, since the store is chosen
// by the storeid field of each call.
class PaymentApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Store 2 is the default and the target of the merge below; "3" asks for the second store's
  // list.
  Json payments(const char* storeId = "2") {
    return store(QStringLiteral("api/paytype/querylist.do"), token, {{"page", "-1"}, {"storeid", storeId}});
  }
  QString token;
};

}  // namespace

TEST_F(PaymentApiTest, APaymentTypeKeepsItsRatesAsNumbersAndItsFixedPrices) {
  const Json created = store(QStringLiteral("api/paytype/create.do"), token,
                             {{"name", "刷卡支付"},
                              {"remark", ""},
                              {"id", "0"},
                              {"prices", R"([{"serviceId":1,"price":5850,"serviceName":"足疗"}])"},
                              {"ratio", "95.0"},
                              {"fee", "0.6"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  EXPECT_EQ(created.value("cn", qint64(0)) & change::kPayments, change::kPayments);
  const Json p = created["object"];
  // The rates are posted as text and must come back as JSON numbers: "95.0" as text would not
  // equal 95.0.
  EXPECT_EQ(p["ratio"], 95.0);
  EXPECT_EQ(p["fee"], 0.6);
  // The fixed prices stay the text that was posted, not a parsed array.
  EXPECT_EQ(p["prices"], R"([{"serviceId":1,"price":5850,"serviceName":"足疗"}])");
  // No category was posted, so this value is filled in by the server.
  EXPECT_EQ(p["category"], "OTHERS");
  // The id is taken from the answer, as the "0" posted above is not the stored one.
  const QString id = QString::number(p.value("id", qint64(0)));
  // 100 is the highest rate accepted, for the ratio and the fee alike; 100.5 is refused below.
  const Json updated = store(QStringLiteral("api/paytype/update.do"), token,
                             {{"id", id}, {"name", "刷卡"}, {"ratio", "100"}, {"fee", "100"}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"]["fee"], 100.0);
  // The new type is listed last, after the four seeded ones, under its changed name.
  EXPECT_EQ(names(payments()), (QStringList{"美团团购", "抖音团购", "代金券", "九折券", "刷卡"}));
  struct Case {
    const char* what;
    Fields fields;
  };
  // Each case has a name and one bad field, so the refusal can only come from that field. A ratio
  // of 0 is out of range.
  for (const Case& c :
       QList<Case>{{"a rate of 0", {{"name", "x"}, {"ratio", "0"}}},
                   {"a rate above 100", {{"name", "x"}, {"ratio", "250"}}},
                   {"a fee above 100", {{"name", "x"}, {"fee", "100.5"}}},
                   {"a price of no service", {{"name", "x"}, {"prices", R"([{"serviceId":99,"price":1}])"}}},
                   {"a negative price", {{"name", "x"}, {"prices", R"([{"serviceId":1,"price":-1}])"}}}})
    EXPECT_EQ(store(QStringLiteral("api/paytype/create.do"), token, c.fields).value("code", 0), 4000) << c.what;
}

TEST_F(PaymentApiTest, TheSecondStoresTypesAreListedAndCopiedIntoTheFirst) {
  EXPECT_EQ(names(payments("3")), (QStringList{"团购券", "会员日券"}));
  const Json merged = store(QStringLiteral("api/paytype/merge.do"), token, {{"sourceid", "3"}, {"storeid", "2"}});
  ASSERT_EQ(merged.value("code", 0), 200) << dumpJson(merged);
  // The copies follow the store's own four types, in the order of the source list.
  EXPECT_EQ(names(payments()), (QStringList{"美团团购", "抖音团购", "代金券", "九折券", "团购券", "会员日券"}));
  // Merging copies and does not move: the source store still has both types.
  EXPECT_EQ(names(payments("3")).size(), 2);
  // A store cannot be merged into itself (4000), and an unknown source store is answered with a
  // different code (4003).
  EXPECT_EQ(
      store(QStringLiteral("api/paytype/merge.do"), token, {{"sourceid", "2"}, {"storeid", "2"}}).value("code", 0),
      4000);
  EXPECT_EQ(
      store(QStringLiteral("api/paytype/merge.do"), token, {{"sourceid", "999"}, {"storeid", "2"}}).value("code", 0),
      4003);
  // A payment type of the second store is deleted there.
  const Json second = payments("3");
  // The id comes from the second store's own list, so the delete must name that store too. The
  // first entry goes and the other stays.
  const QString id = QString::number(second["items"][0].value("id", qint64(0)));
  EXPECT_EQ(store(QStringLiteral("api/paytype/delete.do"), token, {{"id", id}, {"storeid", "3"}}).value("code", 0),
            200);
  EXPECT_EQ(names(payments("3")), (QStringList{"会员日券"}));
}

}  // namespace tallora::standin::test
