/*
 * Runs the work order edit, list and goods pages against a scripted server and checks the requests
 * they send, the toasts and questions they show and the routes they open. Replies are registered
 * before the page opens, because an existing order is loaded at once. The test then acts on the
 * page and waits for recorded requests or for a change in the page, as the answers arrive through
 * the event loop. Where a page would open another one, `recordOpened` puts a blank widget in its
 * place, and the test closes that widget itself, with or without a row to hand back.
 */
#include <gtest/gtest.h>

#include "core/utils/when_called.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/work_order/work_order_add_goods_page.h"
#include "ui/pages/work_order/work_order_edit_page.h"
#include "ui/pages/work_order/work_order_main_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// The item joins number and name, as in "01号，刘芳"; the question after a new order names the
// employee by this text.
Json employee(qint64 id, const char* sn, const char* name) {
  return Json{{"id", id}, {"sn", sn}, {"name", name}, {"item", std::string(sn) + "号，" + name}};
}

// Without a `cdate` the key is left out altogether, which makes a line that has not been clocked
// on. An id of 0 stands for a row the server does not know yet.
Json line(qint64 id, qint64 employeeId, const char* name, std::optional<qint64> cdate) {
  Json d{{"id", id},
         {"goodId", 0},
         {"serviceCount", 1.0},
         {"assignType", "QUEUE"},
         {"duration", 60},
         {"service", Json{{"id", 1}, {"name", "足疗"}, {"item", "足疗"}, {"duration", 60}}},
         {"employee", employee(employeeId, "01", name)}};
  if (cdate) d["cdate"] = *cdate;
  return d;
}

Json orderJson(qint64 id, Json rows) {
  return Json{{"id", id}, {"remark", ""}, {"orderDetail", std::move(rows)}};
}

// A placeholder for a page that the page under test opens: it records the route.
class Opened : public QWidget {};

class WorkOrderPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::CASHIER);
    // Built after the sign-in, so the window starts with the cashier's session in place.
    w = std::make_unique<TestWindow>();
    // The store has no orders unless a test registers its own answer for this path.
    server.on("api/order/querylist.do", Reply::json(R"({"code":9004,"result":"没有数据"})"));
  }

  // Records the pages the page opens instead of building them.
  void recordOpened(const QString& page) {
    // Kept in `scoped` so that the replacement factory outlives this call and lasts as long as the
    // fixture.
    scoped.push_back(std::make_unique<ScopedPageFactory>(page, [this](const RouteValues& v) -> QWidget* {
      opened << v;
      args << v.arguments;
      last = new Opened();
      return last;
    }));
  }
  WorkOrderEditPage* open(const WorkOrderEditRoute& route) { return PageTest::open(route); }
  // The route the page opened `i`th, as its struct's text.
  template <class R>
  QString openedRoute(int i) const {
    // Turns the recorded values back into the route's struct and then into text, so a test can
    // compare whole routes. The `i`th page must have been opened, so wait for `opened` to grow
    // first.
    return routeText(routeFrom<R>(opened.at(i)));
  }
  QList<RecordedRequest> to(const QString& path) const { return server.requestsTo(path); }
  // The opened page has left the navigator.
  bool closed(QWidget* page) const { return !page || !w->nav->entryOf(page); }
  std::vector<std::unique_ptr<ScopedPageFactory>> scoped;
  QList<RouteValues> opened;
  QList<QVariant> args;
  // Null before a page is opened and again once that widget is deleted, and `closed(last)` is true
  // in both cases. A test that needs an open page therefore asks for `last && !closed(last)`.
  QPointer<QWidget> last;
};

WorkOrderEntity fromJson(const Json& j) { return WorkOrderEntity::fromJson(j); }

}  // namespace

// An order without rows leads straight to the row page, with a route that says both adding and
// creating. Coming back without a row leaves the edit page open, and its action becomes 删除.
TEST_F(WorkOrderPageTest, ANewOrderOpensTheServiceRowAtOnceAndWithoutRowsOffersDelete) {
  recordOpened(QStringLiteral("WorkOrderAddServicePage"));
  WorkOrderEditPage* page = open({.order = WorkOrderEntity{}});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
  EXPECT_EQ(openedRoute<WorkOrderAddServiceRoute>(0), routeText(WorkOrderAddServiceRoute{.addService = true, .create = true}));
  NavigatorUtils::goBack(last);  // closed without a row
  ASSERT_TRUE(waitFor([&] { return closed(last); }));
  EXPECT_EQ(page->actionName(), "删除");
  EXPECT_EQ(server.count(), 0);  // a new order loads nothing
}

TEST_F(WorkOrderPageTest, SavingANewOrderPostsItAndNoToTheQuestionReloadsAndCloses) {
  recordOpened(QStringLiteral("WorkOrderAddServicePage"));
  server.on("api/order/create.do", Reply::json(okAnswer(orderJson(7, Json::array({line(71, 4, "刘芳", std::nullopt)})))));
  server.on("api/order/query.do", Reply::json(okAnswer(orderJson(7, Json::array({line(71, 4, "刘芳", std::nullopt)})))));
  WorkOrderEntity order;
  // An empty list rather than an unset one, since the waits below dereference orderDetail.
  order.orderDetail = QList<WorkOrderDetailEntity>{};
  WorkOrderEditPage* page = open({.order = order});
  ASSERT_TRUE(page);
  // The page goes away when it closes after the save, and the raw pointer would then dangle; the
  // guard turns null, which `closed` accepts.
  QPointer<WorkOrderEditPage> guard(page);
  ASSERT_TRUE(waitFor([&] { return last; }));
  // Nothing to save yet: the checks come before any request.
  NavigatorUtils::goBack(last);
  ASSERT_TRUE(waitFor([&] { return closed(last); }));
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请添加服务或商品");

  // The row page hands back a row: the page shows it and saves on Ctrl+S.
  page->selectService();
  // `last` may still point to the first placeholder, already closed, so a non-null pointer alone
  // would not prove that a new page is open.
  ASSERT_TRUE(waitFor([&] { return last && !closed(last); }));
  NavigatorUtils::goBackWithParams(last, QVariant::fromValue(WorkOrderDetailEntity::fromJson(line(0, 4, "刘芳", std::nullopt))));
  ASSERT_TRUE(waitFor([&] { return page->order().orderDetail->size() == 1; }));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return to("api/order/create.do").size() == 1; }));
  const RecordedRequest create = to("api/order/create.do").first();
  // Passes when the id field is missing and when it is empty: either way no id is sent for a new
  // order.
  EXPECT_FALSE(create.hasField("id") && !create.field("id").isEmpty());
  const QString workorder = create.field("workorder");
  // The posted text is compared as it stands, so the key order id, orderDetail, token, remark
  // counts, and so do the explicit nulls. The row's own fields in between are left open.
  EXPECT_TRUE(workorder.startsWith(R"({"id":null,"orderDetail":[{"id":0,)")) << workorder.toStdString();
  EXPECT_TRUE(workorder.endsWith(R"(}],"token":null,"remark":""})")) << workorder.toStdString();

  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "开单成功，是否让01号，刘芳直接上钟？");
  q->frame()->cancelButton()->click();
  // No to the question still reloads the order, by the id 7 that the create's answer gave, before
  // the page closes. Only the clock-on request, assignall.do, is left out.
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 1; }));
  EXPECT_EQ(to("api/order/query.do").first().field("id"), "7");
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_TRUE(waitFor([&] { return closed(guard); }));
  EXPECT_TRUE(to("api/order/assignall.do").isEmpty());
}

// The create's answer is lost: the next save finds the order among the store's orders and opens
// no second one.
TEST_F(WorkOrderPageTest, ANewOrderWhoseAnswerWasLostIsFoundNotOpenedTwice) {
  recordOpened(QStringLiteral("WorkOrderAddServicePage"));
  // The request arrives but the connection closes without an answer, so the page cannot tell
  // whether the order was created. It says so and keeps its row for the next save.
  server.onNext("api/order/create.do", Reply::close());
  WorkOrderEntity order;
  order.orderDetail = QList<WorkOrderDetailEntity>{};
  WorkOrderEditPage* page = open({.order = order});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return last && !closed(last); }));
  NavigatorUtils::goBackWithParams(last, QVariant::fromValue(WorkOrderDetailEntity::fromJson(line(0, 4, "刘芳", std::nullopt))));
  ASSERT_TRUE(waitFor([&] { return page->order().orderDetail->size() == 1; }));
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "开单结果未知，请核对后再试");

  // Meanwhile the order stands: another with other rows, then ours.
  server.on("api/order/querylist.do",
            Reply::json(rowsAnswer(Json::array({orderJson(8, Json::array({line(81, 5, "陈静", std::nullopt)})),
                                                orderJson(7, Json::array({line(71, 4, "刘芳", std::nullopt)}))}))));
  server.on("api/order/query.do", Reply::json(okAnswer(orderJson(7, Json::array({line(71, 4, "刘芳", std::nullopt)})))));
  // This save looks through the store's orders before it creates anything. Order 8 holds a row of
  // 陈静 and order 7 one of 刘芳, like ours, so 7 is taken as the lost order and the page goes on as
  // after a normal create, question included.
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "上次开单已成功，不再重复开单");
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "开单成功，是否让01号，刘芳直接上钟？");
  q->frame()->cancelButton()->click();
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 1; }));
  EXPECT_EQ(to("api/order/query.do").first().field("id"), "7");
  // The one create is the first, unanswered one.
  EXPECT_EQ(to("api/order/create.do").size(), 1);
}

TEST_F(WorkOrderPageTest, TheRowMenuClocksOnOnceThenReloads) {
  const Json rows = Json::array({line(11, 4, "刘芳", std::nullopt), line(12, 6, "赵强", std::nullopt)});
  server.on("api/order/query.do", Reply::json(okAnswer(orderJson(1, rows))));
  server.on("api/order/assign.do", Reply::json(okAnswer(Json::object())));
  setStoreOption(ZELKIOption::ENABLE_GOOD_IN_ORDER, QStringLiteral("true"));
  WorkOrderEditPage* page = open({.action = PageMode::kViewing, .order = fromJson(orderJson(1, rows))});
  ASSERT_TRUE(page);
  // The server counts a request before the page has dealt with the answer, so the wait also needs
  // the loading dialog to be gone.
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 1 && !page->isShowDialog(); }));
  EXPECT_EQ(page->actionName(), "菜单");

  page->onTapRow(0, 0);
  EXPECT_EQ(menuRows(), (QStringList{"本条结账", "本条会员结账", "上钟", "叫钟", "加钟", "添加服务", "添加商品", "修改",
                                      "删除", "批量加钟", "合并工单"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("上钟")));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "是否要让刘芳上钟吗？");
  q->frame()->confirmButton()->click();
  // A second clock-on while the first runs sends nothing.
  const WorkOrderDetailEntity first = page->order().orderDetail->first();
  // Called right after the click with no wait between them: once the first clock-on had finished,
  // a second one would no longer be a duplicate.
  runDetached(page->orderAssign(first), "second clock-on");
  // The first query was the load on opening; the second is the reload that follows the clock-on.
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 2; }));
  const QList<RecordedRequest> assigns = to("api/order/assign.do");
  ASSERT_EQ(assigns.size(), 1);
  const QList<QPair<QString, QString>> expected{
      {"detailid", "11"}, {"id", "1"}, {"employeeid", "4"}, {"append", "1"}};
  QList<QPair<QString, QString>> sent;
  // Only the fields that tell which line is clocked on are compared, and in the order they were
  // sent; the request's other fields are ignored.
  for (const auto& f : assigns.first().textFields())
    if (f.first == "detailid" || f.first == "id" || f.first == "employeeid" || f.first == "append") sent << f;
  EXPECT_EQ(sent, expected);
}

TEST_F(WorkOrderPageTest, BatchAddTimeRefusesLessThanHalfAndSavesAnAddRowPerMainRow) {
  const Json rows = Json::array({line(11, 4, "刘芳", 1000), line(12, 6, "赵强", std::nullopt)});
  server.on("api/order/query.do", Reply::json(okAnswer(orderJson(1, rows))));
  server.on("api/order/update.do", Reply::json(okAnswer(orderJson(1, rows))));
  WorkOrderEditPage* page = open({.action = PageMode::kViewing, .order = fromJson(orderJson(1, rows))});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 1 && !page->isShowDialog(); }));
  // Each pass opens a dialog of its own. 0.4 is refused with a toast, and the single update.do
  // expected after the loop shows that it sent nothing.
  for (const QString& entered : {QStringLiteral("0.4"), QStringLiteral("1")}) {
    runDetached(page->batchAdd(), "batch add");
    ASSERT_TRUE(waitFor([&] { return topContent<InputDialog>(*w) != nullptr; }));
    typeText(topContent<InputDialog>(*w)->field()->editor(), entered);
    topContent<InputDialog>(*w)->confirm();
    if (entered == "0.4") {
      EXPECT_EQ(toast(), "次数不能小于0.5次");
    }
  }
  ASSERT_TRUE(waitFor([&] { return to("api/order/update.do").size() == 1; }));
  const Json sent = parseJsonLenient(to("api/order/update.do").first().field("workorder").toStdString());
  // The two rows of the order and one added row for each. The added ones come last and in the same
  // order, so row 2 + i extends detail 11 + i, whether that line is on the clock (11) or not (12).
  ASSERT_EQ(sent["orderDetail"].size(), 4u);
  for (int i = 0; i < 2; ++i) {
    const Json& add = sent["orderDetail"][2 + i];
    EXPECT_EQ(add["detailId"], 11 + i);
    EXPECT_EQ(add["id"], 0);
    EXPECT_EQ(add["assignType"], "ADD");
    // Compared as text because the count has to go out as 1.0; as numbers, 1 and 1.0 would be
    // equal.
    EXPECT_EQ(dumpJson(add["serviceCount"]), "1.0");
    // Row 11 has a clock time, and an added row must not take it over, or it would count as
    // started. A missing key and a null both pass.
    EXPECT_TRUE(!add.contains("cdate") || add["cdate"].is_null());
    EXPECT_TRUE(!add.contains("fdate") || add["fdate"].is_null());
  }
}

TEST_F(WorkOrderPageTest, GoodsBeyondTheStockAreRefusedAndTheRowKeepsThePlainName) {
  SupplyGoodEntity water;
  water.id = 1;
  water.name = QStringLiteral("矿泉水");
  water.item = QStringLiteral("矿泉水");
  GlobalInfo::goods = {water};
  SupplyExpenseEntity stock;
  stock.goodId = 1;
  stock.goodCount = 12;
  // Stock is tied to the goods by goodId, and its count is what stands in brackets in the page's
  // text.
  GlobalInfo::allGoodsStatus = {stock};
  QVariant result;
  auto* page = new WorkOrderAddGoodsPage(WorkOrderAddGoodsRoute{});
  w->nav->pushPage(page, [&](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([&] { return page->mounted(); }));
  EXPECT_EQ(page->goodsText(), "矿泉水(12)");
  page->count()->setText(QStringLiteral("13"));
  page->save();
  EXPECT_EQ(toast(), "商品数量不足，请选择其他商品！");
  // The limit includes the stock itself: 13 of 12 is refused, 12 of 12 goes through.
  page->count()->setText(QStringLiteral("12"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto row = result.value<WorkOrderDetailEntity>();
  // The "(12)" belongs to the display only; saved with the row, it would keep an outdated stock
  // figure in the order.
  EXPECT_EQ(row.gname, "矿泉水");
  EXPECT_EQ(row.goodId, 1);
  EXPECT_EQ(row.serviceCount, 12.0);
}

TEST_F(WorkOrderPageTest, TheOrderListAsksOnlyForItsPageAndAddsForTheCustomer) {
  recordOpened(QStringLiteral("WorkOrderEditPage"));
  pushRoute(w->rootPage, WorkOrderMainRoute{.customerId = 5});
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest list = to("api/order/querylist.do").first();
  QStringList own;
  // Keeps just the fields that page, filter or sort the list. Only page=1 is left, so the customer
  // the list was opened for does not narrow it.
  for (const auto& f : list.textFields())
    if (f.first == "page" || f.first == "criteria" || f.first == "order") own << f.first + "=" + f.second;
  EXPECT_EQ(own, QStringList{"page=1"});
  WorkOrderMainPage* page = nullptr;
  // The route is pushed without giving back the page, so the entries are searched until it turns
  // up, either inside an entry or as the entry itself.
  ASSERT_TRUE(waitFor([&] {
    for (QWidget* e : w->nav->entries())
      if (auto* p = e->findChild<WorkOrderMainPage*>()) page = p;
      else if (auto* q = qobject_cast<WorkOrderMainPage*>(e)) page = q;
    return page && page->mounted();
  }));
  page->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
  // The customer the list was opened for is handed on to the new order.
  EXPECT_EQ(openedRoute<WorkOrderEditRoute>(0), routeText(WorkOrderEditRoute{.customerId = 5}));
}

TEST_F(WorkOrderPageTest, CheckoutNoticesReloadOnlyThisOrderAndNeverOverUnsavedRows) {
  const Json rows = Json::array({line(11, 4, "刘芳", 1000), line(12, 6, "赵强", std::nullopt)});
  server.on("api/order/query.do", Reply::json(okAnswer(orderJson(1, rows))));
  WorkOrderEditPage* page = open({.action = PageMode::kViewing, .order = fromJson(orderJson(1, rows))});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 1 && !page->isShowDialog(); }));
  // Another order's notice and a row notice without a row are ignored; the order's own reloads.
  EventBus::instance().publish(WorkOrderEvent{.orderId = 9, .type = 2});
  EventBus::instance().publish(WorkOrderEvent{.orderId = 1, .type = 1, .extra2 = 0});
  EventBus::instance().publish(WorkOrderEvent{.orderId = 1, .type = 2});
  ASSERT_TRUE(waitFor([&] { return to("api/order/query.do").size() == 2 && !page->isShowDialog(); }));
  // An ignored notice could still cause a load later in the event loop, so the loop is drained
  // before counting: one load on opening and one for the order's own notice.
  drainEvents();
  EXPECT_EQ(to("api/order/query.do").size(), 2);

  // Editing: a row added locally stays although a notice arrives.
  page->onTapMenu();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("编辑")));
  ASSERT_TRUE(waitFor([&] { return page->mode() == PageMode::kEditing; }));
  runDetached(page->batchAdd(), "batch add");
  ASSERT_TRUE(waitFor([&] { return topContent<InputDialog>(*w) != nullptr; }));
  typeText(topContent<InputDialog>(*w)->field()->editor(), QStringLiteral("1"));
  topContent<InputDialog>(*w)->confirm();
  // Two rows and one added for each make four. In editing mode they stay on the page, whereas the
  // batch test, in viewing mode, sees them sent to update.do at once.
  ASSERT_TRUE(waitFor([&] { return page->order().orderDetail->size() == 4; }));
  EventBus::instance().publish(WorkOrderEvent{.orderId = 1, .type = 2});
  drainEvents();
  // A reload would bring back the server's two rows and lose the two added ones, so both the
  // request count and the row count have to stay.
  EXPECT_EQ(to("api/order/query.do").size(), 2);
  EXPECT_EQ(page->order().orderDetail->size(), 4);
}
