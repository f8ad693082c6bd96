/*
 * Checks which employees, tokens and rooms the work order pickers offer and how each row reads.
 * The tests fill the shared lists in GlobalInfo and the store options, then read the rows returned
 * by findQueueEmployees or open a dialog on the test window and read what it shows. Later checks
 * in a test build on the lists set earlier in it, so their order matters. The fixture clears
 * GlobalInfo before and after each test because that state outlives a single test.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The item text is a copy of the name, which is what the picker shows while the queue option is
// off. The default scheduleRun of 1 is the value that keeps an employee on offer when the shift
// filter is on.
EmployeeItemEntity staff(qint64 id, std::optional<QString> sn, std::optional<QString> name, qint64 turns = 0,
                         std::optional<qint64> scheduleRun = 1) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = sn;
  e.name = name;
  e.item = name;
  e.turnCount = turns;
  e.scheduleRun = scheduleRun;
  return e;
}

// Builds an order with exactly one service row. Leaving cdate empty makes that row a waiting one,
// and a token is attached only when an id is given.
WorkOrderEntity orderOf(qint64 id, qint64 employeeId, std::optional<qint64> cdate, std::optional<AssignType> type,
                        std::optional<qint64> tokenId = std::nullopt) {
  WorkOrderDetailEntity d;
  d.id = id * 10;
  ServiceItemEntity s;
  s.id = 1;
  s.item = QStringLiteral("足疗");
  d.service = s;
  d.employee = staff(employeeId, std::nullopt, std::nullopt);
  d.cdate = cdate;
  d.assignType = type;
  WorkOrderEntity o;
  o.id = id;
  o.orderDetail = QList<WorkOrderDetailEntity>{d};
  if (tokenId) {
    WorkTokenEntity t;
    t.id = tokenId;
    o.token = t;
  }
  return o;
}

QStringList texts(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

class WorkOrderPickersTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }
  // Returns an empty list when no list dialog is on top, so callers wait for the dialog first. A
  // row with a description reads as item, bar, description, for example "101|2位顾客".
  QStringList shown() {
    QStringList out;
    if (auto* d = topContent<ListSelectDialog>(w))
      for (const ObjectItemEntity* r : d->visibleRows())
        out << r->item.value_or(QString()) + (r->description ? QStringLiteral("|") + *r->description : QString());
    return out;
  }
  TestWindow w;
};

}  // namespace

TEST_F(WorkOrderPickersTest, EmployeesComeInQueueOrderWithTurnsAndTheBusyAreLeftOutWhenAsked) {
  // Employee 3 has neither number nor name and appears in none of the expected lists. Employees 4
  // and 5 differ from the others by a scheduleRun of 3 and a missing one, which matters only in
  // the last part of the test.
  GlobalInfo::employees = {staff(1, u("01"), u("刘芳")), staff(2, u("02"), u("陈静"), 2), staff(3, std::nullopt, std::nullopt),
                           staff(4, u("04"), u("赵强"), 0, 3), staff(5, u("05"), u("孙丽"), 0, std::nullopt)};
  // The queue order 2, 9, 1 differs from the store order on purpose, and 9 is absent from the
  // employees above.
  GlobalInfo::queueEmployees = {staff(2, u("02"), u("陈静"), 2), staff(9, u("09"), u("离职"), 1),
                                staff(1, u("01"), u("刘芳"), 0)};

  setStoreOption(ZELKIOption::QUEUE_ENABLE, QStringLiteral("false"));
  EXPECT_EQ(texts(DialogSelectUtils::findQueueEmployees(false, std::nullopt)),
            (QStringList{"刘芳", "陈静", "赵强", "孙丽"}));  // the store's order, no "不指定" entry

  setStoreOption(ZELKIOption::QUEUE_ENABLE, QStringLiteral("true"));
  // The queue first (an employee missing from the store list is not offered), then the rest.
  EXPECT_EQ(texts(DialogSelectUtils::findQueueEmployees(false, std::nullopt)),
            (QStringList{"02号陈静，2轮", "01号刘芳", "不指定", "04号赵强", "05号孙丽"}));
  // With the status text.
  GlobalInfo::orders = {orderOf(1, 1, std::nullopt, AssignType::QUEUE)};
  // Only the first two rows, the queued employees, are compared. Employee 2 has no order and reads
  // as free, while employee 1 has a row without cdate and reads as waiting.
  EXPECT_EQ(texts(DialogSelectUtils::findQueueEmployees(true, std::nullopt)).mid(0, 2),
            (QStringList{"02号陈静，2轮，空闲", "01号刘芳，等待安排上钟"}));

  // Busy employees left out: a waiting row counts, an added-time row does not; the kept
  // employee stays with its turns; no shift, or off shift, is not offered.
  setStoreOption(ZELKIOption::ENABLE_EMPLOYEE_WITHOUT_WORKING, QStringLiteral("true"));
  // Employee 2 has only an added-time row, so it stays on offer even though that row has started.
  // Employee 1 has a waiting queue row and drops out.
  GlobalInfo::orders = {orderOf(1, 1, std::nullopt, AssignType::QUEUE), orderOf(2, 2, 1000, AssignType::ADD)};
  EXPECT_EQ(texts(DialogSelectUtils::findQueueEmployees(false, std::nullopt)), (QStringList{"02号陈静", "不指定"}));
  // The queue's own copy of employee 1 still has 0 turns, so the "3轮" expected next can only come
  // from the employees list.
  GlobalInfo::employees[0].turnCount = 3;
  EXPECT_EQ(texts(DialogSelectUtils::findQueueEmployees(false, 1)), (QStringList{"02号陈静", "01号刘芳，3轮", "不指定"}));
}

TEST_F(WorkOrderPickersTest, TokensHeldByAnOrderAreNotOfferedAndRoomsCountTheirGuests) {
  WorkTokenEntity a, b;
  a.id = 1;
  a.item = QStringLiteral("001");
  b.id = 2;
  b.item = QStringLiteral("002");
  GlobalInfo::tokens = {a, b};
  GlobalInfo::orders = {orderOf(1, 1, 1000, AssignType::QUEUE, 1)};
  std::optional<WorkTokenEntity> picked;
  // Picking "不选择" hands over an empty value, the same as the initial state of picked, so this flag
  // is what proves that the callback ran.
  bool called = false;
  DialogSelectUtils::showTokenSelectDialog(w.rootPage, [&](std::optional<WorkTokenEntity> t) {
    picked = t;
    called = true;
  });
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(w) != nullptr; }));
  // The order holds token 1, which leaves only "002" after the entry for no choice.
  EXPECT_EQ(shown(), (QStringList{"不选择", "002"}));
  ASSERT_TRUE(chooseListRow(w, u("不选择")));
  ASSERT_TRUE(waitFor([&] { return called; }));
  EXPECT_FALSE(picked);

  // Two running rows on the beds of room 101, none in 102.
  WorkBedEntity bed1, bed2;
  bed1.id = 1;
  bed1.name = QStringLiteral("1号床");
  bed2.id = 2;
  bed2.name = QStringLiteral("2号床");
  RoomEntity r1, r2;
  r1.id = 1;
  r1.name = QStringLiteral("101");
  r1.bedList = QList<WorkBedEntity>{bed1, bed2};
  r2.id = 2;
  r2.name = QStringLiteral("102");
  r2.bedList = QList<WorkBedEntity>{};
  GlobalInfo::rooms = {r1, r2};
  WorkOrderEntity o1 = orderOf(1, 1, 1000, AssignType::QUEUE);
  // Both orders are placed in room 101 on different beds. Each has one started row, so the room
  // counts two guests.
  o1.orderDetail->first().room = r1;
  o1.orderDetail->first().bed = bed1;
  WorkOrderEntity o2 = orderOf(2, 2, 1000, AssignType::QUEUE);
  o2.orderDetail->first().room = r1;
  o2.orderDetail->first().bed = bed2;
  GlobalInfo::orders = {o1, o2};
  DialogSelectUtils::showRoomSelectDialog(w.rootPage, [](std::optional<RoomEntity>) {}, false);
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(w) != nullptr; }));
  EXPECT_EQ(shown(), (QStringList{"101|2位顾客", "102|没有顾客"}));
}
