// The offer pages against the scripted store server: what they post, what they show, and
// how the session's cached offers follow.

#include <gtest/gtest.h>

#include <QApplication>

#include "core/global/global_info.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/pages/offer/offer_activity_edit_page.h"
#include "ui/pages/offer/offer_activity_main_page.h"
#include "ui/pages/offer/offer_activity_rules_pages.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Drives the offer pages through their own methods and key presses, then compares what was posted,
// which toast or confirm text appeared and what the session's cached offers hold. SetUp refills
// GlobalInfo::discounts with three offers before a test runs. Where a request is expected, its
// reply is registered on the server before the action that sends it. Toasts are read in the order
// they appear, and confirm() both returns the question and accepts it, which lets the next request
// go out. The main and enable lists also reorder the cache with enabled offers first, so the
// expected order depends on which page was opened.
StoreOfferActivityEntity offer(qint64 id, const char* name, bool enable) {
  StoreOfferActivityEntity o;
  o.id = id;
  o.name = QString::fromUtf8(name);
  o.description = QStringLiteral("说明");
  o.enable = enable;
  o.periodLoop = PeriodLoopEnum::WEEK;
  o.weekDays = QStringLiteral("[1, 2]");
  o.startTime = 600;
  o.endTime = 840;
  o.rules = QStringLiteral(R"([{"serviceId":0,"gradeId":-1,"type":0,"value":85}])");
  return o;
}

// Flattens the cache to one text per offer, the name followed by + when enabled or - when not, in
// cache order. A single comparison thus covers membership, order and state.
QStringList cachedFlags() {
  QStringList out;
  for (const auto& o : GlobalInfo::discounts)
    out << o.name.value_or(QString()) + (o.enable ? QStringLiteral("+") : QStringLiteral("-"));
  return out;
}

class OfferPagesTest : public StorePageFixture {
 protected:
  void SetUp() override {
    // Assigned ahead of the base SetUp, so the value is already in place while the base fixture
    // prepares itself.
    cloudId = 7;
    StorePageFixture::SetUp();
    // Offer 15 is disabled and sits between the enabled 12 and 18, so sorting the enabled ones
    // first visibly changes the order to 12, 18, 15.
    GlobalInfo::discounts = {offer(12, "午市特惠", true), offer(15, "店庆日", false), offer(18, "夜宵", true)};
  }
};

}  // namespace

TEST_F(OfferPagesTest, AddingAWeeklyOfferPostsItsRecordAndEnablesItBesideTheEnabledOnes) {
  // The answer supplies id 30, which must turn up in the later enable request. It also says the
  // offer is not enabled, so the final + in the cache can come only from that second request.
  server.on("api/offer/create.do", Reply::json(R"({"code":200,"result":"添加成功","object":{"id":30,"enable":false}})"));
  server.on("api/offer/batchenable.do", Reply::json(R"({"code":200,"result":"ok"})"));
  NavigatorUtils::push(w->rootPage, QStringLiteral("/OfferActivityMain"));
  auto* list = opened<OfferActivityMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  list->onTapAdd();
  chooseFromMenu(QStringLiteral("添加优惠规则"));
  auto* p = opened<OfferActivityEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "添加优惠规则");
  // The editor receives the ids of the offers enabled at this moment; the disabled 15 is left out.
  EXPECT_EQ(p->enabledIds, (QList<qint64>{12, 18}));
  EXPECT_EQ(p->monthDayField(true)->getText(), "1");
  p->nameField()->setText(QStringLiteral("午市"));
  p->description = QStringLiteral("d");
  p->weekDay = offer_form::weekDaysText({1, 3});
  // Times are kept as minutes of the day: 10:00 becomes 10 * 60 = 600 and 14:00 becomes 840, as
  // the posted record shows.
  p->setTime(true, 10, 0);
  p->setTime(false, 14, 0);
  StoreOfferRuleItemEntity rule;
  // Just the value is set. The posted serviceId 0, gradeId -1 and type 0 are the defaults of a new
  // rule.
  rule.value = 85;
  p->rules = {rule};
  p->onTapMenu();  // the save of add mode
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/offer/create.do");
  // The text is compared whole, so key order counts. weekDays and rules are themselves JSON
  // written as strings, which is why the quotes inside rules are escaped a second time. The record
  // carries neither an id nor an enable flag.
  EXPECT_EQ(server.last().field("activity"),
            R"({"name":"午市","description":"d","periodLoop":"WEEK","showInWechat":false,"startDate":"","endDate":"","startTime":600,"endTime":840,"weekDays":"[1, 3]","rules":"[{\"serviceId\":0,\"gradeId\":-1,\"type\":0,\"value\":85}]"})");
  EXPECT_EQ(confirm(), "添加成功，是否立即启用该优惠活动");
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("enable"), "true");
  // The offers enabled before stay enabled on the server too.
  EXPECT_EQ(server.last().field("ids"), "[12,18,30]");
  EXPECT_EQ(toast(), "启用成功");
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 4; }));
  // Opening the list sorted the cache to 12, 18, 15. The new offer is appended after that and not
  // sorted in, so an enabled one ends up behind the disabled one.
  EXPECT_EQ(cachedFlags(), (QStringList{"午市特惠+", "夜宵+", "店庆日-", "午市+"}));
}

TEST_F(OfferPagesTest, ARefusedSaveKeepsTheEditorAndTheCache) {
  server.on("api/offer/update.do", Reply::json(R"({"code":500,"result":"保存失败"})"));
  // The ids text names 12 while the offer being edited is 15. The request must take its id from
  // the offer, so a mix-up of the two would show.
  auto* p = push(new OfferActivityEditPage({.action = PageMode::kEditing, .ids = QStringLiteral("12"), .offer = GlobalInfo::discounts[1]}));
  p->nameField()->setText(QStringLiteral("改名"));
  p->onTapMenu();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("id"), "15");
  EXPECT_EQ(server.last().field("name"), "改名");
  EXPECT_EQ(server.last().field("weekDays"), "[1, 2]");
  EXPECT_EQ(toast(), "保存失败");
  // A refusal leaves the page open with the typed text, and the cached name changes only after the
  // server accepts.
  EXPECT_TRUE(w->nav->contains(p));
  EXPECT_EQ(GlobalInfo::discounts[1].name, "店庆日");
}

TEST_F(OfferPagesTest, EnablingFromTheEditorMenuChangesTheListRowWithoutAReload) {
  server.on("api/offer/batchenable.do", Reply::json(R"({"code":200,"result":"ok"})"));
  NavigatorUtils::push(w->rootPage, QStringLiteral("/OfferActivityMain"));
  auto* list = opened<OfferActivityMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  EXPECT_EQ(list->rowAt(2)->name, "店庆日");  // enabled offers first
  // The route carries the enabled ids as a comma list. That is how the editor knows which offers
  // to send along when it enables another.
  EXPECT_EQ(list->editRouteFor(), "/OfferActivityEdit?action=2&ids=12,18");
  list->onTapEdit(*list->rowAt(2), 2);
  auto* editor = opened<OfferActivityEditPage>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->enabledIds, (QList<qint64>{12, 18}));
  // isVisibleTo asks whether the tile would show if the editor did, so the answer does not depend
  // on the window being on screen.
  EXPECT_FALSE(editor->editRulesTile()->isVisibleTo(editor));
  editor->onTapMenu();
  chooseFromMenu(QStringLiteral("设置启用"));
  EXPECT_EQ(confirm(), "是否启用该时间段优惠活动？");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("enable"), "true");
  // The ids are the enabled ones the editor was given, 12 and 18, with its own offer 15 appended.
  EXPECT_EQ(server.last().field("ids"), "[12,18,15]");
  EXPECT_EQ(toast(), "启用成功");
  // The offer is looked up at the same row 2 as before: its status cell changes in place and the
  // row is not moved up among the enabled ones.
  ASSERT_TRUE(waitFor([&] { return gridCell(list, 2, QStringLiteral("状态")) == "已启用"; }));
  EXPECT_EQ(cachedFlags(), (QStringList{"午市特惠+", "夜宵+", "店庆日+"}));
  // Disabling sends the offer alone.
  editor->onTapMenu();
  chooseFromMenu(QStringLiteral("设置不启用"));
  EXPECT_EQ(confirm(), "是否不启用该时间段优惠活动？");
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("enable"), "false");
  EXPECT_EQ(server.last().field("ids"), "[15]");
  EXPECT_EQ(toast(), "不启用成功");
}

TEST_F(OfferPagesTest, DeletingSendsTheSessionStoreAndDropsTheOfferFromTheCache) {
  server.on("api/offer/delete.do", Reply::json(R"({"code":200,"result":"删除成功"})"));
  // An optional tells "the page has not returned yet" from "it returned an empty value", which a
  // plain QVariant could not.
  std::optional<QVariant> result;
  auto* p = push(new OfferActivityEditPage({.action = PageMode::kViewing, .offer = GlobalInfo::discounts[0]}), [&](const QVariant& r) { result = r; });
  p->onTapMenu();
  chooseFromMenu(QStringLiteral("删除"));
  EXPECT_EQ(confirm(), "确定要删除优惠活动“午市特惠”吗？");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("id"), "12");
  // The store id is not part of the offer handed to the page; it comes from the signed-in session.
  EXPECT_EQ(server.last().field("storeid"), "2");
  EXPECT_EQ(toast(), "删除成功");
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  // No list page was opened here, so the two remaining offers keep the order SetUp gave them, the
  // disabled one first.
  EXPECT_EQ(cachedFlags(), (QStringList{"店庆日-", "夜宵+"}));
}

TEST_F(OfferPagesTest, WithoutTheRightTheEditorAndTheListSayNoRight) {
  // Role and rights are replaced after SetUp, and the editor looks at them when the menu is
  // tapped: it shows the refusal in place of the menu and sends nothing.
  GlobalInfo::role = RoleEnum::CASHIER;
  GlobalInfo::myAuths.clear();
  auto* p = push(new OfferActivityEditPage({.action = PageMode::kViewing, .offer = GlobalInfo::discounts[0]}));
  p->onTapMenu();
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_EQ(server.count(), 0);
}

TEST_F(OfferPagesTest, TheEnableListSendsTheTickedOffersAndTheCacheFollowsOnlyOnSuccess) {
  // onNext answers a single request and on answers those after it, so the first attempt fails and
  // the second succeeds.
  server.onNext("api/offer/batchenable.do", Reply::json(R"({"code":500,"result":"启用失败"})"));
  server.on("api/offer/batchenable.do", Reply::json(R"({"code":200,"result":"ok"})"));
  std::optional<QVariant> result;
  auto* p = push(new OfferActivityEnableMainPage(), [&](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 3; }));
  // Rows are sorted with enabled offers first, so row 1 is offer 18 although it is third in the
  // cache as SetUp filled it.
  p->onTapEdit(*p->rowAt(0), 0);  // 午市特惠 off
  p->onTapEdit(*p->rowAt(1), 1);  // 夜宵 off
  EXPECT_TRUE(p->tickedIds().isEmpty());
  EXPECT_EQ(cachedFlags(), (QStringList{"午市特惠+", "夜宵+", "店庆日-"}));  // copies toggled only
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("enable"), "true");
  // Unticking all rows is still sent as an enable request, with an empty list. The ids are the
  // full set that shall be enabled, not a list of changes.
  EXPECT_EQ(server.last().field("ids"), "[]");
  EXPECT_EQ(toast(), "启用失败");
  EXPECT_EQ(p->tickedIds(), (QList<qint64>{12, 18}));  // the rows went back
  p->onTapEdit(*p->rowAt(0), 0);
  p->onTapAdd();
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("ids"), "[18]");
  EXPECT_EQ(toast(), "启用成功");
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_EQ(result->value<QList<qint64>>(), (QList<qint64>{18}));
  // Offer 12 was not named in the accepted request. It loses its flag because it is missing from
  // the set [18], so the cache follows membership in that set.
  EXPECT_EQ(cachedFlags(), (QStringList{"午市特惠-", "夜宵+", "店庆日-"}));
}

// A rule's value is a whole number: the percentage for a discount, hundredths of the currency unit
// for a fixed price. A discount of 89.1 is rounded up to 90, while the price 85 is stored as 8500.
TEST_F(OfferPagesTest, TheRuleEditorStoresTheCeilingAndRefusesRatesAbove100) {
  struct Case {
    bool priced;
    const char* text;
    // nullopt marks an input that must be refused.
    std::optional<qint64> stored;
  };
  // The price 1.10 guards the rounding up: in binary floating point 1.10 * 100 is slightly above
  // 110, so a plain ceiling would store 111.
  const Case cases[] = {{false, "100", 100}, {false, "100.5", std::nullopt}, {true, "85", 8500}, {true, "1.10", 110},
                        {false, "89.1", 90}};
  for (const Case& c : cases) {
    std::optional<QVariant> result;
    auto* p = push(new OfferActivityRulesEditPage({}), [&](const QVariant& r) { result = r; });
    p->setType(c.priced ? 1 : 0);
    EXPECT_EQ(p->valueField()->title(), c.priced ? "指定价格" : "优惠折扣");
    p->valueField()->setText(QString::fromUtf8(c.text));
    p->saveOrUpdate();
    // Lets the page close and hand over its result before either outcome is checked. Without it a
    // page that wrongly accepted could still look open.
    drainEvents();
    if (!c.stored) {
      EXPECT_EQ(toast(), "优惠折扣不能大于100！") << c.text;
      EXPECT_TRUE(w->nav->contains(p));
      // A refused page stays open, so it is closed by hand before the next case pushes its own.
      w->nav->close(p);
      continue;
    }
    ASSERT_TRUE(result.has_value()) << c.text;
    EXPECT_EQ(result->value<StoreOfferRuleItemEntity>().value, *c.stored) << c.text;
  }
}

TEST_F(OfferPagesTest, ABatchMakesOneRulePerServiceAndGradeServiceFirst) {
  std::optional<QVariant> result;
  auto* p = push(new OfferActivityRulesMultipleEditPage(), [&](const QVariant& r) { result = r; });
  EXPECT_EQ(p->valueField()->getText(), "100");
  // Services are checked before membership grades. The first save names the missing service, and
  // once services are set the next one names the missing grade.
  p->saveOrUpdate();
  EXPECT_EQ(toast(), "请选择服务项目！");
  p->setServices({ObjectItemEntity(3, QStringLiteral("足疗")), ObjectItemEntity(0, QStringLiteral("所有服务"))});
  p->saveOrUpdate();
  EXPECT_EQ(toast(), "请选择会员卡类型！");
  EXPECT_EQ(p->serviceRow()->content(), "已选中2条");
  p->setGrades({ObjectItemEntity(-1, QStringLiteral("所有顾客")), ObjectItemEntity(0, QStringLiteral("所有会员")),
                ObjectItemEntity(5, QStringLiteral("金卡"))});
  p->valueField()->setText(QStringLiteral("90"));
  p->saveOrUpdate();
  ASSERT_TRUE(result.has_value());
  const auto rules = result->value<QList<StoreOfferRuleItemEntity>>();
  QStringList pairs;
  for (const auto& r : rules) pairs << QStringLiteral("%1/%2/%3/%4").arg(r.serviceId).arg(r.gradeId).arg(r.type).arg(r.value);
  // Two services times three grades give six rules, with the service as the outer loop. Both keep
  // the order they were picked in, and the "all" entries 0 and -1 are combined like the others
  // instead of replacing the narrower ones.
  EXPECT_EQ(pairs, (QStringList{"3/-1/0/90", "3/0/0/90", "3/5/0/90", "0/-1/0/90", "0/0/0/90", "0/5/0/90"}));
}

TEST_F(OfferPagesTest, ARuleEditReachesTheOfferAtOnceButAnAddedRuleOnlyBySave) {
  auto* editor = push(new OfferActivityEditPage({.action = PageMode::kEditing, .offer = GlobalInfo::discounts[0]}));
  // The offer stores its rules as JSON text; the editor has already parsed it into one rule.
  ASSERT_EQ(editor->rules.size(), 1);
  editor->_addRule();
  auto* list = opened<OfferActivityRulesMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 1; }));
  EXPECT_EQ(gridCell(list, 0, QStringLiteral("折扣信息")), "享受8.5折优惠");
  // The row is copied first, so the new value can reach the editor through the callback and not
  // through a shared object.
  StoreOfferRuleItemEntity changed = *list->rowAt(0);
  changed.value = 90;
  list->onTapEditCallback(0, changed);
  EXPECT_EQ(editor->rules[0].value, 90);
  // An added rule stays in the list page until its save. Leaving the list without saving would
  // therefore drop additions, while the edit above has already reached the editor.
  list->onAddCallback(StoreOfferRuleItemEntity{});
  EXPECT_EQ(editor->rules.size(), 1);
  list->_onSave();
  ASSERT_TRUE(waitFor([&] { return editor->rules.size() == 2; }));
  EXPECT_EQ(editor->ruleRows().size(), 2);
}

TEST_F(OfferPagesTest, CtrlEOnAnOfferOpenedFromTheListEditsItAndBackReturnsToViewing) {
  pushRouteResult(w->rootPage,
                  OfferActivityEditRoute{.action = PageMode::kViewing, .ids = QStringLiteral("12"), .offer = GlobalInfo::discounts[1]},
                  [](const QVariant&) {});
  auto* editor = opened<OfferActivityEditPage>();
  ASSERT_TRUE(editor);
  // Key presses go to the focused widget, so the editor needs the focus before Ctrl+E can reach
  // it.
  editor->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] { return editor->pageMode == PageMode::kEditing; }));
  EXPECT_EQ(editor->title(), "编辑优惠规则");
  EXPECT_TRUE(editor->row(QStringLiteral("startTime"))->isEnabled());
  // In editing mode Escape steps back to viewing and leaves the page open; the fields are locked
  // again with it.
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(editor->pageMode, PageMode::kViewing);
  EXPECT_FALSE(editor->row(QStringLiteral("startTime"))->isEnabled());
}
