// Reservation states and their handling: what each state allows, the status request's form,
// the handling page against the scripted store server, and the store's refusal reasons.

#include <gtest/gtest.h>

#include <QApplication>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/reservation/reservation_deal_state_page.h"
#include "ui/pages/reservation/reservation_refuse_main_page.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds a reservation that always has id 41, the value the request and work order checks look for
// later. The state is optional, so passing std::nullopt gives a record that carries no state at
// all.
ReservationEntity booking(std::optional<ReservState> state, bool paid = false, bool waitRefund = false,
                          qint64 consumeId = 0) {
  ReservationEntity r;
  r.id = 41;
  r.name = QStringLiteral("马先生");
  r.state = state;
  r.pay = paid;
  r.waitRefund = waitRefund;
  r.consumeId = consumeId;
  return r;
}

// A row without a text becomes an empty string instead of being skipped, so the list keeps its
// length and a nameless row fails the comparison.
QStringList labels(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

// Reads the names in the form's own iteration order. The tests expect id first for one caller and
// reason first for another, so this works only while Json iterates in insertion order and does not
// sort its keys.
QStringList keys(const Json& form) {
  QStringList out;
  for (auto it = form.begin(); it != form.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

using S = ReservState;

}  // namespace

// Runs rowMenu for three menu kinds and compares the exact labels in order. The kind matters as
// much as the rights: a NEW reservation without rights still gets five rows under kind 1, but none
// under kind 2.
TEST(ReservationRules, RowMenusFollowStateRefundAndRights) {
  const reservation::MenuRights all{.update = true, .finish = true};
  const reservation::MenuRights none{};
  // The list in want is the full sequence, so an extra or misplaced row fails just like a missing
  // one.
  struct Case {
    int kind;
    ReservationEntity r;
    reservation::MenuRights rights;
    QStringList want;
  } cases[] = {
      // A waiting refund is answered, never refunded, billed or turned into a work order.
      {0, booking(S::HANDLED, true, true), all,
       {"查看与编辑", "同意退款", "拒绝退款", "查看预约订单信息", "删除", "处理预约", "预约日志"}},
      {0, booking(S::HANDLED, true, true), none, {"查看", "查看预约订单信息", "预约日志"}},
      {0, booking(S::REFUNDED, true), all, {"查看与编辑", "查看预约订单信息", "删除", "预约日志"}},
      {0, booking(std::nullopt, false, false, 9), all,
       {"查看与编辑", "查看消费记录", "删除", "处理预约", "生成工单", "预约结账", "预约日志"}},
      {0, booking(S::FINISHED, true), none, {"查看", "查看预约订单信息", "生成工单", "预约结账", "预约日志"}},
      {1, booking(S::NEW, true), all,
       {"关闭提醒", "生成工单", "预约结账", "查看", "确认预约", "拒绝预约", "完成预约", "查看预约订单信息", "预约日志"}},
      {1, booking(S::HANDLED), {.update = true}, {"关闭提醒", "生成工单", "预约结账", "查看", "拒绝预约", "预约日志"}},
      {1, booking(S::NEW), none, {"关闭提醒", "生成工单", "预约结账", "查看", "预约日志"}},
      {2, booking(S::NEW, true, true), all, {"查看", "同意退款", "拒绝退款", "预约日志"}},
      {2, booking(S::NEW), none, {}},
  };
  // EXPECT lets the remaining cases run after a failure. The message adds the kind and the state
  // from stateOf, since several cases share a kind and one has no stored state.
  for (const Case& c : cases)
    EXPECT_EQ(labels(reservation::rowMenu(c.kind, c.r, c.rights)), c.want)
        << "kind " << c.kind << " " << enumNameQ(reservation::stateOf(c.r)).toStdString();
  // The first argument swaps the second label: false gives 查看以往预约 and true gives 查看预约. The change
  // log row appears here because the log right is set, and is missing in the next check, where no
  // right is given.
  EXPECT_EQ(labels(reservation::pageMenu(false, {.log = true})),
            (QStringList{"新建预约", "查看以往预约", "拒绝预约原因编辑", "预约变更日志", "预约评论管理"}));
  EXPECT_EQ(labels(reservation::pageMenu(true, {})), (QStringList{"新建预约", "查看预约", "拒绝预约原因编辑", "预约评论管理"}));
}

TEST(ReservationRules, GateRefusesClosedAndSettledReservations) {
  // The action name passed as the second argument is built into the message, so one gate serves
  // several menu entries.
  EXPECT_EQ(reservation::gateRefusal(booking(S::REFUSE), u("生成工单")), u("该预约状态为店主拒绝，无法生成工单!"));
  // Consume id 3 makes this one count as consumed. The finished reservation in the next check has
  // consume id 0 and may still be billed.
  EXPECT_EQ(reservation::gateRefusal(booking(S::FINISHED, false, false, 3), u("生成工单")), u("该预约已消费，无法生成工单!"));
  EXPECT_FALSE(reservation::gateRefusal(booking(S::FINISHED), u("预约结账")));
  // The work order has its own check that goes by the state: a finished reservation is refused
  // even with consume id 0, while one without a state passes.
  EXPECT_EQ(reservation::workOrderRefusal(booking(S::FINISHED)), u("该订单已完成，无法生成工单！"));
  EXPECT_FALSE(reservation::workOrderRefusal(booking(std::nullopt)));
}

// Compares key order as well as content, because each caller's form has its own sequence.
TEST(ReservationRules, StatusFormKeepsEachCallersFieldOrder) {
  using C = reservation::StatusCaller;
  // The handling page puts the reason last, while the list menu in the next check puts it first,
  // for the same id, state and reason.
  EXPECT_EQ(keys(reservation::statusForm(C::handlingPage, 5, S::REFUSE, u("满员"))),
            (QStringList{"id", "status", "force", "reason"}));
  EXPECT_EQ(keys(reservation::statusForm(C::listMenu, 5, S::REFUSE, u("满员"))),
            (QStringList{"reason", "id", "status", "force"}));
  // A reason is passed in here too, but the form drops it because the state is not a refusal.
  EXPECT_EQ(keys(reservation::statusForm(C::handlingPage, 5, S::HANDLED, u("满员"))), (QStringList{"id", "status", "force"}));
  // The work order caller starts with force and sets it to 1; the handling page's recorded request
  // further down carries 0.
  const Json w = reservation::statusForm(C::workOrder, 5, S::FINISHED);
  EXPECT_EQ(keys(w), (QStringList{"force", "id", "status"}));
  EXPECT_EQ(w["force"], 1);
  EXPECT_EQ(w["status"], "FINISHED");
}

// Covers both ways of finding the moment that separates current from past reservations, including
// the time before three in the morning.
TEST(ReservationRules, BoundaryIsThreeInTheMorningOrTheKeepValidHours) {
  // With the flag true the hour count is ignored: 10:15 with 2 hours gives 03:00 of the same day,
  // not 08:15.
  EXPECT_EQ(reservation::boundaryTime(localTime(2024, 5, 2, 10, 15), true, 2), "2024-05-02 03:00:00");
  // 02:30 is before three o'clock and still belongs to the previous business day, so the boundary
  // falls back to 03:00 on May 1.
  EXPECT_EQ(reservation::boundaryTime(localTime(2024, 5, 2, 2, 30), true, 0), "2024-05-01 03:00:00");
  // With the flag false the hours are subtracted from the current time: 10:15 minus 2 hours is
  // 08:15.
  EXPECT_EQ(reservation::boundaryTime(localTime(2024, 5, 2, 10, 15), false, 2), "2024-05-02 08:15:00");
  // Zero hours do not mean the current moment; the rule falls back to three in the morning.
  EXPECT_EQ(reservation::boundaryTime(localTime(2024, 5, 2, 10, 15), false, 0), "2024-05-02 03:00:00");
  // The {alias} placeholder stays in the text as it is; the list test finds the same string in the
  // recorded request.
  EXPECT_EQ(reservation::currentCriteria(u("2024-05-02 03:00:00")), "({alias}.vdate >= '2024-05-02 03:00:00')");
}

TEST(ReservationRules, RefusalReasonsAreAJsonArrayOfTexts) {
  EXPECT_EQ(reservation::refuseReasons(u(R"(["满员","休息"])")), (QStringList{"满员", "休息"}));
  // Input that is not an array made up only of texts gives an empty list, not an error. In the
  // mixed array the number 3 discards the valid first entry as well, and "null" parses as JSON but
  // is no array.
  for (const char* bad : {"", "满员", R"({"a":1})", R"(["满员",3])", "[", "null"})
    EXPECT_TRUE(reservation::refuseReasons(u(bad)).isEmpty()) << bad;
  // A quotation mark inside a reason has to be escaped, or the stored text could not be parsed
  // back.
  EXPECT_EQ(reservation::encodeReasons({u("带\"引号")}), u(R"(["带\"引号"])"));
  // The value is the encoded array as a text inside the option object, so an empty list is stored
  // as the two characters [] and not as an empty value.
  EXPECT_EQ(reservation::refuseReasonOption({}), R"({"key":"reservation_refuse_reason","value":"[]","cloudId":null})");
}

// Converts three booked entries into three work order details, then checks that the same employee
// is named only once in the clock-on question.
TEST(ReservationRules, WorkOrderTakesTheBookedServicesAndNamesEachEmployeeOnce) {
  ReservationEntity r = booking(S::HANDLED, true);
  r.customerId = 8;
  r.onceCard = true;
  ReservationDataEntity a;
  a.serviceId = 3;
  a.sname = QStringLiteral("足疗");
  a.employeeId = 4;
  a.ename = QStringLiteral("小王");
  a.count = 1;
  a.startDate = 0;
  // 90 minutes and 59 seconds: the expected duration of 90 shows that leftover seconds are cut
  // off, not rounded up.
  a.endDate = 90 * 60000 + 59000;
  // The copy keeps the service but loses the employee, so it must come out as queued with the
  // placeholder name 未指定, while the entry with an employee is appointed.
  ReservationDataEntity b = a;
  b.employeeId.reset();
  b.ename.reset();
  b.startDate.reset();  // without a start the entry books no minutes
  // The first entry appears twice on purpose, giving clockOnNames a duplicate to drop.
  r.data = {a, b, a};
  const WorkOrderEntity o = reservation::workOrderFrom(r);
  // Stops the test here, because the at() calls below need these entries to exist.
  ASSERT_EQ(o.orderDetail->size(), 3);
  const WorkOrderDetailEntity& first = o.orderDetail->at(0);
  EXPECT_EQ(first.assignType, AssignType::APPOINT);
  EXPECT_EQ(first.duration, 90);
  EXPECT_EQ(first.service->name, u("足疗"));
  EXPECT_EQ(o.orderDetail->at(1).assignType, AssignType::QUEUE);
  EXPECT_EQ(o.orderDetail->at(1).employee->item, u("未指定"));
  EXPECT_EQ(o.orderDetail->at(1).duration, 0);
  // The reservation's id becomes the order's rid, which links the two.
  EXPECT_EQ(o.rid, 41);
  EXPECT_EQ(o.statusColor, 1);
  EXPECT_EQ(o.unmodifiable, true);
  EXPECT_EQ(o.customerId, 8);
  // Three details hold two different names. Each appears once, in the order it was first met,
  // joined by 、, and the unassigned one is listed under its placeholder.
  EXPECT_EQ(reservation::clockOnNames(*o.orderDetail), u("小王、未指定"));
}

namespace {


// Gives each test a server that accepts status changes, refund approvals and option saves; a test
// registers its own reply only when it needs a refusal.
class ReservationHandlingTest : public PageTest {
 protected:
  // The base set-up has to run first, since the replies are registered on the server it provides.
  void SetUp() override {
    PageTest::SetUp();
    server.on("api/reservation/status.do", Reply::json(R"({"code":200,"result":""})"));
    server.on("api/reservation/examineRefund.do", Reply::json(R"({"code":200,"result":""})"));
    server.on("api/store/setoption.do", Reply::json(R"({"code":200,"result":""})"));
  }
  // Opens the handling page the way the list does; the result lands in `result`.
  ReservationDealStatePage* openHandling(const ReservationEntity& r) {
    // The reservation travels to the page inside a QVariant. The callback captures the fixture, so
    // whatever the page returns is still readable after the page has closed.
    NavigatorUtils::pushResult(w->rootPage, QStringLiteral("/ReservationDealState"),
                               [this](const QVariant& v) { result = v; }, QVariant::fromValue(r));
    ReservationDealStatePage* p = nullptr;
    // The predicate assigns p and tests it before calling mounted(), so a page not yet found is
    // never dereferenced. ASSERT cannot be used in a function that returns a value, which is why
    // each caller asserts the returned pointer itself.
    EXPECT_TRUE(waitFor([&] { return (p = findOpenPage<ReservationDealStatePage>()) && p->mounted(); }));
    return p;
  }
  // Stays invalid until the page hands something back; tests use isValid() to wait for that.
  QVariant result;
};

}  // namespace

// Opens a reservation without a state: the page treats it as waiting for confirmation and
// preselects 已确认 as the new state. The reason rows then follow the chosen state in both
// directions.
TEST_F(ReservationHandlingTest, StartsFromNewAndShowsTheReasonRowsOnlyForARefusal) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  auto* page = openHandling(booking(std::nullopt));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->currentRow()->content(), "等待确认");
  EXPECT_EQ(page->stateRow()->content(), "已确认");
  EXPECT_TRUE(page->reasonRow()->isHidden());
  // Tapping the row opens the choice dialog, whose visible rows show what this cashier's rights
  // allow.
  page->stateRow()->tap();
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  QStringList shown;
  for (const ObjectItemEntity* r : topContent<ListSelectDialog>(*w)->visibleRows()) shown << r->item.value_or(QString());
  // Finishing needs its own right.
  EXPECT_EQ(shown, (QStringList{"已确认", "店主拒绝"}));
  // A fatal failure inside the helper would end only the helper; this macro ends the test as well.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("店主拒绝")));
  ASSERT_TRUE(waitFor([&] { return page->newState() == S::REFUSE; }));
  EXPECT_FALSE(page->reasonRow()->isHidden());
  EXPECT_FALSE(page->pickReasonRow()->isHidden());
  EXPECT_EQ(page->reasonRow()->subTitle(), "点击输入");
  // Leaving the refusal hides the reason row again without reopening the page.
  page->setNewState(S::HANDLED);
  EXPECT_TRUE(page->reasonRow()->isHidden());
  // With the argument true the third choice 已完成 appears, the one missing from the dialog above.
  EXPECT_EQ(labels(reservation::stateChoices(true)), (QStringList{"已确认", "店主拒绝", "已完成"}));
}

TEST_F(ReservationHandlingTest, WithoutTheHandlingRightNothingIsOffered) {
  signIn(RoleEnum::CASHIER);
  auto* page = openHandling(booking(S::NEW));
  ASSERT_TRUE(page);
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_FALSE(page->saveButton());
  // Calls save directly, going around the missing button, to show that the method itself sends
  // nothing without the right.
  runDetached(page->save(), "test");
  // Lets the detached task run first; otherwise the empty request list would prove nothing.
  drainEvents();
  EXPECT_TRUE(server.requestsTo("api/reservation/status.do").isEmpty());
}

// Follows one paid reservation through a refusal: first stopped for lack of a reason, then sent
// with a picked one, and finally refunded.
TEST_F(ReservationHandlingTest, RefusingAPaidOneNeedsAReasonThenRefundsIt) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  auto* page = openHandling(booking(S::NEW, true));
  ASSERT_TRUE(page);
  page->setNewState(S::REFUSE);
  page->saveButton()->click();
  EXPECT_EQ(toast(), "请选择拒绝原因");
  EXPECT_TRUE(server.requestsTo("api/reservation/status.do").isEmpty());

  // The reason picked from the store's list.
  setStoreOption(ZELKIOption::RESERVATION_REFUSE_REASION, u(R"(["满员","休息"])"));
  // The store option is set before this tap because the page opened here shows the reasons stored
  // in it.
  page->pickReasonRow()->tap();
  ReservationRefuseMainPage* reasons = nullptr;
  ASSERT_TRUE(waitFor([&] { return (reasons = findOpenPage<ReservationRefuseMainPage>()) && reasons->mounted() &&
                                   reasons->refusePresenter()->items.size() == 2; }));
  // Opened from the handling page, the reason list is in picking mode, so tapping a row returns
  // its text to the page below.
  EXPECT_TRUE(reasons->picking());
  reasons->onTapMenu(reasons->refusePresenter()->items.at(0), 0);
  ASSERT_TRUE(waitFor([&] { return page->reason() == "满员"; }));
  EXPECT_EQ(page->reasonRow()->subTitle(), "满员");

  page->saveButton()->click();
  // Waits for the refund request, the later of the two; the status request must already be
  // recorded by then, or first() below would have nothing to return.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/examineRefund.do").size() == 1; }));
  const RecordedRequest status = server.requestsTo("api/reservation/status.do").first();
  // Only the first four names are compared, so the request may carry further fields after them.
  EXPECT_EQ(status.fieldNames().mid(0, 4), (QStringList{"id", "status", "force", "reason"}));
  EXPECT_EQ(status.field("id"), "41");
  EXPECT_EQ(status.field("status"), "REFUSE");
  EXPECT_EQ(status.field("force"), "0");
  EXPECT_EQ(status.field("reason"), "满员");
  EXPECT_EQ(server.requestsTo("api/reservation/examineRefund.do").first().field("id"), "41");
  EXPECT_EQ(toast(), "处理成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // The page returns REFUNDED although REFUSE was sent, because the refund went through as well.
  EXPECT_EQ(result.value<ReservState>(), S::REFUNDED);
}

// Sets a refusal with a reason and then changes to a confirmation, so a reason left over in the
// page must not reach the request.
TEST_F(ReservationHandlingTest, ConfirmingSendsNoReasonAndReturnsTheState) {
  signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
  auto* page = openHandling(booking(S::NEW, true));
  ASSERT_TRUE(page);
  page->setNewState(S::REFUSE);
  page->setReason(u("满员"));
  page->setNewState(S::HANDLED);
  page->saveButton()->click();
  EXPECT_EQ(toast(), "处理成功");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<ReservState>(), S::HANDLED);
  const RecordedRequest status = server.requestsTo("api/reservation/status.do").first();
  EXPECT_FALSE(status.fieldNames().contains("reason"));
  // The reservation is paid, but a confirmation must not trigger the refund that a refusal does.
  EXPECT_TRUE(server.requestsTo("api/reservation/examineRefund.do").isEmpty());
}

// Saves an empty list successfully, then a new one that the server rejects, and compares the
// cached option after each.
TEST_F(ReservationHandlingTest, ReasonsSaveTheWholeListAndKeepItWhenTheSaveFails) {
  signIn(RoleEnum::BOSS);
  setStoreOption(ZELKIOption::RESERVATION_REFUSE_REASION, u(R"(["满员"])"));
  auto* page = new ReservationRefuseMainPage({});
  w->nav->pushPage(page);
  ASSERT_TRUE(waitFor([&] { return page->mounted() && page->refusePresenter()->items.size() == 1; }));
  const QString key = u("reservation_refuse_reason");
  bool done = false;
  // The lambda takes its pointers as parameters instead of capturing them. A coroutine keeps its
  // parameters in its own frame, whereas captures live in the lambda object, which may be gone
  // when the coroutine resumes.
  runDetached([](ReservationRefuseMainPage* p, bool* d) -> QCoro::Task<> {
    auto saving = p->onSaveRefuseReasonOption({}, [d] { *d = true; });
    co_await saving;
  }(page, &done), "test");
  ASSERT_TRUE(waitFor([&] { return done; }));
  const RecordedRequest r = server.requestsTo("api/store/setoption.do").first();
  EXPECT_EQ(r.fieldNames().mid(0, 1), QStringList{"option"});
  EXPECT_EQ(r.field("option"), R"({"key":"reservation_refuse_reason","value":"[]","cloudId":null})");
  // The cache takes the new value only with a successful save; the one stored reason is replaced
  // by an empty list.
  EXPECT_EQ(StoreOptionUtils::getOptionStringByKey(key, QString()), "[]");

  // The server refuses: the cached reasons stay as they were.
  server.on("api/store/setoption.do", Reply::json(R"({"code":5000,"result":"保存失败"})"));
  // Cleared so that a callback wrongly run during the second save would show.
  done = false;
  // A failed save does not run the callback, so done cannot signal the end; this flag is set when
  // the coroutine itself has finished.
  bool finished = false;
  runDetached([](ReservationRefuseMainPage* p, bool* d, bool* f) -> QCoro::Task<> {
    auto saving = p->onSaveRefuseReasonOption({u("休息")}, [d] { *d = true; });
    co_await saving;
    *f = true;
  }(page, &done, &finished), "test");
  ASSERT_TRUE(waitFor([&] { return finished; }));
  EXPECT_FALSE(done);
  // Still the empty list from the first save, not the rejected 休息.
  EXPECT_EQ(StoreOptionUtils::getOptionStringByKey(key, QString()), "[]");
}
