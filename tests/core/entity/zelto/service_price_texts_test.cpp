// The price row of a service per card type and the texts a service save sends its values in.

#include <gtest/gtest.h>

#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/price_edit_all_entity.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {

CustomerGradeEntity grade(qint64 id) {
  CustomerGradeEntity g;
  g.id = id;
  return g;
}

PriceEditAllEntity row(qint64 gradeId, qint64 priceFen, qint64 points) {
  PriceEditAllEntity r;
  r.gradeId = gradeId;
  r.price = Money::fromFen(priceFen);
  r.points = points;
  return r;
}

}  // namespace

// The card types drive the output and the rows only supply values, so a row whose card type is not
// listed disappears and no card types give "{}". A stored price keeps at least one decimal while a
// missing row is a bare 0, so a real zero price reads 0.0 and stays distinguishable. Points have
// no such difference.
TEST(ServicePriceTexts, EveryCachedCardTypeInOrderWithZeroForCardTypesWithoutARow) {
  struct Case {
    const char* what;
    QList<PriceEditAllEntity> rows;
    QList<qint64> grades;
    const char* prices;
    const char* points;
  };
  const QList<Case> cases = {
      {"a whole price keeps one decimal, a card type without a row is 0",
       {row(12, 5800, 3)},
       {12, 13},
       "{12: 58.0, 13: 0}",
       "{12: 3, 13: 0}"},
      {"decimals as entered", {row(1, 1250, 0), row(2, 1999, 7)}, {1, 2}, "{1: 12.5, 2: 19.99}", "{1: 0, 2: 7}"},
      {"the cache's order, not the rows'",
       {row(2, 100, 1), row(1, 200, 2)},
       {1, 2},
       "{1: 2.0, 2: 1.0}",
       "{1: 2, 2: 1}"},
      {"a zero price of a listed card type", {row(4, 0, 0)}, {4, 5}, "{4: 0.0, 5: 0}", "{4: 0, 5: 0}"},
      {"no card types", {row(1, 100, 1)}, {}, "{}", "{}"},
  };
  for (const Case& c : cases) {
    QList<CustomerGradeEntity> grades;
    // The order of these ids sets the order of the keys, whatever order the rows come in.
    for (qint64 id : c.grades) grades << grade(id);
    const ServicePriceTexts t = servicePriceTexts(c.rows, grades);
    EXPECT_EQ(t.prices, QString::fromUtf8(c.prices)) << c.what;
    EXPECT_EQ(t.points, QString::fromUtf8(c.points)) << c.what;
  }
}

TEST(PriceEditAllEntity, KeysInOrderCellsAndDescription) {
  PriceEditAllEntity r = row(2, 10800, 10);
  r.gradeName = u("普通会员卡");
  r.halfPrice = Money::fromFen(5400);
  r.halfPoints = 5;
  // The JSON writes whole yuan with a decimal, 10800 fen as 108.0, while the description below
  // trims it to 108元. Unset texts are written as null and not left out.
  EXPECT_EQ(
      dumpJson(r.toJson()),
      R"({"gradeId":2,"gradeName":"普通会员卡","price":108.0,"points":10,"halfPrice":54.0,"halfPoints":5,"item":null,"description":null})");
  // Reading the record's own output back must give the same fen amount, with nothing lost on the
  // way through yuan.
  const PriceEditAllEntity back = PriceEditAllEntity::fromJson(r.toJson());
  EXPECT_EQ(back.price, Money::fromFen(10800));
  EXPECT_EQ(back.halfPoints, 5);
  EXPECT_EQ(r.getDescription(), u("单次价格：108元，单次积分：10，半次价格：54元，半次积分：5"));
  // Lenient: an unreadable number keeps 0.
  EXPECT_EQ(PriceEditAllEntity::fromJson(json(R"({"price":"x","points":"y"})")).points, 0);
}
