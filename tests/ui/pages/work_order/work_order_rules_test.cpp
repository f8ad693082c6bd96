/*
 * Checks the rules behind a work order's rows: the menu a row gets, what blocks a save and what is
 * sent, how added time follows its main row, what the bills take over, and how a room is named.
 * Nearly all checks call plain functions on entities built in the test, so no window is needed.
 * Row state comes from a few fields: cdate, fdate, pauseDate, consumeId, and the detailId that
 * ties added time to its main row. Only the room text test touches a store option, and it clears
 * GlobalInfo at its end.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/work_order/work_order_cells.h"
#include "ui/pages/work_order/work_order_rules.h"

using namespace tallora;
using namespace tallora::test;
using namespace tallora::work_order;

namespace {

// The two dates select the state: neither gives a waiting row, cdate alone a running one, and both
// a finished one. The employee is set because a save check looks for it.
WorkOrderDetailEntity serviceRow(qint64 id, qint64 serviceId, std::optional<qint64> cdate = std::nullopt,
                                 std::optional<qint64> fdate = std::nullopt) {
  WorkOrderDetailEntity d;
  d.id = id;
  ServiceItemEntity s;
  s.id = serviceId;
  s.name = QStringLiteral("足疗");
  d.service = s;
  d.serviceCount = 1.0;
  d.assignType = AssignType::QUEUE;
  d.cdate = cdate;
  d.fdate = fdate;
  EmployeeItemEntity e;
  e.id = 4;
  e.name = QStringLiteral("刘芳");
  e.item = QStringLiteral("01号，刘芳");
  d.employee = e;
  return d;
}

// A goods row carries goodId and no service or employee. Its quantity sits in serviceCount, the
// same field that service rows use.
WorkOrderDetailEntity goodsRow(qint64 id) {
  WorkOrderDetailEntity d;
  d.id = id;
  d.goodId = 1;
  d.gname = QStringLiteral("矿泉水");
  d.serviceCount = 2;
  return d;
}

QStringList labels(const QList<ObjectItemEntity>& menu) {
  QStringList out;
  for (const ObjectItemEntity& e : menu) out << e.item.value_or(QString());
  return out;
}

}  // namespace

TEST(WorkOrderRowMenu, EntriesFollowTheRowStateSettlementAndOrder) {
  // The time is fixed and passed in through nowMs, so the pause comparison gives the same result
  // on each run.
  const qint64 now = 1'700'000'000'000;
  WorkOrderDetailEntity waiting = serviceRow(11, 1);
  WorkOrderDetailEntity settledWaiting = waiting;
  // A consumeId marks the row as settled. The menu then shrinks to starting and calling, with no
  // checkout, edit or delete.
  settledWaiting.consumeId = 7;
  WorkOrderDetailEntity running = serviceRow(11, 1, now - 60000);
  WorkOrderDetailEntity paused = running;
  // The pause ends one minute after now, so the row still counts as paused and is offered "继续" in
  // place of "暂停".
  paused.pauseDate = now + 60000;
  WorkOrderDetailEntity finished = serviceRow(11, 1, now - 60000, now - 1000);
  WorkOrderDetailEntity extended = finished;
  // A positive addCount is what brings the last entry, "修改加钟项", into the menu.
  extended.addCount = 1;
  const MenuContext two{.rowCount = 2, .goodsEnabled = true, .pauseRight = true, .nowMs = now};
  // Each case compares the whole menu, so both the set of entries and their order are fixed.
  // Fields left out of a context keep their defaults, which is how the case without the pause
  // right loses "暂停".
  const struct {
    const char* what;
    WorkOrderDetailEntity row;
    MenuContext c;
    QStringList expected;
  } cases[] = {
      {"waiting, unsettled", waiting, two,
       {"本条结账", "本条会员结账", "上钟", "叫钟", "加钟", "添加服务", "添加商品", "修改", "删除", "批量加钟", "合并工单"}},
      {"waiting, settled", settledWaiting, two, {"上钟", "叫钟"}},
      {"running with the pause right", running, two,
       {"暂停", "本条结账", "本条会员结账", "下钟", "叫钟", "加钟", "添加服务", "添加商品", "修改", "删除", "批量加钟",
        "合并工单"}},
      {"paused until later", paused, two,
       {"继续", "本条结账", "本条会员结账", "下钟", "叫钟", "加钟", "添加服务", "添加商品", "修改", "删除", "批量加钟",
        "合并工单"}},
      {"running without the right", running, {.rowCount = 2, .goodsEnabled = true, .nowMs = now},
       {"本条结账", "本条会员结账", "下钟", "叫钟", "加钟", "添加服务", "添加商品", "修改", "删除", "批量加钟", "合并工单"}},
      {"finished with added time", extended, two,
       {"本条结账", "本条会员结账", "叫钟", "加钟", "添加服务", "添加商品", "修改", "删除", "批量加钟", "合并工单",
        "修改加钟项"}},
      {"a single row, from a reservation, goods off", waiting,
       {.rowCount = 1, .rid = 9, .goodsEnabled = false, .nowMs = now},
       {"上钟", "叫钟", "加钟", "添加服务", "修改", "删除", "批量加钟"}},
      {"a goods row", goodsRow(12), {.goodsRow = true, .rowCount = 2, .goodsEnabled = true, .nowMs = now},
       {"本条结账", "本条会员结账", "添加服务", "添加商品", "修改", "删除", "合并工单"}},
      {"once-card order, running", running,
       {.onceCardOrder = true, .rowCount = 2, .goodsEnabled = true, .pauseRight = true, .nowMs = now},
       {"暂停", "下钟", "叫钟", "删除"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(labels(rowMenu(c.row, c.c)), c.expected);
  }
  // The clock entry says which question it asks.
  const auto menu = rowMenu(waiting, two);
  // For the waiting row the clock entry is third, after the two checkout entries. The running row
  // has "暂停" in front, which moves its clock entry to index 3. The entity is 1 for starting and 2
  // for ending, and any_cast needs the exact type qint64 or it throws.
  EXPECT_EQ(menu[2].id, kClock);
  EXPECT_EQ(std::any_cast<qint64>(menu[2].entity), 1);
  EXPECT_EQ(std::any_cast<qint64>(rowMenu(running, two)[3].entity), 2);
}

TEST(WorkOrderSave, ChecksComeFirstAndTheFormKeepsItsKeyOrder) {
  WorkOrderEntity order;
  // The list is set but empty, because the appends below go through the optional and need it to
  // hold a value.
  order.orderDetail = QList<WorkOrderDetailEntity>();
  // The same order is checked three times as it grows, and each stage meets the next rule: no rows
  // at all, goods without a service, then a service without an employee.
  EXPECT_EQ(checkSave(order, false, true)->message, "请添加服务或商品");
  order.orderDetail->append(goodsRow(0));
  EXPECT_EQ(checkSave(order, false, true)->message, "请添加服务");
  WorkOrderDetailEntity nobody = serviceRow(0, 1);
  // serviceRow always sets an employee, so it is removed here to reach the last rule.
  nobody.employee.reset();
  order.orderDetail->append(nobody);
  const auto tip = checkSave(order, false, true);
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->tipDialog);
  EXPECT_EQ(tip->message, "服务中包含没有指定的服务人员，请指定服务人员！");
  EXPECT_FALSE(checkSave(order, false, false));  // an open order may keep such a row
  EXPECT_FALSE(checkSave(WorkOrderEntity{}, true, true));  // `hide` skips the row checks

  WorkOrderEntity created;
  created.orderDetail = QList<WorkOrderDetailEntity>{};
  const Json form = saveForm(created);
  EXPECT_TRUE(form["id"].is_null());
  // The work order travels as JSON text inside the form, so this comparison also fixes the key
  // order. A new order writes its missing id and token as null but its missing remark as an empty
  // string.
  EXPECT_EQ(form["workorder"], R"({"id":null,"orderDetail":[],"token":null,"remark":""})");
  created.id = 5;
  WorkTokenEntity t;
  t.id = 3;
  t.item = QStringLiteral("003");
  created.token = t;
  created.remark = QStringLiteral("加热毛巾");
  // The token is reduced to its id. The item "003" set above does not appear in the text.
  EXPECT_EQ(saveForm(created)["workorder"], R"({"id":5,"orderDetail":[],"token":{"id":3},"remark":"加热毛巾"})");
}

TEST(WorkOrderRows, BatchAddTimeGoesToEveryMainServiceRow) {
  // This row is started, finished and settled, and it still receives added time in the batch.
  WorkOrderDetailEntity settled = serviceRow(12, 2, 1000, 2000);
  settled.consumeId = 4;
  WorkOrderDetailEntity add = serviceRow(13, 1);
  add.assignType = AssignType::ADD;
  add.detailId = 11;
  const QList<WorkOrderDetailEntity> rows{serviceRow(11, 1, 1000), settled, add, goodsRow(14)};
  // Four rows give two additions: rows 11 and 12 are main service rows, row 13 is itself added
  // time, and row 14 is goods.
  const auto added = batchAddRows(rows, 1.5);
  ASSERT_EQ(added.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const Json j = added[i].toJson();
    // Rows 11 and 12 have consecutive ids, so 11 + i names the main row of each addition.
    EXPECT_EQ(j["detailId"], 11 + i);
    EXPECT_EQ(j["id"], 0);
    EXPECT_EQ(j["assignType"], "ADD");
    EXPECT_EQ(j["serviceCount"], 1.5);
    // A missing key and a null value both pass. What counts is that the new row does not inherit
    // the dates of its main row.
    EXPECT_FALSE(j.contains("cdate") && !j["cdate"].is_null());
    EXPECT_FALSE(j.contains("fdate") && !j["fdate"].is_null());
  }

  // Removing a row takes its added time of the same service, and only that.
  QList<WorkOrderDetailEntity> list = rows;
  // The removal works on a copy, because the index checks below still need all four rows. Taking
  // out row 11 also takes row 13, whose detailId is 11.
  removeRow(list, 0);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].id, 12);
  EXPECT_EQ(list[1].id, 14);
  // The merged view folds row 13 into 11; its places map back to the rows.
  EXPECT_EQ(sourceIndex(rows, 0), 0);
  EXPECT_EQ(sourceIndex(rows, 1), 1);
  // The view shows rows 11, 12 and 14. Its place 2 is therefore row 14, which sits at position 3
  // because row 13 still takes a position of its own.
  EXPECT_EQ(sourceIndex(rows, 2), 3);
  // The view has three places, so 3 is past its end and gives -1.
  EXPECT_EQ(sourceIndex(rows, 3), -1);
}

TEST(WorkOrderRows, TheBillsHandOverUnsettledRowsAndTheirAddedTime) {
  WorkOrderDetailEntity settled = serviceRow(12, 2);
  settled.consumeId = 3;
  WorkOrderDetailEntity add = serviceRow(13, 1);
  add.assignType = AssignType::ADD;
  add.detailId = 11;
  add.serviceCount = 0.5;
  WorkOrderEntity order;
  order.id = 1;
  order.orderDetail = QList<WorkOrderDetailEntity>{serviceRow(11, 1), settled, add, goodsRow(14)};
  const ConsumeEntity whole = wholeOrderBill(order, {});
  // Rows 11 and 13 remain. Row 12 is left out because it is settled, and row 14 goes to the
  // supplies below with its count of 2.
  ASSERT_EQ(whole.consumeDetail.size(), 2);
  EXPECT_EQ(whole.consumeDetail[1].serviceCount, 0.5);
  EXPECT_EQ(whole.consumeDetail[1].assignType, AssignType::ADD);
  ASSERT_EQ(whole.supplys.size(), 1);
  ASSERT_EQ(whole.supplys[0].supplyExpenses.size(), 1);
  EXPECT_EQ(whole.supplys[0].supplyExpenses[0].goodCount, 2);
  // Billing row 11 alone still brings in row 13, since its detailId points there. The half unit
  // stays a separate line and is not added to the 1.0.
  const ConsumeEntity one = rowBill(order, order.orderDetail->at(0));
  ASSERT_EQ(one.consumeDetail.size(), 2);
  EXPECT_EQ(one.consumeDetail[0].serviceCount, 1.0);
  EXPECT_EQ(one.consumeDetail[1].serviceCount, 0.5);

  // Merge candidates: not this order, not a paid reservation's, not one of added time only.
  WorkOrderEntity paid;
  paid.id = 2;
  paid.rid = 8;
  paid.wxhPayMoney = Money::fromYuan(30);
  paid.orderDetail = QList<WorkOrderDetailEntity>{serviceRow(21, 1)};
  WorkOrderEntity onlyAdded;
  onlyAdded.id = 3;
  // The row reused here is added time whose main row lies in another order, so this order has no
  // main service of its own.
  onlyAdded.orderDetail = QList<WorkOrderDetailEntity>{add};
  WorkOrderEntity other;
  other.id = 4;
  other.orderDetail = QList<WorkOrderDetailEntity>{serviceRow(41, 1)};
  // The list includes the order itself, which has to be left out along with the paid and the
  // added-time-only one. Only order 4 remains.
  const auto candidates = mergeCandidates({order, paid, onlyAdded, other}, order);
  ASSERT_EQ(candidates.size(), 1);
  EXPECT_EQ(candidates[0].id, 4);
}

TEST(WorkOrderRows, ARowShowsItsRoomByTheStoresTextElseByTheRoomsName) {
  setStoreOption(ZELKIOption::ENABLE_ROOM, QStringLiteral("true"));
  const struct {
    std::optional<QString> item;
    // A missing item and an empty one both fall back to the room's name, "201". The fallback
    // therefore has to test for an empty text and not just for a missing value.
    const char* shown;
  } cases[] = {{QStringLiteral("201房"), "201房"}, {std::nullopt, "201"}, {QString(), "201"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    WorkOrderDetailEntity d = serviceRow(11, 1);
    d.duration = 45;
    RoomEntity room;
    room.id = 5;
    room.name = QStringLiteral("201");
    room.item = c.item;
    d.room = room;
    WorkBedEntity bed;
    bed.id = 9;
    bed.name = QStringLiteral("201-1");
    d.bed = bed;
    const QString shown = QString::fromUtf8(c.shown);
    // The second line joins count and duration, room and bed. With a count of 1 and 45 minutes it
    // starts "1次45分钟".
    EXPECT_EQ(secondLine(d, true), QStringLiteral("1次45分钟，房间：") + shown + QStringLiteral("，床位：201-1"));
    EXPECT_EQ(d.getViewDesc(), QStringLiteral("房间：") + shown);
    WorkOrderEntity order;
    order.id = 1;
    order.orderDetail = QList<WorkOrderDetailEntity>{d};
    EXPECT_EQ(cellUnder(work_order_cells::orders(), order, QStringLiteral("房间")), shown);  // the work order list's cell
  }
  // This is a plain TEST without a fixture, so the clearing has to be done here.
  GlobalInfo::clearData();
}
