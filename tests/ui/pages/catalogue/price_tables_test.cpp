// The price tables opened by their routes: a service's prices of every card type with the
// editor of one row, a goods item's price list with its row editor, and the walk-in prices a
// card type's service prices start from. None of them sends anything; each hands its rows back.

#include "catalogue_fixture.h"
#include "core/entity/page_arguments.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/goods_pages.h"
#include "ui/pages/catalogue/grade_pages.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Amounts are given in fen, a hundredth of a yuan, so 9850 shows as 98.5. The half values are
// passed in and not derived, which lets a test tell a kept half from a recalculated one.
PriceEditAllEntity priceRow(qint64 grade, const char* name, qint64 fen, qint64 points, qint64 halfFen,
                            qint64 halfPoints) {
  PriceEditAllEntity r;
  r.gradeId = grade;
  r.gradeName = QString::fromUtf8(name);
  r.price = Money::fromFen(fen);
  r.points = points;
  r.halfPrice = Money::fromFen(halfFen);
  r.halfPoints = halfPoints;
  return r;
}

// Looks the button up by its accessible name and gives null when the page has none, which is what
// the viewing tests check.
MyButton* saveButtonOf(QWidget* page) {
  for (MyButton* b : page->findChildren<MyButton*>())
    if (b->accessibleName() == QStringLiteral("保存")) return b;
  return nullptr;
}

class PriceTablesTest : public CatalogueFixture {
 protected:
  // Opens `route` with `arguments`; what it hands back goes to `result`.
  template <class R, class P = typename R::Page>
  P* openFor(const R& route) {
    // The page type follows from the route unless the caller names another. The callback writes to
    // the fixture's member, so a second page opened in the same test reports to the same place.
    pushRouteResult(w->rootPage, route, [this](const QVariant& r) { result = r; });
    return opened<P>();
  }
  // Invalid as long as no page has handed anything back; the tests use this to tell leaving or
  // viewing from saving.
  QVariant result;
};

}  // namespace

TEST_F(PriceTablesTest, TheServiceTableEditsOneCardTypeAtATimeAndHandsBackEveryRow) {
  const QList<PriceEditAllEntity> rows{priceRow(2, "普通会员卡", 10800, 10, 5400, 5),
                                       priceRow(3, "金卡", 9850, 9, 4925, 4)};
  // `alongHalf` adds the two half columns to the table and the two half fields to the row editor;
  // the viewing test leaves it out and sees three columns.
  auto* table = openFor(PriceMainEditRoute{.action = PageMode::kEditing, .alongHalf = true, .rows = rows});
  ASSERT_TRUE(table);
  ASSERT_TRUE(waitFor([&] { return table->provider.size() == 2; }));
  EXPECT_EQ(table->getTitle(), "服务价格和积分");
  EXPECT_EQ(gridTitles(table), (QStringList{"卡类型", "单次价格", "单次积分", "半次价格", "半次积分"}));
  // Whole amounts lose their decimals and others keep what they need: 10800 fen is 108元, 9850 is
  // 98.5元.
  EXPECT_EQ(gridTextsUnder(table, "单次价格"), (QStringList{"108元", "98.5元"}));
  EXPECT_EQ(gridTextsUnder(table, "半次价格"), (QStringList{"54元", "49.25元"}));
  EXPECT_EQ(gridTextsUnder(table, "半次积分"), (QStringList{"5", "4"}));

  // The gold card's row in its own editor, with the half values shown.
  table->onTapEdit(*table->rowAt(1), 1);
  auto* one = opened<ServicePriceEditPage>();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->title(), "积分和价格设置");
  EXPECT_EQ(one->findChildren<TextFieldItem*>().size(), 4);
  EXPECT_EQ(one->field(QStringLiteral("price"))->getText(), "98.5");
  EXPECT_EQ(one->field(QStringLiteral("halfPoints"))->getText(), "4");
  one->field(QStringLiteral("price"))->setText(QStringLiteral("88"));
  // An emptied number field is accepted here and counts as 0, as the table's last column shows
  // after the save.
  one->field(QStringLiteral("halfPoints"))->clear();
  const QPointer<BaseHotKeyPage> oneAlive(one);
  one->saveButton()->click();
  ASSERT_TRUE(closes(oneAlive));
  EXPECT_EQ(gridTextsUnder(table, "单次价格"), (QStringList{"108元", "88元"}));
  EXPECT_EQ(gridTextsUnder(table, "半次积分"), (QStringList{"5", "0"}));
  // The row editor's save changes the table alone. Whoever opened the table hears of it when the
  // table itself is saved.
  EXPECT_FALSE(result.isValid());

  ASSERT_TRUE(saveButtonOf(table));
  saveButtonOf(table)->click();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto back = result.value<QList<PriceEditAllEntity>>();
  // Both rows come back, the untouched one too, so the receiver can replace its list as a whole.
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(back[0].price, Money::fromFen(10800));
  EXPECT_EQ(back[1].gradeId, 3);
  EXPECT_EQ(back[1].gradeName, "金卡");
  EXPECT_EQ(back[1].price, Money::fromFen(8800));
  // The half price stays at 49.25 although the full price went from 98.5 to 88; editing one does
  // not recalculate the other.
  EXPECT_EQ(back[1].halfPrice, Money::fromFen(4925));
  EXPECT_EQ(back[1].halfPoints, 0);
  EXPECT_EQ(server.count(), 0);
}

TEST_F(PriceTablesTest, ViewingTheServiceTableOpensNoEditorAndSavesNothing) {
  const QList<PriceEditAllEntity> rows{priceRow(2, "普通会员卡", 10800, 10, 5400, 5)};
  auto* table = openFor(PriceMainEditRoute{.action = PageMode::kViewing, .rows = rows});
  ASSERT_TRUE(table);
  ASSERT_TRUE(waitFor([&] { return table->provider.size() == 1; }));
  EXPECT_EQ(gridTitles(table), (QStringList{"卡类型", "单次价格", "单次积分"}));
  EXPECT_FALSE(saveButtonOf(table));
  // Neither a tap on a row nor the save shortcut may do anything in a viewed table, even when
  // called directly and not through a button.
  table->onTapEdit(*table->rowAt(0), 0);
  table->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_EQ(opened<ServicePriceMainEditPage>(), table);
  EXPECT_FALSE(result.isValid());

  // One card type's editor, viewed: no half values, nothing to change or save.
  auto* one = openFor(PriceEditRoute{.action = PageMode::kViewing, .row = rows[0]});
  ASSERT_TRUE(one);
  // Without the half values the editor has a field for the price and one for the points.
  EXPECT_EQ(one->findChildren<TextFieldItem*>().size(), 2);
  EXPECT_FALSE(one->saveButton());
  EXPECT_FALSE(one->field(QStringLiteral("price"))->enabled());
  // The missing button is not enough, as the shortcut reaches the save without it; the page has to
  // ignore it as well.
  one->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_FALSE(result.isValid());
  EXPECT_EQ(server.count(), 0);
}

TEST_F(PriceTablesTest, TheGoodsPriceListHasEveryCardTypeButOnceCardsAndHandsBackItsEditedRows) {
  GoodsPriceArguments args;
  // Pairs of card type and amount. Type 2 gets 58 yuan, while the 10 yuan under 9 match no row and
  // appear nowhere in the price column.
  args.prices = QList<QPair<qint64, Money>>{{2, Money::fromFen(5800)}, {9, Money::fromFen(1000)}};
  args.points = QList<QPair<qint64, qint64>>{{2, 30}};
  args.action = PageMode::kEditing;
  args.id = 7;
  auto* list = openFor(GoodsPriceMainRoute{.args = args});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 6; }));
  EXPECT_EQ(list->getTitle(), "价格列表");
  EXPECT_EQ(gridTitles(list), (QStringList{"会员卡名称", "价格", "积分"}));
  EXPECT_EQ(gridTextsUnder(list, "会员卡名称"), (QStringList{"散客", "普通会员卡", "金卡", "八折卡", "积分卡", "月卡"}));
  // Card types without a pair of their own show 0, so each row can be edited and handed back with
  // a value.
  EXPECT_EQ(gridTextsUnder(list, "价格"), (QStringList{"0", "58", "0", "0", "0", "0"}));
  EXPECT_EQ(gridTextsUnder(list, "积分"), (QStringList{"0", "30", "0", "0", "0", "0"}));

  // The walk-ins pay no points; another card type's row takes both values.
  list->onTapEdit(*list->rowAt(0), 0);
  auto* walkIn = opened<GoodsPriceEditPage>();
  ASSERT_TRUE(walkIn);
  EXPECT_FALSE(walkIn->textField(QStringLiteral("points"))->enabled());
  EXPECT_TRUE(walkIn->textField(QStringLiteral("price"))->enabled());
  const QPointer<BaseHotKeyPage> walkInAlive(walkIn);
  NavigatorUtils::goBack(walkIn);
  ASSERT_TRUE(closes(walkInAlive));

  list->onTapEdit(*list->rowAt(1), 1);
  auto* member = opened<GoodsPriceEditPage>();
  ASSERT_TRUE(member);
  // The label names the card type of the row, so the reader sees whose price is being changed.
  EXPECT_EQ(member->textField(QStringLiteral("price"))->title(), "普通会员卡会员所需价格");
  EXPECT_EQ(member->textField(QStringLiteral("price"))->getText(), "58");
  EXPECT_TRUE(member->textField(QStringLiteral("points"))->enabled());
  member->textField(QStringLiteral("price"))->setText(QStringLiteral("60.5"));
  member->textField(QStringLiteral("points"))->setText(QStringLiteral("35"));
  const QPointer<BaseHotKeyPage> memberAlive(member);
  member->saveOrUpdate();
  ASSERT_TRUE(closes(memberAlive));
  // `value(1)` gives an empty text when the row is missing, so a short list fails the comparison
  // without reading past the end.
  EXPECT_EQ(gridTextsUnder(list, "价格").value(1), "60.5");
  EXPECT_EQ(gridTextsUnder(list, "积分").value(1), "35");

  ASSERT_TRUE(saveButtonOf(list));
  saveButtonOf(list)->click();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // The rows come back as a different type from the pairs passed in: one entry per card type, with
  // `pid` as its id and price and points side by side.
  const auto back = result.value<QList<GradeGoodPricePriceGradeQueries>>();
  // All six rows are handed back, including 金卡, which was never given a price and returns as 0.
  ASSERT_EQ(back.size(), 6);
  EXPECT_EQ(back[1].pid, 2);
  EXPECT_EQ(back[1].price, Money::fromFen(6050));
  EXPECT_EQ(back[1].points, 35);
  EXPECT_EQ(back[2].price, Money());
  EXPECT_EQ(server.count(), 0);
}

TEST_F(PriceTablesTest, AViewedGoodsPriceListOpensNoRowAndOffersNoSave) {
  GoodsPriceArguments args;
  args.action = PageMode::kViewing;
  auto* list = openFor(GoodsPriceMainRoute{.args = args});
  ASSERT_TRUE(list);
  // The rows come from the card types and not from the arguments, so six appear even though no
  // prices were passed.
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 6; }));
  EXPECT_FALSE(saveButtonOf(list));
  list->onTapEdit(*list->rowAt(1), 1);
  list->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_EQ(opened<GoodsPricePage>(), list);
  EXPECT_FALSE(result.isValid());
}

TEST_F(PriceTablesTest, ACardTypesServicePricesStartFromTheWalkInsAndTheDiscountLeavesTheRestAlone) {
  // Every service starts at 50 yuan for the edited card type. This 50 is what must remain wherever
  // the discount has no starting price to work on.
  const PriceEditEntity args = everyServiceAt(1, Money::fromFen(5000));
  struct Case {
    const char* what;
    QList<GradeGoodPriceEntity> stored;  // the session's price table
    QList<qint64> referenced;            // the services with a starting price
    QStringList texts;                   // 足疗, 中式推拿 … after 80 %
  };
  // The walk-ins' row lists service 2 at 100 yuan before service 1 at 128, out of numeric order on
  // purpose, so that the check can show the order is kept.
  GradeGoodPriceEntity walkIns = priceOf(1, 2, 10000, 8);
  walkIns.priceGradeQueries->append(priceOf(1, 1, 12800, 12).priceGradeQueries->first());
  GradeGoodPricePriceGradeQueries gone;
  gone.pid = 99;  // a service no longer offered
  gone.price = Money::fromFen(100);
  walkIns.priceGradeQueries->append(gone);
  // 80% of 128 is 102.40 and of 100 is 80.00; the other four keep their 50.0, and the removed
  // service 99 is skipped. When the walk-ins have no row at all, every service gets a starting
  // price of 0, so the discount overwrites each 50 with 0.00.
  const QList<Case> cases = {
      {"the walk-ins' two prices, in their order", {priceOf(2, 3, 900, 1), walkIns}, {2, 1},
       {"102.40", "80.00", "50.0", "50.0", "50.0", "50.0"}},
      {"no walk-in prices: every service from 0", {priceOf(2, 1, 900, 1)}, {1, 2, 3, 4, 5, 6},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
  };
  for (const Case& c : cases) {
    // The session's table is replaced before the page opens, because the page takes its starting
    // prices from there.
    GlobalInfo::servicePrices = c.stored;
    auto* page = openFor(CustomerServiceEditRoute{.action = PageMode::kEditing, .args = args});
    ASSERT_TRUE(page) << c.what;
    ASSERT_TRUE(waitFor([page] { return !page->referencePrices.isEmpty(); })) << c.what;
    QList<qint64> ids;
    for (const ServiceCountEntity& r : page->referencePrices) ids << r.id.value_or(0);
    EXPECT_EQ(ids, c.referenced) << c.what;
    page->applyDiscount(80);
    QStringList texts;
    // The texts are read in the order of the session's services through their `element_<id>`
    // fields, not in the order of the starting prices.
    for (const ServiceItemEntity& s : GlobalInfo::services)
      texts << page->field(QStringLiteral("element_") + QString::number(s.id.value_or(0)))->getText();
    EXPECT_EQ(texts, c.texts) << c.what;
    const QPointer<BaseHotKeyPage> alive(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(alive));
  }

  // A viewed card type's prices, or points: no starting prices.
  struct Other {
    PageMode action;
    int type;
  };
  // Each of the two breaks one condition: the first is for prices but only viewed, the second is
  // editable but for points.
  for (const Other& o : {Other{PageMode::kViewing, 1}, Other{PageMode::kEditing, 2}}) {
    auto* page = openFor(CustomerServiceEditRoute{.action = o.action, .args = everyServiceAt(o.type, Money())});
    ASSERT_TRUE(page) << o.type;
    // An empty list right after opening would prove little, so pending events run first and give
    // the page its chance to fill it.
    drainEvents();
    EXPECT_TRUE(page->referencePrices.isEmpty()) << o.type;
    const QPointer<BaseHotKeyPage> alive(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(alive));
  }
  EXPECT_EQ(server.count(), 0);
}
