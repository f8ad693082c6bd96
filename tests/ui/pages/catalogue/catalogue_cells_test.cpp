// The catalogue's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/catalogue/catalogue_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// `json` is parsed as a record of type T, and `cells` lists every expected cell in order. A column
// too many fails as much as a missing one.
template <class T>
struct Case {
  const char* json;
  QStringList cells;
};

template <class T>
void expectCells(const QList<ListColumn<T>>& columns, std::initializer_list<Case<T>> cases) {
  for (const Case<T>& k : cases) {
    // The record's JSON goes into the failure message, as the cases of one call share the same
    // line.
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(columns, T::fromJson(json(k.json))), k.cells);
  }
}

}  // namespace

TEST(CatalogueCells, PaymentTypesShowDiscountRemarkAndPlace) {
  // A ratio of 95 gets its percent sign, while an absent one leaves the cell empty and not "0%".
  // The `lv` of the first record must not show here: it belongs to the order list below.
  expectCells<PaymentEntity>(catalogue_cells::payments(),
                             {
                                 {R"({"name":"微信","ratio":95,"remark":"扫码","lv":3})",
                                  utf8List({"名称=微信", "支付折扣(百分比)=95%", "备注=扫码"})},
                                 {R"({})", utf8List({"名称=", "支付折扣(百分比)=", "备注="})},
                             });
  expectCells<PaymentEntity>(catalogue_cells::paymentOrder(),
                             {
                                 {R"({"name":"微信","lv":3})", utf8List({"排序=3", "支付方式=微信"})},
                                 {R"({"name":"现金"})", utf8List({"排序=1", "支付方式=现金"})},  // unplaced: first
                             });
}

TEST(CatalogueCells, PricesShowMoneyPointsAndTenths) {
  ServicePriceEntity fixed;
  fixed.serviceId = 3;
  fixed.serviceName = QStringLiteral("足疗");
  // 5850 fen are 58.50 yuan, shown as 58.5元: the trailing zero is cut.
  fixed.price = Money::fromFen(5850);
  EXPECT_EQ(shownCells(catalogue_cells::paymentPrices(), fixed), utf8List({"名称=足疗", "指定价格=58.5元"}));
  // These prices carry no unit, and an absent price or number of points leaves its cell empty.
  // That differs from the card services below, where an absent price shows as 0元.
  expectCells<GradeGoodPricePriceGradeQueries>(
      catalogue_cells::goodsPrices(),
      {
          {R"({"pname":"金卡","price":58,"points":30})", utf8List({"会员卡名称=金卡", "价格=58", "积分=30"})},
          {R"({"pname":"散客"})", utf8List({"会员卡名称=散客", "价格=", "积分="})},
          {R"({"pname":"精油","price":12.50})", utf8List({"会员卡名称=精油", "价格=12.5", "积分="})},
      });
  // `points` holds the number of uses in tenths: 15 shows as 1.5, and none as 0.0 with its decimal
  // kept.
  expectCells<ServiceCountEntity>(catalogue_cells::cardServices(),
                                  {
                                      {R"({"serviceName":"足疗","price":88,"points":15})",
                                       utf8List({"服务名称=足疗", "单次价格-用于提成=88元", "次数=1.5"})},
                                      {R"({})", utf8List({"服务名称=", "单次价格-用于提成=0元", "次数=0.0"})},
                                  });
}

TEST(CatalogueCells, ServicePricesShowTheHalfOnesOnlyWhenAsked) {
  // The half values are filled for both calls, so the shorter list comes from the argument and not
  // from empty fields.
  PriceEditAllEntity row;
  row.gradeName = QStringLiteral("金卡");
  row.price = Money::fromFen(9850);
  row.points = 9;
  row.halfPrice = Money::fromFen(4925);
  row.halfPoints = 4;
  EXPECT_EQ(shownCells(catalogue_cells::servicePrices(true), row),
            utf8List({"卡类型=金卡", "单次价格=98.5元", "单次积分=9", "半次价格=49.25元", "半次积分=4"}));
  EXPECT_EQ(shownCells(catalogue_cells::servicePrices(false), row),
            utf8List({"卡类型=金卡", "单次价格=98.5元", "单次积分=9"}));
}

TEST(CatalogueCells, CardTypesShowTheirRules) {
  // The once-card and 金卡 both have `rechargeable` 0, yet only 金卡 shows 否. The term is worded by
  // its type: 12 months become 一年, 30 days stay 30天, and no term at all reads 不延期. An absent card
  // type leaves its cell empty.
  expectCells<CustomerGradeEntity>(
      catalogue_cells::cardTypes(),
      {
          // A once-card takes money whatever its flag.
          {R"({"name":"次卡","cardType":"ONCE_CARD","rechargeable":0,"pointable":1,"termType":"MONTH","term":12,
               "remark":"限本店"})",
           utf8List({"名称=次卡", "类型=计次卡", "允许充值=是", "允许获取积分=是", "有效期=一年", "备注=限本店"})},
          {R"({"name":"金卡","termType":"DAY","term":30,"rechargeable":0})",
           utf8List({"名称=金卡", "类型=", "允许充值=否", "允许获取积分=否", "有效期=30天", "备注="})},
          {R"({})", utf8List({"名称=", "类型=", "允许充值=否", "允许获取积分=否", "有效期=不延期", "备注="})},
      });
}

TEST(CatalogueCells, GoodsShowTheirCommissionAsMoneyOrShare) {
  // `commType` decides how the same kind of number reads: with 0 the 12 is money, 12元, and with 1
  // the 5 is a share, 5%.
  expectCells<SupplyGoodEntity>(catalogue_cells::goods(),
                                {
                                    {R"({"name":"精油","commission":12,"commType":0,"remark":"进口"})",
                                     utf8List({"商品名称=精油", "销售提成额度=12元", "备注=进口"})},
                                    {R"({"name":"毛巾","commission":5,"commType":1})",
                                     utf8List({"商品名称=毛巾", "销售提成额度=5%", "备注="})},
                                });
}

TEST(CatalogueCells, RoomsShowNameAndRemark) {
  expectCells<RoomEntity>(catalogue_cells::rooms(), {
                                                        {R"({"name":"A101","remark":"靠窗"})", utf8List({"房间名称=A101", "备注=靠窗"})},
                                                        {R"({})", utf8List({"房间名称=", "备注="})},
                                                    });
}

TEST(CatalogueCells, PointsExchangeMembersShowTheBalanceAloneAndTheirPoints) {
  // The cells depend on the session as well as on the record: the points switch, and the rights,
  // of which this session has only `c_tel`. The telephone number shows in full here.
  FakeRecordContext session;
  session.pointsOn = true;
  session.rights = {QStringLiteral("c_tel")};
  session.install();
  const auto member = [](const char* text) { return CustomerEntity::fromJson(json(text)); };
  // The serial keeps its first three and last four characters, so 80012345 shows as 800****2345.
  // Four stars stand for the single hidden digit: their number says nothing about the length.
  const CustomerEntity m = member(R"({"name":"张三","serial":"80012345","tel":"13812345678",
      "money":100,"points":7,"owConsume":3,"grade":{"name":"金卡"}})");
  // The first two cases use the same member, so the switch alone empties 积分 and must leave the
  // other cells as they are. A points card shows its points as the balance instead of money.
  // Without an end date, a card reads 永久有效.
  struct Case {
    const char* what;
    bool pointsOn;
    CustomerEntity member;
    QStringList cells;
  } cases[] = {
      {"a stored-value card", true, m,
       utf8List({"姓名=张三", "卡号=800****2345", "卡类型=金卡", "余额=100元", "积分=7", "消费欠费=3元", "充值欠费=0元",
                 "电话号码=13812345678", "有效期=永久有效"})},
      {"points switched off", false, m,
       utf8List({"姓名=张三", "卡号=800****2345", "卡类型=金卡", "余额=100元", "积分=", "消费欠费=3元", "充值欠费=0元",
                 "电话号码=13812345678", "有效期=永久有效"})},
      {"a points card", true, member(R"({"name":"李四","points":4,"grade":{"name":"积分卡","cardType":"POINTS"}})"),
       utf8List({"姓名=李四", "卡号=", "卡类型=积分卡", "余额=积分4", "积分=4", "消费欠费=0元", "充值欠费=0元", "电话号码=",
                 "有效期=永久有效"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The installed session is changed in place, before the columns of this case are built.
    session.pointsOn = k.pointsOn;
    EXPECT_EQ(shownCells(catalogue_cells::pointsExchangeMembers(), k.member), k.cells);
  }
}

TEST(CatalogueCellsOfServices, AServiceShowsItsHoursRoundAndKindWhereTheListAsks) {
  // `flag` and `turnCount` are left out on purpose, to pin what absent values show: 副项 and 否.
  auto s = ServiceItemEntity::fromJson(json(R"({"name":"足疗","hours":1.5,"remark":"60分钟"})"));
  struct Case {
    bool withInStore;
    bool withKind;
    QStringList cells;
  } cases[] = {
      {false, false, utf8List({"名称=足疗", "折合钟数=1.5", "是否算一轮=否", "备注=60分钟"})},
      {true, true, utf8List({"名称=足疗", "本店服务=false", "折合钟数=1.5", "是否算一轮=否", "类型=副项", "备注=60分钟"})},
  };
  for (const Case& k : cases) {
    // The number of cells, 4 or 6, is enough to tell the two cases apart.
    SCOPED_TRACE(k.cells.size());
    EXPECT_EQ(shownCells(catalogue_cells::services(k.withInStore, k.withKind), s), k.cells);
  }
  // A flag of 0 is not the same as an absent one: 0 makes the service 主项, while the record above,
  // without a flag, showed 副项.
  s.flag = 0;
  s.turnCount = 1;
  s.checked = true;
  EXPECT_EQ(shownCells(catalogue_cells::services(true, true), s),
            utf8List({"名称=足疗", "本店服务=true", "折合钟数=1.5", "是否算一轮=是", "类型=主项", "备注=60分钟"}));
}

TEST(CatalogueCellsOfChoices, ACardTypeOrPaymentRowShowsItsCaptionAndState) {
  // The first text becomes the caption and the second the state. Absent texts leave empty cells,
  // and the refused payments show the caption alone.
  const ObjectItemEntity shown(3, u("金卡"), u("显示"));
  EXPECT_EQ(shownCells(catalogue_cells::cardTypeOrder(), shown), utf8List({"卡类型=金卡", "状态=显示"}));
  EXPECT_EQ(shownCells(catalogue_cells::cardTypeOrder(), ObjectItemEntity(4, std::nullopt)), utf8List({"卡类型=", "状态="}));
  EXPECT_EQ(shownCells(catalogue_cells::refusedPayments(), ObjectItemEntity(1, u("现金支付"))), utf8List({"名称=现金支付"}));
}

TEST(CatalogueCells, StoreGoodsShowTheirStockAveragePriceAndCommission) {
  // The average divides the price by `totalCount`, not by the stock: 100 over 4 gives 25元, where
  // the 3 in stock would give 33.33. A record without a total shows 0元 and is not divided, and one
  // without a name shows 未知商品.
  expectCells<SupplyExpenseEntity>(
      catalogue_cells::storeGoods(),
      {
          {R"({"gname":"精油","checked":true,"goodCount":3,"totalCount":4,"price":100,"commType":0,"commission":12.5,
               "remark":"新品"})",
           utf8List({"名称=精油", "本店商品=true", "库存数量=3个", "平均采购价=25元", "提成额度=12.5元", "商品说明=新品"})},
          // Never bought: the average price is "0元"; a share commission shows as a percentage.
          {R"({"gname":"毛巾","commType":1,"commission":10})",
           utf8List({"名称=毛巾", "本店商品=false", "库存数量=0个", "平均采购价=0元", "提成额度=10%", "商品说明="})},
          {R"({})", utf8List({"名称=未知商品", "本店商品=false", "库存数量=0个", "平均采购价=0元", "提成额度=0元", "商品说明="})},
      });
}
