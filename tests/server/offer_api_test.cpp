// The offers of the demo store: the seeded two, adding one with its flag off, flat updates,
// enabling and disabling in bulk, each answer carrying the offers' change bit.

#include "lib/module_catalog.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// name → enable of every offer of the store.
QMap<QString, bool> flags(const Json& list) {
  // Keyed by name, so two offers of the same name would collapse into one entry; the tests give
  // each offer its own name. A missing enable reads as off.
  QMap<QString, bool> out;
  for (const auto& o : list["items"]) out.insert(toQString(o.value("name", std::string())), o.value("enable", false));
  return out;
}

}  // namespace

// Signs in as the boss before each test, so the tests share the token member but no sign-in.
class OfferApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Queries the server anew on each call, so flags(offers()) shows the state after the latest
  // change. The tests take the answer to page -1 as the store's whole list.
  Json offers() { return store(QStringLiteral("api/offer/querylist.do"), token, {{QStringLiteral("page"), "-1"}}); }
  QString token;
};

TEST_F(OfferApiTest, TheDemoStoreHasALunchOfferOnAndAnAnniversaryOff) {
  const Json list = offers();
  ASSERT_EQ(list.value("code", 0), 200) << dumpJson(list);
  EXPECT_EQ(flags(list), (QMap<QString, bool>{{QStringLiteral("午市特惠"), true}, {QStringLiteral("店庆日"), false}}));
  for (const auto& o : list["items"]) {
    // Skipping the other offers cannot hide a missing one: the comparison of the whole map above
    // would already have failed.
    if (o.value("name", std::string()) != "午市特惠") continue;
    // The week days and the rules come back as text holding JSON, not as arrays, so spacing counts
    // in these comparisons.
    EXPECT_EQ(o.value("weekDays", std::string()), "[1, 2, 3, 4, 5]");
    EXPECT_EQ(o.value("startTime", 0), 660);
    EXPECT_EQ(o.value("endTime", 0), 840);
    EXPECT_EQ(o.value("rules", std::string()), R"([{"serviceId":0,"gradeId":-1,"type":0,"value":85}])");
  }
}

TEST_F(OfferApiTest, CreateUpdateEnableAndDeleteRaiseTheOffersBit) {
  // Creating takes the whole offer as one JSON text in a single field, while the update further
  // down takes flat fields.
  const Json created = store(QStringLiteral("api/offer/create.do"), token,
                             {{QStringLiteral("activity"),
                               R"({"name":"午市","description":"d","periodLoop":"WEEK","showInWechat":false,"startDate":"","endDate":"","startTime":600,"endTime":840,"weekDays":"[1, 3]","rules":"[]","enable":true})"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  // cn is a bit mask. Masking it first lets the answer carry other change bits without failing the
  // test.
  EXPECT_EQ(created.value("cn", qint64(0)) & change::kOffers, change::kOffers);
  // The post above asked for enable true. The fallback is true as well, so an answer without the
  // field fails here.
  EXPECT_FALSE(created["object"].value("enable", true));  // a new offer starts off
  const qint64 id = created["object"].value("id", qint64(0));
  // The update, the bulk enabling and the delete below all need this id, so the test stops without
  // it.
  ASSERT_GT(id, 0);

  const Json updated = store(QStringLiteral("api/offer/update.do"), token,
                             {{QStringLiteral("id"), QString::number(id)},
                              {QStringLiteral("name"), QStringLiteral("午间")},
                              {QStringLiteral("periodLoop"), QStringLiteral("WEEK")},
                              {QStringLiteral("weekDays"), QStringLiteral("[2]")},
                              {QStringLiteral("startTime"), QStringLiteral("630")}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"].value("name", std::string()), "午间");
  EXPECT_EQ(updated["object"].value("weekDays", std::string()), "[2]");
  // Sent as the text "630", answered as a number.
  EXPECT_EQ(updated["object"].value("startTime", 0), 630);
  EXPECT_EQ(updated.value("cn", qint64(0)) & change::kOffers, change::kOffers);

  // true leaves exactly the listed offers on; false turns the listed ones off.
  const Json on = store(QStringLiteral("api/offer/batchenable.do"), token,
                        {{QStringLiteral("enable"), "true"}, {QStringLiteral("ids"), QStringLiteral("[2,%1]").arg(id)}});
  ASSERT_EQ(on.value("code", 0), 200) << dumpJson(on);
  EXPECT_EQ(on.value("cn", qint64(0)) & change::kOffers, change::kOffers);
  EXPECT_EQ(flags(offers()), (QMap<QString, bool>{{QStringLiteral("午市特惠"), false},
                                                  {QStringLiteral("店庆日"), true},
                                                  {QStringLiteral("午间"), true}}));
  // Only offer 2 goes off here. The new offer is not listed and stays on, which shows that false
  // does not replace the whole set as true does.
  store(QStringLiteral("api/offer/batchenable.do"), token, {{QStringLiteral("enable"), "false"}, {QStringLiteral("ids"), "[2]"}});
  EXPECT_EQ(flags(offers()), (QMap<QString, bool>{{QStringLiteral("午市特惠"), false},
                                                  {QStringLiteral("店庆日"), false},
                                                  {QStringLiteral("午间"), true}}));
  // An empty list is valid. With true it leaves no offer on, so the new offer, still on until now,
  // goes off too.
  const Json none = store(QStringLiteral("api/offer/batchenable.do"), token, {{QStringLiteral("enable"), "true"}, {QStringLiteral("ids"), "[]"}});
  EXPECT_EQ(none.value("code", 0), 200);
  // QMap returns its values in key order, which does not matter here as all three are false.
  EXPECT_EQ(flags(offers()).values(), (QList<bool>{false, false, false}));

  const Json gone = store(QStringLiteral("api/offer/delete.do"), token,
                          {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("storeid"), "2"}});
  EXPECT_EQ(gone.value("code", 0), 200) << dumpJson(gone);
  EXPECT_EQ(gone.value("cn", qint64(0)) & change::kOffers, change::kOffers);
  // Only the two seeded offers remain.
  EXPECT_EQ(flags(offers()).size(), 2);
}

TEST_F(OfferApiTest, MalformedEnableListsAreRefusedAndChangeNothing) {
  // A list with one element that is no number, a JSON object instead of a list, and text that is
  // not JSON. The first also holds a number, so one bad element is enough to refuse the whole
  // list.
  for (const char* ids : {"[1,\"x\"]", "{}", "nope"}) {
    const Json j = store(QStringLiteral("api/offer/batchenable.do"), token,
                         {{QStringLiteral("enable"), "true"}, {QStringLiteral("ids"), QString::fromUtf8(ids)}});
    EXPECT_EQ(j.value("code", 0), 4000) << ids;
  }
  // This offer starts on. Had a malformed text been read as an empty list, enable true would have
  // turned it off, as the test above shows.
  EXPECT_TRUE(flags(offers()).value(QStringLiteral("午市特惠")));
}

}  // namespace tallora::standin::test
