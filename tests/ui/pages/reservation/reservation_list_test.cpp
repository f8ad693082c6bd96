// The reservation list against the scripted store server: what it asks for, what it leaves
// out, and the row actions' requests and row changes.

#include <gtest/gtest.h>

#include <QApplication>

#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "support/fake_time.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/reservation/reservation_deal_state_page.h"
#include "ui/pages/reservation/reservation_main_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds one row as the server would send it, with a single one-hour service. The description
// starts with 等待确认 for NEW and 已确认 for any other state, including FINISHED; later checks look for
// that leading part to be replaced. The state is compared through std::string because comparing
// two char pointers would compare addresses.
Json booking(qint64 id, const char* state, bool paid = false, bool waitRefund = false, const char* payType = nullptr) {
  Json r{{"id", id},           {"name", "马先生"},       {"tel", "13600136001"}, {"vdate", 1714600000000},
         {"state", state},     {"pay", paid},            {"waitRefund", waitRefund},
         {"description", std::string(state == std::string("NEW") ? "等待确认" : "已确认") + "，足疗"},
         {"data", Json::array({Json{{"employeeId", 4}, {"ename", "小王"}, {"serviceId", 1}, {"sname", "足疗"},
                                    {"count", 1}, {"startDate", 0}, {"endDate", 3600000}}})}};
  // Without a payment type the key is left out entirely instead of being sent as null.
  if (payType) r["payType"] = payType;
  return r;
}


const char* kOk = R"({"code":200,"result":""})";

// Runs the list page at a fixed time against a server that accepts the row actions. The list
// answer itself is registered in open(), because each test brings its own rows.
class ReservationListTest : public PageTest {
 protected:
  void SetUp() override {
    // The clock is installed before the base set-up, so whatever reads the time from then on sees
    // 10:15. That is after three in the morning, so the boundary in the criteria is 03:00 of the
    // same day.
    clock.set(localTime(2024, 5, 2, 10, 15));
    clock.install();
    PageTest::SetUp();
    for (const char* path : {"api/reservation/status.do", "api/reservation/examineRefund.do",
                             "api/reservation/refuseExamineRefund.do", "api/reservation/delete.do",
                             "api/order/assignall.do"})
      server.on(path, Reply::json(kOk));
  }
  // Registers the rows before pushing the page, because the page asks for them as it opens.
  ReservationMainPage* open(const Json& items, ReservationEvent event = {}) {
    server.on("api/reservation/querylist.do", Reply::json(rowsAnswer(items)));
    auto* page = new ReservationMainPage({.event = event});
    w->nav->pushPage(page);
    // Loading is over only when the page is mounted, its one list request is recorded and no
    // dialog is showing. Tests can then rely on the rows being there and on request counts
    // starting from 1.
    EXPECT_TRUE(waitFor([&] { return page->mounted() && server.requestsTo("api/reservation/querylist.do").size() == 1 &&
                                     !page->isShowDialog(); }));
    drainEvents();
    return page;
  }
  // Opens the row's menu, returns its labels and leaves it open, so a test can call chooseFromMenu
  // right afterwards. The index serves both as the lookup and as the position handed to the page.
  QStringList menuOf(ReservationMainPage* page, int index) {
    page->onTapEdit(page->reservationPresenter()->items.at(index), index);
    return menuRows();
  }

  ScopedFixedClock clock;
};

}  // namespace

TEST_F(ReservationListTest, AsksFromTheBoundaryAndLeavesOutUnpaidWeChatOrders) {
  signIn(RoleEnum::BOSS);
  // Three rows arrive and two stay: the second is a WX order that is not paid and is dropped,
  // while the paid WX order and the unpaid one without a payment type remain.
  auto* page = open(Json::array({booking(1, "NEW"), booking(2, "NEW", false, false, "WX"), booking(3, "HANDLED", true, false, "WX")}));
  const RecordedRequest r = server.requestsTo("api/reservation/querylist.do").first();
  EXPECT_EQ(r.field("criteria"), "({alias}.vdate >= '2024-05-02 03:00:00')");
  EXPECT_EQ(r.field("order"), R"({"direction":0,"field":"vdate"})");
  ASSERT_EQ(page->reservationPresenter()->items.size(), 2);
  EXPECT_EQ(page->reservationPresenter()->items.at(1).id, 3);
  EXPECT_EQ(page->getTitle(), "预约管理");
  EXPECT_EQ(page->getMenuTitle(), "菜单");

  // The past view, latest first; the search keeps the boundary and matches any number.
  page->reservationPresenter()->requestByType(1);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/querylist.do").size() == 2; }));
  // The past view uses < where the current one uses >=, so a reservation exactly at the boundary
  // appears in one view only and none falls between them.
  EXPECT_EQ(server.requestsTo("api/reservation/querylist.do").last().field("criteria"),
            "({alias}.vdate < '2024-05-02 03:00:00')");
  EXPECT_EQ(page->getTitle(), "以往预约");
  EXPECT_TRUE(page->isShowSearch());
  page->reservationPresenter()->onSearch(QString(), QString());
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/querylist.do").size() == 3; }));
  EXPECT_EQ(server.requestsTo("api/reservation/querylist.do").last().field("criteria"),
            "(({alias}.tel like '?" "?') and ({alias}.vdate < '2024-05-02 03:00:00'))");
}

// Tries the refusal twice, first without a reason and then with one, and checks that the row stays
// in the list with its refund question settled.
TEST_F(ReservationListTest, RefusingAWaitingRefundNeedsAReasonAndKeepsTheRow) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  auto* page = open(Json::array({booking(8, "NEW", true, true, "WX")}));
  EXPECT_EQ(menuOf(page, 0), (QStringList{"查看与编辑", "同意退款", "拒绝退款", "查看预约订单信息", "删除", "处理预约", "预约日志"}));
  for (const char* typed : {"", "已到店"}) {
    // The first pass uses the menu the check above left open; the second opens it again unless one
    // is still showing.
    if (!topContent<ListSelectDialog>(*w)) menuOf(page, 0);
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("拒绝退款")));
    ASSERT_TRUE(waitFor([&] { return topContent<InputDialog>(*w) != nullptr; }));
    typeText(topContent<InputDialog>(*w)->field()->editor(), QString::fromUtf8(typed));
    topContent<InputDialog>(*w)->confirm();
    // Only the empty reason is checked inside the loop: it gives a message and must not reach the
    // server.
    if (QString::fromUtf8(typed).isEmpty()) {
      EXPECT_EQ(toast(), "请输入拒绝退款原因");
      EXPECT_TRUE(server.requestsTo("api/reservation/refuseExamineRefund.do").isEmpty());
    }
  }
  EXPECT_EQ(toast(), "拒绝退款成功");
  // The empty attempt sent nothing, so the first recorded request is the one with the typed
  // reason.
  const RecordedRequest r = server.requestsTo("api/reservation/refuseExamineRefund.do").first();
  EXPECT_EQ(r.fieldNames().mid(0, 2), (QStringList{"id", "reason"}));
  EXPECT_EQ(r.field("reason"), "已到店");
  // The row itself takes the answer: the waiting flag is cleared and the reason kept, which is
  // what changes the menu opened next.
  const ReservationEntity row = page->reservationPresenter()->items.at(0);
  EXPECT_EQ(row.waitRefund, false);
  EXPECT_EQ(row.refuseReason, u("已到店"));
  // No refund waits now: the paid one may be refunded, billed or turned into a work order.
  EXPECT_EQ(menuOf(page, 0), (QStringList{"查看与编辑", "退款", "查看预约订单信息", "删除", "处理预约", "生成工单", "预约结账", "预约日志"}));
}

// Opens the list as a reminder for one reservation and refuses it. Being paid, it is also
// refunded, and the page closes because no row is left.
TEST_F(ReservationListTest, TheReminderRefusesAPaidOneRefundsItAndClosesWithTheLastRow) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  ReservationEvent e;
  e.title = QStringLiteral("预约提醒");
  e.type = ReservationEvent::kReminder;
  // Only the id is filled in; the page fetches the full record from the server by that id.
  ReservationEntity handed;
  handed.id = 5;
  e.reservations = QList<ReservationEntity>{handed};
  auto* page = open(Json::array({booking(5, "NEW", true, false, "WX")}), e);
  // A reminder asks for exactly the reservations it was given, without the time boundary.
  EXPECT_EQ(server.requestsTo("api/reservation/querylist.do").first().field("criteria"), "({alias}.id in (5))");
  EXPECT_EQ(page->getMenuTitle(), "");
  // The page may be deleted when it closes, so it is watched through a QPointer, which turns null
  // where the raw pointer would dangle.
  QPointer<ReservationMainPage> alive(page);
  menuOf(page, 0);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("拒绝预约")));
  ASSERT_TRUE(waitFor([&] { return topContent<InputDialog>(*w) != nullptr; }));
  typeText(topContent<InputDialog>(*w)->field()->editor(), QStringLiteral("满员"));
  topContent<InputDialog>(*w)->confirm();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/examineRefund.do").size() == 1; }));
  const RecordedRequest r = server.requestsTo("api/reservation/status.do").first();
  // The list menu's field order, with the reason first, unlike the handling page's.
  EXPECT_EQ(r.fieldNames().mid(0, 4), (QStringList{"reason", "id", "status", "force"}));
  EXPECT_EQ(r.field("status"), "REFUSE");
  EXPECT_EQ(toast(), "处理成功");
  // Either outcome counts as closed: the page is already deleted, or it still exists but is no
  // longer mounted.
  EXPECT_TRUE(waitFor([&] { return !alive || !alive->mounted(); }));
}

TEST_F(ReservationListTest, AWorkOrderIsMadeFinishesTheReservationAndClocksOn) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  // The answer supplies the new order's id 77, which the clock-on request must use.
  server.on("api/order/create.do",
            Reply::json(R"({"code":200,"result":"","object":{"id":77,"orderDetail":[{"goodId":0,"employee":{"id":4,"item":"小王"}}]}})"));
  std::optional<WorkOrderEntity> handedOver;
  // The factory captures handedOver by reference, so the variable is declared first and outlives
  // it.
  ScopedPageFactory editor(QStringLiteral("WorkOrderEditPage"), [&handedOver](const RouteValues& v) -> QWidget* {
    handedOver = v.args<WorkOrderEntity>();
    auto* stand = new QWidget();
    const WorkOrderEntity order = *handedOver;
    // Going back is queued because the page is still being created at this point; called directly,
    // it would run before the widget had been returned. The order is captured by value, and naming
    // stand as the context drops the call if the widget is destroyed first.
    QMetaObject::invokeMethod(stand, [stand, order] { NavigatorUtils::goBackWithParams(stand, QVariant::fromValue(order)); },
                              Qt::QueuedConnection);
    return stand;
  });
  auto* page = open(Json::array({booking(1, "FINISHED"), booking(2, "NEW")}));
  menuOf(page, 0);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("生成工单")));
  // The finished reservation is refused before the editor opens, so nothing has been handed over.
  EXPECT_EQ(toast(), "该订单已完成，无法生成工单！");
  EXPECT_FALSE(handedOver);

  menuOf(page, 1);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("生成工单")));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), "开单成功，是否让小王直接上钟？");
  ASSERT_TRUE(handedOver);
  EXPECT_EQ(handedOver->rid, 2);
  const RecordedRequest created = server.requestsTo("api/order/create.do").first();
  // The order goes out with id 0, since it gets its real one only from the answer.
  EXPECT_EQ(created.field("id"), "0");
  // The work order is sent as JSON text inside a single form field, so it has to be parsed before
  // its details can be counted.
  EXPECT_EQ(Json::parse(created.field("workorder").toStdString())["orderDetail"].size(), 1u);
  // Creating the order also finishes the reservation, using the work order's own field order and
  // force 1.
  const RecordedRequest finished = server.requestsTo("api/reservation/status.do").first();
  EXPECT_EQ(finished.fieldNames().mid(0, 3), (QStringList{"force", "id", "status"}));
  EXPECT_EQ(finished.field("force"), "1");
  EXPECT_EQ(finished.field("status"), "FINISHED");
  const ReservationEntity row = page->reservationPresenter()->items.at(1);
  EXPECT_EQ(row.state, ReservState::FINISHED);
  // Only the leading state text changes: 等待确认，足疗 becomes 已完成，足疗 and the service part stays.
  EXPECT_EQ(row.description, u("已完成，足疗"));
  // Clocking on waits for this confirmation; the order and the finished reservation are already in
  // place.
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/order/assignall.do").size() == 1; }));
  EXPECT_EQ(server.requestsTo("api/order/assignall.do").first().field("id"), "77");
  EXPECT_EQ(toast(), "上钟成功");
}

namespace {

// Finds a home tab by its shortcut key and returns a default-constructed item when no tab has that
// key.
HomeItem homeTab(int key) {
  for (const HomeItem& item : MainPcProvider::findHomeManagerItem())
    if (item.shortcutKey == key) return item;
  return {};
}

// Searches every top-level window, because the page may sit in a window of its own. It returns the
// first match or null, so it is clear only while one page of that type is open.
template <class P>
P* openListPage() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = top->findChild<P*>()) return p;
  return nullptr;
}

}  // namespace

// Uses two tiles: one without services, which cannot become a work order, and a complete one that
// is confirmed from its own menu.
TEST_F(ReservationListTest, AReservationTileIsHandledInPlaceAndNeedsServicesForAWorkOrder) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  Json bare = booking(3, "NEW");
  // Emptying the service list is the only difference that matters to the refusal below.
  bare["data"] = Json::array();
  server.on("api/reservation/querylist.do", Reply::json(rowsAnswer(Json::array({booking(2, "NEW"), bare}))));
  // The cast gives null if the tab found for the key builds another kind of page, and the next
  // assertion then ends the test.
  auto* page = dynamic_cast<MainHomeListPage<ReservationEntity>*>(home_list::makePage(homeTab(Qt::Key_U)));
  ASSERT_TRUE(page);
  w->nav->pushPage(page);
  ASSERT_TRUE(waitFor([&] { return page->mounted() && page->presenter()->items.size() == 2; }));

  page->onTapEdit(page->presenter()->items.at(1), 1);
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  QStringList shown;
  for (const ObjectItemEntity* r : topContent<ListSelectDialog>(*w)->visibleRows()) shown << r->item.value_or(QString());
  EXPECT_EQ(shown, (QStringList{"处理预约", "生成工单", "预约结账", "查看与修改预约"}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("生成工单")));
  EXPECT_EQ(toast(), "预约无服务项目");

  page->onTapEdit(page->presenter()->items.at(0), 0);
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("处理预约")));
  ReservationDealStatePage* deal = nullptr;
  ASSERT_TRUE(waitFor([&] { return (deal = openListPage<ReservationDealStatePage>()) && deal->mounted(); }));
  // Saves without choosing anything: for a NEW reservation the preselected state is the
  // confirmation, so HANDLED is sent.
  runDetached(deal->save(), "test");
  EXPECT_EQ(toast(), "处理成功");
  // The result returns to the tile it came from, so both the state and the leading text of the
  // description change in that row.
  ASSERT_TRUE(waitFor([&] { return page->presenter()->items.at(0).state == ReservState::HANDLED; }));
  EXPECT_EQ(page->presenter()->items.at(0).description, u("已确认，足疗"));
  EXPECT_EQ(server.requestsTo("api/reservation/status.do").first().field("status"), "HANDLED");
}

// Shows the reminder through its static entry point and checks that closing it resets the key and
// the dialog flag, which must both be free for a later reminder.
TEST_F(ReservationListTest, TheReminderDialogBindsItsKeyAndClosingTheLastRowLetsTheNextOneOpen) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  server.on("api/reservation/querylist.do", Reply::json(rowsAnswer(Json::array({booking(5, "NEW")}))));
  // The key is shared with the dialog, so the test can still query it after the page has gone.
  auto key = std::make_shared<ReservationPageKey>();
  ReservationEvent e;
  e.title = QStringLiteral("预约提醒");
  e.type = ReservationEvent::kReminder;
  ReservationEntity handed;
  handed.id = 5;
  e.reservations = QList<ReservationEntity>{handed};
  // Set by hand before the dialog is shown; if it started out false, the last check would pass
  // even if closing changed nothing.
  ClientCacheHelper::instance().isTipsDialogShow = true;
  ReservationMainPage::showReminderDialog(key, e);
  ReservationMainPage* page = nullptr;
  ASSERT_TRUE(waitFor([&] { return (page = openListPage<ReservationMainPage>()) && page->mounted() &&
                                   page->reservationPresenter()->items.size() == 1; }));
  EXPECT_EQ(page->getTitle(), "预约提醒");
  ASSERT_TRUE(key->isMounted());
  QPointer<ReservationMainPage> alive(page);
  // This call also leaves the menu open for the choice on the next line.
  EXPECT_EQ(menuOf(page, 0).first(), "关闭提醒");
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("关闭提醒")));
  EXPECT_TRUE(waitFor([&] { return !alive || !alive->mounted(); }));
  // Both must be released: the key no longer points to a page, and the flag no longer reports a
  // reminder as showing.
  EXPECT_FALSE(key->alive());
  EXPECT_FALSE(ClientCacheHelper::instance().isTipsDialogShow);
}
