// The service list of a per-service scheme and the pages of one service: what the cells and
// rows show, the checks of "保存", and what each page writes into the shared rules.

#include "staff_fixture.h"
#include "support/ui/grid_texts.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/staff/ladder_pages.h"
#include "ui/pages/staff/service_commission_pages.h"
#include "ui/pages/staff/title_save.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/text_field_item.h"

#include <QLabel>

using namespace tallora;
using namespace tallora::test;

namespace {

// The fixture opens the service list over a given rules object. From there a test taps a row,
// which opens the page of that service on the same rules; what it saves shows up in the rules and
// in the list's cells. The list's own "保存" then checks for services without a commission, and its
// answer lands in result.
class ServiceCommissionTest : public StaffPagesTest {
 protected:
  void SetUp() override {
    StaffPagesTest::SetUp();
    // Runs after the base set-up, so that whatever it puts into the store's services is copied.
    // GlobalInfo is static, so this also undoes what an earlier test left in services.
    GlobalInfo::services = GlobalInfo::store_services;
  }

  // Filled by the list's closing answer alone. The service pages opened from a row are pushed by
  // the list itself and do not report here.
  std::optional<QVariant> result;
  bool closedWithoutResult = false;

  // The service list of the rules, over the root page.
  ServicePage* list(const DeductRules& rules, int type, PageMode action) {
    // The type decides which columns the list shows and how its save checks. The tests use 0 for
    // fixed amounts, 2 for ladders, 4 for ratios and 6 for amount-or-percentage pairs.
    pushRouteResult(w->rootPage, ServiceDetailRoute{.action = action, .type = type, .rules = rules},
                    [this](const QVariant& r) { result = r; });
    return opened<ServicePage>();
  }
  static QString titleOf(QWidget* page) { return page->findChild<MyAppBar*>()->titleText()->text(); }
  // Hidden buttons are skipped, so null means that the page offers no "保存", whether the button is
  // missing or merely hidden.
  static MyButton* saveButton(QWidget* page) {
    for (MyButton* b : page->findChildren<MyButton*>())
      if (b->text() == QStringLiteral("保存") && !b->isHidden()) return b;
    return nullptr;
  }
};

// The pages write into the entity behind this pointer. A const DeductRules fixes the pointer, not
// the rules, so a test can read the changes through it.
DeductRules rulesOf(const char* text) { return std::make_shared<DeductEntity>(DeductEntity::fromJson(json(text))); }

}  // namespace

TEST_F(ServiceCommissionTest, AViewedFixedSchemeShowsEveryServiceAndOpensItsPageReadOnly) {
  const DeductRules rules = rulesOf(R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeduct":{"1":40,"2":40},
                                       "perServiceFixedDeductEx":{"1":50,"2":50}})");
  ServicePage* p = list(rules, 0, PageMode::kViewing);
  ASSERT_TRUE(p);
  QStringList titles;
  for (const ColumnEntity& c : p->columns) titles << c.name;
  EXPECT_EQ(titles,
            (QStringList{"服务名称", "轮钟提成", "点钟提成", "选钟提成", "不排钟提成", "加钟提成", "加班钟提成"}));
  // The rows are not there at once. Wait for both services before using rowAt(0), which is
  // dereferenced below.
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  QStringList cells;
  const auto row = p->tableCells(*p->rowAt(0));
  // The cells come keyed by column and are read in column order, so they line up with the titles
  // above. The rules hold just the 轮钟 and 点钟 maps; the four without an entry show "0元".
  for (const ColumnEntity& c : p->columns) cells << row.value(c.column);
  EXPECT_EQ(cells, (QStringList{"足疗", "40元", "50元", "0元", "0元", "0元", "0元"}));
  EXPECT_FALSE(saveButton(p));
  // The service page takes over the list's viewing mode; its title and missing save button show
  // that.
  p->onTapMenu(*p->rowAt(0), 0);
  auto* fixed = opened<FixedDeductPerServicePage>();
  ASSERT_TRUE(fixed);
  EXPECT_EQ(titleOf(fixed), "服务钟数详情");
  EXPECT_FALSE(saveButton(fixed));
  EXPECT_EQ(shownRow<BaseListItem>(fixed, QStringLiteral("service"))->description(), "足疗");
  EXPECT_EQ(fixed->field(QStringLiteral("perServiceFixedDeductEx"))->getText(), "50.0");
  fixed->window()->activateWindow();
  fixed->setFocus();
  // Ctrl+E switches the service page to editing even though it was opened from a viewed list.
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([fixed] { return fixed->pageMode == FixedDeductPerServicePage::kEditing; }));
  EXPECT_EQ(titleOf(fixed), "服务钟数编辑");
  EXPECT_TRUE(saveButton(fixed));
}

TEST_F(ServiceCommissionTest, TheFixedListAsksForTheServicesWithoutACommission) {
  const DeductRules rules = rulesOf(R"({"type":"FIXED_DEDUCT_PER_SERVICE"})");
  ServicePage* p = list(rules, 0, PageMode::kAdd);
  ASSERT_TRUE(p);
  // With no service set at all the save is refused outright. Once one service has a commission,
  // the same save below asks about the remaining ones instead.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请先设置提成");
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  p->onTapMenu(*p->rowAt(0), 0);
  auto* fixed = opened<FixedDeductPerServicePage>();
  ASSERT_TRUE(fixed);
  // The first and third fields empty: the first one's message only; nothing written.
  fixed->field(QStringLiteral("perServiceFixedDeduct"))->setText(QString());
  fixed->field(QStringLiteral("perServiceFixedDeductCond"))->setText(QString());
  fixed->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "轮钟不能为空，请补全");
  EXPECT_TRUE(rules->perServiceFixedDeduct.isEmpty());
  // Zero is a valid commission, unlike an empty field. After this save 足疗 counts as set, so the
  // list's question names 推拿 alone.
  fixed->field(QStringLiteral("perServiceFixedDeduct"))->setText(QStringLiteral("0.0"));
  fixed->field(QStringLiteral("perServiceFixedDeductCond"))->setText(QStringLiteral("0.0"));
  fixed->keyCtrlS2SaveData();
  ASSERT_TRUE(closed<FixedDeductPerServicePage>());
  // One save writes an entry for service 1 into the map of every assign type, zeros included, so
  // none of them is left unset.
  for (AssignType t : enumValues<AssignType>()) {
    ASSERT_TRUE(rules->perServiceFixed(t).find("1")) << enumName(t);
    EXPECT_EQ(*rules->perServiceFixed(t).find("1"), Money()) << enumName(t);
  }
  ASSERT_TRUE(waitFor([p] { return p->rowAt(0) && gridCell(p, 0, QStringLiteral("轮钟提成")) == "0元"; }));

  p->keyCtrlS2SaveData();
  EXPECT_EQ(confirm(), "对服务项目推拿，设置提成，如果不设置系统将默认服务提成为0，确定提交服务项目设置吗？");
  ASSERT_TRUE(closed<ServicePage>());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->value<DeductRules>(), rules);
}

TEST_F(ServiceCommissionTest, AListWhoseServicesAllHaveACommissionClosesAtOnce) {
  // The 轮钟 map alone settles the check; the other five may be missing. It covers services 1 and 2,
  // and the extra id 99, which the store does not have, does not get in the way.
  const DeductRules rules = rulesOf(R"({"perServiceFixedDeduct":{"1":40,"2":40,"99":1}})");
  ServicePage* p = list(rules, 0, PageMode::kEditing);
  ASSERT_TRUE(p);
  p->save();
  ASSERT_TRUE(closed<ServicePage>());
  EXPECT_TRUE(result);
}

TEST_F(ServiceCommissionTest, ARatioTypedForOneServiceReachesTheCellsAndTheTitlesRules) {
  const DeductRules rules = rulesOf(R"({"type":"RATIO_DEDUCT_PER_SERVICE"})");
  ServicePage* p = list(rules, 4, PageMode::kAdd);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->columns.value(2).name, "点钟比例");
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  p->onTapMenu(*p->rowAt(0), 0);
  auto* ratio = opened<RatioDeductPerServicePage>();
  ASSERT_TRUE(ratio);
  // One bad field blocks the whole save: the map of another field, checked below, stays empty too.
  ratio->field(QStringLiteral("perServiceRatioDeductTemp"))->setText(QStringLiteral("."));
  ratio->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请补全提成信息");
  EXPECT_TRUE(rules->perServiceRatioDeductEx.isEmpty());
  ratio->field(QStringLiteral("perServiceRatioDeductTemp"))->setText(QStringLiteral("0"));
  ratio->field(QStringLiteral("perServiceRatioDeductEx"))->setText(QStringLiteral("12.5"));
  ratio->keyCtrlS2SaveData();
  ASSERT_TRUE(closed<RatioDeductPerServicePage>());
  EXPECT_EQ(*rules->perServiceRatioDeductEx.find("1"), 12.5);
  // The grid refreshes after the service page closes, so the cell is waited for. It shows the bare
  // number, without a percent sign.
  ASSERT_TRUE(waitFor([p] { return p->rowAt(0) && gridCell(p, 0, QStringLiteral("点钟比例")) == "12.5"; }));
  // Follows the typed 12.5 one step further, into the text built from the same rules. The service
  // id stands unquoted after a space there, so the text is searched as it is rather than parsed.
  title_save::RulesInput in;
  in.scheme = DeductType::RATIO_DEDUCT_PER_SERVICE;
  in.storeServiceIds = {1, 2};
  EXPECT_TRUE(title_save::rulesText(*rules, in).text.contains(R"("perServiceRatioDeductEx":{ 1:12.5})"));
}

TEST_F(ServiceCommissionTest, AnAmountOrPercentageServiceTakesOneWayForAllSix) {
  const DeductRules rules = rulesOf(R"({"type":"RATIO_PAIR_DEDUCT_FOR_PRICE"})");
  ServicePage* p = list(rules, 6, PageMode::kAdd);
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  // The second row is service 2, which is why the saved pairs are looked up under "2" below.
  p->onTapMenu(*p->rowAt(1), 1);
  auto* pair = opened<RatioPairDeductEditPage>();
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->way, PairWay::amounts);
  EXPECT_EQ(shownRow<BaseListItem>(pair, QStringLiteral("way"))->description(), "按固定金额提成");
  for (TextEditController* c : pair->controllers()) {
    EXPECT_EQ(c->endSuffix(), "元");
    EXPECT_EQ(c->getText(), "0.0");
  }
  pair->field(QStringLiteral("perServiceRatioPairDeductAdd"))->setText(QStringLiteral("15"));
  // Switching the way changes the units and leaves the numbers alone: 15 元 becomes 15 %, with no
  // conversion.
  pair->setWay(PairWay::percentages);
  EXPECT_EQ(shownRow<BaseListItem>(pair, QStringLiteral("way"))->description(), "按收入百分比提成");
  for (TextEditController* c : pair->controllers()) EXPECT_EQ(c->endSuffix(), "%");
  EXPECT_EQ(pair->field(QStringLiteral("perServiceRatioPairDeductAdd"))->getText(), "15");
  pair->field(QStringLiteral("perServiceRatioPairDeductCond"))->setText(QString());
  pair->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请补全提成信息");
  for (AssignType t : enumValues<AssignType>()) EXPECT_TRUE(rules->perServiceRatioPair(t).isEmpty());
  pair->field(QStringLiteral("perServiceRatioPairDeductCond"))->setText(QStringLiteral("0"));
  pair->keyCtrlS2SaveData();
  ASSERT_TRUE(closed<RatioPairDeductEditPage>());
  for (AssignType t : enumValues<AssignType>()) {
    const RatioPair* saved = rules->perServiceRatioPair(t).find("2");
    ASSERT_TRUE(saved) << enumName(t);
    // The way is one choice for the page but is stored in the pair of each assign type, with ratio
    // = true for percentages.
    EXPECT_EQ(saved->ratio, true);
  }
  EXPECT_EQ(rules->perServiceRatioPairDeductAdd.find("2")->value, 15.0);
  // The list checks the 点钟 map and closes without a result.
  p->save();
  EXPECT_EQ(confirm(), "您还没有对服务项目足疗，设置提成，如果不设置系统将默认服务提成为0，确定提交服务项目设置吗？");
  ASSERT_TRUE(closed<ServicePage>());
  EXPECT_FALSE(result);
}

TEST_F(ServiceCommissionTest, TheWayOfAServiceComesFromItsQueueClockPair) {
  // Service 1 has a 轮钟 pair without a ratio flag, which reads as percentages. Service 2 has just a
  // 点钟 pair; its ratio flag is ignored, and with no 轮钟 pair the page falls back to amounts.
  const DeductRules rules = rulesOf(R"({"perServiceRatioPairDeduct":{"1":{"value":8}},
                                       "perServiceRatioPairDeductEx":{"2":{"ratio":true,"value":3}}})");
  for (const auto& [id, way] : {std::pair{"1", PairWay::percentages}, std::pair{"2", PairWay::amounts}}) {
    // The route carries only the rules and the mode, so the service has to be chosen here before
    // the page is pushed.
    rules->editServiceId = QString::fromLatin1(id);
    pushRoute(w->rootPage, RatioPairDectForPriceRoute{.action = PageMode::kEditing, .rules = rules},
              PushOptions{.arguments = {}, .whole = false, .widthSize = {}});
    auto* pair = opened<RatioPairDeductEditPage>();
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->way, way) << id;
    // Nothing was changed, so Escape closes the page without asking about saving.
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(closed<RatioPairDeductEditPage>());
  }
}

TEST_F(ServiceCommissionTest, ALadderServiceOpensItsLadderAndTheListReturnsAtOnce) {
  const DeductRules rules = rulesOf(R"({"type":"LADDER_DEDUCT_PER_SERVICE"})");
  ServicePage* p = list(rules, 2, PageMode::kEditing);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->columns.value(1).name, "阶梯方案");
  ASSERT_TRUE(waitFor([p] { return p->provider.size() == 2; }));
  // A service without a ladder still gets a cell text, with a base of zero.
  EXPECT_EQ(gridCell(p, 0, QStringLiteral("阶梯方案")), "基本提成0元");
  p->onTapMenu(*p->rowAt(0), 0);
  auto* ladder = opened<LadderDeductPerServiceEditPage>();
  ASSERT_TRUE(ladder);
  EXPECT_TRUE(ladder->showsServices() == false);  // editing: behind its tile until opened
  // The list notes the tapped service in the shared rules; the ladder page relies on that to know
  // whose ladder it edits.
  EXPECT_EQ(rules->editServiceId, "1");
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(closed<LadderDeductPerServiceEditPage>());
  // No service has a ladder, yet this list closes without the question the fixed and pair lists
  // ask, and it does return a result.
  p->save();
  ASSERT_TRUE(closed<ServicePage>());
  EXPECT_TRUE(result);
}

TEST_F(ServiceCommissionTest, TheNarrowRowsPutTheServicesCountedTogetherInTheirLeadsRow) {
  GlobalInfo::store_services.append(service(3, "拔罐"));
  // services was copied in SetUp, before 拔罐 was appended, so it is assigned again to include it.
  GlobalInfo::services = GlobalInfo::store_services;
  const DeductRules rules = rulesOf(R"({"perServiceLadderDeductServiceGroup2":{"1":[{"serviceId":2,"count":100}],
                                       "3":[{"serviceId":3,"count":100},{"serviceId":2,"count":50}]}})");
  // The page is built directly and not pushed, since getItems() is all that is needed from it.
  ServicePage p(ServiceDetailRoute{.action = PageMode::kViewing, .type = 2, .rules = rules});
  QStringList names;
  for (const ServiceItemEntity& s : p.getItems()) names << s.item.value_or(QString());
  // Service 2 is counted with both 1 and 3, so it appears in their rows and gets none of its own.
  // Service 3 is listed in its own group too but is named once: "拔罐，推拿".
  EXPECT_EQ(names, (QStringList{"足疗，推拿", "拔罐，推拿"}));
  // The joined names belong to copies of the services. Writing them into the cache would change
  // the names for the other pages that read it.
  EXPECT_EQ(GlobalInfo::store_services[0].item, "足疗");  // the cache keeps its names
}

TEST_F(ServiceCommissionTest, EveryFieldShowsItsUnitAndAShareAboveAllOfThePriceIsRefused) {
  struct Case {
    const char* rules;
    int type;
    const char* unit;
    const char* queueKey;
    const char* refusal;  // of 150 for 轮钟; none: kept
  };
  const Case cases[] = {
      {R"({"type":"FIXED_DEDUCT_PER_SERVICE"})", 0, "元", "perServiceFixedDeduct", nullptr},
      {R"({"type":"RATIO_DEDUCT_PER_SERVICE"})", 4, "%", "perServiceRatioDeduct", "轮钟提成不能超过100%"},
  };
  for (const Case& c : cases) {
    const DeductRules rules = rulesOf(c.rules);
    // The local variable hides the fixture's list(), hence the call through this.
    ServicePage* list = this->list(rules, c.type, PageMode::kAdd);
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
    list->onTapMenu(*list->rowAt(0), 0);
    // Both kinds of page are reached through their common base, so the loop body stays the same
    // for amounts and percentages.
    auto* page = opened<PerServiceDeductPage>();
    ASSERT_TRUE(page) << c.unit;
    const QList<TextFieldItem*> rows = page->findChildren<TextFieldItem*>();
    ASSERT_EQ(rows.size(), 6);
    for (TextFieldItem* row : rows) {
      auto* unit = row->findChild<QLabel*>(QStringLiteral("textFieldItemUnit"));
      ASSERT_TRUE(unit) << c.unit;
      EXPECT_EQ(unit->text(), QString::fromUtf8(c.unit));
      // isVisibleTo asks whether the label would show if the page does, so the check does not
      // depend on the window being on screen.
      EXPECT_TRUE(unit->isVisibleTo(page));
    }
    // 150 is fine as an amount in yuan, and that page closes at once. As a percentage it is
    // refused and nothing is stored; 100, the highest share allowed, then goes through.
    page->field(QString::fromLatin1(c.queueKey))->setText(QStringLiteral("150"));
    page->keyCtrlS2SaveData();
    if (c.refusal) {
      EXPECT_EQ(toast(), QString::fromUtf8(c.refusal));
      EXPECT_TRUE(rules->perServiceRatio(AssignType::QUEUE).isEmpty());
      page->field(QString::fromLatin1(c.queueKey))->setText(QStringLiteral("100"));
      page->keyCtrlS2SaveData();
    }
    ASSERT_TRUE(closed<PerServiceDeductPage>()) << c.unit;
    // A scheme fills just its own map, so one condition serves both cases: at least one of the two
    // has an entry.
    EXPECT_FALSE(rules->perServiceFixed(AssignType::QUEUE).isEmpty() && rules->perServiceRatio(AssignType::QUEUE).isEmpty());
  }
}
