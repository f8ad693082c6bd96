/*
 * Checks how GlobalInfo folds added time into the order lines it extends, splits orders into
 * one-line copies and picks the employees offered for a service line. The tests fill GlobalInfo's
 * static lists with records parsed from JSON, save options through setOption where a case needs
 * them, and compare the ids and sums that come back. The last test reads the same session state
 * through RecordContext and swaps a session hook. That state is shared by the whole process, so
 * the fixture clears GlobalInfo around each test and the hook is put back by hand.
 */
#include <gtest/gtest.h>

#include "core/entity/zelto/record_context.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "finder_support.h"

using namespace tallora;
using namespace tallora::test;

namespace {

WorkOrderDetailEntity line(const std::string& json) { return rec<WorkOrderDetailEntity>(json); }

class QueueAndMergeTest : public ::testing::Test {
 protected:
  // Cleared before as well as after, so a test neither depends on what ran earlier in the process
  // nor leaves records behind.
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }
};

}  // namespace

TEST_F(QueueAndMergeTest, AddedTimeFoldsIntoTheLineItExtends) {
  // Details 11 and 12 name 10 in detailId and share its service 7, so 10 collects 30 + 15 = 45 of
  // duration and 0.5 + 0.5 = 1.0 of count.
  const QList<WorkOrderDetailEntity> lines = {
      line(R"({"id":10,"service":{"id":7},"duration":60,"serviceCount":1})"),
      line(R"({"id":11,"assignType":"ADD","detailId":10,"service":{"id":7},"duration":30,"serviceCount":0.5})"),
      line(R"({"id":12,"assignType":"ADD","detailId":10,"service":{"id":7},"duration":15,"serviceCount":0.5})"),
      // Another service under the same line id does not fold.
      line(R"({"id":13,"assignType":"ADD","detailId":10,"service":{"id":8},"duration":20})"),
      // Its line was deleted: it stays, and a later added time can extend it.
      line(R"({"id":14,"assignType":"ADD","detailId":99,"service":{"id":7},"duration":40})"),
      line(R"({"id":15,"assignType":"ADD","detailId":14,"service":{"id":7},"duration":5,"serviceCount":1})"),
      line(R"({"id":16,"assignType":"QUEUE","duration":10})"),
      line(R"({"id":17,"assignType":"ADD","detailId":16,"duration":25})"),  // no service on either side
  };
  QList<WorkOrderDetailEntity> stale = lines;
  stale[0].addDuration = 999;  // accumulators are reset first, so a second merge gives the same sums
  stale[0].addCount = 9;

  for (const auto& input : {lines, stale}) {
    const QList<WorkOrderDetailEntity> merged = GlobalInfo::mergeOrderDetail(input);
    // Lines that are not ADD come first in input order (10, 16), then the ADD lines that found
    // nothing to extend (13, 14). A wrong size ends the test here, because the indexing below
    // needs four entries.
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(merged[0].id, 10);
    EXPECT_EQ(merged[0].addDuration, 45);
    EXPECT_DOUBLE_EQ(merged[0].addCount, 1.0);
    EXPECT_EQ(merged[1].id, 16);
    EXPECT_EQ(merged[1].addDuration, 25);
    EXPECT_EQ(merged[2].id, 13);
    EXPECT_EQ(merged[2].addDuration, 0);
    EXPECT_EQ(merged[3].id, 14);
    // addDuration holds only what was folded in: the 5 from detail 15, without the 40 that 14 has
    // as its own duration.
    EXPECT_EQ(merged[3].addDuration, 5);
    EXPECT_DOUBLE_EQ(merged[3].addCount, 1.0);
  }
  EXPECT_EQ(stale[0].addDuration, 999);  // the given lines are not changed
}

TEST_F(QueueAndMergeTest, MergedOrdersHoldOneLineEach) {
  WorkOrderEntity order = rec<WorkOrderEntity>(
      R"({"id":1,"remark":"r","orderDetail":[)"
      R"({"id":10,"service":{"id":7},"duration":60},)"
      R"({"id":11,"assignType":"ADD","detailId":10,"service":{"id":7},"duration":30},)"
      R"({"id":12,"assignType":"ADD","detailId":10,"service":{"id":7},"duration":15},)"
      R"({"id":20,"service":{"id":9},"duration":45}]})");
  order.customerId = 55;  // client-only: not carried into the copies
  order.addDuration = 7;
  const WorkOrderEntity empty = rec<WorkOrderEntity>(R"({"id":2})");

  // The order without orderDetail yields no copy. The other yields one per merged line: its four
  // details fold down to 10 and 20, hence two copies with the same id and remark.
  const QList<WorkOrderEntity> merged = GlobalInfo::mergeOrder({empty, order});
  ASSERT_EQ(merged.size(), 2);
  for (const auto& m : merged) {
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(m.remark, QStringLiteral("r"));
    EXPECT_EQ(m.customerId, 0);
    ASSERT_TRUE(m.orderDetail);
    ASSERT_EQ(m.orderDetail->size(), 1);
  }
  // The folded time is repeated on the copy itself: 30 + 15 = 45 for detail 10, and 0 for detail
  // 20. The 7 set on the source order does not leak in.
  EXPECT_EQ(merged[0].addDuration, 45);
  EXPECT_EQ(merged[0].orderDetail->first().id, 10);
  EXPECT_EQ(merged[0].orderDetail->first().addDuration, 45);
  EXPECT_EQ(merged[1].addDuration, 0);
  EXPECT_EQ(merged[1].orderDetail->first().id, 20);
  EXPECT_EQ(order.orderDetail->size(), 4);
  EXPECT_EQ(order.addDuration, 7);
}

TEST_F(QueueAndMergeTest, EmployeesOfferedForAServiceLine) {
  GlobalInfo::employees = {rec<EmployeeItemEntity>(R"({"id":1,"bindServices":"[7,8]"})"),
                           rec<EmployeeItemEntity>(R"({"id":3,"bindServices":"[8]"})"),
                           rec<EmployeeItemEntity>(R"({"id":5})")};
  setOption(ZELKIOption::SORT_EMPLOYEE, "[5,3]");

  // With the queue on, its employees lead and the sorted rest follow without repeats: queue {3}
  // and order [5,3] give 3, 5, 1. The service filter keeps that order, so with the queue off
  // service 8 turns 5, 3, 1 into 3, 1; employee 5 has no bindServices and drops out.
  struct Case {
    const char* name;
    const char* queueOn;
    // Limits the result to the queue, but an empty queue falls back to the whole cache in cache
    // order 1, 3, 5, not in the saved order.
    const char* onlyQueue;
    QList<qint64> queue;
    bool boundOnly;
    qint64 serviceId;
    QList<qint64> expected;
  } cases[] = {
      {"queue off: sorted employees", "false", "false", {3}, false, 0, {5, 3, 1}},
      {"queue then the others sorted", "true", "false", {3}, false, 0, {3, 5, 1}},
      {"queue only", "true", "true", {3}, false, 0, {3}},
      {"empty queue: all employees", "true", "true", {}, false, 0, {1, 3, 5}},
      {"bound to service 7", "true", "false", {3}, true, 7, {1}},
      {"bound to service 8", "false", "false", {}, true, 8, {3, 1}},
      {"no service: no filter", "true", "true", {3, 42}, true, 0, {3, 42}},
      // A queue employee without an employee record is dropped by the filter.
      {"bound, unknown employee", "true", "true", {42, 1}, true, 7, {1}},
  };
  for (const Case& c : cases) {
    // Both options are written on each pass, so no case inherits a setting from the one before.
    setOption(ZELKIOption::QUEUE_ENABLE, c.queueOn);
    setOption(ZELKIOption::ENABLE_EMPLOYEE_IN_QUEUE, c.onlyQueue);
    GlobalInfo::queueEmployees.clear();
    for (qint64 id : c.queue) {
      EmployeeItemEntity e;
      e.id = id;
      GlobalInfo::queueEmployees.append(e);
    }
    EXPECT_EQ(ids(GlobalInfo::findQueueEmployeeWithServiceId(c.boundOnly, c.serviceId)), c.expected) << c.name;
  }
}

TEST_F(QueueAndMergeTest, StaffRecordsSeeTheSessionThroughTheirContext) {
  const RecordContext& ctx = RecordContext::instance();
  EXPECT_FALSE(ctx.boolOption("workorder_room_enabled"));
  EXPECT_TRUE(ctx.boolOption("workqueue.turn.on"));  // the option's own default
  setOption(ZELKIOption::ENABLE_ROOM, "true");
  EXPECT_TRUE(ctx.boolOption("workorder_room_enabled"));

  GlobalInfo::orders = {rec<WorkOrderEntity>(R"({"id":4})")};
  GlobalInfo::stores = {rec<Store>(R"({"id":2})")};
  EXPECT_EQ(ctx.orders().size(), 1);
  // Compares addresses: stores() hands out the session's own list, not a copy.
  EXPECT_EQ(&ctx.stores(), &GlobalInfo::stores);

  QList<std::pair<qint64, ReservState>> seen;
  const auto cacheHelpers = sessionHooks().updateReservationById;  // the process's, put back below
  // The lambda refers to a local list, so it must be off the hook before the test returns.
  sessionHooks().updateReservationById = [&seen](qint64 id, ReservState s) { seen.append({id, s}); };
  ctx.updateReservationById(8, ReservState::HANDLED);
  sessionHooks().updateReservationById = nullptr;
  ctx.updateReservationById(9, ReservState::REFUSE);  // no helper installed: nothing happens
  sessionHooks().updateReservationById = cacheHelpers;
  EXPECT_EQ(seen, (QList<std::pair<qint64, ReservState>>{{8, ReservState::HANDLED}}));
}
