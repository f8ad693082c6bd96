/*
 * Checks how a queue rearrangement is planned and then saved. The first tests pass a Choice of
 * ticked employees, target, position and states to bv_queue::plan, or tick rows by number and
 * shift, all on one constant queue. The page tests drive the same choices through
 * BvQueueStateUpdatePage against a test server and check the requests, their order and the
 * messages. A save sends extra work first, then leave and suspension for each employee, and the
 * new order last. The session's queue must be filled before a page is built.
 */
#include <gtest/gtest.h>

#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/work_queue/bv_queue_plan.h"
#include "ui/pages/work_queue/bv_queue_state_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// In these tests a queueState of 0 is normal, 1 on leave, 2 stopped, and a missing one means no
// queue state. An empty shift text leaves circleOrder unset.
EmployeeItemEntity staff(qint64 id, const char* sn, std::optional<qint64> queueState = 0, const char* shift = "") {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = QString::fromUtf8(sn);
  e.name = QStringLiteral("员工") + e.sn.value();
  e.item = e.sn.value() + QStringLiteral("号");
  e.queueState = queueState;
  e.scheduleRun = 1;
  if (*shift) {
    CirlcleOrderEntity c;
    c.name = QString::fromUtf8(shift);
    e.circleOrder = c;
  }
  return e;
}

// An employee without an id shows up as 0, so a lost id makes the comparison fail and does not
// shorten the list.
QList<qint64> ids(const QList<EmployeeItemEntity>& q) {
  QList<qint64> out;
  for (const EmployeeItemEntity& e : q) out << e.id.value_or(0);
  return out;
}

// A, B, C, D, E as ids 1 to 5, numbers 11 to 15.
const QList<EmployeeItemEntity> kQueue = {staff(1, "11"), staff(2, "12", 2, "早班"), staff(3, "13", 1),
                                          staff(4, "14", std::nullopt, "早班"), staff(5, "15")};

}  // namespace

TEST(BvQueuePlan, TheGroupMovesBeforeOrAfterTheTargetAndEveryoneKeepsAPlace) {
  bv_queue::Choice c;
  c.ticked = {4, 5};
  c.targetId = 2;
  c.position = bv_queue::kBefore;
  // The group and its target form one block. With "before" the block 4, 5, 2 leads and the rest
  // follow in queue order, so employee 1 ends up behind 2 although it stood ahead.
  EXPECT_EQ(ids(bv_queue::plan(kQueue, c)), (QList<qint64>{4, 5, 2, 1, 3}));
  c.position = bv_queue::kAfter;
  const QList<EmployeeItemEntity> after = bv_queue::plan(kQueue, c);
  // With "after" the rest, 1 and 3, come first and the block closes the queue with the target
  // ahead of the group.
  EXPECT_EQ(ids(after), (QList<qint64>{1, 3, 2, 4, 5}));
  // The plan numbers the places anew from 1, and these numbers have to agree with the list order.
  for (int i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].index, i + 1);
  c.targetId = 0;  // no target: the queue order stays
  EXPECT_EQ(ids(bv_queue::plan(kQueue, c)), (QList<qint64>{1, 2, 3, 4, 5}));
}

TEST(BvQueuePlan, ExtraOperationsFollowTheQueueState) {
  using bv_queue::kOvertime, bv_queue::kStop, bv_queue::kResume;
  struct Case {
    qint64 id;
    QSet<qint64> states;
    // Both fields have three states. Empty means that nothing is to be changed, while for leave
    // true stops the employee and false releases one who is stopped or on leave.
    std::optional<bool> join, leave;
    const char* extra;
  } cases[] = {
      {1, {kStop, kResume}, std::nullopt, true, "停牌"},      // normal: stopped
      {1, {kResume}, std::nullopt, std::nullopt, "无"},       // normal: resume does nothing
      {1, {kOvertime}, true, std::nullopt, "加班"},
      {2, {kStop}, std::nullopt, false, "复牌"},              // stopped: released
      {3, {kOvertime, kResume}, true, false, "加班，复牌"},   // on leave: released
      {4, {kOvertime, kStop}, std::nullopt, std::nullopt, "无"},  // no queue state
  };
  for (const Case& k : cases) {
    bv_queue::Choice c;
    c.ticked = {k.id};
    c.states = k.states;
    const QList<EmployeeItemEntity> p = bv_queue::plan(kQueue, c);
    // No target is set, so the plan keeps the queue order and the employee with id k stands at
    // index k - 1.
    const EmployeeItemEntity& e = p[int(k.id) - 1];
    EXPECT_EQ(e.joinCircleQueue, k.join) << k.id;
    EXPECT_EQ(e.extralLeaved, k.leave) << k.id;
    EXPECT_EQ(e.getBvExtraOpe(), QString::fromUtf8(k.extra)) << k.id;
    for (const EmployeeItemEntity& other : p)
      if (other.id != k.id) {
        // Testing an optional here asks whether it holds a value. Even a stored false on an
        // employee who was not ticked would fail the check.
        EXPECT_FALSE(other.joinCircleQueue || other.extralLeaved);
      }
  }
}

TEST(BvQueuePlan, NumbersShiftsAndLabelsTickTheList) {
  QList<ObjectItemEntity> rows = bv_queue::employeeRows(kQueue);
  EXPECT_EQ(rows[1].item, "12号早班在班，停排");
  EXPECT_EQ(rows[2].item, "13号在班，请假中");
  // The number 99 belongs to nobody and is ignored. It is also gone from the text that serialText
  // builds from the ticks.
  bv_queue::tickBySerial(rows, QStringLiteral("12+15+99"));
  EXPECT_EQ(bv_queue::tickedIds(rows), (QSet<qint64>{2, 5}));
  EXPECT_EQ(bv_queue::adjustedText(rows), "12号早班在班，停排，15号在班");
  EXPECT_EQ(bv_queue::serialText(rows), "12+15");
  QStringList targets;
  // The ticked employees 2 and 5 cannot be their own target, so only 1, 3 and 4 remain, after an
  // entry for no target.
  for (const ObjectItemEntity& r : bv_queue::targetRows(rows, kQueue)) targets << r.item.value_or(QString());
  EXPECT_EQ(targets, (QStringList{"不选择", "11号", "13号", "14号"}));
  // Ticking by shift replaces the earlier ticks: employee 5 has no shift and loses its tick, and
  // employee 4 gains one.
  bv_queue::tickByShift(rows, kQueue, QStringLiteral("早班"));
  EXPECT_EQ(bv_queue::tickedIds(rows), (QSet<qint64>{2, 4}));
  // An unknown number on its own clears the list, because each call starts again from no ticks.
  bv_queue::tickBySerial(rows, QStringLiteral("99"));
  EXPECT_TRUE(bv_queue::tickedIds(rows).isEmpty());
}

namespace {

class BvQueuePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The right "c_adjust_turn" is what lets the page move employees. The last test signs in
    // without it.
    signIn(RoleEnum::CASHIER, 1, {"c_adjust_turn"});
    GlobalInfo::queueEmployees = kQueue;
    // Each endpoint of a save answers with success by default. A test that needs a failure
    // registers its own reply for that path.
    for (const char* path : {"api/circle/joinCircleQueue.do", "api/employee/leave.do", "api/employee/suspension.do",
                             "api/queue2/setcurrentqueue.do"})
      server.on(QString::fromLatin1(path), Reply::json(R"({"code":200,"result":""})"));
    page = new BvQueueStateUpdatePage();
    w->nav->pushPage(page);
    // The rows are not there right after the push, so each test starts only once the serial row
    // exists.
    ASSERT_TRUE(waitFor([&] { return page->serialRow() != nullptr; }));
  }
  QStringList paths() const {
    QStringList out;
    // Keeps the last two parts of the path, so "api/employee/leave.do" becomes
    // "employee/leave.do". The list follows the order in which the server recorded the requests.
    for (const RecordedRequest& r : server.requests()) out << r.path.section(QLatin1Char('/'), -2);
    return out;
  }
  // Runs a save of `p` to its end; the messages it showed, each closed after reading.
  QStringList saveAndRead(BvQueueStateUpdatePage* p) {
    // The flag is shared and passed by value, so it stays valid inside the coroutine even if the
    // wait below gives up first. The lambda captures nothing for the same reason, since the
    // closure itself is gone after this statement.
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<> t, std::shared_ptr<bool> d) -> QCoro::Task<> {
      co_await t;
      *d = true;
    }(p->save(), done);
    QStringList texts;
    // Each wait ends on a message or on the end of the save. A timeout also leaves the loop, and
    // the check after it then reports the unfinished save.
    while (waitFor([&] { return *done || topContent<ToastDialog>(*w) != nullptr; }) && !*done)
      texts << takeToast(*w);
    EXPECT_TRUE(*done);
    return texts;
  }
  ObjectItemEntity state(qint64 id) {
    for (const ObjectItemEntity& s : bv_queue::workStates())
      if (s.id == id) return s;
    return {};
  }
  // Becomes null when the page is destroyed, so a test can check whether the page is still there
  // after a save.
  QPointer<BvQueueStateUpdatePage> page;
};

}  // namespace

TEST_F(BvQueuePageTest, SaveSendsJoinThenLeaveAndSuspensionPerEmployeeThenTheOrder) {
  page->onSerialChanged(QStringLiteral("11+13"));
  EXPECT_EQ(page->employeesRow()->content(), "11号在班，13号在班，请假中");
  page->setTarget(ObjectItemEntity(5, QStringLiteral("15号")));
  page->setPosition(ObjectItemEntity(bv_queue::kAfter, QStringLiteral("之后")));
  page->setStates({state(bv_queue::kOvertime), state(bv_queue::kStop)});
  EXPECT_EQ(page->statesRow()->content(), "加班，停排");
  // Only the states ticked stay on offer.
  EXPECT_EQ(page->states().size(), 2);

  runDetached(page->save(), "test");
  // The order request is the last one of a save, so once it has arrived the list of paths is
  // complete.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/queue2/setcurrentqueue.do").size() == 1; }));
  // Extra work is sent once for both employees. Leave and suspension then come as a pair, first
  // for employee 1 and then for employee 3.
  EXPECT_EQ(paths(), (QStringList{"circle/joinCircleQueue.do", "employee/leave.do", "employee/suspension.do",
                                  "employee/leave.do", "employee/suspension.do", "queue2/setcurrentqueue.do"}));
  EXPECT_EQ(server.requestsTo("api/circle/joinCircleQueue.do").first().field("employeeids"), "[1,3]");
  const QList<RecordedRequest> leaves = server.requestsTo("api/employee/suspension.do");
  EXPECT_EQ(leaves[0].fieldNames().mid(0, 4), (QStringList{"bv", "leave", "id", "suspension"}));
  EXPECT_EQ(leaves[0].field("id"), "1");
  // The same state "停排" stops employee 1 but releases employee 3, because the effect depends on
  // the queue state each of them had.
  EXPECT_EQ(leaves[0].field("leave"), "true");  // normal: stopped
  EXPECT_EQ(leaves[1].field("id"), "3");
  EXPECT_EQ(leaves[1].field("suspension"), "false");  // on leave: released
  // Employees 1 and 3 go after 5: the rest, 2 and 4, come first, then the target 5, then the
  // group.
  EXPECT_EQ(server.requestsTo("api/queue2/setcurrentqueue.do").first().field("queue"), "[2,4,5,1,3]");
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_TRUE(waitFor([&] { return w->nav->top() != page.data(); }));
  // The session's queue is left as it was.
  EXPECT_EQ(ids(GlobalInfo::queueEmployees), ids(kQueue));
}

TEST_F(BvQueuePageTest, AFailedJoinDoesNotStopTheSaveButAFailedOrderKeepsThePage) {
  server.on("api/circle/joinCircleQueue.do", Reply::json(R"({"code":500,"result":"加班失败"})"));
  server.on("api/queue2/setcurrentqueue.do", Reply::json(R"({"code":500,"result":"排钟失败"})"));
  // Ticking in the list writes the numbers back to the text field, the reverse of typing them in
  // the first page test.
  page->setTicked({ObjectItemEntity(1, QStringLiteral("11号"))});
  EXPECT_EQ(page->serial()->getText(), "11");
  page->setStates({state(bv_queue::kOvertime)});
  const QStringList tips = saveAndRead(page);
  EXPECT_EQ(paths(), (QStringList{"circle/joinCircleQueue.do", "queue2/setcurrentqueue.do"}));
  // Both failures are collected into one message, in the order the steps ran. The order request
  // was still sent after the failed join.
  EXPECT_TRUE(tips.contains("以下调整未保存成功：加班、排钟顺序，请稍后重新保存")) << tips.join('|').toStdString();
  // The page must still exist before its place in the navigation is checked, because the pointer
  // would be null otherwise.
  ASSERT_TRUE(page);
  EXPECT_TRUE(w->nav->entries().contains(page.data()));
}

// The order went through but a stop did not: no "保存成功", the page keeps its plan.
TEST_F(BvQueuePageTest, AFailedStepIsNamedAndThePageKeepsItsPlan) {
  server.on("api/employee/suspension.do", Reply::json(R"({"code":500,"result":"停排失败"})"));
  page->setTicked({ObjectItemEntity(1, QStringLiteral("11号"))});
  page->setStates({state(bv_queue::kStop)});
  const QStringList tips = saveAndRead(page);
  // A failed suspension does not hold back the order request, which is still sent once.
  EXPECT_EQ(server.requestsTo("api/queue2/setcurrentqueue.do").size(), 1);
  EXPECT_TRUE(tips.contains("以下调整未保存成功：11号停排，请稍后重新保存")) << tips.join('|').toStdString();
  EXPECT_FALSE(tips.contains("保存成功"));
  ASSERT_TRUE(page);
  EXPECT_TRUE(w->nav->entries().contains(page.data()));
  // The ticks and states are still filled in, so the same save can be run again from this page.
  EXPECT_EQ(page->serial()->getText(), "11");
  EXPECT_EQ(page->statesRow()->content(), "停排");
}

TEST_F(BvQueuePageTest, WithoutTheRightToRearrangeTheQueueThereIsNoMove) {
  signIn(RoleEnum::CASHIER, 1, {});
  GlobalInfo::queueEmployees = kQueue;
  // The page from SetUp was built while the right was held, so a second one is built under the new
  // sign-in.
  auto* plain = new BvQueueStateUpdatePage();
  w->nav->pushPage(plain);
  ASSERT_TRUE(waitFor([&] { return plain->targetRow() != nullptr; }));
  drainEvents();
  EXPECT_FALSE(plain->targetRow()->isVisible());
  EXPECT_FALSE(plain->positionRow()->isVisible());
  EXPECT_TRUE(plain->statesRow()->isVisible());
  plain->onSerialChanged(QStringLiteral("14+15"));
  plain->setTarget(ObjectItemEntity(2, QStringLiteral("12号")));
  // The target is ignored without the right, even though two employees are ticked.
  EXPECT_EQ(ids(plain->qemps()), ids(kQueue));
  runDetached(plain->save(), "test");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/queue2/setcurrentqueue.do").size() == 1; }));
  // The order request is sent all the same, carrying the queue unchanged.
  EXPECT_EQ(server.requestsTo("api/queue2/setcurrentqueue.do").first().field("queue"), "[1,2,3,4,5]");
}
