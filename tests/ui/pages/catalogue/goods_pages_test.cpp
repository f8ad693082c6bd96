// The goods: the editor's save with its checks and its maps per card type, the commission
// switch of the list, the price pages, and this store's goods with the list save and the
// purchase, against the scripted store server.

#include "ui/pages/catalogue/goods_pages.h"
#include "catalogue_fixture.h"
#include "support/ui/grid_texts.h"
#include "core/global/store_option_util.h"
#include "ui/framework/money_request.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/store_goods_pages.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The ids matter to the tests: 8 is what a created item must carry in the cache afterwards, and 2
// is the item being edited. A code other than 200 counts as refused here.
constexpr const char* kCreated = R"({"code":200,"result":"添加成功","object":{"id":8,"name":"按摩油"}})";
constexpr const char* kUpdated = R"({"code":200,"result":"修改成功","object":{"id":2}})";
constexpr const char* kSaved = R"({"code":200,"result":"保存成功"})";
constexpr const char* kRefused = R"({"code":4003,"result":"无权操作"})";

// The defaults give an item without commission, counted as money (`commType` 0).
SupplyGoodEntity goodsItem(qint64 id, const char* name, double commission = 0, qint64 commType = 0) {
  SupplyGoodEntity g;
  g.id = id;
  g.name = QString::fromUtf8(name);
  g.item = g.name;
  g.remark = QString();
  g.commission = commission;
  g.commType = commType;
  return g;
}

// The count goes into both the stock and the total bought, so the average price is simply `fen`
// over `count`: 105600 fen for 2 pieces make 528元.
SupplyExpenseEntity stockRow(qint64 goodId, const char* name, qint64 count, qint64 fen) {
  SupplyExpenseEntity e;
  e.id = goodId;
  e.goodId = goodId;
  e.gname = QString::fromUtf8(name);
  e.goodCount = count;
  e.totalCount = count;
  e.price = Money::fromFen(fen);
  return e;
}

// Each row is written by the entity's own `toJson`, so the scripted answer uses the field names of
// the entity.
QByteArray stockAnswer(const QList<SupplyExpenseEntity>& rows) {
  Json items = Json::array();
  for (const SupplyExpenseEntity& r : rows) items.push_back(r.toJson());
  return rowsAnswer(items);
}

class GoodsPagesTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // The catalogue has four items and the store the first three. 玫瑰精油, id 4, is thus the one that
    // can still join the store, and the tests on joining and purchasing rely on that.
    GlobalInfo::allGoods = {goodsItem(1, "矿泉水"), goodsItem(2, "薰衣草精油", 10), goodsItem(3, "草本足浴包", 5),
                            goodsItem(4, "玫瑰精油")};
    GlobalInfo::goods = GlobalInfo::allGoods.mid(0, 3);
    PaymentEntity pay;
    pay.id = 1;
    pay.name = QStringLiteral("微信");
    pay.item = pay.name;
    GlobalInfo::payments = {pay};
    // Pending money requests are kept outside the page, so a purchase left open by one test would
    // otherwise be looked for in the next.
    MoneyRequest::forgetPending();
  }
  GoodsEditPage* openEditor(PageMode action, SupplyGoodEntity g = {}) {
    return push(new GoodsEditPage(GoodsEditRoute{.action = action, .goods = std::move(g)}));
  }
  // Every price of the editor through its price page.
  void setEveryPrice(GoodsEditPage* p, const char* price) {
    // Goes the user's way: the price page opens from the editor, and its save closes it and hands
    // the map back. The helper returns void because the fatal ASSERT macros need that;
    // `openStoreGoods` returns a page and so uses EXPECT.
    p->_settingPrice(GoodsPriceKind::prices);
    auto* page = opened<GoodsGradePriceEditPage>();
    ASSERT_TRUE(page);
    for (TextEditController* f : page->fields()) f->setText(QString::fromUtf8(price));
    // A QPointer turns null once the page is deleted, so the wait for its closing never reads a
    // dangling pointer.
    const QPointer<BaseHotKeyPage> alive(page);
    page->keyCtrlS2SaveData();
    ASSERT_TRUE(closes(alive));
  }
  StoreGoodsMainPage* openStoreGoods() {
    // The answer must be scripted before the push, as the page loads on opening. Waiting for four
    // rows also shows the merge is done: items 1, 2 and 3, item 4 from the catalogue alone, and
    // item 9 left out because the catalogue no longer has it.
    server.on("api/expense/querystatus.do",
              Reply::json(stockAnswer({stockRow(1, "矿泉水", 12, 3600), stockRow(2, "薰衣草精油", 2, 105600),
                                       stockRow(3, "草本足浴包", 30, 45000), stockRow(9, "已删除的商品", 3, 900)})));
    auto* p = push(new StoreGoodsMainPage());
    EXPECT_TRUE(waitFor([p] { return p->provider.size() == 4; }));
    return p;
  }
  static QStringList entries(const QList<ObjectItemEntity>& rows) {
    QStringList out;
    for (const ObjectItemEntity& r : rows) out << r.getItem();
    return out;
  }
  // Gives -1 for an item that is not listed. The tests look the row up again for each use, so they
  // don't depend on a fixed order.
  static int rowOf(StoreGoodsMainPage* p, qint64 goodId) {
    for (int i = 0; i < p->provider.size(); ++i)
      if (p->provider.at(i)->goodId == goodId) return i;
    return -1;
  }
};

}  // namespace

TEST_F(GoodsPagesTest, ANewItemPostsItsRecordAndThePricesOfEveryCardTypeButOnceCards) {
  server.on("api/good/create.do", Reply::json(kCreated));
  auto* p = openEditor(PageMode::kAdd);
  const QPointer<BaseHotKeyPage> alive(p);
  EXPECT_EQ(p->title(), "添加商品");
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("按摩油"));
  p->textField(QStringLiteral("commission"))->setText(QStringLiteral("2"));
  setEveryPrice(p, "30");
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));  // no question: every price is set
  const RecordedRequest create = server.last();
  // The record is compared as text, so the order of its fields counts too. The typed 2 goes out as
  // 2.0, the untouched remark as an empty string, and a new item has no id.
  EXPECT_EQ(create.field("room"), R"({"name":"按摩油","remark":"","commtype":0,"commission":2.0})");
  EXPECT_EQ(create.field("good"), create.field("room"));
  // Card type 5 is the once-card and is left out of both maps. The keys stand without quotes, so
  // this is not strict JSON: prices carry a decimal, points are whole numbers.
  EXPECT_EQ(create.field("price"), "{ 1:30.0, 2:30.0, 3:30.0, 4:30.0, 6:30.0, 7:30.0}");
  EXPECT_EQ(create.field("points"), "{ 1:0, 2:0, 3:0, 4:0, 6:0, 7:0}");
  EXPECT_EQ(toast(), "商品添加成功");
  ASSERT_TRUE(closes(alive));
  ASSERT_EQ(GlobalInfo::allGoods.size(), 5);
  // The id comes from the answer, as the posted record had none. The item joins both lists, the
  // catalogue's and the store's, without a reload.
  EXPECT_EQ(GlobalInfo::allGoods.last().id, 8);
  EXPECT_EQ(GlobalInfo::goods.last().name, "按摩油");
  // Checkout prices it at once.
  EXPECT_EQ(GlobalInfo::findGoodsPriceByGradeId(2, 8, 1).fullAmount, Money::fromFen(3000));
}

TEST_F(GoodsPagesTest, TheSaveChecksRefuseBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    qint64 commType;
    const char* commission;
    const char* message;
  };
  // The limit is exact: 100.01 is refused as well, which a value cut to a whole number would slip
  // past. The case without a name has a valid commission, so only the name can be refused.
  const QList<Case> cases = {
      {"", 0, "2", "请输入商品名称"},
      {"精油", 1, "100.5", "百分比提成不能大于100"},
      {"精油", 1, "100.01", "百分比提成不能大于100"},
  };
  for (const Case& c : cases) {
    auto* p = openEditor(PageMode::kAdd);
    p->textField(QStringLiteral("name"))->setText(QString::fromUtf8(c.name));
    p->chooseCommType(c.commType);
    p->textField(QStringLiteral("commission"))->setText(QString::fromUtf8(c.commission));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(c.message)) << c.commission;
    // The refused editor is still open and must go before the next case opens its own.
    NavigatorUtils::goBack(p);
    drainEvents();
  }
  EXPECT_EQ(server.count(), 0);
}

TEST_F(GoodsPagesTest, ZeroPricesAskFirstNamingAtMostThreeCardTypes) {
  struct Case {
    QList<QPair<qint64, qint64>> fen;  // card type → price in fen; others 3000
    const char* question;              // none: posted without asking
  };
  // One fen is a price, so the first case is sent without a question. Two card types at 0 are both
  // named; of five, only the first three are, and 八折卡 and 积分卡 stay unnamed.
  const QList<Case> cases = {
      {{{3, 1}}, nullptr},
      {{{3, 0}, {4, 0}}, "金卡、八折卡等类型的用户购买此商品的价格为0，您确定要使用提交此数据吗？"},
      {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}},
       "散客、普通会员卡、金卡等类型的用户购买此商品的价格为0，您确定要使用提交此数据吗？"},
  };
  server.on("api/good/create.do", Reply::json(kCreated));
  for (const Case& c : cases) {
    auto* p = openEditor(PageMode::kAdd);
    const QPointer<BaseHotKeyPage> alive(p);
    p->textField(QStringLiteral("name"))->setText(QStringLiteral("按摩油"));
    // Writes straight into the editor's map by reference, without the price page. All other card
    // types get 3000 fen, so the question can name only those the case sets to 0.
    for (auto& [id, price] : p->prices) {
      price = Money::fromFen(3000);
      for (const auto& [gid, fen] : c.fen)
        if (gid == id) price = Money::fromFen(fen);
    }
    // Without this, the request of the case before would already satisfy `waitForRequests(1)`
    // below.
    server.clearRequests();
    p->keyCtrlS2SaveData();
    if (c.question) {
      // Declined, nothing goes; asked again and confirmed, it is sent.
      EXPECT_EQ(confirm(false), QString::fromUtf8(c.question));
      drainEvents();
      EXPECT_EQ(server.count(), 0);
      // Declining leaves the editor open with its prices, so the same page can save again and has
      // to ask again.
      p->keyCtrlS2SaveData();
      EXPECT_EQ(confirm(true), QString::fromUtf8(c.question));
    }
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(toast(), "商品添加成功");
    ASSERT_TRUE(closes(alive));
  }
}

TEST_F(GoodsPagesTest, EditingPostsTheFlatFieldsAndReplacesTheCachedItem) {
  server.on("api/good/update.do", Reply::json(kUpdated));
  // `priceOf` takes the item's id in the place of the service's here: item 2 has 9 points for card
  // type 1 and 8 for card type 2. The editor must read them in, as the test never sets points and
  // still expects them in the request.
  GlobalInfo::goodPrices = {priceOf(1, 2, 9800, 9), priceOf(2, 2, 8800, 8)};
  auto* p = openEditor(PageMode::kEditing, GlobalInfo::allGoods[1]);
  const QPointer<BaseHotKeyPage> alive(p);
  EXPECT_EQ(p->title(), "编辑商品");
  EXPECT_EQ(p->textField(QStringLiteral("commission"))->getText(), "10");
  p->chooseCommType(1);
  p->textField(QStringLiteral("commission"))->setText(QStringLiteral("12.5"));
  // Card types without a cached price would be at 0 and bring up the question, so each one gets a
  // price.
  for (auto& [id, price] : p->prices) price = Money::fromFen(9800);
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest update = server.last();
  QStringList fields = update.fieldNames();
  fields.removeAll(QStringLiteral("storeid"));  // the session's, on every request
  // An edit sends each value as a field of its own, where a new item goes out as one record. The
  // order is compared too.
  EXPECT_EQ(fields, (QStringList{"name", "remark", "commtype", "commission", "id", "price", "points"}));
  EXPECT_EQ(update.field("commtype"), "1");
  EXPECT_EQ(update.field("commission"), "12.5");
  EXPECT_EQ(update.field("id"), "2");
  EXPECT_EQ(update.field("points"), "{ 1:9, 2:8, 3:0, 4:0, 6:0, 7:0}");
  EXPECT_EQ(toast(), "商品修改成功");
  ASSERT_TRUE(closes(alive));
  // Still four items: the edited one replaces the old one at its index and is not appended. The
  // store's list is checked apart, as it holds its own copy.
  EXPECT_EQ(GlobalInfo::allGoods.size(), 4);
  EXPECT_EQ(GlobalInfo::allGoods[1].commType, 1);
  EXPECT_EQ(GlobalInfo::goods[1].commission, 12.5);
}

TEST_F(GoodsPagesTest, TheCommissionSwitchFollowsWhatTheServerAccepted) {
  // Starts from a known state, so the first run has to ask for switching on.
  setOption("goods_deduct_real_pay", "false");
  auto* p = push(new GoodsMainPage());
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 4; }));
  EXPECT_EQ(p->menuRows().value(1).description, "已关闭");

  server.onNext("api/store/setoption.do", Reply::json(kRefused));
  p->runMenu(-1);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_NE(toast(), "已开启");
  // The refused change must not reach the menu. The next run depends on it: the same entry toggles
  // the current value, so it sends "true" a second time, where a switch already flipped would send
  // "false".
  EXPECT_EQ(p->menuRows().value(1).description, "已关闭");

  server.on("api/store/setoption.do", Reply::json(kSaved));
  p->runMenu(-1);
  ASSERT_TRUE(server.waitForRequests(2));
  const Json option = Json::parse(server.last().field("option").toStdString());
  EXPECT_EQ(option.value("key", std::string()), "goods_deduct_real_pay");
  EXPECT_EQ(option.value("value", std::string()), "true");
  EXPECT_EQ(toast(), "已开启");
  EXPECT_EQ(p->menuRows().value(1).description, "已开启");
}

TEST_F(GoodsPagesTest, ThePricePagesHandBackTheirMapsAndViewOnly) {
  GoodsPriceArguments args;
  // Card type 99 is not among the session's grades and must get no field. The zeros of card type 2
  // are kept as values.
  args.prices = GoodsPriceMap{{1, Money::fromFen(3050)}, {99, Money::fromFen(100)}, {2, Money()}};
  args.points = GoodsPointsMap{{1, 3}, {2, 0}};
  // Viewing: no "设置", no save, fields read-only.
  auto* view = push(new GoodsGradePriceEditPage(GoodsGradePriceEditRoute{.action = PageMode::kViewing, .args = args}));
  EXPECT_EQ(view->title(), "商品价格");
  // The save button is not just disabled when viewing: there is none.
  EXPECT_EQ(view->saveButton(), nullptr);
  ASSERT_EQ(view->fields().size(), 2);  // card type 99 is gone
  EXPECT_EQ(view->field(QStringLiteral("grade_1"))->getText(), "30.5");
  EXPECT_FALSE(view->field(QStringLiteral("grade_1"))->enabled());
  NavigatorUtils::goBack(view);
  drainEvents();

  // Stays invalid until the page closes with a result, which is what the wait below watches for.
  QVariant back;
  auto* points = push(new GoodsGradePriceEditPage(GoodsGradePriceEditRoute{.action = PageMode::kEditing, .type = 1, .args = args}), [&](const QVariant& r) { back = r; });
  EXPECT_EQ(points->title(), "商品积分设置");
  // An emptied points field counts as 0 and is not refused, so card type 2 comes back with 0. An
  // empty price is refused by the row editor in the next test.
  points->field(QStringLiteral("grade_2"))->setText(QString());
  points->field(QStringLiteral("grade_1"))->setText(QStringLiteral("7"));
  points->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return back.isValid(); }));
  EXPECT_EQ(back.value<GoodsPointsMap>(), (GoodsPointsMap{{1, 7}, {2, 0}}));

  // The list of card types: every one but once-cards, absent values at 0.
  const QList<GradeGoodPricePriceGradeQueries> rows = GoodsPricePresenter::rowsOf(args);
  // Six rows for the card types 1, 2, 3, 4, 6 and 7, so index 5 is 月卡, for which neither map has
  // an entry.
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[0].price, Money::fromFen(3050));
  EXPECT_EQ(rows[0].points, 3);
  EXPECT_EQ(rows[5].pname, "月卡");
  EXPECT_EQ(rows[5].price, Money());
}

TEST_F(GoodsPagesTest, TheRowEditorRefusesAnEmptyPriceAndKeepsTheWalkInPointsShut) {
  GradeGoodPricePriceGradeQueries row;
  // Card type 1 is the walk-in customer. Its points are locked while its price stays open, and the
  // field's title is built from the row's name.
  row.pid = 1;
  row.pname = QStringLiteral("散客");
  row.price = Money::fromFen(500);
  auto* p = push(new GoodsPriceEditPage(GoodsPriceEditRoute{.row = row}));
  EXPECT_EQ(p->textField(QStringLiteral("price"))->title(), "散客会员所需价格");
  EXPECT_FALSE(p->textField(QStringLiteral("points"))->enabled());
  EXPECT_TRUE(p->textField(QStringLiteral("price"))->enabled());
  p->textField(QStringLiteral("price"))->setText(QString());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入散客会员购买商品所需价格！");
}

TEST_F(GoodsPagesTest, StoreGoodsMergeTheCatalogueWithTheStockAndSortTheStoresFirst) {
  auto* p = openStoreGoods();
  QStringList names;
  for (int i = 0; i < p->provider.size(); ++i) names << p->provider.at(i)->findGname();
  EXPECT_EQ(names, (QStringList{"矿泉水", "薰衣草精油", "草本足浴包", "玫瑰精油"}));  // the deleted item left
  // 玫瑰精油 is missing from the stock answer, so its row comes from the catalogue alone: unticked,
  // with no stock and no average price.
  const SupplyExpenseEntity rose = *p->provider.at(3);
  EXPECT_FALSE(rose.checked);
  EXPECT_EQ(gridCell(p, 3, u("库存数量")), "0个");
  EXPECT_EQ(gridCell(p, 3, u("平均采购价")), "0元");
  EXPECT_EQ(gridCell(p, 1, u("平均采购价")), "528元");
  EXPECT_EQ(server.last().field("page"), "-1");

  struct Case {
    qint64 goodId;
    QStringList menu;
  };
  // With its stock at 0, 矿泉水 may leave the store. The cases cover the three menus: item 4 is
  // outside and can join, item 1 is in the store without stock and can leave, and item 2 still has
  // 2 pieces, so it can only be purchased.
  SupplyExpenseEntity sold = *p->provider.at(0);
  sold.goodCount = 0;
  p->provider.items->replace(0, sold);
  for (const Case& c : QList<Case>{{4, {"加入本店", "采购"}}, {1, {"移出本店", "采购"}}, {2, {"采购"}}})
    EXPECT_EQ(entries(p->menuFor(*p->provider.at(rowOf(p, c.goodId)))), c.menu) << c.goodId;
}

TEST_F(GoodsPagesTest, JoiningTheStoreTicksAtOnceAndARefusalPutsTheRowBack) {
  auto* p = openStoreGoods();
  server.onNext("api/store/updategoodlist.do", Reply::json(kRefused));
  server.clearRequests();
  runDetached(p->joinOrLeave(4, true), "test");
  // Looked at before any answer is awaited, so the tick has to come from the call itself and not
  // from the server.
  EXPECT_TRUE(p->provider.at(rowOf(p, 4))->checked);  // at once
  ASSERT_TRUE(server.waitForRequests(1));
  // The save sends the whole list of the store's items, the three it had and the new one, not just
  // the change.
  EXPECT_EQ(server.last().field("goods"), "[1,2,3,4]");
  // The row goes back only once the refusal has been handled, so the test waits for the save to
  // end before reading the tick.
  ASSERT_TRUE(waitFor([&] { return !p->saving(); }));
  EXPECT_EQ(toast(), "无权操作");
  EXPECT_FALSE(p->provider.at(rowOf(p, 4))->checked);

  server.on("api/store/updategoodlist.do", Reply::json(kSaved));
  // The same step through the row's menu, where entry 2 joins an item that is outside the store.
  p->runMenu(2, rowOf(p, 4));
  ASSERT_TRUE(server.waitForRequests(2));
  // The accepted save reloads the goods at once: the save need not be the last request.
  EXPECT_EQ(server.requestsTo("api/store/updategoodlist.do").last().field("goods"), "[1,2,3,4]");
  EXPECT_EQ(toast(), "加入本店成功");
  EXPECT_EQ(entries(p->menuFor(*p->provider.at(rowOf(p, 4)))), (QStringList{"移出本店", "采购"}));
}

TEST_F(GoodsPagesTest, APurchaseShowsOnTheRowOnceAccepted) {
  server.on("api/expense/create.do", Reply::json(R"({"code":200,"result":"采购成功","object":{"id":31}})"));
  server.on("api/expense/querylist.do", Reply::json(R"({"code":9004,"result":"没有数据"})"));
  auto* list = openStoreGoods();
  list->runMenu(1, rowOf(list, 4));
  auto* p = opened<StoreGoodsPurchasePage>();
  ASSERT_TRUE(p);
  const QPointer<BaseHotKeyPage> alive(p);
  struct Case {
    const char* count;
    const char* price;
    qint64 paymentId;
    const char* message;
  };
  // Each case has just one bad value, so its message can come from that check alone. Payment id 0
  // counts as none chosen, even though a name is passed with it.
  for (const Case& c : QList<Case>{{"0", "50", 1, "采购数量输入有误！"},
                                   {"5", "-1", 1, "采购总价输入有误！"},
                                   {"5", "50", 0, "请选择支付方式！"}}) {
    p->textField(QStringLiteral("count"))->setText(QString::fromUtf8(c.count));
    p->textField(QStringLiteral("price"))->setText(QString::fromUtf8(c.price));
    p->choosePayment(c.paymentId, QStringLiteral("微信"));
    runDetached(p->saveOrUpdate(), "test");
    EXPECT_EQ(toast(), QString::fromUtf8(c.message));
  }
  // Count and price still hold 5 and 50 from the last case, so the payment is all that is missing.
  p->choosePayment(1, QStringLiteral("微信"));
  // Ctrl+S saves as the button does, once however often it is pressed meanwhile.
  p->keyCtrlS2SaveData();
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo("api/expense/create.do").isEmpty(); }));
  // Gives a second request the time to turn up before the requests are counted; counting at the
  // first one could miss it.
  drainEvents();
  EXPECT_EQ(server.requestsTo("api/expense/create.do").size(), 1);
  const RecordedRequest create = server.requestsTo("api/expense/create.do").value(0);
  EXPECT_EQ(create.field("goodid"), "4");
  EXPECT_EQ(create.field("cash"), "0");
  EXPECT_EQ(create.field("expense"), R"({"goodCount":5,"price":50.0,"paymentId":1,"remark":""})");
  EXPECT_EQ(toast(), "商品采购成功");
  ASSERT_TRUE(closes(alive));
  const SupplyExpenseEntity row = *list->provider.at(rowOf(list, 4));
  // The row takes the purchase over: 5 pieces for 50 yuan in all make an average of 10元. With
  // stock on hand, the menu must not offer 移出本店.
  EXPECT_EQ(gridCell(list, rowOf(list, 4), u("库存数量")), "5个");
  EXPECT_EQ(gridCell(list, rowOf(list, 4), u("平均采购价")), "10元");
  EXPECT_FALSE(entries(list->menuFor(row)).contains("移出本店"));
}

TEST_F(GoodsPagesTest, APurchaseWhoseAnswerWasLostIsLookedForBeforeItGoesAgain) {
  SupplyExpenseEntity row = stockRow(4, "玫瑰精油", 0, 0);
  // No payment is picked in this test, yet the save passes the check for one, so the page starts
  // with a payment already chosen.
  auto* p = push(new StoreGoodsPurchasePage(StoreGoodsPurchaseRoute{.row = row}));
  const QPointer<BaseHotKeyPage> alive(p);
  p->textField(QStringLiteral("count"))->setText(QStringLiteral("5"));
  p->textField(QStringLiteral("price"))->setText(QStringLiteral("50"));
  server.on("api/expense/querylist.do", Reply::json(R"({"code":9004,"result":"没有数据"})"));
  // The connection closes without an answer, so the page cannot know whether the purchase was
  // booked. It must report neither success nor refusal, and it stays open.
  server.onNext("api/expense/create.do", Reply::close());
  runDetached(p->saveOrUpdate(), "test");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/expense/create.do").size() == 1; }));
  EXPECT_EQ(toast(), "采购结果未知，请核对后再试");
  // A save started while another runs is dropped, so the second one has to wait for the first to
  // end.
  ASSERT_TRUE(waitFor([&] { return !p->saving(); }));

  // The server booked it: the next save finds it and sends nothing.
  server.on("api/expense/querylist.do",
            Reply::json(R"({"code":200,"result":"","items":[{"id":31,"goodId":4,"goodCount":5,"price":50.0,)"
                        R"("paymentId":1,"type":"BUY","cdate":1}]})"));
  // The booked purchase agrees with the form in item 4, count 5, price 50 and payment 1, so it is
  // taken for the lost one. Two messages follow in order, the find first and then the usual
  // success, and the page closes as after a normal save.
  runDetached(p->saveOrUpdate(), "test");
  EXPECT_EQ(toast(), "上次采购已成功，不再重复采购");
  EXPECT_EQ(toast(), "商品采购成功");
  ASSERT_TRUE(closes(alive));
  // Still the one request from the first attempt: the second save only asked.
  EXPECT_EQ(server.requestsTo("api/expense/create.do").size(), 1);
  // The lookup is narrowed to purchases of this item, so other expenses cannot be taken for it.
  // `value(0)` gives an empty request if there was no lookup, and the check below then fails
  // without reading past the list.
  const QString criteria = server.requestsTo("api/expense/querylist.do").value(0).field("criteria");
  EXPECT_TRUE(criteria.contains("({alias}.type = 'BUY')") && criteria.contains("({alias}.goodId = 4)")) << criteria.toStdString();
}
