/*
 * Tests the service lines of a recharge activity, their list and editor pages, and the page that
 * copies activities from another store. Lines travel by value: the activity editor hands them to
 * the list, the list opens the line editor for one of them, and each page gives its result back
 * when it closes, without a request to the server. A line counts in tenths of a time and keeps a
 * unit price in fen, while the editor shows times and a total in yuan. The copy page does use the
 * server and replaces the cached activities after a successful merge and a new query.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/pages/recharge/recharge_activity_copy_page.h"
#include "ui/pages/recharge/recharge_activity_edit_page.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/recharge/recharge_activity_service_pages.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// `num` is in tenths of a time, so 20 stands for 2 times. The days default to 0 because package
// lines have no days field.
OnceCardInfoEntity line(qint64 serviceId, const char* name, qint64 num, qint64 days = 0) {
  OnceCardInfoEntity l;
  l.serviceId = serviceId;
  l.serviceName = u(name);
  l.num = num;
  l.vDuration = days;
  return l;
}

// The stores share cloud id 7, so they belong together and differ by id and name.
Store shop(qint64 id, const char* name) {
  Store s;
  s.id = id;
  s.cloudId = 7;
  s.shopName = u(name);
  return s;
}

// Gives the column names in display order, and an empty list when the page has no columns, so that
// a comparison fails with readable text instead of a crash.
QStringList headers(const std::optional<QList<ColumnEntity>>& columns) {
  QStringList h;
  for (const ColumnEntity& c : columns.value_or(QList<ColumnEntity>())) h << c.name;
  return h;
}

// A signed-in boss of store 3 with three store services.
class ServicePagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
    GlobalInfo::store = shop(3, "总店");
    // Store 5 is the one other store and therefore the source the copy page has to start with.
    GlobalInfo::stores = {shop(3, "总店"), shop(5, "二店")};
    // The order counts: a new line proposes the first of these services that is still free.
    GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿"), service(3, "刮痧")};
  }

  // Like the recharge tests' open(), for a page type chosen by the caller. The callback belongs to
  // the page pushed here; pages that this one opens report to it and not to `result`.
  template <class P>
  P* open(const QString& route, const QVariant& args = {}) {
    auto* page = qobject_cast<P*>(Router::shared().buildPage(route, nullptr, args));
    if (!page) return nullptr;
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // The page on top, opened as a page or (on this large window) as a box.
  template <class P>
  P* topPage() {
    // As a page it is the top widget itself; as a box it sits somewhere below the top widget, so
    // both are tried.
    const auto find = [this]() -> P* {
      if (auto* p = qobject_cast<P*>(w->top())) return p;
      return w->top() ? w->top()->findChild<P*>() : nullptr;
    };
    // A timeout is not reported here. The function then returns null and the caller's assertion
    // fails.
    waitFor([&] { return find() != nullptr; });
    return find();
  }
  std::optional<QVariant> result;
};

}  // namespace

// Checks the arithmetic without a page. Counts are cut to whole tenths, and unit prices are
// rounded to whole fen.
TEST(ServiceLineRules, CountsAreWholeTenthsOfTheTextAndPricesRoundHalfAway) {
  // "1.55" gives 15 because the second decimal is cut off, not rounded. For the same reason "0.05"
  // becomes 0 tenths, and a count of nothing is refused like an empty or negative text.
  const QList<std::pair<const char*, std::optional<qint64>>> counts{
      {"2.3", 23}, {"1.5", 15}, {"1.55", 15}, {"10", 100}, {" 6 ", 60},
      {"", std::nullopt}, {"次", std::nullopt}, {"0", std::nullopt}, {"0.05", std::nullopt}, {"-1", std::nullopt}};
  for (const auto& [text, tenths] : counts) EXPECT_EQ(service_line::tenthsOf(u(text)), tenths) << text;
  // 100 yuan are 10000 fen; over 1.5 times that is 6666.67, rounded to 6667.
  EXPECT_EQ(service_line::unitPriceFen(100, 15), 6667);
  EXPECT_EQ(service_line::unitPriceFen(800, 100), 8000);
  // 100 fen over 3 times is 33.33, rounded down to 33.
  EXPECT_EQ(service_line::unitPriceFen(1, 30), 33);
  EXPECT_EQ(service_line::unitPriceFen(0, 15), 0);
  // The way back from tenths to text: a whole number of times is shown without a decimal.
  EXPECT_EQ(service_line::countText(15), "1.5");
  EXPECT_EQ(service_line::countText(60), "6");
}

// Walks one list through adding, editing and deleting. The lines stay with the pages the whole
// time, and the caller gets them when the list is saved.
TEST_F(ServicePagesTest, GiftLinesAreAddedEditedDeletedAndHandedBackInTheirOrder) {
  // The flag false makes these gift lines, which show valid days and no prices.
  const ChargeActivityServiceArguments args{{line(1, "足疗", 20, 90)}, false, {}};
  auto* list = open<RechargeActivityServiceMainPage>(QStringLiteral("/RechargeActivityServiceList?action=1"),
                                                     QVariant::fromValue(args));
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(headers(list->findColumnEntity()), (QStringList{u("名称"), u("服务次数"), u("有效天数")}));
  EXPECT_EQ(list->getMenuTitle(), "添加");
  EXPECT_TRUE(server.requests().isEmpty());

  // A new line proposes the first service no line holds, six times.
  list->onTapAdd();
  auto* editor = topPage<RechargeActivityServiceEditPage>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->serviceId, 2);
  EXPECT_EQ(editor->countField()->getText(), "6");
  // The services of the other lines come first, then the editor's own. Service 1 is held by the
  // existing line and 2 is the one just proposed.
  EXPECT_EQ(editor->excludedServiceIds(), (QList<qint64>{1, 2}));
  editor->countField()->setText(QStringLiteral("1.5"));
  editor->daysField()->setText(QStringLiteral("30"));
  editor->saveOrUpdate();
  // The editor returns its line through the navigator, so the list grows only after the event loop
  // has run.
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 2; }));
  EXPECT_EQ(list->provider.at(1)->serviceId, 2);
  EXPECT_EQ(list->provider.at(1)->num, 15);
  EXPECT_EQ(list->provider.at(1)->vDuration, 30);
  ASSERT_TRUE(list->dataSource);
  ASSERT_EQ(list->dataSource->rowCount(), 2);
  EXPECT_TRUE(list->dataSource->focusNodeAt(1)->canRequestFocus);  // the new line has the focus

  // The first line: its own service stays choosable only as it is, the other line's never.
  list->onTapEdit(*list->rowAt(0), 0);
  editor = topPage<RechargeActivityServiceEditPage>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->serviceId, 1);
  EXPECT_EQ(editor->countField()->getText(), "2");
  EXPECT_EQ(editor->daysField()->getText(), "90");
  // The same rule seen from the first line: 2 belongs to the other line, 1 is its own.
  EXPECT_EQ(editor->excludedServiceIds(), (QList<qint64>{2, 1}));
  // For an existing line the editor's menu is the delete action, and it asks before it removes
  // anything.
  editor->onTapMenu();
  ASSERT_TRUE(waitFor([this] { return topContent<ConfirmDialog>(*w) != nullptr; }));
  EXPECT_EQ(topContent<ConfirmDialog>(*w)->contentText()->text(), u("确定要删除服务项目“足疗”吗？"));
  topContent<ConfirmDialog>(*w)->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));

  list->_onSave();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  const auto lines = result->value<QList<OnceCardInfoEntity>>();
  // Service 1 was deleted, so what remains is the line added above with its 15 tenths.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].serviceId, 2);
  EXPECT_EQ(lines[0].num, 15);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ServicePagesTest, APackageLineIsCheckedAndPricedPerTimeFromItsWholeYuanTotal) {
  // With no services there is nothing to propose, so the editor starts with service id 0 and the
  // first check can be reached.
  GlobalInfo::store_services.clear();
  // The flag true makes it a package line, which has a price field and no days field.
  const ChargeActivityServiceArguments args{{}, true, {}};
  auto* editor = open<RechargeActivityServiceEditPage>(QStringLiteral("/RechargeActivityServiceEdit"),
                                                       QVariant::fromValue(args));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->serviceId, 0);
  ASSERT_TRUE(editor->priceField());
  EXPECT_FALSE(editor->daysField());
  editor->saveOrUpdate();
  EXPECT_EQ(toast(), "服务项目不可为空！");
  editor->chooseService(1, u("足疗"));
  // Empty text, text without a number and two ways to write zero must end in the same message;
  // none of them may close the editor.
  for (const char* bad : {"", "次", "0", "0.0"}) {
    editor->countField()->setText(u(bad));
    editor->saveOrUpdate();
    EXPECT_EQ(toast(), "项目次数必须大于0！") << bad;
  }
  EXPECT_FALSE(result.has_value());
  // The price field takes the total. 100 yuan for 1.5 times are stored as 6667 fen for one time.
  editor->countField()->setText(QStringLiteral("1.5"));
  editor->priceField()->setText(QStringLiteral("100"));
  editor->saveOrUpdate();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  const auto saved = result->value<OnceCardInfoEntity>();
  EXPECT_EQ(saved.serviceId, 1);
  EXPECT_EQ(saved.serviceName, u("足疗"));
  EXPECT_EQ(saved.num, 15);
  EXPECT_EQ(saved.newPrice, Money::fromFen(6667));
}

TEST_F(ServicePagesTest, LeavingTheLineEditorClosesItWithoutALine) {
  auto* editor = open<RechargeActivityServiceEditPage>(QStringLiteral("/RechargeActivityServiceEdit"),
                                                       QVariant::fromValue(ChargeActivityServiceArguments{}));
  ASSERT_TRUE(editor);
  QPointer<QWidget> alive(editor);
  w->nav->maybePop();
  ASSERT_TRUE(waitFor([&] { return !alive || !w->nav->contains(alive); }));
  // Closing may call the callback with an invalid QVariant. That counts as "no line"; only a valid
  // value would be wrong.
  EXPECT_FALSE(result.has_value() && result->isValid());
}

TEST_F(ServicePagesTest, AReadOnlyListHasNoAddNoSaveAndItsRowsDoNotOpen) {
  // 100 tenths at 8000 fen: 10 times 80 yuan, which the total column shows as 800.
  OnceCardInfoEntity priced = line(1, "足疗", 100);
  priced.newPrice = Money::fromFen(8000);
  const ChargeActivityServiceArguments args{{priced}, true, {}};
  auto* list = open<RechargeActivityServiceMainPage>(QStringLiteral("/RechargeActivityServiceList?action=2"),
                                                     QVariant::fromValue(args));
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  EXPECT_EQ(headers(list->findColumnEntity()),
            (QStringList{u("名称"), u("服务次数"), u("服务单价"), u("服务总价")}));
  EXPECT_EQ(gridCell(list, 0, u("服务总价")), "800");
  EXPECT_TRUE(list->getMenuTitle().isEmpty());
  EXPECT_EQ(list->buildFooter(), nullptr);
  // Both calls are made directly, past the missing button, so the page itself has to ignore them.
  list->onTapEdit(*list->rowAt(0), 0);
  list->onTapAdd();
  // Gives a page or box opened by mistake time to appear; without it the two checks below could
  // pass too early.
  drainEvents();
  EXPECT_EQ(topPage<RechargeActivityServiceMainPage>(), list);
  EXPECT_EQ(w->dialogCount(), 0);
}

// Goes through three pages, from the activity editor to the list to the line editor, and back
// again with a changed count.
TEST_F(ServicePagesTest, TheActivityEditorHandsItsLinesAndKindToTheServiceList) {
  ChargeActivityEntity a = ChargeActivityEntity::fromJson(
      json(R"({"id":4,"name":"套餐","onceCard":true,"chargeValue":800,"termType":"NONE",
               "addOnceCardInfos":"[{\"serviceId\":1,\"num\":100,\"newPrice\":8000}]"})"));
  auto* editor = open<RechargeActivityEditPage>(QStringLiteral("/RechargeActivityEdit?action=1"), QVariant::fromValue(a));
  ASSERT_TRUE(editor);
  editor->chooseServices();
  auto* list = topPage<RechargeActivityServiceMainPage>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([list] { return list->provider.size() == 1; }));
  // The total column appears for package lines, so the activity's onceCard has reached the list.
  EXPECT_TRUE(headers(list->findColumnEntity()).contains(u("服务总价")));
  list->onTapEdit(*list->rowAt(0), 0);
  auto* lineEditor = topPage<RechargeActivityServiceEditPage>();
  ASSERT_TRUE(lineEditor);
  // The line stores 8000 fen per time; the editor shows the total, 80 yuan x 10 times.
  EXPECT_EQ(lineEditor->priceField()->getText(), "800");
  // The count is halved and the total left alone, so the unit price has to double: 800 yuan / 5 =
  // 160 yuan, or 16000 fen.
  lineEditor->countField()->setText(QStringLiteral("5"));
  lineEditor->saveOrUpdate();
  ASSERT_TRUE(waitFor([list] { return list->provider.at(0) && list->provider.at(0)->num == 50; }));
  // Until the list is saved the change lives in the list's own lines; saving hands them to the
  // activity editor.
  list->_onSave();
  ASSERT_TRUE(waitFor([editor] { return !editor->onceCardInfos.isEmpty() && editor->onceCardInfos[0].num == 50; }));
  EXPECT_EQ(editor->onceCardInfos[0].newPrice, Money::fromFen(16000));  // the total kept over half the times
}

// ------------------------------------------------------------------ copy

TEST_F(ServicePagesTest, TheCopyPageShowsTheOtherStoreAndReplacesTheCacheOnlyAfterBothRequests) {
  // An activity already in the cache, to show whether a step has replaced it.
  GlobalInfo::chargeActivities << ChargeActivityEntity::fromJson(json(R"({"id":1,"name":"旧活动","priority":0})"));
  server.on(QStringLiteral("api/chargeactivity/querylist.do"),
            Reply::json(R"({"code":200,"result":"ok","items":[{"id":11,"name":"二店充值300送30","chargeValue":300,
                            "addValue":30,"priority":0}]})"));
  // The first merge is refused, to check that nothing is replaced too early.
  server.on(QStringLiteral("api/chargeactivity/merge.do"), Reply::json(R"({"code":4000,"result":"拷贝失败"})"));
  auto* page = open<RechargeActivityCopyPage>(QStringLiteral("/RechargeActivityCopy"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(server.waitForRequests(1));
  // Opening the page is enough to query the first store that is not the current one: 5, not 3.
  EXPECT_EQ(server.last().field(QStringLiteral("storeid")), "5");
  EXPECT_EQ(server.last().field(QStringLiteral("page")), "-1");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->getSubTitle(), "二店");
  // The only other store is the one shown.
  page->onTapAdd();
  EXPECT_EQ(toast(), "暂无其他分店");

  // A refused merge leaves the cache and the page.
  runDetached(page->copy(), "test copy");
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field(QStringLiteral("sourceid")), "5");
  // The failed copy has to finish first, or the second one could meet a page that is still
  // copying.
  ASSERT_TRUE(waitFor([page] { return !page->copying(); }));
  // The opening query and the refused merge; a third request would mean that the list was read
  // again despite the refusal.
  EXPECT_EQ(server.requests().size(), 2);
  EXPECT_EQ(GlobalInfo::chargeActivities.size(), 1);
  EXPECT_FALSE(result.has_value());

  server.on(QStringLiteral("api/chargeactivity/merge.do"), Reply::json(R"({"code":200,"result":"拷贝成功"})"));
  // The items come with the priorities 2, 0, 1 on purpose, so the cache has to be sorted and
  // cannot just keep the server's order.
  server.on(QStringLiteral("api/chargeactivity/querylist.do"),
            Reply::json(R"({"code":200,"result":"ok","items":[{"id":12,"name":"乙","priority":2},
                            {"id":1,"name":"旧活动","priority":0},{"id":13,"name":"甲","priority":1}]})"));
  runDetached(page->copy(), "test copy");
  EXPECT_EQ(toast(), "拷贝成功");
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::REFRESH);
  const auto requests = server.requests();
  // The opening query, the refused merge, the accepted merge and the query of the current store's
  // list, in that order.
  ASSERT_EQ(requests.size(), 4);
  EXPECT_TRUE(requests[3].path.endsWith(u("api/chargeactivity/querylist.do")));
  EXPECT_NE(requests[3].field(QStringLiteral("storeid")), "5");  // the current store's list
  QList<qint64> ids;
  for (const ChargeActivityEntity& a : GlobalInfo::chargeActivities) ids << a.id.value_or(0);
  // Sorted by priority: 1 has 0, 13 has 1 and 12 has 2.
  EXPECT_EQ(ids, (QList<qint64>{1, 13, 12}));
}

// With no store but the current one there is no source. Opening, choosing a store and copying must
// all work without a request, and the page stays open.
TEST_F(ServicePagesTest, WithoutAnotherStoreTheCopyPageAsksNothingAndSaysSo) {
  GlobalInfo::stores = {shop(3, "总店")};
  auto* page = open<RechargeActivityCopyPage>(QStringLiteral("/RechargeActivityCopy"));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->getSubTitle().isEmpty());
  page->onTapAdd();
  EXPECT_EQ(toast(), "暂无分店");
  runDetached(page->copy(), "test copy");
  EXPECT_EQ(toast(), "暂无分店");
  // Lets a request or a close that was set off by mistake come through before the checks that
  // nothing happened.
  drainEvents();
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_FALSE(result.has_value());
}
