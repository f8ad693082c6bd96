// The goods of the demo store: the editor's create and update with their prices per card
// type, this store's goods list, and a purchase that adds to the stock and is kept as a
// stock-in record.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

// Signs in as the boss before each test and reads results back through the API, so a check sees
// what a client would see and not just what the write call answered.
class GoodsApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Looks for the card type first and then for the goods within it; the pair is (price, points).
  // An empty result means no such entry, while an entry that lacks a number reads as 0.
  std::optional<std::pair<double, qint64>> priceOf(qint64 gradeId, qint64 goodId) {
    const Json table = store(QStringLiteral("api/grade/queryallgoodpriceswithsname.do"), token, {{"page", "-1"}});
    for (const Json& g : table["items"])
      if (g.value("gradeId", qint64(0)) == gradeId)
        for (const Json& q : g["priceGradeQueries"])
          if (q.value("pid", qint64(0)) == goodId) return std::pair{q.value("price", 0.0), q.value("points", qint64(0))};
    return std::nullopt;
  }
  // Keeps the order of the answer, which the whole-list comparisons below depend on. An answer
  // without items gives an empty list.
  QList<qint64> storeGoods() {
    QList<qint64> ids;
    // The answer is held: a loop over a member of a temporary reads freed memory.
    const Json answer = store(QStringLiteral("api/good/querylist.do"), token, {{"page", "-1"}});
    for (const Json& g : answer.value("items", Json::array()))
      ids << g.value("id", qint64(0));
    return ids;
  }
  // No value means the goods have no stock row at all, which differs from a row whose count is 0.
  std::optional<Json> stockOf(qint64 goodId) {
    const Json answer = store(QStringLiteral("api/expense/querystatus.do"), token, {{"page", "-1"}});
    for (const Json& r : answer.value("items", Json::array()))
      if (r.value("goodId", qint64(0)) == goodId) return r;
    return std::nullopt;
  }
  QString token;
};

}  // namespace

TEST_F(GoodsApiTest, AGoodsItemKeepsItsCommissionAndItsPricesPerCardType) {
  // The price and points texts map card type to value with unquoted keys, so they are not strict
  // JSON. Card type 2 gets 28.5 from one and 3 from the other, which priceOf(2, id) returns as one
  // pair.
  const Json created = store(QStringLiteral("api/good/create.do"), token,
                             {{"room", R"({"name":"按摩油","remark":"","commtype":0,"commission":2.0})"},
                              {"good", R"({"name":"按摩油","remark":"","commtype":0,"commission":2.0})"},
                              {"price", "{ 1:30.0, 2:28.5}"},
                              {"points", "{ 1:0, 2:3}"}});
  ASSERT_EQ(created.value("code", 0), 200) << dumpJson(created);
  const qint64 id = created["object"].value("id", qint64(0));
  // The default is -1 because 0 is the expected value: a missing field must not pass for it. The
  // form spells the name "commtype", the stored record "commType".
  EXPECT_EQ(created["object"].value("commType", qint64(-1)), 0);
  ASSERT_TRUE(priceOf(2, id));
  EXPECT_DOUBLE_EQ(priceOf(2, id)->first, 28.5);
  EXPECT_EQ(priceOf(2, id)->second, 3);
  EXPECT_TRUE(storeGoods().contains(id));  // the store that adds it sells it

  // Under commtype 1 a commission of 100.5 is refused, while the 12.5 sent next is taken.
  const Json tooMuch = store(QStringLiteral("api/good/update.do"), token,
                             {{"id", QString::number(id)}, {"commtype", "1"}, {"commission", "100.5"}});
  EXPECT_EQ(tooMuch.value("code", 0), 4000) << dumpJson(tooMuch);
  const Json updated = store(QStringLiteral("api/good/update.do"), token,
                             {{"name", "按摩油"},
                              {"remark", "薰衣草味"},
                              {"commtype", "1"},
                              {"commission", "12.5"},
                              {"id", QString::number(id)},
                              {"price", "{ 1:32.0}"},
                              {"points", "{ 1:0}"}});
  ASSERT_EQ(updated.value("code", 0), 200) << dumpJson(updated);
  EXPECT_EQ(updated["object"].value("commType", qint64(0)), 1);
  EXPECT_DOUBLE_EQ(updated["object"].value("commission", 0.0), 12.5);
  EXPECT_DOUBLE_EQ(priceOf(1, id)->first, 32.0);
  // The update named card type 1 alone, so card type 2 must keep its price: prices sent are merged
  // into the table and don't replace it.
  EXPECT_DOUBLE_EQ(priceOf(2, id)->first, 28.5);
}

TEST_F(GoodsApiTest, TheStoreSellsTheListedGoodsAndAPurchaseAddsToTheStock) {
  EXPECT_EQ(storeGoods(), (QList<qint64>{1, 2, 3}));
  EXPECT_FALSE(stockOf(4));  // 玫瑰精油: in the catalogue only
  // One unknown id, 99, is enough to have the list refused, although 1, 2 and 3 are known.
  const Json unknown = store(QStringLiteral("api/store/updategoodlist.do"), token, {{"goods", "[1,2,3,99]"}});
  EXPECT_EQ(unknown.value("code", 0), 4000);
  const Json listed = store(QStringLiteral("api/store/updategoodlist.do"), token, {{"goods", "[1,2,3,4]"}});
  ASSERT_EQ(listed.value("code", 0), 200) << dumpJson(listed);
  // The list sent is the complete new list, not an addition, which is why it repeats 1, 2 and 3.
  EXPECT_EQ(storeGoods(), (QList<qint64>{1, 2, 3, 4}));

  // Count and price are passed as text and set into the JSON unquoted, so the server receives
  // numbers written just as given, "-1" included. The goods id travels as a form field of its own.
  const auto buy = [&](const char* count, const char* price) {
    return store(QStringLiteral("api/expense/create.do"), token,
                 {{"goodid", "4"},
                  {"cash", "0"},
                  {"expense", QString::fromUtf8(R"({"goodCount":%1,"price":%2,"paymentId":1,"remark":""})")
                                  .arg(QString::fromUtf8(count), QString::fromUtf8(price))}});
  };
  // A count of 0 and a negative price are refused. Neither may leave a trace, since the totals and
  // the record count below allow for the two good purchases only.
  EXPECT_EQ(buy("0", "50.0").value("code", 0), 4000);
  EXPECT_EQ(buy("5", "-1").value("code", 0), 4000);
  ASSERT_EQ(buy("5", "50.0").value("code", 0), 200);
  ASSERT_EQ(buy("10", "70.0").value("code", 0), 200);
  const std::optional<Json> stock = stockOf(4);
  ASSERT_TRUE(stock);
  // The two purchases add up: 5 + 10 = 15 pieces. Nothing has been sold, so the total count equals
  // the count in stock.
  EXPECT_EQ(stock->value("goodCount", qint64(0)), 15);
  EXPECT_EQ(stock->value("totalCount", qint64(0)), 15);
  // The price is what a whole purchase cost, not a price per piece: 50.0 + 70.0 = 120.0.
  EXPECT_DOUBLE_EQ(stock->value("price", 0.0), 120.0);
  const Json bought = store(QStringLiteral("api/expense/querylist.do"), token,
                            {{"page", "1"}, {"criteria", "(({alias}.type = 'BUY') and ({alias}.goodId = 4))"},
                             {"order", R"({"direction":1,"field":"cdate"})"}});
  // Asserted, not just expected, because the next line reads the first item.
  ASSERT_EQ(bought["items"].size(), 2u) << dumpJson(bought);
  EXPECT_EQ(bought["items"][0].value("goodId", qint64(0)), 4);
}

}  // namespace tallora::standin::test
