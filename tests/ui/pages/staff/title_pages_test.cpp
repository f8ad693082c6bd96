// The job-title list and editor: what they post, what they show and how the session's title
// cache follows.

#include "staff_fixture.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/staff/add_position_edit_page.h"
#include "ui/pages/staff/employee_title_main_page.h"
#include "ui/pages/staff/ladder_pages.h"
#include "ui/pages/staff/whole_store_deduct_pages.h"
#include "ui/widgets/check_box_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds a title as if loaded from the server. The rules are held twice, as text in data and
// parsed in deductEntity, and both must agree because pages and cache use them. Text that doesn't
// parse gives an empty DeductEntity instead of a failure.
TitleEntity savedTitle(qint64 id, const char* name, const char* deduct, const char* data, qint64 accumulation = 1) {
  TitleEntity t = TitleEntity::fromJson(json(R"({"salary":3000,"description":"每个服务按次数固定提成"})"));
  t.id = id;
  t.name = QString::fromUtf8(name);
  t.item = t.name;
  t.deduct = enumByName<DeductType>(std::string_view(deduct));
  t.accumulation = accumulation;
  t.data = QString::fromUtf8(data);
  t.deductEntity = DeductEntity::fromRulesText(t.data).value_or(DeductEntity{});
  return t;
}

// The keys 1 and 2 are unquoted, so this is not strict JSON, and a strict parser would reject it.
// The update test also relies on its exact spacing.
const char* kFixedRules = R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeduct":{ 1:30.0, 2:45.0}})";

class TitlePagesTest : public StaffPagesTest {
 protected:
  // Opens the title in viewing mode; a test that wants to change it must first switch to editing
  // with Ctrl+E.
  AddPositionEditPage* view(const TitleEntity& t) {
    return open(AddPositionRoute{.action = PageMode::kViewing, .title = t});
  }
};

}  // namespace

// The checks run one after another and stop at the first failure, so each step below repairs just
// the field that was refused and expects the next message.
TEST_F(TitlePagesTest, TheSaveChecksNameSalaryAndSchemeInOrderAndLeavingAsksUntilASaveStarted) {
  AddPositionEditPage* p = open(AddPositionRoute{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "添加员工职位");
  EXPECT_EQ(p->field("money")->getText(), "0");
  EXPECT_EQ(p->schemeText, "每个服务按次数固定提成");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入职位名称");
  p->field("position")->setText(QStringLiteral("推拿师"));
  // A lone "." passes as typed text but holds no number, so it must be refused like an empty
  // salary.
  for (const char* salary : {"", "."}) {
    p->field("money")->setText(QString::fromLatin1(salary));
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "请输入保底金额") << salary;
  }
  EXPECT_FALSE(p->saveStarted);
  // The refused save left the typed name: leaving asks, and "取消不保存" closes.
  pressKey(Qt::Key_Escape);
  // confirm(false) returns the question and answers no, which here discards the typed name and
  // closes the editor.
  EXPECT_EQ(confirm(false), "检测到当前职位有变动，是否需要保存？");
  EXPECT_TRUE(closed<AddPositionEditPage>());
  EXPECT_EQ(server.count(), 0);

  // Unchanged, it closes at once.
  p = open(AddPositionRoute{});
  ASSERT_TRUE(p);
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(closed<AddPositionEditPage>());

  // A title whose rules name no scheme stops at the third check.
  p = view(savedTitle(4, "无方案", "FIXED_DEDUCT_PER_SERVICE", "{}"));
  // The title's deduct field names a scheme here, but its rules text "{}" has no type. The
  // editor's scheme comes from the rules, so it stays empty.
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->scheme);
  pressKey(Qt::Key_E, Qt::ControlModifier);
  // The switch to editing is waited for, since saving is meant to be tried in that mode.
  ASSERT_TRUE(waitFor([p] { return p->pageMode == AddPositionEditPage::kEditing; }));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "提成方案不能为空");
}

// Follows a new title from the scheme choice through the ladder page to the request and the cache.
// The server's answer carries nothing but the id 9, so the cached name, salary and rules must come
// from the editor.
TEST_F(TitlePagesTest, ANewAllHourTitleSendsItsAppointmentLadderAndEntersTheCache) {
  server.on("api/title/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":9}})"));
  AddPositionEditPage* p = open(AddPositionRoute{});
  ASSERT_TRUE(p);
  p->field("position")->setText(QStringLiteral("推拿师"));
  p->field("money")->setText(QStringLiteral("2500"));
  // Choosing another scheme opens its page at once; left by back, it changes nothing.
  p->setScheme(1);
  // Scheme number 1 is the fixed amount per hour. Leaving its page by Escape keeps the rules as
  // they were but not the old scheme: the request below still sends FIXED_DEDUCT_PER_HOUR.
  FixPerHourDeductEditPage* hours = opened<FixPerHourDeductEditPage>();
  ASSERT_TRUE(hours);
  EXPECT_EQ(hours->rules(), p->rules);
  pressKey(Qt::Key_Escape);
  ASSERT_TRUE(closed<FixPerHourDeductEditPage>());

  p->openAppointmentLadder();
  auto* ladder = opened<AllServiceLadderDeductEditPage>();
  ASSERT_TRUE(ladder);
  // The ladder has to be switched on for ladderExEnable to be sent as true; pending events are
  // then handled before a step is added.
  shownRow<CheckBoxButton>(ladder, QStringLiteral("enable"))->toggle();
  drainEvents();
  // This is the result a step dialog would hand back: from 10 on, 30. It must reach the request as
  // "ladders":{"10":30.0}.
  ladder->applyAddedStep(QVariant(QVariantMap{{QStringLiteral("10"), 30.0}}));
  ladder->save();
  ASSERT_TRUE(closed<AllServiceLadderDeductEditPage>());

  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest& r = server.last();
  EXPECT_EQ(r.path, "/store/api/title/create.do");
  EXPECT_EQ(r.field("deduct"), "FIXED_DEDUCT_PER_HOUR");
  // A create packs the whole title as JSON into one form field, with deduct sent beside it as
  // well. Salary travels as the typed text "2500", accumulation as a number.
  const Json title = json(r.field("title").toUtf8().constData());
  EXPECT_EQ(keysOf(title), (Keys{"accumulation", "deduct", "name", "salary", "data"}));
  EXPECT_EQ(title["accumulation"], 1);
  EXPECT_EQ(title["name"], "推拿师");
  EXPECT_EQ(title["salary"], "2500");
  // data is compared as text, so key order, the 30.0 notation and the null values count too. The
  // six hourly amounts are 0 because the hours page was left without saving.
  EXPECT_EQ(
      title["data"],
      R"({"allHourFixedDeduct":0,"allHourFixedDeductAdd":0,"allHourFixedDeductAddWork":0,"allHourFixedDeductCond":0,)"
      R"("allHourFixedDeductEx":0,"allHourFixedDeductTemp":0,"ratioOnRealPayEx":false,"ratioOnRealPay":false,)"
      R"("type":"FIXED_DEDUCT_PER_HOUR","ladderExEnable":true,"minorItemMin":null,)"
      R"("allServiceLadderDeductEx":{"aggressive":false,"ladders":{"10":30.0},"minorItemMin":null}})");
  EXPECT_EQ(toast(), "保存成功");
  ASSERT_TRUE(closed<AddPositionEditPage>());
  // The size is asserted before the first entry is read, since indexing an empty list would crash
  // the test instead of failing it.
  ASSERT_EQ(GlobalInfo::titles.size(), 1);
  const TitleEntity& cached = GlobalInfo::titles[0];
  EXPECT_EQ(cached.id, 9);
  EXPECT_EQ(cached.name, "推拿师");
  EXPECT_EQ(cached.salary, Money::fromYuan(2500));
  // The description is made anew from the chosen scheme; the create request has no such key.
  EXPECT_EQ(cached.description, "提成方案：所有服务按钟数固定提成");
  EXPECT_EQ(cached.deductEntity.type, DeductType::FIXED_DEDUCT_PER_HOUR);
  EXPECT_EQ(cached.deductEntity.ladderExEnable, true);
}

// The same save is sent twice, refused first and accepted second, to show that the cache changes
// on the answer and not on the click.
TEST_F(TitlePagesTest, AnUpdatePostsItsFieldsAndReachesTheCacheOnlyOnceAccepted) {
  const TitleEntity t = savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules, 0);
  GlobalInfo::titles = {t};
  // The one-time refusal is used up by the first save; the standing answer then serves the second.
  server.onNext("api/title/update.do", Reply::json(R"({"code":500,"result":"保存失败"})"));
  server.on("api/title/update.do", Reply::json(R"({"code":200,"result":"修改成功","object":{"id":1}})"));
  AddPositionEditPage* p = view(t);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "员工职位管理详情");
  // The text follows from the accumulation of 0 passed to savedTitle; its default would be 1.
  EXPECT_EQ(p->wayText, "小于保底时取保底，否则取提成");
  EXPECT_EQ(p->field("money")->getText(), "3000");
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([p] { return p->pageMode == AddPositionEditPage::kEditing; }));
  p->field("position")->setText(QStringLiteral("技师长"));
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), "保存失败");
  EXPECT_EQ(GlobalInfo::titles[0].name, "技师");  // refused: the cache keeps the title
  // After a save started, leaving no longer asks; the editor is still open with its state.
  EXPECT_TRUE(p->saveStarted);
  // The name still differs from the saved one at this point. It is the started save, not a
  // comparison of fields, that silences the question.
  EXPECT_FALSE(p->hasUnsavedChanges());

  p->keyCtrlS2SaveData();
  // The count includes the refused request, so 2 means that the second save has arrived.
  ASSERT_TRUE(server.waitForRequests(2));
  const RecordedRequest& r = server.last();
  // token and storeid are dropped before comparing because they don't belong to the title. Unlike
  // a create, an update sends its values as separate fields, and their order is checked as well.
  QStringList sent = r.fieldNames();
  sent.removeAll(QStringLiteral("token"));
  sent.removeAll(QStringLiteral("storeid"));
  EXPECT_EQ(sent, (QStringList{"id", "name", "salary", "accumulation", "deduct", "data"}));
  EXPECT_EQ(r.field("id"), "1");
  EXPECT_EQ(r.field("name"), "技师长");
  EXPECT_EQ(r.field("accumulation"), "0");
  // The map must go back character for character, unquoted keys and inner spaces included,
  // although the surrounding object is rebuilt and no longer starts with type. Just the beginning
  // is compared.
  EXPECT_TRUE(r.field("data").startsWith(R"({"perServiceFixedDeduct":{ 1:30.0, 2:45.0},)"))
      << r.field("data").toStdString();
  EXPECT_EQ(toast(), "更新成功");
  ASSERT_TRUE(closed<AddPositionEditPage>());
  EXPECT_EQ(GlobalInfo::titles[0].name, "技师长");
  EXPECT_EQ(GlobalInfo::titles[0].description, "提成方案：每个服务按按次数固定提成");
}

// The rules do name a scheme here, so the save gets past the empty-scheme check and is stopped by
// the missing ladders instead.
TEST_F(TitlePagesTest, ALadderPerServiceUpdateWithoutLaddersSendsNothing) {
  const TitleEntity t =
      savedTitle(2, "阶梯技师", "LADDER_DEDUCT_PER_SERVICE", R"({"type":"LADDER_DEDUCT_PER_SERVICE"})");
  AddPositionEditPage* p = view(t);
  ASSERT_TRUE(p);
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([p] { return p->pageMode == AddPositionEditPage::kEditing; }));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请设置服务所对应的提成");
  EXPECT_EQ(server.count(), 0);
}

// The two flags in the rules are turned back into the editor's texts: ratioOnRealMoney 1 into the
// basis, ratioOnRealPayEx true into the debt rule.
TEST_F(TitlePagesTest, TheBasisAndDebtRulesOfARatioTitleAreRestoredAndReset) {
  const TitleEntity t = savedTitle(
      3, "比例技师", "RATIO_DEDUCT_FOR_PRICE",
      R"({"type":"RATIO_DEDUCT_FOR_PRICE","ratioOnRealMoney":1,"ratioOnRealPayEx":true,"allPriceRatioDeduct":10})");
  AddPositionEditPage* p = view(t);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->basisText, "按本金提成");
  EXPECT_EQ(p->debtText, "欠款时按比例，还款后补足提成");
  // Changing the basis away and back does not bring the old debt rule back. It falls to 0, paying
  // the commission directly, even though the basis ends where it began.
  p->setBasis(0, QStringLiteral("按应收提成"));
  p->setBasis(2, QStringLiteral("按本金提成"));
  EXPECT_EQ(p->debtRule, 0);
  EXPECT_EQ(p->debtText, "欠款时直接给提成");
  // The same scheme again opens nothing; the view opens the rules page read-only.
  p->setScheme(5);
  // Pending events are handled first; otherwise a page still about to open would be missed and the
  // check below would pass wrongly.
  drainEvents();
  EXPECT_FALSE(findOpenPage<RatioDeductServiceEditPage>());
  p->toDeductDetailMenu();
  auto* ratios = opened<RatioDeductServiceEditPage>();
  ASSERT_TRUE(ratios);
  EXPECT_EQ(ratios->pageMode, RatioDeductServiceEditPage::kViewing);
  // The rules hold 10 without decimals, while the field shows the amount as "10.0".
  EXPECT_EQ(ratios->field(QStringLiteral("allPriceRatioDeduct"))->getText(), "10.0");
}

// Seven schemes share four pages: the service page serves four of them and is told apart by its
// type of 0, 2, 4 or 6.
TEST_F(TitlePagesTest, EachSchemeOpensItsRulesPageOfItsKindInTheEditorsModeWithTheWorkingRules) {
  // Records each push to these pages with its route and arguments, so the test can compare them
  // and then answer in the page's place.
  PageRecorder pages({u("ServicePage"), u("FixPerHourDeductEditPage"), u("LadderDeductPerServiceEditPage"),
                      u("RatioDeductServiceEditPage")});
  struct Case {
    DeductType scheme;
    QString route;
  };
  const Case cases[] = {
      {DeductType::FIXED_DEDUCT_PER_SERVICE, routeText(ServiceDetailRoute{.action = PageMode::kViewing, .type = 0})},
      {DeductType::FIXED_DEDUCT_PER_HOUR, routeText(AddDeductPerHourRoute{.action = PageMode::kViewing})},
      {DeductType::LADDER_DEDUCT_PER_SERVICE, routeText(ServiceDetailRoute{.action = PageMode::kViewing, .type = 2})},
      {DeductType::LADDER_DEDUCT_FOR_HOURS, routeText(LadderDeductPerserviceRoute{.per = u("0"), .action = PageMode::kViewing})},
      {DeductType::RATIO_DEDUCT_PER_SERVICE, routeText(ServiceDetailRoute{.action = PageMode::kViewing, .type = 4})},
      {DeductType::RATIO_DEDUCT_FOR_PRICE, routeText(AddRatioDeductPriceRoute{.action = PageMode::kViewing})},
      {DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE, routeText(ServiceDetailRoute{.action = PageMode::kViewing, .type = 6})},
  };
  AddPositionEditPage* p = view(savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules));
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route.toStdString());
    // Set directly, not through setScheme(), because choosing a scheme would open a rules page by
    // itself and add a push to the record.
    p->scheme = c.scheme;
    p->toDeductDetailMenu();
    ASSERT_TRUE(waitFor([&] { return !pages.opened.isEmpty() && pages.opened.last().page; }));
    EXPECT_EQ(pages.routes().last(), c.route);
    // The rules travel as arguments beside the route text, so they need their own check.
    EXPECT_EQ(pages.opened.last().values.args<DeductRules>(), p->rules);
    pages.answer({});
    // Without clearing, the wait in the next round would be satisfied at once by the page of the
    // previous scheme.
    pages.opened.clear();
  }
}

// The answer is held back 300 ms, which leaves time to see the one cached row before the two
// loaded ones replace it.
TEST_F(TitlePagesTest, TheListShowsTheCacheAtOnceAndAgainWhenItsReloadCompletes) {
  GlobalInfo::titles = {savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules)};
  server.on(
      "api/title/querylist.do",
      Reply::json(
          R"({"code":200,"result":"","items":[{"id":1,"name":"技师","salary":3000,"deduct":"FIXED_DEDUCT_PER_SERVICE",)"
          R"("data":"{\"perServiceFixedDeduct\":{ 1:30.0}}"},{"id":2,"name":"高级技师","deduct":"LADDER_DEDUCT_FOR_HOURS"}]})")
          .delayed(300));
  auto* list = open(PositionSettingRoute{});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
  // The loaded rules text has an unquoted key 1, which must be found under the text "1".
  EXPECT_EQ(list->rowAt(0)->deductEntity.perServiceFixedDeduct.find("1")->toYuan(), 30.0);
  EXPECT_EQ(gridRow(list, 1), utf8List({"名称=高级技师", "保底工资=0元", "提成方案=所有服务按钟数阶梯提成"}));
}

TEST_F(TitlePagesTest, ADeleteFromTheViewRemovesTheRowAndTheCachedTitle) {
  GlobalInfo::titles = {savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules),
                        savedTitle(2, "高级技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules)};
  // The reload stays unanswered, so the row count can change through the delete alone.
  server.on("api/title/querylist.do", Reply::never());
  server.on("api/title/delete.do", Reply::json(R"({"code":200,"result":"删除成功"})"));
  auto* list = open(PositionSettingRoute{});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
  list->onTapMenu(*list->rowAt(0), 0);
  AddPositionEditPage* p = opened<AddPositionEditPage>();
  ASSERT_TRUE(p);
  p->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{"编辑", "删除"}));
  // A fatal failure inside a helper ends just the helper; this wrapper makes it end the test too.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("删除")));
  EXPECT_EQ(confirm(), "确定要删除职位“技师”吗？");
  // Filters by path because the list has sent a query of its own, so a plain request count would
  // not tell that the delete arrived.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/title/delete.do").isEmpty(); }));
  const RecordedRequest r = server.requestsTo("api/title/delete.do").last();
  EXPECT_EQ(r.field("id"), "1");
  // 2 is the current store set by the fixture.
  EXPECT_EQ(r.field("storeid"), "2");
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(closed<AddPositionEditPage>());
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(list->rowAt(0)->name, "高级技师");
  ASSERT_EQ(GlobalInfo::titles.size(), 1);
  EXPECT_EQ(GlobalInfo::titles[0].id, 2);
}

// Names are compared with the titles held before the copy, not among the answer's own items. 技师 is
// skipped, both 足疗师 and 无规则 are added, so one title becomes four.
TEST_F(TitlePagesTest, CopyingFromAnotherStoreAppendsOnlyTheNewNames) {
  GlobalInfo::titles = {savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules)};
  server.on("api/title/querylist.do", Reply::never());
  server.on(
      "api/title/merge.do",
      Reply::json(R"({"code":200,"result":"拷贝成功","items":[{"id":1,"name":"技师"},)"
                  R"({"id":7,"name":"足疗师","deduct":"LADDER_DEDUCT_FOR_HOURS",)"
                  R"("data":"{\"type\":\"LADDER_DEDUCT_FOR_HOURS\",\"allHourLadderDeduct\":{\"ladders\":{ 0:20.0}}}"},)"
                  R"({"id":8,"name":"足疗师"},{"id":9,"name":"无规则"}]})"));
  auto* list = open(PositionSettingRoute{});
  ASSERT_TRUE(list);
  list->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"添加职位", "从其他分店拷贝"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("从其他分店拷贝")));
  // The menu offers the account's stores without the current one, which leaves store 3; its id is
  // then posted as sourceid.
  EXPECT_EQ(menuRows(), (QStringList{"Tallora二店"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("Tallora二店")));
  EXPECT_EQ(confirm(), "确定从其他分店拷贝职位信息将忽略同名的职位，是否进行拷贝操作？");
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo("api/title/merge.do").isEmpty(); }));
  EXPECT_EQ(server.requestsTo("api/title/merge.do").last().field("sourceid"), "3");
  EXPECT_EQ(toast(), "拷贝成功");
  // Both titles of a new name come, in the answer's order; one without rules has empty ones.
  ASSERT_TRUE(waitFor([] { return GlobalInfo::titles.size() == 4; }));
  EXPECT_EQ(GlobalInfo::titles[1].id, 7);
  EXPECT_EQ(GlobalInfo::titles[2].id, 8);
  EXPECT_EQ(GlobalInfo::titles[3].name, "无规则");
  ASSERT_TRUE(GlobalInfo::titles[1].deductEntity.allHourLadderDeduct);
  // A title that came without rules must hold an entity with no type, not one left over from its
  // neighbour.
  EXPECT_FALSE(GlobalInfo::titles[3].deductEntity.type);
  // The open list follows the cache here, since its own query gets no answer.
  EXPECT_TRUE(waitFor([list] { return list->provider.size() == 4; }));

  // With one store the menu only adds.
  GlobalInfo::stores = {store(2, "Tallora演示店")};
  list->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"添加职位"}));
}

// A manager with an empty set of rights is refused on the list, the editor and the rules pages
// alike, so a rules page can't be reached by its route alone. The root page must stay on top after
// each push.
TEST_F(TitlePagesTest, TheTitlePagesNeedTheTitleRight) {
  GlobalInfo::role = RoleEnum::MANAGER;
  GlobalInfo::myAuths = {};
  for (const QString& route :
       QStringList{routeText(PositionSettingRoute{}), routeText(AddPositionRoute{}), routeText(AddDeductPerHourRoute{}),
        routeText(LadderDeductPerserviceRoute{.per = QStringLiteral("0")}), routeText(FixedDeDuctPerServiceRoute{}),
        routeText(RatioDeductPerServiceRoute{}), routeText(RatioPairDectForPriceRoute{})}) {
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限") << route.toStdString();
    EXPECT_EQ(w->top(), w->rootPage) << route.toStdString();
  }
}

TEST_F(TitlePagesTest, ANameAnotherTitleHasIsRefusedBeforeAnythingIsSent) {
  GlobalInfo::titles = {savedTitle(1, "技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules),
                        savedTitle(2, "高级技师", "FIXED_DEDUCT_PER_SERVICE", kFixedRules)};
  AddPositionEditPage* p = open(AddPositionRoute{});
  ASSERT_TRUE(p);
  // The trailing space is deliberate: the name is compared trimmed, so "技师 " counts as 技师.
  p->field("position")->setText(QStringLiteral("技师 "));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "名称已存在");
  pressKey(Qt::Key_Escape);
  // The typed name counts as a change, so Escape asks first and the answer no discards it.
  confirm(false);
  ASSERT_TRUE(closed<AddPositionEditPage>());

  // An existing title keeps its own name without conflict, so the clash has to come from taking
  // the name of title 2.
  p = view(GlobalInfo::titles[0]);
  ASSERT_TRUE(p);
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([p] { return p->pageMode == AddPositionEditPage::kEditing; }));
  p->field("position")->setText(QStringLiteral("高级技师"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "名称已存在");
  // Covers both attempts, the create and the update: neither reached the server.
  EXPECT_EQ(server.count(), 0);
}
