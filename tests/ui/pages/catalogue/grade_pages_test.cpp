// The member card types: the editor's save by kind, its menu and delete rule, the price
// page's discount, the order and hiding page and the payment types a card type may not use,
// against the scripted store server.

#include "ui/pages/catalogue/grade_pages.h"
#include "catalogue_fixture.h"
#include "core/global/store_option_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/grade_sub_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The fixture starts with seven card types, so the id 8 returned here is new, and it is the id the
// saved order must end with.
constexpr const char* kGradeCreated = R"({"code":200,"result":"添加成功","object":{"id":8}})";
constexpr const char* kOptionSaved = R"({"code":200,"result":"保存成功"})";

// Drives the real pages over the catalogue fixture: a test opens a page, fills its controllers,
// calls the save as the shortcut would, and then reads the requests the scripted server recorded,
// the tip shown and the GlobalInfo lists. Pages opened through openFor() leave their answer in
// result, so an invalid result means that nothing has been handed back yet.
class GradePagesTest : public CatalogueFixture {
 protected:
  CustomerGradeEditPage* openEditor(PageMode action, CustomerGradeEntity g = {}) {
    auto* p = push(new CustomerGradeEditPage(CustomerTypeEditRoute{.action = action, .grade = std::move(g)}));
    // Waits for one price row per fixture service, because a save made earlier would send a
    // shorter price text than the six entries the tests expect. EXPECT is used since a gtest
    // ASSERT cannot return from a function with a return value.
    EXPECT_TRUE(waitFor([p] { return p->prices.size() == 6; }));
    return p;
  }
  // Opens `route` with `arguments`; what it hands back goes to `result`.
  template <class R, class P = typename R::Page>
  P* openFor(const R& route) {
    // The callback writes to the fixture, not to a local, so the answer may arrive after this call
    // has returned.
    pushRouteResult(w->rootPage, route, [this](const QVariant& r) { result = r; });
    return opened<P>();
  }
  QVariant result;
  // The value of the sent option record's `value` text.
  static QString optionValue(const RecordedRequest& r) {
    // The record is JSON whose value is itself a string of JSON, so it is parsed once and the
    // inner text is returned as it stands. The order page sends a real array there, and its test
    // therefore compares the whole field.
    const Json o = Json::parse(r.field("option").toStdString());
    return QString::fromStdString(o.value("value", std::string()));
  }
};

}  // namespace

// Covers an empty order and a partial one. With "[3,1]" the new card is appended as "[3,1,8]" and
// the card types left out of the order stay out; with "[]" the ids have to be written in full, or
// listing 8 alone would hide the other seven.
TEST_F(GradePagesTest, ANewCardTypeSavesItsDefaultsAndJoinsTheOrderAsTheListShowsIt) {
  server.on("api/grade/create.do", Reply::json(kGradeCreated));
  server.on("api/store/setoption.do", Reply::json(kOptionSaved));
  // A saved card joins GlobalInfo::grades, so the second pass needs this copy to start from seven
  // again.
  const QList<CustomerGradeEntity> before = GlobalInfo::grades;
  // Nothing arranged shows every card type: the order written keeps them all, the new one last.
  for (const auto& [stored, written] : {std::pair{"[]", "[1,2,3,4,5,6,7,8]"}, std::pair{"[3,1]", "[3,1,8]"}}) {
    // Drops the previous pass's requests, so value(0) and the count of one below refer to this
    // pass.
    server.clearRequests();
    GlobalInfo::grades = before;
    setOption("order_grade_arr", stored);
    auto* p = openEditor(PageMode::kAdd);
    // The save closes the page, after which p may dangle; the QPointer becomes null when the page
    // is destroyed and can still be asked.
    const QPointer<BaseHotKeyPage> alive(p);
    EXPECT_EQ(p->title(), "添加会员卡类型");
    p->textField(QStringLiteral("name"))->setText(QStringLiteral("银卡"));
    p->keyCtrlS2SaveData();
    ASSERT_TRUE(server.waitForRequests(1));
    // Looked up by path, because the order's own request may already have followed the create.
    const RecordedRequest create = server.requestsTo("api/grade/create.do").value(0);
    EXPECT_EQ(create.field("field"), "FOREVER");
    EXPECT_EQ(create.field("term"), "0");
    EXPECT_EQ(create.field("price"), "{ 1:0.0, 2:0.0, 3:0.0, 4:0.0, 5:0.0, 6:0.0}");
    EXPECT_EQ(create.field("points"), "{ 1:0, 2:0, 3:0, 4:0, 5:0, 6:0}");
    EXPECT_EQ(create.field("rechargeable"), "1");
    EXPECT_EQ(create.field("pointable"), "1");
    EXPECT_EQ(create.field("cardtype"), "NORMAL");
    EXPECT_FALSE(create.hasField("id"));
    EXPECT_EQ(toast(), "添加成功");
    ASSERT_TRUE(closes(alive));
    EXPECT_EQ(GlobalInfo::grades.size(), 8);
    EXPECT_EQ(GlobalInfo::grades.last().name, "银卡");
    // The order goes out as a second request after the create, so it needs its own wait even
    // though the page has closed.
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/store/setoption.do").size() == 1; })) << stored;
    EXPECT_EQ(optionValue(server.requestsTo("api/store/setoption.do").value(0)), written) << stored;
    // The session's copy of the option must match what was sent, since later lists take their
    // order from it.
    EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::SORT_GRADE).toString(), written) << stored;
  }
}

// Each case takes a fresh editor with a valid name, so the kind's own rule is the one that
// answers. The amounts are typed as yuan text, "880" being 880.00.
TEST_F(GradePagesTest, TheSaveChecksRefuseByKindAndPostNothing) {
  struct Case {
    CardType kind;
    const char* money;
    const char* rate;
    const char* message;
  };
  const QList<Case> cases = {
      // A time card without services is refused before its amount is looked at.
      {CardType::TIME_CARD, "0", "0", "时效卡指定的服务不能为空！"},
      {CardType::ONCE_CARD, "880", "0", "计次卡购买金额大于0时，必须添加服务项目或将金额设置为0"},
      {CardType::DISCOUNT_CARD, "0", "0", "折扣率必须在1-100之间！"},
      {CardType::DISCOUNT_CARD, "0", "101", "折扣率必须在1-100之间！"},
      {CardType::EQUITY_CARD, "0", "0", "购买金额不能为0！"},
  };
  for (const Case& c : cases) {
    auto* p = openEditor(PageMode::kAdd);
    p->textField(QStringLiteral("name"))->setText(QStringLiteral("新卡"));
    p->chooseKind(c.kind);
    p->textField(QStringLiteral("money"))->setText(QString::fromUtf8(c.money));
    p->textField(QStringLiteral("discountRate"))->setText(QString::fromUtf8(c.rate));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(c.message)) << c.money << " " << c.rate;
    // A refused save leaves the editor open. It is closed and the events are drained so that the
    // next case does not open on top of it.
    NavigatorUtils::goBack(p);
    drainEvents();
  }
  auto* p = openEditor(PageMode::kAdd);
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "会员卡的名称不能为空！");
  // Counted once at the end, this covers the refusals in the loop as well as the missing name.
  EXPECT_EQ(server.count(), 0);
}

// Three pages are nested: the editor opens the card's service list, which opens the row editor.
// Saving a row returns it to the list and saving the list returns it to the editor, so the first
// request comes from the editor's own save.
TEST_F(GradePagesTest, AOnceCardSendsItsServicesInCentsAndTenthsAndEveryServicesPrice) {
  server.on("api/grade/create.do", Reply::json(kGradeCreated));
  // What follows the save (the order, the prices read again) is answered too: an unanswered
  // one would say so over the tip.
  server.on("api/store/setoption.do", Reply::json(kOptionSaved));
  server.on("api/grade/queryallpriceswithsname.do", Reply::json(rowsAnswer(Json::array())));
  auto* p = openEditor(PageMode::kAdd);
  p->textField(QStringLiteral("name"))->setText(QStringLiteral("推拿卡"));
  p->chooseKind(CardType::ONCE_CARD);
  EXPECT_TRUE(p->rowShown(QStringLiteral("onceCards")));
  EXPECT_FALSE(p->rowShown(QStringLiteral("price")));
  p->textField(QStringLiteral("money"))->setText(QStringLiteral("100"));
  p->textField(QStringLiteral("commission"))->setText(QStringLiteral("12.34"));

  p->getPriceEditPage(QStringLiteral("设置次卡服务项目"), GradePriceKind::onceCardServices);
  auto* list = opened<CustomerServiceCountPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->loaded(); }));
  list->onTapAdd();
  auto* row = opened<CustomerServiceCountEditPage>();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->serviceName, "足疗");  // the first service not in the card
  row->textField(QStringLiteral("count"))->setText(QStringLiteral("2"));
  row->textField(QStringLiteral("price"))->setText(QStringLiteral("19.99"));
  // Each inner page must be gone before the outer one is read, because its row arrives with the
  // closing.
  const QPointer<BaseHotKeyPage> rowAlive(row);
  row->keyCtrlS2SaveData();
  ASSERT_TRUE(closes(rowAlive));
  ASSERT_EQ(list->rows().size(), 1);
  const QPointer<BaseHotKeyPage> listAlive(list);
  list->keyCtrlS2SaveData();
  ASSERT_TRUE(closes(listAlive));
  ASSERT_EQ(p->onceCards.size(), 1);

  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest create = server.last();
  const Json infos = Json::parse(create.field("once_infos").toStdString());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]["serviceId"], 1);
  // Counts are sent in tenths, so the typed 2 becomes 20, while the price goes in fen, 19.99 as
  // 1999. The price text below repeats the same amount in yuan and fills in 0.0 for the five
  // services outside the card.
  EXPECT_EQ(infos[0]["num"], 20);
  EXPECT_EQ(infos[0]["newPrice"], 1999);
  EXPECT_EQ(create.field("price"), "{ 1:19.99, 2:0.0, 3:0.0, 4:0.0, 5:0.0, 6:0.0}");
  // The commission is sent in fen as well: 12.34 becomes 1234.
  EXPECT_EQ(create.field("onceCardCommission"), "1234");
  EXPECT_FALSE(create.hasField("points"));
  EXPECT_EQ(toast(), "添加成功");
}

// Choosing the kind must itself move the term to six months, shown as 半年, and the term menu must
// not offer the permanent choice again.
TEST_F(GradePagesTest, ATimeCardIsNeverPermanent) {
  auto* p = openEditor(PageMode::kAdd);
  p->chooseKind(CardType::TIME_CARD);
  EXPECT_EQ(p->termType, CustomerTerm::MONTH);
  EXPECT_EQ(p->term, 6);
  EXPECT_EQ(p->termRow()->content(), "半年");
  p->_selectCustomerGradeTerm();
  EXPECT_FALSE(menuRows().contains("永久有效"));
}

TEST_F(GradePagesTest, TheDiscountSetsEveryServiceFromTheWalkInPrice) {
  auto* p = push(new CustomerServiceMainPage(CustomerServiceEditRoute{.args = everyServiceAt(1, Money())}));
  // The discount is worked out from the reference prices, which are not there as soon as the page
  // opens, so applying it earlier would have nothing to work on.
  ASSERT_TRUE(waitFor([p] { return !p->referencePrices.isEmpty(); }));
  p->applyDiscount(80);
  // A rate of 80 keeps 80 percent of the price: 102.40 corresponds to a walk-in price of 128.00.
  EXPECT_EQ(p->field(QStringLiteral("element_1"))->getText(), "102.40");
}

// Separates a walk-in price of 0 from a missing one. In the first case service 1 has a row at 0
// and drops to 0.00, while service 4 has no row and keeps its opening 50.0. In the second there
// are no walk-in rows, so both start from zero and end at 0.00; the other card type's 10800 fen
// row is not used instead.
TEST_F(GradePagesTest, TheDiscountStartsFromTheWalkInRowsEvenAtZeroAndFromZerosWithoutAny) {
  const struct {
    const char* what;
    QList<GradeGoodPriceEntity> prices;
    const char* massage;  // 精油SPA (4), which has no walk-in row when there are rows
  } cases[] = {
      {"a walk-in row at 0", {priceOf(1, 1, 0, 0), priceOf(2, 1, 10800, 10)}, "50.0"},
      {"no walk-in rows", {priceOf(2, 1, 10800, 10)}, "0.00"},
  };
  for (const auto& c : cases) {
    GlobalInfo::servicePrices = c.prices;
    PriceEditEntity args;
    args.title = QStringLiteral("设置价格");
    args.type = 1;
    for (const ServiceItemEntity& s : GlobalInfo::services) {
      ObjectItemEntity o(s.id, s.name);
      // Every service opens at 50.00, a value no discount here produces, so an untouched field can
      // be told from one that was set to zero.
      o.entity = Money::fromFen(5000);
      args.list << o;
    }
    auto* p = push(new CustomerServiceMainPage(CustomerServiceEditRoute{.args = args}));
    ASSERT_TRUE(waitFor([p] { return !p->referencePrices.isEmpty(); })) << c.what;
    p->applyDiscount(80);
    EXPECT_EQ(p->field(QStringLiteral("element_1"))->getText(), "0.00") << c.what;
    EXPECT_EQ(p->field(QStringLiteral("element_4"))->getText(), c.massage) << c.what;
    NavigatorUtils::goBack(p);
    drainEvents();
  }
}

// The card's menu and the delete handler are checked apart: the shortcut reaches the handler
// without the menu, so leaving the entry out would not be enough to protect the card.
TEST_F(GradePagesTest, AGradeFromTheChainOffersNoDeleteAndCtrlZRefusesIt) {
  CustomerGradeEntity gold = GlobalInfo::grades[2];
  gold.sourceType = 0;
  gold.rechargeable = 1;
  auto* p = openEditor(PageMode::kViewing, gold);
  QStringList offered;
  for (const ObjectItemEntity& r : p->menuRows()) offered << r.getItem();
  EXPECT_EQ(offered, (QStringList{"编辑", "设置不支持的支付方式"}));
  p->onTapDeleteWithCallback(3);
  EXPECT_EQ(toast(), "此卡不允许删除！");
  EXPECT_EQ(server.count(), 0);
}

TEST_F(GradePagesTest, TheOrderPageHidesACardTypeAndSavesTheArrayAsAValue) {
  server.on("api/store/setoption.do", Reply::json(kOptionSaved));
  setOption("order_grade_arr", "[]");
  auto* p = push(new CustomerSortPage());
  // With nothing arranged, the seven card types are listed and shown.
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 7; }));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p->rowAt(i)->description, "已显示");
  // The first row has nothing above it, so its menu has no entry for moving up.
  EXPECT_EQ(p->menuFor(0), (QStringList{"下移", "隐藏"}));
  p->runMenu(QStringLiteral("隐藏"), 2);  // 金卡
  // Hiding moves the row from index 2 to the end, which is why the result is read at index 6. A
  // hidden row then offers nothing but being shown again.
  EXPECT_EQ(p->rowAt(6)->description, "已隐藏");
  EXPECT_EQ(p->menuFor(6), (QStringList{"显示"}));
  const QPointer<BaseHotKeyPage> alive(p);
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  // Hidden card types are left out of the array instead of being flagged, so id 3 is simply
  // missing. The value is an array, not the quoted text the editor's save writes for the same key.
  EXPECT_EQ(server.last().field("option"), R"({"key":"order_grade_arr","value":[1,2,4,5,6,7]})");
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closes(alive));
  // The session has to follow the save, so that the sorted lookup already gives six card types
  // instead of seven.
  EXPECT_EQ(GlobalInfo::findGradeBySort().size(), 6);
}

TEST_F(GradePagesTest, ABarredPaymentTypeIsSavedUnderItsCardTypeAndRemovedAfterTheQuestion) {
  server.on("api/store/setoption.do", Reply::json(kOptionSaved));
  PaymentEntity pay;
  pay.id = 2;
  pay.name = QStringLiteral("抖音团购");
  GlobalInfo::payments = {pay};
  // The option maps a card type id to the payment ids it may not use. The entry for card type 5 is
  // there to show that saving card type 2 leaves the others as they were.
  setOption("account_service_payment_unavailable", R"({"5":[2]})");
  auto* p = push(new CustomerGradePayTypePage(CustomerGradePaytypeListRoute{.grade = GlobalInfo::grades[1]}));
  p->addUnSupportPayType(0);
  chooseFromMenu(QStringLiteral("抖音团购"));
  ASSERT_TRUE(server.waitForRequests(1));
  // The new key comes after "5", so the object keeps insertion order; sorted keys would put "2"
  // first and change the text.
  EXPECT_EQ(optionValue(server.last()), R"({"5":[2],"2":[2]})");
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 1; }));

  // The removal waits for its question to be answered, so it is started without waiting and
  // confirm() then lets it go on.
  runDetached(p->deleteUnSupportPayType(0), "test");
  EXPECT_EQ(confirm(), "确定要移除此支付方式吗？");
  ASSERT_TRUE(server.waitForRequests(2));
  // Removing the last payment type leaves an empty list under "2"; the key itself stays.
  EXPECT_EQ(optionValue(server.last()), R"({"5":[2],"2":[]})");
}

TEST_F(GradePagesTest, TheCardTypeListShowsTheStoredOrderAndFollowsWhatItsPagesHandBack) {
  // Once-card, gold card, walk-ins; the others are hidden, an unknown id is skipped.
  setOption("order_grade_arr", "[5,3,9,1]");
  // The recorder takes the place of the two named pages: it notes the values each was opened with,
  // and answer() plays what the page would hand back. That way the list's reactions are tested
  // without a real editor or any request.
  PageRecorder pages({"CustomerGradeEditPage", "CustomerSortPage"});
  auto* list = openFor(CustomerMainListRoute{});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  EXPECT_EQ(list->getTitle(), "会员卡类型管理");
  EXPECT_EQ(gridTitles(list), (QStringList{"名称", "类型", "允许充值", "允许获取积分", "有效期", "备注"}));
  EXPECT_EQ(gridTextsUnder(list, "名称"), (QStringList{"足疗十次卡", "金卡", "散客"}));
  EXPECT_EQ(gridTextsUnder(list, "允许充值"), (QStringList{"是", "否", "否"}));  // a once-card always takes money

  // A row opens its card type to view; what comes back replaces or removes it.
  list->onTapEdit(*list->rowAt(1), 1);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(pages.opened[0].values.integer("action"), 2);
  EXPECT_EQ(pages.opened[0].values.args<CustomerGradeEntity>().id, 3);
  CustomerGradeEntity renamed = GlobalInfo::grades[2];
  renamed.name = QStringLiteral("黑金卡");
  // A returned card type replaces the row it came from, in place; the DELETE answer further down
  // removes its row instead.
  pages.answer(QVariant::fromValue(renamed));
  ASSERT_TRUE(waitFor([&] { return gridTextsUnder(list, "名称").value(1) == "黑金卡"; }));
  list->onTapEdit(*list->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  pages.answer(QVariant::fromValue(OperationType::DELETE));
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2; }));
  EXPECT_EQ(gridTextsUnder(list, "名称"), (QStringList{"黑金卡", "散客"}));

  // "操作菜单": a new card type is added at the end; after the order page the session's order shows.
  list->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"添加会员卡", "调整顺序和隐藏"}));
  chooseFromMenu("添加会员卡");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 3; }));
  EXPECT_EQ(pages.opened[2].values.integer("action"), 0);
  // The list has two rows by now, so the added card has to appear at index 2, even though the
  // stored order does not name it.
  pages.answer(QVariant::fromValue(cardType(8, "银卡", CardType::NORMAL)));
  ASSERT_TRUE(waitFor([&] { return gridTextsUnder(list, "名称").value(2) == "银卡"; }));
  list->onTapAdd();
  chooseFromMenu("调整顺序和隐藏");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 4; }));
  EXPECT_EQ(pages.opened[3].values.page, "CustomerSortPage");
  // The order is changed before the page answers, because REFRESH makes the list read it again.
  // The two rows expected next share nothing with the three shown before, so a list that kept its
  // old rows would fail.
  setOption("order_grade_arr", "[2,6]");
  pages.answer(QVariant::fromValue(OperationType::REFRESH));
  ASSERT_TRUE(waitFor([&] { return gridTextsUnder(list, "名称") == QStringList({"普通会员卡", "积分卡"}); }));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(GradePagesTest, TheTimeCardsServicesAreTickedByTheirIdTextsAndComeBackAsTexts) {
  // 中式推拿 is chosen; 99 names a service no longer offered.
  auto* page = openFor(CustomerTimeCardServiceListRoute{.action = PageMode::kEditing, .chosenIds = {"2", "99"}});
  ASSERT_TRUE(page);
  auto* bar = page->findChild<MyAppBar*>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->titleText()->text(), "添加服务");
  ASSERT_TRUE(bar->actionButton());
  EXPECT_EQ(bar->actionButton()->accessibleName(), "保存");
  QStringList names, ticked;
  for (CheckBoxButton* b : page->boxes()) {
    // Boxes are collected in the order shown, which has to be that of the service list, because
    // the toggles below pick them by index.
    names << b->title();
    if (b->value()) ticked << b->title();
    EXPECT_TRUE(b->isEnabled());
  }
  EXPECT_EQ(names, serviceNames(GlobalInfo::services));
  EXPECT_EQ(ticked, QStringList{"中式推拿"});

  page->boxes()[0]->toggle();  // 足疗
  page->boxes()[1]->toggle();  // 中式推拿 off
  page->boxes()[5]->toggle();  // 拔罐
  bar->actionButton()->click();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // Starting from {"2", "99"}, the toggles add 1, remove 2 and add 6. The 99 has no box, so it
  // drops out of the answer, and the ids come back in the order of the boxes.
  EXPECT_EQ(result.value<QStringList>(), (QStringList{"1", "6"}));

  // Viewing: the ticks only.
  result = QVariant();
  auto* viewed = openFor(CustomerTimeCardServiceListRoute{.action = PageMode::kViewing, .chosenIds = {"3"}});
  ASSERT_TRUE(viewed);
  auto* viewedBar = viewed->findChild<MyAppBar*>();
  EXPECT_EQ(viewedBar->titleText()->text(), "服务");
  // Either form is accepted, no save button at all or one that is hidden, since a viewer sees the
  // same in both.
  EXPECT_TRUE(!viewedBar->actionButton() || !viewedBar->actionButton()->isVisibleTo(viewedBar));
  for (CheckBoxButton* b : viewed->boxes()) EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(viewed->chosen(), QStringList{"3"});
  // The shortcut does not need the button, so a page opened for viewing has to ignore it as well.
  // Draining the events gives a wrongly sent answer time to arrive before the check.
  viewed->keyCtrlS2SaveData();
  drainEvents();
  EXPECT_FALSE(result.isValid());
  EXPECT_EQ(server.count(), 0);
}

TEST_F(GradePagesTest, AOnceCardCountKeepsOneDecimalAsTypedAndSavesWhatItShows) {
  // This local hides the fixture's member of the same name, and the lambda below writes to the
  // local.
  QVariant result;
  auto* row = push(new CustomerServiceCountEditPage(CustomerAddServiceEditRoute{.args = GradeOnceCardWithArguments{ServiceCountEntity(), {}}}),
                   [&](const QVariant& r) { result = r; });
  TextEditController* count = row->textField(QStringLiteral("count"));
  TextFieldItem* field = nullptr;
  // Finds the visible field through its controller, because the text has to be typed into the
  // editor: the rule tested is about which characters the field takes.
  for (TextFieldItem* f : row->findChildren<TextFieldItem*>())
    if (f->controller() == count) field = f;
  ASSERT_TRUE(field);
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"1.25", "1.2"}, {"2.35", "2.3"}, {"-3", "3"}, {"2.5", "2.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    count->setText(QString());
    typeText(field->field()->editor(), QString::fromUtf8(c.typed));
    EXPECT_EQ(count->getText(), c.kept);
    // Takes away any tip a refused character raised, so it cannot be mistaken for one from a later
    // step.
    takeToast(*w);
  }
  count->setText(QString());
  typeText(field->field()->editor(), QStringLiteral("1.25"));
  row->textField(QStringLiteral("price"))->setText(QStringLiteral("10"));
  // The digit the field did not take is said once; then the count shown is what is saved.
  row->keyCtrlS2SaveData();
  EXPECT_TRUE(toast().contains(QStringLiteral("1位小数")));
  EXPECT_FALSE(result.isValid());
  row->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // The count travels in points as tenths, so the 1.2 shown is saved as 12. The second save goes
  // through without any change to the field.
  EXPECT_EQ(result.value<ServiceCountEntity>().points, 12);
}

// The new names are compared with their outer spaces removed, as " 月卡 " shows. An edit may keep
// its own name but not take that of another card type.
TEST_F(GradePagesTest, ANameAnotherCardTypeHasIsRefusedAndAnEditKeepsItsOwn) {
  server.on("api/grade/update.do", Reply::json(R"({"code":200,"result":"修改成功","object":{"id":3}})"));
  struct Case {
    PageMode action;
    qint64 id;  // of the card type edited, 0 for a new one
    const char* name;
    const char* message;
  };
  const QList<Case> cases = {
      {PageMode::kAdd, 0, "金卡", "名称已存在"},
      {PageMode::kAdd, 0, " 月卡 ", "名称已存在"},
      {PageMode::kEditing, 3, "八折卡", "名称已存在"},
      {PageMode::kEditing, 3, "金卡", "更新成功"},
  };
  for (const Case& c : cases) {
    // The fixture's ids run from 1 in list order, so id 3 is at index 2.
    CustomerGradeEntity g = c.id ? GlobalInfo::grades[c.id - 1] : CustomerGradeEntity{};
    auto* p = openEditor(c.action, g);
    const QPointer<BaseHotKeyPage> alive(p);
    p->textField(QStringLiteral("name"))->setText(QString::fromUtf8(c.name));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QString::fromUtf8(c.message)) << c.name;
    // A successful save closes the page by itself and a refused one leaves it open, so going back
    // is done only for a page that still exists and is mounted.
    if (alive && p->mounted()) NavigatorUtils::goBack(p);
    drainEvents();
  }
  EXPECT_EQ(server.requestsTo("api/grade/create.do").size(), 0);
  // Of the four saves, just the edit that keeps its name reaches the server; the three refusals
  // post nothing.
  EXPECT_EQ(server.requestsTo("api/grade/update.do").size(), 1);
}
