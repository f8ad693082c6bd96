// The card types of the demo store: the editor's flat fields with the price rows they carry,
// and the delete that keeps the built-in grade.

#include "lib/module_catalog.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Signs in once per test and drives the grade endpoints with form posts, then checks what the
// store answers. The token from SetUp goes with each request, and priceOf reads prices back from
// the price table, so the checks cover what was stored and not only what create echoed. The first
// test creates a card type and then updates that same id, so its steps depend on their order.
class GradeApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // The price and points of a service at a grade in the price table; none without a row.
  std::optional<std::pair<double, qint64>> priceOf(qint64 gradeId, qint64 serviceId) {
    const Json table = store(QStringLiteral("api/grade/queryallpriceswithsname.do"), token, {{"page", "-1"}});
    for (const Json& g : table["items"])
      if (g.value("gradeId", qint64(0)) == gradeId)
        for (const Json& q : g["priceGradeQueries"])
          if (q.value("pid", qint64(0)) == serviceId)
            return std::pair{q.value("price", 0.0), q.value("points", qint64(0))};
    // Reached both for an unknown grade and for a grade without a row for the service. A row
    // priced 0.0 still gives a pair, so free and unpriced stay distinct.
    return std::nullopt;
  }
  QString token;
};

}  // namespace

TEST_F(GradeApiTest, ACardTypeKeepsItsKindsValidityOnceCardsAndPrices) {
  const Json created = store(QStringLiteral("api/grade/create.do"), token,
                             {{"field", "MONTH"},
                              {"term", "6"},
                              {"price", "{ 1:19.99, 2:0.0}"},
                              {"once_infos", R"([{"serviceId":1,"num":20,"newPrice":1999}])"},
                              {"pointable", "0"},
                              {"onceCardCommission", "1234"},
                              {"onceCardRepeatBuy", "true"},
                              {"fee", "100.0"},
                              {"name", "推拿卡"},
                              {"cardtype", "ONCE_CARD"},
                              {"remark", ""}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  const Json g = created["object"];
  // The answer uses other names than the form: cardtype comes back as cardType, field as termType
  // and once_infos as onceCardInfos.
  EXPECT_EQ(g.value("cardType", std::string()), "ONCE_CARD");
  EXPECT_EQ(g.value("termType", std::string()), "MONTH");
  EXPECT_EQ(g.value("term", qint64(0)), 6);
  EXPECT_EQ(g.value("onceCardCommission", qint64(0)), 1234);
  EXPECT_EQ(g.value("onceCardInfos", std::string()), R"([{"serviceId":1,"num":20,"newPrice":1999}])");
  const qint64 id = g.value("id", qint64(0));
  // Must hold before the next line dereferences the optional.
  ASSERT_TRUE(priceOf(id, 1));
  EXPECT_DOUBLE_EQ(priceOf(id, 1)->first, 19.99);

  // The cardtype field is all that sets this request apart from the accepted one below, so the
  // 4000 is down to it.
  const Json updated = store(QStringLiteral("api/grade/update.do"), token,
                             {{"id", QString::number(id)}, {"points", "{ 1:10}"}, {"cardtype", "NOT_A_KIND"}});
  EXPECT_EQ(updated.value("code", 0), 4000) << dumpJson(updated);
  const Json fine =
      store(QStringLiteral("api/grade/update.do"), token, {{"id", QString::number(id)}, {"points", "{ 1:10}"}});
  ASSERT_EQ(fine.value("code", 0), 200) << dumpJson(fine);
  EXPECT_EQ(priceOf(id, 1)->second, 10);
  // The update sent points and no price, so the price from create has to survive it.
  EXPECT_DOUBLE_EQ(priceOf(id, 1)->first, 19.99);
}

TEST_F(GradeApiTest, TheBuiltInGradeIsNeverDeleted) {
  const Json refused = store(QStringLiteral("api/grade/delete.do"), token, {{"id", "1"}, {"storeid", "2"}});
  EXPECT_NE(refused.value("code", 0), 200);
  // The same form with another id succeeds, which ties the refusal above to grade 1.
  const Json deleted = store(QStringLiteral("api/grade/delete.do"), token, {{"id", "6"}, {"storeid", "2"}});
  EXPECT_EQ(deleted.value("code", 0), 200) << dumpJson(deleted);
}

}  // namespace tallora::standin::test
