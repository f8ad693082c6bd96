// The services of the demo chain: a new service with its prices per card type, flat
// changes, the half-service settings, and the order in which a store offers its services.

#include "lib/module_catalog.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Signs in as the boss before each test; the helpers below ask the server again on each call, so a
// check made after an update sees what was kept and not just what that update answered.
class ServiceApiTest : public StandinFixture {
 protected:
  // The base set-up runs first, because the sign-in sends its request through what that set-up
  // prepares.
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Page -1 stands for the list as a whole: the tests count the names and read the last one, which
  // a partial page would falsify.
  Json storeServices() { return store(QStringLiteral("api/service/querylist.do"), token, {{"page", "-1"}}); }
  // service id → {grade id → [price, points]} of the grade price table.
  QMap<qint64, QPair<double, qint64>> pricesOf(qint64 serviceId) {
    // Keyed by grade id, so size() counts the card types having a row for the service. A row
    // priced 0 is kept too, which tells "free or unset" from "no row".
    QMap<qint64, QPair<double, qint64>> out;
    const Json all = store(QStringLiteral("api/grade/queryallpriceswithsname.do"), token);
    // The answer is grouped by card type, so the service is looked for in each grade's own price
    // rows. A row without a pid reads as 0 and matches no real service.
    for (const auto& g : all["items"])
      for (const auto& q : g["priceGradeQueries"])
        if (q.value("pid", qint64(0)) == serviceId)
          out.insert(g.value("gradeId", qint64(0)), {q.value("price", 0.0), q.value("points", qint64(0))});
    return out;
  }
  QString token;
};

// The clock and deduct values are text here, as a form would send them, while the flags are
// numbers.
const char* kNewService =
    R"({"name":"刮痧","hours":"1.5","deduct":"5.5","duration":"45","py":"","remark":"","flag":0,"turnCount":1,"halfTurnCount":0})";

}  // namespace

TEST_F(ServiceApiTest, ANewServiceKeepsItsFieldsAsNumbersAndItsPricePerCardType) {
  // Both maps go as text with bare card type ids as keys, mixing 0 and 0.0.
  const Json created = store(QStringLiteral("api/service/create.do"), token,
                             {{"service", kNewService},
                              {"price", "{1: 100.0, 2: 88.5, 3: 0.0, 4: 0.0, 5: 0, 6: 0.0, 7: 0}"},
                              {"points", "{1: 10, 2: 0, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}"},
                              {"py", "gs"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  // cn is read as a set of bits: the mask asks for the services flag and lets other flags be set
  // beside it.
  EXPECT_EQ(created.value("cn", qint64(0)) & change::kServices, change::kServices);
  const Json s = created["object"];
  const qint64 id = s.value("id", qint64(0));
  EXPECT_GT(id, 6);  // after every seeded service, the deleted ones included
  EXPECT_EQ(s["item"], "刮痧");
  EXPECT_EQ(s["py"], "gs");
  // A number never equals a Json string, so this fails if the text "1.5" were stored unchanged.
  // The deduct value sent comes back under another key, saleDeduct.
  EXPECT_EQ(s["hours"], 1.5);
  EXPECT_EQ(s["duration"], 45);
  EXPECT_EQ(s["saleDeduct"], 5.5);
  EXPECT_EQ(s["halfTurnCount"], 0);
  const auto prices = pricesOf(id);
  EXPECT_EQ(prices.value(1), (QPair<double, qint64>{100.0, 10}));
  EXPECT_EQ(prices.value(2), (QPair<double, qint64>{88.5, 0}));
  // Five of the seven card types were sent a zero price, and they still get a row.
  EXPECT_EQ(prices.size(), 7);
  // The store offers it with its own services.
  EXPECT_EQ(names(storeServices()).last(), "刮痧");
}

TEST_F(ServiceApiTest, ABadServiceOrPriceIsRefusedAndNothingIsKept) {
  struct Case {
    const char* what;
    Fields fields;
    int code;
  };
  // A name of one space counts as missing and has a code of its own, 4001; malformed or unknown
  // values share 4000.
  const QList<Case> cases = {
      {"no name", {{"service", R"({"name":" ","hours":"1"})"}}, 4001},
      {"a clock value that is no number", {{"service", R"({"name":"a","hours":"x"})"}}, 4000},
      {"a card type of no chain", {{"service", R"({"name":"a"})"}, {"price", "{99: 1.0}"}}, 4000},
      {"three decimals", {{"service", R"({"name":"a"})"}, {"price", "{1: 1.005}"}}, 4000},
      {"a price map that is no map", {{"service", R"({"name":"a"})"}, {"price", "[1]"}}, 4000},
      {"negative points", {{"service", R"({"name":"a"})"}, {"points", "{1: -1}"}}, 4000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(store(QStringLiteral("api/service/create.do"), token, c.fields).value("code", 0), c.code) << c.what;
  // Still the six seeded services: a bad price or points map must leave no service behind, even
  // where its name was acceptable.
  EXPECT_EQ(names(storeServices()).size(), 6);
}

TEST_F(ServiceApiTest, AChangeTakesTheEditorsFlatFieldsAndMapsAndTheHalfServiceFollowsItsField) {
  // Unlike create, which takes the service as one JSON text, this sends each field on its own,
  // with turncount and halfturncount in lower case; the answer spells them turnCount and
  // halfTurnCount.
  const Json updated = store(QStringLiteral("api/service/update.do"), token,
                             {{"id", "1"},
                              {"name", "足疗"},
                              {"hours", "1.0"},
                              {"deduct", "2"},
                              {"duration", "70"},
                              {"py", "zl"},
                              {"remark", "热石"},
                              {"flag", "0"},
                              {"turncount", "0"},
                              {"halfturncount", "1"},
                              {"price", "{1: 138.0, 2: 108.0, 3: 98.0, 4: 0.0, 5: 0, 6: 0.0, 7: 0}"},
                              {"points", "{1: 13, 2: 10, 3: 9, 4: 0, 5: 0, 6: 0, 7: 0}"}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"]["turnCount"], 0);
  EXPECT_EQ(updated["object"]["halfTurnCount"], 1);
  EXPECT_EQ(updated["object"]["saleDeduct"], 2.0);
  EXPECT_EQ(updated["object"]["duration"], 70);
  EXPECT_EQ(pricesOf(1).value(1), (QPair<double, qint64>{138.0, 13}));

  // The settings are compared as text below, so they must come back character for character, key
  // order included.
  const QString half = R"({"allowHalfTime":1,"prices":[{"halfTimePrice":54.0,"integration":5,"memberTypeId":2}]})";
  const Json set = store(QStringLiteral("api/service/halfprice.do"), token, {{"id", "1"}, {"price", half}});
  ASSERT_EQ(set.value("code", 0), 200) << dumpJson(set);
  EXPECT_EQ(toQString(set["object"].value("halfPrice", std::string())), half);
  // The remark set by the update above must survive a call that changes only the half-service
  // settings.
  EXPECT_EQ(set["object"]["remark"], "热石");
  // Without a price field the call only reads; an empty one, as sent next, clears the settings.
  // The two must stay distinct.
  const Json kept = store(QStringLiteral("api/service/halfprice.do"), token, {{"id", "1"}});
  EXPECT_EQ(toQString(kept["object"].value("halfPrice", std::string())), half);
  const Json cleared = store(QStringLiteral("api/service/halfprice.do"), token, {{"id", "1"}, {"price", ""}});
  EXPECT_EQ(cleared["object"]["halfPrice"], "");
  EXPECT_EQ(store(QStringLiteral("api/service/halfprice.do"), token, {{"id", "1"}, {"price", "{"}}).value("code", 0),
            4000);
}

TEST_F(ServiceApiTest, AStoreOffersTheServicesOfItsSavedOrderAndNewOnesAtTheEnd) {
  EXPECT_EQ(names(storeServices()), (QStringList{"足疗", "中式推拿", "泰式按摩", "精油SPA", "修脚", "拔罐"}));
  const Json saved = store(QStringLiteral("api/store/updateservicelist.do"), token, {{"services", "[5,1,2]"}});
  ASSERT_EQ(saved.value("code", 0), 200) << dumpJson(saved);
  EXPECT_EQ(saved.value("cn", qint64(0)) & change::kStoreCatalogue, change::kStoreCatalogue);
  // The saved ids decide both order and choice: 5, 1, 2 come in that order, and the three left out
  // are no longer offered.
  EXPECT_EQ(names(storeServices()), (QStringList{"修脚", "足疗", "中式推拿"}));
  // The whole catalogue stays the chain's.
  EXPECT_EQ(names(store(QStringLiteral("api/service/querylistall.do"), token, {{"page", "-1"}})).size(), 6);
  ASSERT_EQ(store(QStringLiteral("api/service/create.do"), token, {{"service", kNewService}}).value("code", 0), 200);
  // The new service joins the end without another save, while the ones left out stay out.
  EXPECT_EQ(names(storeServices()), (QStringList{"修脚", "足疗", "中式推拿", "刮痧"}));
  // In turn: an unknown id, a repeated one, an object instead of a list, and an id given as text.
  for (const char* bad : {"[99]", "[1,1]", "{}", "[\"1\"]"})
    EXPECT_EQ(store(QStringLiteral("api/store/updateservicelist.do"), token, {{"services", bad}}).value("code", 0),
              4000)
        << bad;
  // A cashier may not change what the store offers.
  const QString cashier = signIn(QStringLiteral("13800138002"));
  // The list itself is valid, so 4003 answers who is asking, not what was sent.
  EXPECT_EQ(store(QStringLiteral("api/store/updateservicelist.do"), cashier, {{"services", "[1]"}}).value("code", 0),
            4003);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

using tallora::serverTest::codeOf;

TEST_F(ServiceApiTest, AServiceWithoutInitialsIsFoundByThoseOfItsNameAsAMemberIs) {
  struct Case {
    const char* name;
    const char* py;  // as sent
    const char* kept;
  };
  // A blank py counts as empty, Latin letters in a name are kept in lower case (精油SPA二号 gives jy +
  // spa + eh), and initials that were sent win over the name's: gsx stays, though 刮痧 alone gives
  // gs.
  const Case cases[] = {{"艾灸理疗", "", "ajll"}, {"精油SPA二号", " ", "jyspaeh"}, {"刮痧", "gsx", "gsx"}};
  // The initials go both inside the service and as a field beside it, with the same value, so the
  // two never disagree here.
  for (const Case& c : cases) {
    const Json created = store(QStringLiteral("api/service/create.do"), token,
                               {{"service", QStringLiteral(R"({"name":"%1","hours":"1","py":"%2"})")
                                                .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.py))},
                                {"py", QString::fromUtf8(c.py)}});
    ASSERT_EQ(codeOf(created), 200) << dumpJson(created);
    EXPECT_EQ(created["object"]["py"], c.kept) << c.name;
  }
  // A change that empties them takes those of the name again.
  const Json list = storeServices();
  QString id;
  // The id is found by name because the loop above keeps none; an empty id afterwards means the
  // service is not on offer.
  for (const Json& s : list["items"])
    if (s.value("name", std::string()) == "刮痧") id = QString::number(s.value("id", qint64(0)));
  ASSERT_FALSE(id.isEmpty());
  const Json changed = store(QStringLiteral("api/service/update.do"), token, {{"id", id}, {"name", "刮痧"}, {"py", ""}});
  ASSERT_EQ(codeOf(changed), 200) << dumpJson(changed);
  // The service held gsx until now, so gs shows that the initials were worked out anew and the old
  // ones not kept.
  EXPECT_EQ(changed["object"]["py"], "gs");
}

}  // namespace tallora::standin::test
