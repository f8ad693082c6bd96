// The service editor and its price pages: what a save posts, in which order, what the
// session's caches hold afterwards, and what a refused half-service save leaves behind.

#include <functional>

#include "catalogue_fixture.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/service_edit_page.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The id 31 in this answer is what the half-service save, and any later change, has to send.
const QByteArray kServiceCreated =
    R"({"code":200,"result":"添加成功","object":{"id":31,"name":"刮痧","item":"刮痧","hours":1.0,"duration":60}})";
const QByteArray kHalfSaved =
    R"({"code":200,"result":"修改成功","object":{"id":31,"name":"刮痧","item":"刮痧","halfPrice":""}})";

// Works on the editor and the pages it opens. Those pages hand rows back to the editor, and the
// editor's save turns them into the texts of two requests: the service first, its half prices
// after.
class ServiceEditTest : public CatalogueFixture {
 protected:
  // Waits until the rows of prices are there, since the price pages and the save both work on
  // them. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function
  // that returns a value.
  ServiceEditPage* open(PageMode action, const ServiceItemEntity& s = {}) {
    auto* p = push(new ServiceEditPage(ServiceEditRoute{.action = action, .service = s}));
    EXPECT_TRUE(waitFor([p] { return !p->prices.isEmpty(); }));
    return p;
  }
  // Opens a price page from the editor, types the texts into its fields and saves.
  void setPrices(ServiceEditPage* p, ServicePriceKind type, const QList<QPair<QString, QString>>& texts) {
    // Goes through the editor's own entry, so the page gets the rows the editor holds at that
    // moment. A failed assertion ends this helper alone; callers check the resulting rows
    // themselves.
    p->priceEntry(type)->tap();
    auto* page = opened<CustomerGradePriceEditPage>();
    ASSERT_TRUE(page);
    for (const auto& [key, text] : texts) {
      ASSERT_TRUE(page->field(key)) << key.toStdString();
      page->field(key)->setText(text);
    }
    const QPointer<BaseHotKeyPage> alive(page);
    page->saveButton()->click();
    ASSERT_TRUE(closes(alive));
  }
};

// The field titles in the order shown, which tells which card types a price page offers.
QStringList labels(const PriceFieldsPage* p) {
  QStringList out;
  for (const TextEditController* f : p->fields()) out << f->title();
  return out;
}

}  // namespace

TEST_F(ServiceEditTest, AnEmptyRequiredFieldStopsTheSaveWithItsLabelAndPostsNothing) {
  // The name is filled in before the field under test is cleared, so each round has a single empty
  // field and the message can only be about that one.
  const QList<QPair<const char*, const char*>> cases = {{"name", "请输入服务名称"},
                                                        {"hours", "请输入折合钟数"},
                                                        {"deduct", "请输入推荐提成"},
                                                        {"duration", "请输入服务时长"}};
  for (const auto& [key, message] : cases) {
    auto* p = open(PageMode::kAdd);
    p->textField(QStringLiteral("name"))->setText(QStringLiteral("刮痧"));
    p->textField(QString::fromUtf8(key))->clear();
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(message)) << key;
    EXPECT_EQ(server.count(), 0) << key;
    NavigatorUtils::goBack(p);
    drainEvents();
  }
}

// A new service left by Escape: untouched it closes; a typed name or a switched box asks
// first, and "取消" leaves without a request.
TEST_F(ServiceEditTest, LeavingAChangedNewServiceAsksWhetherToSave) {
  struct Case {
    const char* what;
    // Empty for the untouched page, which also decides below whether a question is expected.
    std::function<void(ServiceEditPage*)> change;
  };
  const Case cases[] = {
      {"untouched", {}},
      {"a name", [](ServiceEditPage* p) { p->textField(QStringLiteral("name"))->setText(QStringLiteral("刮痧")); }},
      {"a switch",
       [](ServiceEditPage* p) {
         for (CheckBoxButton* b : p->findChildren<CheckBoxButton*>())
           if (b->title() == QStringLiteral("员工做一次该服务是否算一轮")) b->toggle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* p = open(PageMode::kAdd);
    drainEvents();
    if (c.change) c.change(p);
    QPointer<BaseHotKeyPage> alive(p);
    pressKey(Qt::Key_Escape);
    // The question keeps the page open until it is answered, so it is dealt with before the wait
    // for the page to close.
    if (c.change)
      EXPECT_EQ(confirm(false), QStringLiteral("检测到存在设置项被修改，是否需要保存？"));
    else
      expectNoQuestion();
    ASSERT_TRUE(closes(alive));
  }
  EXPECT_EQ(server.requestsTo("api/service/create.do").size(), 0);
}

TEST_F(ServiceEditTest, ANewServicePostsEveryCardTypesPriceThenClearsItsHalfServiceAndJoinsBothCaches) {
  server.on("api/service/create.do", Reply::json(kServiceCreated));
  server.on("api/service/halfprice.do", Reply::json(kHalfSaved));
  auto* p = open(PageMode::kAdd);
  const QPointer<BaseHotKeyPage> alive(p);
  EXPECT_EQ(p->title(), "添加服务");
  EXPECT_EQ(p->priceEntry(ServicePriceKind::price)->content(), "点击设置");
  // `isVisibleTo` asks whether the row would show within the editor, so the answer does not depend
  // on the window itself being visible. Half service is off for a new service, hence no row.
  EXPECT_FALSE(p->halfPriceRow()->isVisibleTo(p));
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("刮痧"));

  p->priceEntry(ServicePriceKind::price)->tap();
  auto* prices = opened<CustomerGradePriceEditPage>();
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->title(), "单次价格设置");
  // Discount, once and time cards take no price of their own.
  EXPECT_EQ(labels(prices), (QStringList{"散客", "普通会员卡", "金卡", "积分卡"}));
  // The fields are keyed by the id of the card type; 1 stands for the walk-ins.
  prices->field(QStringLiteral("grade_1"))->setText(QStringLiteral("100"));
  const QPointer<BaseHotKeyPage> pricesAlive(prices);
  prices->keyCtrlS2SaveData();
  ASSERT_TRUE(closes(pricesAlive));
  // Five rows although the price page showed four fields: the discount card takes no price but
  // does take points, so the editor keeps a row for it.
  ASSERT_EQ(p->prices.size(), 5);
  EXPECT_EQ(p->prices[0].price, Money::fromFen(10000));
  EXPECT_EQ(p->priceEntry(ServicePriceKind::price)->content(), "已设置，点击修改");
  EXPECT_EQ(p->priceEntry(ServicePriceKind::points)->content(), "点击设置");  // no points were given

  p->keyCtrlS2SaveData();
  // The loaders after the create race the half-service save: wait for that one by name.
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo("api/service/halfprice.do").isEmpty(); }));
  const RecordedRequest create = server.requestsTo("api/service/create.do").value(0);
  // The text maps each card type's id to its price and is not JSON. Types 5 and 7 have no row in
  // the editor and are still sent, as a plain 0, while the types with a row have a decimal.
  EXPECT_EQ(create.field("price"), "{1: 100.0, 2: 0.0, 3: 0.0, 4: 0.0, 5: 0, 6: 0.0, 7: 0}");
  EXPECT_EQ(create.field("points"), "{1: 0, 2: 0, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}");
  // A new service goes out as one JSON record. Besides the name nothing was typed, so the rest are
  // the form's starting values, with hours, commission and duration as texts.
  EXPECT_EQ(
      create.field("service"),
      R"({"name":"刮痧","hours":"1.0","deduct":"0.0","duration":"60","py":"","remark":"","flag":0,"turnCount":1,"halfTurnCount":1})");
  EXPECT_FALSE(create.hasField("py"));  // an empty one stays inside the record
  const RecordedRequest half = server.requestsTo("api/service/halfprice.do").value(0);
  // The id comes from the answer to the create, so this request cannot be sent before that answer
  // is in.
  EXPECT_EQ(half.field("id"), "31");
  // An empty price is how half service is switched off. It must be sent and not left out, so the
  // presence of the field is checked apart from its value.
  ASSERT_TRUE(half.hasField("price"));
  EXPECT_EQ(half.field("price"), "");
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(closes(alive));
  EXPECT_EQ(serviceNames(GlobalInfo::services).last(), "刮痧");
  EXPECT_EQ(serviceNames(GlobalInfo::store_services).last(), "刮痧");
  // Six services plus the new one: it joins the session once, although two replies describe it.
  EXPECT_EQ(GlobalInfo::services.size(), 7);
  // The new service's employees and prices are asked for again.
  EXPECT_TRUE(waitFor([&] { return server.requestsTo("api/grade/queryallpriceswithsname.do").size() == 1; }));
  EXPECT_TRUE(waitFor([&] { return server.requestsTo("api/employee/querylist.do").size() == 1; }));
}

TEST_F(ServiceEditTest, AnEditPostsFlatFieldsAndTheHalfPricesDerivedFromTheWholeOnes) {
  server.on("api/service/update.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":1,"name":"足疗"}})"));
  server.on("api/service/halfprice.do",
            Reply::json(R"({"code":200,"result":"ok","object":{"id":1,"name":"足疗","remark":"新"}})"));
  auto* p = open(PageMode::kEditing, GlobalInfo::services[0]);
  const QPointer<BaseHotKeyPage> alive(p);
  EXPECT_EQ(p->title(), "编辑服务");
  // 普通会员卡 108 and 10 points without a stored half: 54 and 5.
  ASSERT_EQ(p->prices.size(), 5);
  EXPECT_EQ(p->prices[1].gradeName, "普通会员卡");
  // Half of 10800 fen is 5400, and half of 10 points is 5.
  EXPECT_EQ(p->prices[1].halfPrice, Money::fromFen(5400));
  EXPECT_EQ(p->prices[1].halfPoints, 5);
  EXPECT_FALSE(p->halfPriceRow()->isVisibleTo(p));
  p->halfAllowedBox()->toggle();
  // The row for the half prices follows this flag, so the test waits for it before looking at the
  // row.
  ASSERT_TRUE(waitFor([&] { return p->halfAllowed; }));
  EXPECT_TRUE(p->halfPriceRow()->isVisibleTo(p));

  p->keyCtrlS2SaveData();
  // The service's own fields go first and the half prices second, even though only the half
  // service was switched on.
  ASSERT_TRUE(server.waitForRequests(2));
  const RecordedRequest update = server.requestsTo("api/service/update.do").value(0);
  EXPECT_EQ(update.field("id"), "1");
  // An edit sends these names in lower case as fields of their own, unlike the record of a create,
  // which has `turnCount` inside its JSON.
  EXPECT_EQ(update.field("turncount"), "1");
  EXPECT_EQ(update.field("halfturncount"), "0");
  EXPECT_FALSE(update.hasField("turnCount"));
  EXPECT_EQ(update.field("price"), "{1: 128.0, 2: 108.0, 3: 0.0, 4: 0.0, 5: 0, 6: 0.0, 7: 0}");
  EXPECT_EQ(update.field("points"), "{1: 12, 2: 10, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}");
  // Each card type is an entry of this JSON: the half price in yuan, the half points under
  // `integration` and the card type's id. The start and one entry are checked, so the other
  // entries may change without breaking the test.
  const QString half = server.requestsTo("api/service/halfprice.do").value(0).field("price");
  EXPECT_TRUE(half.startsWith(R"({"allowHalfTime":1,"prices":[)")) << half.toStdString();
  EXPECT_TRUE(half.contains(R"({"halfTimePrice":54.0,"integration":5,"memberTypeId":2})")) << half.toStdString();
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(closes(alive));
  // The remark is in the second reply alone, so finding it shows that both caches take the service
  // from the half-service save and not just from the update.
  EXPECT_EQ(GlobalInfo::services[0].remark, "新");
  EXPECT_EQ(GlobalInfo::store_services[0].remark, "新");
  // Unchanged prices ask for no price table.
  EXPECT_EQ(server.requestsTo("api/grade/queryallpriceswithsname.do").size(), 0);
}

TEST_F(ServiceEditTest, AChangedPriceOfAnEditReloadsThePriceTableOnce) {
  server.on("api/service/update.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":1,"name":"足疗"}})"));
  server.on("api/service/halfprice.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":1,"name":"足疗"}})"));
  auto* p = open(PageMode::kEditing, GlobalInfo::services[0]);
  // Card type 2 had 10 points, so 20 is a real change and makes the price table of the session out
  // of date.
  setPrices(p, ServicePriceKind::points, {{QStringLiteral("grade_2"), QStringLiteral("20")}});
  EXPECT_EQ(p->prices[1].points, 20);
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  // The other card types go out with their stored points, here 12 for the walk-ins; a change to
  // one does not shorten the text.
  EXPECT_EQ(server.requestsTo("api/service/update.do").value(0).field("points"),
            "{1: 12, 2: 20, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/grade/queryallpriceswithsname.do").size() == 1; }));
  // The wait ends at the first request. Running the pending events and counting again is what
  // would reveal a second reload.
  drainEvents();
  EXPECT_EQ(server.requestsTo("api/grade/queryallpriceswithsname.do").size(), 1);
}

TEST_F(ServiceEditTest, ACreateWhoseHalfServiceIsRefusedIsNeverSentAgainButRetriedAsAChange) {
  server.on("api/service/create.do", Reply::json(kServiceCreated));
  // Used once, for the first attempt; the retry gets the accepting reply scripted after it.
  server.onNext("api/service/halfprice.do", Reply::json(R"({"code":500,"result":"半次设置失败"})"));
  server.on("api/service/halfprice.do", Reply::json(kHalfSaved));
  server.on("api/service/update.do", Reply::json(R"({"code":200,"result":"ok","object":{"id":31,"name":"刮痧"}})"));
  auto* p = open(PageMode::kAdd);
  const QPointer<BaseHotKeyPage> alive(p);
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("刮痧"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "半次设置失败");
  // Once the create is accepted the page turns into an editor of that service. The second save has
  // to wait until the first is over, which the title alone does not say.
  ASSERT_TRUE(waitFor([&] { return p->title() == "编辑服务" && !p->saving(); }));
  EXPECT_TRUE(p->mounted());
  // The accepted service is offered already.
  EXPECT_EQ(serviceNames(GlobalInfo::services).last(), "刮痧");
  EXPECT_EQ(serviceNames(GlobalInfo::store_services).last(), "刮痧");

  // The same key now sends an update for id 31 and then the half prices again. Another create
  // would leave the service in the store twice.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(closes(alive));
  EXPECT_EQ(server.requestsTo("api/service/create.do").size(), 1);
  ASSERT_EQ(server.requestsTo("api/service/update.do").size(), 1);
  EXPECT_EQ(server.requestsTo("api/service/update.do")[0].field("id"), "31");
  EXPECT_EQ(server.requestsTo("api/service/halfprice.do").size(), 2);
  // Still seven: the retry replaces the service that joined the session after the create and does
  // not append it again.
  EXPECT_EQ(GlobalInfo::services.size(), 7);
}

TEST_F(ServiceEditTest, TheRowsOfTheEditorLeaveOutOnceAndTimeCardsAndHalveWhatHasNoStoredHalf) {
  struct Case {
    const char* what;
    qint64 priceFen;
    qint64 points;
    const char* halfText;
    qint64 halfFen;
    qint64 halfPoints;
  };
  // Prices round up and points round down: 5 fen give 3 and 7 points give 3, as 9 points give 4. A
  // stored half wins over the derived one, so 20 yuan and 8 points stay as 2000 fen and 8 instead
  // of 1250 and 4. A text that cannot be parsed falls back to halving.
  const QList<Case> cases = {
      {"25 and 9", 2500, 9, "", 1250, 4},
      {"half a fen goes up", 5, 7, "", 3, 3},
      {"a stored half, even when half service is off", 2500, 9,
       R"({"allowHalfTime":0,"prices":[{"halfTimePrice":20,"integration":8,"memberTypeId":2}]})", 2000, 8},
      {"an unreadable half text counts as none", 2500, 9, "{", 1250, 4},
  };
  for (const Case& c : cases) {
    CustomerPriceEntity p;
    // The second card type, id 2, which is also the one named in the stored half text. Its row is
    // therefore at index 1.
    p.grade = GlobalInfo::grades[1];
    p.price = Money::fromFen(c.priceFen);
    p.points = c.points;
    // One price goes in, yet a row comes out for each card type the editor shows; those without a
    // price start at 0.
    const QList<PriceEditAllEntity> rows = service_prices::rowsOf({p}, QString::fromUtf8(c.halfText));
    QList<qint64> ids;
    for (const auto& r : rows) ids << r.gradeId;
    // Types 5 and 7 are left out, so a position in the rows is not the card type's id: the last
    // row belongs to type 6.
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 6})) << c.what;
    EXPECT_EQ(rows[1].price, Money::fromFen(c.priceFen)) << c.what;
    EXPECT_EQ(rows[1].halfPrice, Money::fromFen(c.halfFen)) << c.what;
    EXPECT_EQ(rows[1].halfPoints, c.halfPoints) << c.what;
    EXPECT_EQ(rows[0].price, Money()) << c.what;
  }
  // A new service starts at 0 for every card type but once-cards; a stored one from the table.
  EXPECT_EQ(service_prices::defaultPrices().size(), 6);
  EXPECT_EQ(service_prices::storedPrices(1).size(), 2);  // the once-card's row is left out
}

TEST_F(ServiceEditTest, PricePagesHandBackOnlyOnSaveAndOnlyTheirFields) {
  QList<PriceEditAllEntity> rows = service_prices::rowsOf(service_prices::storedPrices(1), QString());
  // Viewing: the values without a save, the title without "设置".
  auto* viewing = push(new CustomerGradePriceEditPage(CustomerGradePriceEditRoute{.action = PageMode::kViewing, .type = 2, .rows = rows}));
  EXPECT_EQ(viewing->title(), "半次价格");
  EXPECT_FALSE(viewing->saveButton());
  // No half was stored, so the page shows half of 108.
  EXPECT_EQ(viewing->field(QStringLiteral("grade_2"))->getText(), "54");
  EXPECT_FALSE(viewing->field(QStringLiteral("grade_2"))->enabled());
  NavigatorUtils::goBack(viewing);
  drainEvents();

  // A discount card has points but no price; a cleared field saves 0.
  QVariant result;
  auto* points = push(new CustomerGradePriceEditPage(CustomerGradePriceEditRoute{.action = PageMode::kEditing, .type = 1, .rows = rows}), [&](const QVariant& r) { result = r; });
  // The discount card's field exists on the points page, while the page for single prices leaves
  // it out.
  EXPECT_TRUE(points->field(QStringLiteral("grade_4")));
  points->field(QStringLiteral("grade_1"))->clear();
  points->saveButton()->click();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto back = result.value<QList<PriceEditAllEntity>>();
  // Full rows come back and not just the points, so the editor can take them over without losing
  // prices. The first row's price is compared below for that reason.
  ASSERT_EQ(back.size(), rows.size());
  EXPECT_EQ(back[0].points, 0);
  EXPECT_EQ(back[1].points, 10);
  EXPECT_EQ(back[0].price, rows[0].price);

  // One card type's page keeps the half values it does not show.
  result = QVariant();
  auto* one = push(new ServicePriceEditPage(PriceEditRoute{.action = PageMode::kEditing, .row = rows[1]}), [&](const QVariant& r) { result = r; });
  EXPECT_EQ(one->field(QStringLiteral("price"))->getText(), "108.0");
  one->field(QStringLiteral("price"))->setText(QStringLiteral("99.5"));
  one->keyCtrlS2SaveData();
  // The result was emptied before this page opened; otherwise the one from the points page would
  // end this wait at once.
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto row = result.value<PriceEditAllEntity>();
  EXPECT_EQ(row.price, Money::fromFen(9950));
  // Half of 99.5 would be 49.75, but the row keeps the 54 it came with, because the page neither
  // shows nor recalculates the halves.
  EXPECT_EQ(row.halfPrice, Money::fromFen(5400));
  EXPECT_EQ(row.gradeName, "普通会员卡");
}

TEST_F(ServiceEditTest, LeavingAPricePageWithoutSavingKeepsTheEditorsValues) {
  auto* p = open(PageMode::kEditing, GlobalInfo::services[0]);
  p->priceEntry(ServicePriceKind::price)->tap();
  auto* prices = opened<CustomerGradePriceEditPage>();
  ASSERT_TRUE(prices);
  // A typed text stays in the page until it is saved, so going back must leave the editor's row at
  // 108.
  prices->field(QStringLiteral("grade_2"))->setText(QStringLiteral("1"));
  const QPointer<BaseHotKeyPage> pricesAlive(prices);
  NavigatorUtils::goBack(prices);
  ASSERT_TRUE(closes(pricesAlive));
  EXPECT_EQ(p->prices[1].price, Money::fromFen(10800));
}

TEST_F(ServiceEditTest, ViewingDisablesTheFormButOpensThePricesForViewing) {
  auto* p = open(PageMode::kViewing, GlobalInfo::services[0]);
  EXPECT_EQ(p->title(), "查看服务");
  EXPECT_FALSE(p->textField(QStringLiteral("name"))->enabled());
  EXPECT_FALSE(p->halfAllowedBox()->isEnabled());
  EXPECT_EQ(p->priceEntry(ServicePriceKind::points)->content(), "点击查看");
  // In a viewed service the entry still opens its page, but the mode is passed on, so the prices
  // can be read and not changed.
  p->priceEntry(ServicePriceKind::points)->tap();
  auto* prices = opened<CustomerGradePriceEditPage>();
  ASSERT_TRUE(prices);
  EXPECT_TRUE(prices->viewing());
  EXPECT_EQ(prices->title(), "单次积分");
}

TEST_F(ServiceEditTest, ANameTheCatalogueHasIsRefusedAndAnEditKeepsItsOwn) {
  struct Case {
    PageMode action;
    qint64 id;  // of the service edited, 0 for a new one
    const char* name;
  };
  // A new service with a name in use, the same with a trailing blank, and service 3 given the name
  // of service 2. The blank must not make a name count as new.
  const QList<Case> cases = {{PageMode::kAdd, 0, "足疗"}, {PageMode::kAdd, 0, "精油SPA "}, {PageMode::kEditing, 3, "中式推拿"}};
  for (const Case& c : cases) {
    // The ids run from 1 in the order of the session's services, so id 3 is at index 2; 0 stands
    // for no stored service and gives an empty one.
    auto* p = open(c.action, c.id ? GlobalInfo::services[c.id - 1] : ServiceItemEntity{});
    p->textField(QStringLiteral("name"))->setText(QString::fromUtf8(c.name));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "名称已存在") << c.name;
    NavigatorUtils::goBack(p);
    drainEvents();
  }
  // Both counts are added up after all rounds, so a request from any of the three refused saves
  // would show here.
  EXPECT_EQ(server.requestsTo("api/service/create.do").size() + server.requestsTo("api/service/update.do").size(), 0);
  // Its own name is no other service's.
  server.on("api/service/update.do",
            Reply::json(R"({"code":200,"result":"修改成功","object":{"id":3,"name":"泰式按摩"}})"));
  server.on("api/service/halfprice.do",
            Reply::json(R"({"code":200,"result":"修改成功","object":{"id":3,"name":"泰式按摩"}})"));
  // The name is left as it is and just the hours change. The search for a clash has to skip the
  // service being edited, or no service could be saved under its present name.
  auto* p = open(PageMode::kEditing, GlobalInfo::services[2]);
  p->textField(QStringLiteral("hours"))->setText(QStringLiteral("1.5"));
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.requestsTo("api/service/update.do").size(), 1);
  EXPECT_EQ(toast(), "修改成功");
}
