// The pages that edit a title's working rules: whole-store amounts and ratios, the ladders
// and their steps. They send nothing; what "保存" writes is in the shared rules.

#include "staff_fixture.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/staff/ladder_pages.h"
#include "ui/pages/staff/whole_store_deduct_pages.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The fixture shares one rules object with the page under test. openRules puts the pointer into
// the route, the page writes into that object, and the tests read it back directly. What a page
// hands back on closing arrives separately in result, so a test can tell a save from a plain
// close, and also see which changes reached the rules without a save.
class RulesPagesTest : public StaffPagesTest {
 protected:
  // Held by pointer, so that the route, the page and a returned result refer to one entity.
  // googletest builds a new fixture for each test, so nothing carries over from the test before.
  DeductRules rules = std::make_shared<DeductEntity>();
  // Empty until a page closes with an answer; closing without one leaves it empty. A test that
  // opens several pages in a row resets it in between, or the previous answer would pass for the
  // new one.
  std::optional<QVariant> result;

  // Opens the page with the rules over the root page; its result is kept.
  template <class R>
  typename R::Page* openWith(const R& route) {
    // The route type names its page, which is how the caller gets a typed pointer without
    // repeating the page class.
    pushRouteResult(w->rootPage, route, [this](const QVariant& r) { result = r; });
    return opened<typename R::Page>();
  }
  template <class R>
  typename R::Page* openRules(R route) {
    // The route is taken by value, so callers can pass a temporary with just the keys they care
    // about; the shared rules are filled in here and replace whatever the route held.
    route.rules = rules;
    return openWith(route);
  }
  static QString titleOf(QWidget* page) { return page->findChild<MyAppBar*>()->titleText()->text(); }
  // Finds the button by its text whether or not it is visible, so a viewed page still yields a
  // button whose isVisible() can be checked. Gives null if no button has that text.
  static MyButton* saveButton(QWidget* page) {
    for (MyButton* b : page->findChildren<MyButton*>())
      if (b->text() == QStringLiteral("保存")) return b;
    return nullptr;
  }
  // The step page's answer, as its "保存" gives it.
  QVariant stepSaved(AddLadderPage* step, const QString& threshold, const QString& amount) {
    step->setThreshold(threshold);
    step->amountField()->setText(amount);
    step->save();
    // If save() refuses the input, the page stays open and the caller gets an invalid QVariant,
    // whose map is empty. The result is not cleared here: reset it before opening the page, or an
    // older answer could be returned.
    return closed<AddLadderPage>() ? result.value_or(QVariant()) : QVariant();
  }
};

// A missing ladder becomes a default Json, so a comparison with the expected steps fails as a
// normal mismatch instead of dereferencing an empty optional.
Json stepsOf(const std::optional<Json>& ladders) { return ladders ? *ladders : Json(); }

}  // namespace

TEST_F(RulesPagesTest, TheAllHourPageNamesTheFirstEmptyFieldAndWritesAllSixOnSave) {
  auto* p = openRules(AddDeductPerHourRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(titleOf(p), "服务钟数编辑");
  // The rules hold no amounts yet, and the fields still start at "0.0" rather than blank, so an
  // untouched form can be saved.
  for (const char* k : {"allHourFixedDeduct", "allHourFixedDeductEx", "allHourFixedDeductCond",
                        "allHourFixedDeductTemp", "allHourFixedDeductAdd", "allHourFixedDeductAddWork"})
    EXPECT_EQ(p->field(QString::fromLatin1(k))->getText(), "0.0") << k;
  p->field(QStringLiteral("allHourFixedDeductEx"))->setText(QString());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "点钟不能为空，请补全");
  // 点钟 is still empty here, yet the message moves to 轮钟: the check runs in field order and stops
  // at the first bad field. A lone point counts as empty.
  p->field(QStringLiteral("allHourFixedDeduct"))->setText(QStringLiteral("."));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "轮钟不能为空，请补全");
  EXPECT_FALSE(rules->allHourFixedDeduct);

  p->field(QStringLiteral("allHourFixedDeduct"))->setText(QStringLiteral("12.5"));
  p->field(QStringLiteral("allHourFixedDeductEx"))->setText(QStringLiteral("15"));
  // Saved through the button this time, the shortcut having been used above, so both ways into the
  // save are covered.
  saveButton(p)->click();
  ASSERT_TRUE(closed<FixPerHourDeductEditPage>());
  ASSERT_TRUE(result && result->value<DeductRules>() == rules);  // the same rules, handed back
  EXPECT_EQ(rules->allHourFixedDeduct, Money::fromYuan(12.5));
  EXPECT_EQ(rules->allHourFixedDeductEx, Money::fromYuan(15));
  // A field left at "0.0" is written as a zero amount, not left unset.
  EXPECT_EQ(rules->allHourFixedDeductAddWork, Money());
}

TEST_F(RulesPagesTest, AViewedPageOnlyShowsUntilCtrlEAndBackKeepsTheRules) {
  rules->allPriceRatioDeduct = 12.5;
  auto* p = openRules(AddRatioDeductPriceRoute{.action = PageMode::kViewing});
  ASSERT_TRUE(p);
  EXPECT_EQ(titleOf(p), "服务钟数详情");
  EXPECT_FALSE(saveButton(p)->isVisible());
  EXPECT_FALSE(p->field(QStringLiteral("allPriceRatioDeduct"))->enabled());
  EXPECT_EQ(p->field(QStringLiteral("allPriceRatioDeduct"))->getText(), "12.5");
  p->keyCtrlS2SaveData();  // nothing while viewing
  // The window is activated and the page focused first, so that the simulated Ctrl+E goes to this
  // page.
  p->window()->activateWindow();
  p->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  // The title, the button and the fields checked next all follow the page's mode, so wait for the
  // mode to change before reading them.
  ASSERT_TRUE(waitFor([p] { return p->pageMode == RatioDeductServiceEditPage::kEditing; }));
  EXPECT_EQ(titleOf(p), "服务钟数编辑");
  EXPECT_TRUE(saveButton(p)->isVisible());
  EXPECT_TRUE(p->field(QStringLiteral("allPriceRatioDeduct"))->enabled());

  // Any field empty or a lone point: one message, the rules unchanged.
  p->field(QStringLiteral("allPriceRatioDeductTemp"))->setText(QStringLiteral("."));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请补全提成信息");
  // Both fields are valid now, so a save would succeed. That makes the unchanged rules below the
  // effect of "取消" and not of a refused check.
  p->field(QStringLiteral("allPriceRatioDeductTemp"))->setText(QStringLiteral("8"));
  p->field(QStringLiteral("allPriceRatioDeduct"))->setText(QStringLiteral("20"));
  pressKey(Qt::Key_Escape);  // back, also while editing: a changed form asks, "取消" closes without a result
  EXPECT_EQ(confirm(false), "检测到存在设置项被修改，是否需要保存？");
  ASSERT_TRUE(closed<RatioDeductServiceEditPage>());
  EXPECT_FALSE(result);
  // Typed values stay in the fields until the save: 20 is dropped and 12.5 remains, and the "8"
  // typed for the other field leaves its rule unset.
  EXPECT_EQ(rules->allPriceRatioDeduct, 12.5);
  EXPECT_FALSE(rules->allPriceRatioDeductTemp);
}

TEST_F(RulesPagesTest, TheStepPageShowsItsUnitAndRefusesWhatNoLadderCanHold) {
  // Action 1 edits one step, passed as a map with "key" and "value". Action 2, further down, adds
  // a step, and there the same map holds the whole ladder from threshold to amount. The unit
  // follows per: "1" shows 次, "0" shows 钟.
  auto* step = openWith(AddPerladderRoute{
      .action = 1,
      .per = QStringLiteral("1"),
      .step = {{QStringLiteral("key"), QStringLiteral("10")}, {QStringLiteral("value"), 30.0}}});
  ASSERT_TRUE(step);
  EXPECT_EQ(step->thresholdRow()->content(), "10次");
  EXPECT_EQ(step->amountField()->getText(), "30");
  // An empty amount, a lone point and zero get the same refusal, and the page stays open after
  // each one, so the same pointer serves for the next try.
  for (const char* amount : {"", ".", "0"}) {
    step->amountField()->setText(QString::fromLatin1(amount));
    step->save();
    EXPECT_EQ(toast(), "提成金额不能为0，请输入提成金额") << amount;
  }
  step->setThreshold(QStringLiteral("0"));
  step->save();
  EXPECT_EQ(toast(), "阶梯条件不能为0，请输入阶梯条件");
  // A typed threshold is the number it reads.
  const QVariant changed = stepSaved(step, QStringLiteral("05"), QStringLiteral("12.5"));
  EXPECT_EQ(changed.toMap(),
            (QVariantMap{{QStringLiteral("key"), QStringLiteral("5")}, {QStringLiteral("value"), 12.5}}));

  // The answer from the step above is still stored; without the reset, the check for a result
  // after "删除" would pass on it.
  result.reset();
  step = openWith(AddPerladderRoute{
      .action = 1,
      .per = QStringLiteral("0"),
      .step = {{QStringLiteral("key"), QStringLiteral("10")}, {QStringLiteral("value"), 30.0}}});
  ASSERT_TRUE(step);
  EXPECT_EQ(step->thresholdRow()->content(), "10钟");
  step->findChild<MyAppBar*>()->actionButton()->click();  // "删除"
  ASSERT_TRUE(closed<AddLadderPage>());
  ASSERT_TRUE(result);
  // Deleting is answered with an operation instead of a map. The ladder's applyStepResult takes
  // either kind and tells them apart.
  EXPECT_EQ(result->value<OperationType>(), OperationType::DELETE);

  // Adding on the appointment ladder: 0 is a threshold, none is not; one already there keeps
  // its amount.
  result.reset();
  const QVariantMap steps{{QStringLiteral("10"), 30.0}};
  step = openWith(AddPerladderRoute{.action = 2, .per = QStringLiteral("1"), .isPointsLadder = true, .step = steps});
  ASSERT_TRUE(step);
  EXPECT_EQ(titleOf(step), "编辑阶梯");
  // No threshold has been set yet. That is refused with the same words as a zero threshold,
  // although zero itself is accepted on this ladder.
  step->amountField()->setText(QStringLiteral("5"));
  step->save();
  EXPECT_EQ(toast(), "阶梯条件不能为0，请输入阶梯条件");
  step->setThreshold(QStringLiteral("10"));
  // Unlike the other refusals, a duplicate threshold also closes the page. It hands back the
  // ladder as it came, so step 10 keeps 30 and the 5 typed here is lost.
  step->save();
  EXPECT_EQ(toast(), "该阶梯条件已存在，请直接修改该阶梯");
  ASSERT_TRUE(closed<AddLadderPage>());
  EXPECT_EQ(result->toMap(), steps);
  result.reset();
  step = openWith(AddPerladderRoute{.action = 2, .per = QStringLiteral("1"), .isPointsLadder = true, .step = steps});
  ASSERT_TRUE(step);
  // The answer to an addition is the whole ladder: the new step 0 with 5 next to the existing step
  // 10 with 30.
  const QVariantMap added = stepSaved(step, QStringLiteral("0"), QStringLiteral("5")).toMap();
  EXPECT_EQ(added.value(QStringLiteral("0")).toDouble(), 5.0);
  EXPECT_EQ(added.value(QStringLiteral("10")).toDouble(), 30.0);
}

TEST_F(RulesPagesTest, EachLadderOpensItsStepPageWithItsUnitAndItsRuleForTheThresholdZero) {
  // Openings of the step page are recorded, so the test can compare the route and arguments each
  // ladder sends and then give the answer itself.
  PageRecorder pages({u("AddLadderPage")});
  struct Case {
    const char* name;
    DeductType scheme;
    // The ladders open through different route types, so each case wraps its own openRules call
    // and returns the common base page.
    std::function<LadderRulesPage*()> open;
    AddPerladderRoute step;  // the step page's keys; the mode is the act's
  };
  const Case cases[] = {
      {"the clock ladder", DeductType::LADDER_DEDUCT_FOR_HOURS,
       [this] { return openRules(LadderDeductPerserviceRoute{.per = u("0")}); }, {.per = u("0")}},
      {"a service's ladder", DeductType::LADDER_DEDUCT_PER_SERVICE,
       [this] { return openRules(LadderDeductPerserviceRoute{.per = u("1")}); }, {.per = u("1")}},
      {"the appointment ladder", DeductType::FIXED_DEDUCT_PER_HOUR,
       [this] { return openRules(AllServiceLadderDeductEditRoute{}); }, {.per = u("1"), .isPointsLadder = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambdas capture the fixture and read rules when called, so the new entity has to be in
    // place before c.open(). A fresh one also keeps step 10 of one case out of the next.
    rules = std::make_shared<DeductEntity>();
    rules->type = c.scheme;
    rules->editServiceId = u("1");
    // A QPointer becomes null once the page is destroyed, so the closing check at the end of the
    // loop does not touch a dead object.
    QPointer<BaseHotKeyPage> p = c.open();
    ASSERT_TRUE(p);
    auto* ladder = static_cast<LadderRulesPage*>(p.data());
    // Gives the ladder one step without going through the step page; the events are then drained
    // so that the row "step:10" is there to click.
    ladder->applyAddedStep(QVariant(QVariantMap{{u("10"), 30.0}}));
    drainEvents();

    // Cleared before the click, so that the wait and last() refer to this opening and not to an
    // earlier one.
    pages.opened.clear();
    shownRow<BaseListItem>(ladder, u("addStep"))->click();
    ASSERT_TRUE(waitFor([&] { return !pages.opened.isEmpty(); }));
    AddPerladderRoute adding = c.step;
    adding.action = 2;
    // The route text is compared without the step map, which c.step leaves empty; the steps travel
    // as arguments and are checked on their own in the next statement.
    EXPECT_EQ(pages.routes().last(), routeText(adding));
    EXPECT_EQ(pages.opened.last().values.args<QVariantMap>(), (QVariantMap{{u("10"), 30.0}}));
    // An empty answer ends the opening without changing the ladder, so step 10 still exists for
    // the click that follows.
    pages.answer({});

    pages.opened.clear();
    shownRow<BaseListItem>(ladder, u("step:10"))->click();
    ASSERT_TRUE(waitFor([&] { return !pages.opened.isEmpty(); }));
    AddPerladderRoute changing = c.step;
    changing.action = 1;
    EXPECT_EQ(pages.routes().last(), routeText(changing));
    EXPECT_EQ(pages.opened.last().values.args<QVariantMap>(),
              (QVariantMap{{u("key"), u("10")}, {u("value"), 30.0}}));
    pages.answer({});

    NavigatorUtils::goBack(ladder);
    ASSERT_TRUE(closes(p));
  }
}

TEST_F(RulesPagesTest, TheClockLadderNeedsABaseAndKeepsItsStepsInTheirOrder) {
  rules->type = DeductType::LADDER_DEDUCT_FOR_HOURS;
  auto* p = openRules(LadderDeductPerserviceRoute{.per = QStringLiteral("0")});
  ASSERT_TRUE(p);
  EXPECT_EQ(titleOf(p), "阶梯管理编辑");
  EXPECT_EQ(p->baseText, "0.0");
  EXPECT_EQ(p->mode, LadderMode::eachBand);
  // The ladder is the rules' from the start, and the services list is the per-service scheme's.
  ASSERT_TRUE(rules->allHourLadderDeduct);
  EXPECT_FALSE(p->showsServices());
  // The base still reads "0.0", and the message calls it empty: for this ladder a zero base counts
  // as missing.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "提成金额不能为空");

  p->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("10"), 30.0}}));
  // The argument is the whole ladder as the step page returns it, not just the new step, which is
  // why step 10 is repeated.
  p->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("10"), 30.0}, {QStringLiteral("20"), 40.0}}));
  EXPECT_EQ(stepsOf(rules->allHourLadderDeduct->ladders), json(R"({"10":30.0,"20":40.0})"));
  auto* row = shownRow<QWidget>(p, QStringLiteral("step:10"));
  ASSERT_TRUE(row);
  // Unchanged: nothing; a new threshold goes last; another's threshold takes its place.
  p->applyStepResult(QStringLiteral("10"), QVariant(QVariantMap{{QStringLiteral("key"), QStringLiteral("10")},
                                                                {QStringLiteral("value"), 30.0}}));
  EXPECT_EQ(stepsOf(p->ladder.ladders), json(R"({"10":30.0,"20":40.0})"));
  // Changing threshold 10 to 30 removes the old step and appends the new one, so 20 now comes
  // first.
  p->applyStepResult(QStringLiteral("10"), QVariant(QVariantMap{{QStringLiteral("key"), QStringLiteral("30")},
                                                                {QStringLiteral("value"), 30.0}}));
  EXPECT_EQ(stepsOf(p->ladder.ladders), json(R"({"20":40.0,"30":30.0})"));
  // Step 30 is moved onto 20, which exists already. The old step disappears and 20 takes the new
  // amount 45, leaving one step.
  p->applyStepResult(QStringLiteral("30"), QVariant(QVariantMap{{QStringLiteral("key"), QStringLiteral("20")},
                                                                {QStringLiteral("value"), 45.0}}));
  EXPECT_EQ(stepsOf(p->ladder.ladders), json(R"({"20":45.0})"));
  p->applyStepResult(QStringLiteral("20"), QVariant::fromValue(OperationType::DELETE));
  p->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("10"), 30.0}}));
  p->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("10"), 30.0}, {QStringLiteral("20"), 40.0}}));
  // The step changes are the rules' at once; the base and the mode wait for "保存".
  EXPECT_EQ(stepsOf(rules->allHourLadderDeduct->ladders), json(R"({"10":30.0,"20":40.0})"));
  EXPECT_FALSE(rules->allHourLadderDeduct->aggressive);
  auto* stepRow = shownRow<BaseListItem>(p, QStringLiteral("step:20"));
  ASSERT_TRUE(stepRow);
  EXPECT_EQ(stepRow->title(), "次数大于20");
  EXPECT_EQ(stepRow->description(), "提成40元");
  // On this ladder the base is a text of its own and has no step row, although the save stores it
  // under the threshold "0".
  EXPECT_FALSE(shownRow<QWidget>(p, QStringLiteral("step:0")));

  p->setBaseText(QStringLiteral("20"));
  p->mode = LadderMode::highestReached;
  // The base 20 is added after the existing steps as "0":20.0, and highestReached is stored as
  // aggressive = true.
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(closed<LadderDeductPerServiceEditPage>());
  EXPECT_EQ(stepsOf(rules->allHourLadderDeduct->ladders), json(R"({"10":30.0,"20":40.0,"0":20.0})"));
  EXPECT_EQ(rules->allHourLadderDeduct->aggressive, true);
}

TEST_F(RulesPagesTest, AServiceLadderCountsOtherServicesInHundredths) {
  rules->type = DeductType::LADDER_DEDUCT_PER_SERVICE;
  rules->editServiceId = QStringLiteral("1");
  rules->editServiceName = QStringLiteral("足疗");
  auto* p = openRules(LadderDeductPerserviceRoute{.per = QStringLiteral("1")});
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->showsServices());  // adding: the list is always there, without its tile
  EXPECT_FALSE(shownRow<QWidget>(p, QStringLiteral("servicesTile")));
  p->setBaseText(QStringLiteral("15"));
  p->setChecked(2, true);
  // A count that is not a number is refused by the name of its service's count.
  for (const auto& [typed, refusal] : {std::pair{"", "推拿的一次服务折合阶梯次数不能为空"},
                                       std::pair{".", "推拿的一次服务折合阶梯次数格式不正确"}}) {
    p->countField(2)->setText(QString::fromUtf8(typed));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), refusal) << typed;
    EXPECT_TRUE(rules->perServiceLadderDeduct.isEmpty());  // nothing written before the checks pass
  }
  // A count is stored in hundredths of a service, so 0.57 becomes 57. This value catches
  // truncation: 0.57 * 100 is slightly below 57 in binary floating point and would be cut to 56.
  p->countField(2)->setText(QStringLiteral("0.57"));
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(closed<LadderDeductPerServiceEditPage>());
  ASSERT_TRUE(rules->perServiceLadderDeduct.find("1"));
  // With no steps added, the saved ladder consists of the base alone.
  EXPECT_EQ(stepsOf(rules->perServiceLadderDeduct.find("1")->ladders), json(R"({"0":15.0})"));
  ASSERT_TRUE(rules->perServiceLadderDeductServiceGroup2);
  // The group is keyed by the service that owns the ladder, here "1", and lists the other services
  // counted towards it.
  const QList<ServiceAndCount>* group = rules->perServiceLadderDeductServiceGroup2->find("1");
  ASSERT_TRUE(group && group->size() == 1);
  EXPECT_EQ(group->at(0).serviceId, 2);
  EXPECT_EQ(group->at(0).count, 57);

  // Opened again to view: the saved ladder, the count as typed, the list open behind its tile.
  auto* again = openRules(LadderDeductPerserviceRoute{.per = QStringLiteral("1"), .action = PageMode::kViewing});
  ASSERT_TRUE(again);
  EXPECT_EQ(titleOf(again), "阶梯管理详情");
  EXPECT_EQ(again->baseText, "15.0");
  EXPECT_EQ(again->mode, LadderMode::eachBand);
  EXPECT_EQ(again->countField(2)->getText(), "0.57");
  EXPECT_TRUE(again->showsServices());
  EXPECT_TRUE(shownRow<QWidget>(again, QStringLiteral("servicesTile")));
  EXPECT_FALSE(shownRow<QWidget>(again, QStringLiteral("addStep")));
}

TEST_F(RulesPagesTest, TheAppointmentLadderIsTheRulesFromTheStartAndItsSwitchOnSave) {
  auto* p = openRules(AllServiceLadderDeductEditRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(titleOf(p), "点钟阶梯提成编辑");
  p->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("0"), 8.0}}));
  auto* base = shownRow<BaseListItem>(p, QStringLiteral("step:0"));
  ASSERT_TRUE(base);  // "0" is a step of this ladder
  EXPECT_EQ(base->title(), "次数大于0");
  p->enabledLadder = true;
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(false), "检测到存在设置项被修改，是否需要保存？");
  ASSERT_TRUE(closed<AllServiceLadderDeductEditPage>());
  // "取消" does not take the step back, because steps go into the rules as they are applied. The
  // switch and the mode belong to the page until the save, so those two are dropped.
  EXPECT_EQ(stepsOf(rules->allServiceLadderDeductEx.ladders), json(R"({"0":8.0})"));
  EXPECT_FALSE(rules->allServiceLadderDeductEx.aggressive);
  EXPECT_FALSE(rules->ladderExEnable);

  // A stored ladder without its mode reads as "every count at the highest step".
  rules->allServiceLadderDeductEx.aggressive.reset();
  p = openRules(AllServiceLadderDeductEditRoute{.action = PageMode::kEditing});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->mode, LadderMode::highestReached);
  p->enabledLadder = true;
  // The mode was not touched on this page, yet saving writes the one it displayed, so a ladder
  // stored without a mode has one afterwards.
  p->save();
  ASSERT_TRUE(closed<AllServiceLadderDeductEditPage>());
  EXPECT_EQ(rules->allServiceLadderDeductEx.aggressive, true);
  EXPECT_EQ(rules->ladderExEnable, true);
}
