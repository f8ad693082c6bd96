/*
 * Stored preferences and hand-built entities go through the work queue's colour functions, and the
 * resulting background, text colour and status text are compared with exact values. A table is
 * built first with colorTable for one kind of list, 0 for employees and 4 for beds, and
 * colourEmployee or colourRoom then writes into the entity it is given. The table depends on the
 * preferences, so the tests that build one install ScopedMemoryPrefs beforehand and store their
 * colours before calling colorTable.
 */
#include <gtest/gtest.h>

#include "room_lines.h"
#include "support/test_util.h"
#include "core/utils/prefs/session_prefs.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"
#include "support/scoped_prefs.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A nullopt leaves the field unset, which the cases keep apart from a stored 0: unset shift and
// queue state must still give the on-shift colour.
EmployeeItemEntity employee(std::optional<qint64> scheduleRun, std::optional<qint64> queueState, bool leaved) {
  EmployeeItemEntity e;
  e.id = 1;
  e.scheduleRun = scheduleRun;
  e.queueState = queueState;
  e.leaved = leaved;
  return e;
}

// The start time has three meanings in the cases below: unset is no bed state, 0 is waiting for
// clock-on, and a positive time is running, or finished once the end time is set too.
WorkOrderDetailEntity colorLine(qint64 id, qint64 room, std::optional<qint64> bed, std::optional<qint64> on,
                           std::optional<qint64> off, const char* sn = "7") {
  WorkOrderDetailEntity d = roomLine(id, room, bed);
  d.cdate = on;
  d.fdate = off;
  EmployeeItemEntity e;
  e.sn = QString::fromUtf8(sn);
  d.employee = e;
  return d;
}

WorkOrderEntity colorOrder(qint64 id, QList<WorkOrderDetailEntity> lines) {
  WorkOrderEntity o;
  o.id = id;
  o.orderDetail = lines;
  return o;
}

// Room and bed ids are both needed, because an order line with a bed counts only for that bed,
// while a line without one counts for the whole room.
RoomEntity bedTile(qint64 room, qint64 bed) {
  RoomEntity t;
  t.id = room;
  WorkBedEntity b;
  b.id = bed;
  t.bedList = QList<WorkBedEntity>{b};
  return t;
}

}  // namespace

TEST(QueueColours, StoredColourIsAnRgbListElseNothing) {
  // Each list entry becomes one byte under a full alpha: 244, 67, 54 are F4, 43, 36, hence
  // 0xFFF44336.
  EXPECT_EQ(work_queue::storedColor(QStringLiteral("[244,67,54]")), 0xFFF44336u);
  EXPECT_EQ(work_queue::storedColor(QStringLiteral("[0,0,0]")), 0xFF000000u);
  // Exactly three whole numbers from 0 to 255 are accepted; wrong length, range, type or plain
  // text gives no colour rather than a partial one.
  for (const char* bad : {"", "[1,2]", "[1,2,256]", "[-1,2,3]", "{\"r\":1}", "[1.5,2,3]", "red"})
    EXPECT_FALSE(work_queue::storedColor(QString::fromUtf8(bad))) << bad;
}

TEST(QueueColours, EmployeeStateChoosesColoursShiftFirstWithDefaults) {
  ScopedMemoryPrefs prefs;
  const auto colors = work_queue::colorTable(0);
  struct Case {
    std::optional<qint64> run, state;
    bool leaved;
    quint32 bg;
  } cases[] = {
      {1, 0, false, 0xFFF44336},          // on shift
      {std::nullopt, std::nullopt, false, 0xFFF44336},
      {3, 0, false, 0xFF08272D},          // not on shift
      {3, 1, true, 0xFF08272D},           // not on shift wins over leave
      {1, 1, false, 0xFF241127},          // on leave
      {2, 2, false, 0xFF241127},          // stopped in the queue
      {1, 0, true, 0xFF241127},           // turn stopped
  };
  // Shift is decided before leave: run 3 with state 1 and leaved set still gets 0xFF08272D. With
  // run 1, either a non-zero queue state or leaved alone is enough for 0xFF241127.
  for (const Case& c : cases) {
    EmployeeItemEntity e = employee(c.run, c.state, c.leaved);
    work_queue::colourEmployee(e, colors);
    EXPECT_EQ(e.bgColor(), c.bg) << c.run.value_or(-1) << "/" << c.state.value_or(-1);
    EXPECT_FALSE(e.txColor());  // no text colour stored: the normal one
  }
}

TEST(QueueColours, StoredColoursReplaceDefaultsAndAddTextColours) {
  ScopedMemoryPrefs prefs;
  // Judged by the results below, the emp_at_leave keys colour the employee with run 1 and state 0,
  // so don't pick a key by its name alone.
  SpUtil::set(PrefKey<QString>(QStringLiteral("emp_at_leave_color"), ""), QStringLiteral("[1,2,3]"));
  SpUtil::set(PrefKey<QString>(QStringLiteral("emp_at_leave_color_text"), ""), QStringLiteral("[255,255,255]"));
  SpUtil::set(PrefKey<QString>(QStringLiteral("emp_at_work_color"), ""), QStringLiteral("not a colour"));
  const auto colors = work_queue::colorTable(0);
  EmployeeItemEntity on = employee(1, 0, false), off = employee(3, 0, false);
  work_queue::colourEmployee(on, colors);
  work_queue::colourEmployee(off, colors);
  EXPECT_EQ(on.bgColor(), 0xFF010203u);
  EXPECT_EQ(on.txColor(), 0xFFFFFFFFu);
  EXPECT_EQ(off.bgColor(), 0xFF08272Du);  // unreadable: the default
  // Kind 1 has no colours of its own, so its table is empty even though employee colours are
  // stored.
  EXPECT_TRUE(work_queue::colorTable(1).isEmpty());
}

TEST(QueueColours, BedStateFromTheOpenOrdersLines) {
  ScopedMemoryPrefs prefs;
  const auto colors = work_queue::colorTable(4);
  struct Case {
    const char* what;
    QList<WorkOrderEntity> orders;
    RoomEntity tile;
    QString status;
    quint32 bg;
  } cases[] = {
      {"free", {}, bedTile(1, 11), u("空闲"), 0xFF0E2713},
      {"served", {colorOrder(90, {colorLine(5, 1, 11, 1000, std::nullopt)})}, bedTile(1, 11), u("单号90技师7号正在服务"), 0xFFF44336},
      {"finished", {colorOrder(90, {colorLine(5, 1, 11, 1000, 2000)})}, bedTile(1, 11), u("单号90技师7号已完成服务，等待结账中"),
       0xFF111B71},
      {"waiting, no employee number", {colorOrder(90, {colorLine(5, 1, 11, 0, std::nullopt, "")})}, bedTile(1, 11),
       u("单号90技师空号等待安排上钟"), 0xFF28050E},
      {"reserved: a line of the room without a bed", {colorOrder(91, {colorLine(6, 1, std::nullopt, 1000, std::nullopt)})},
       bedTile(1, 12), u("单号91预留中"), 0xFF000000},
      {"other bed running, no bedless line", {colorOrder(90, {colorLine(5, 1, 11, 1000, std::nullopt)})}, bedTile(1, 12),
       u("空闲"), 0xFF0E2713},
      {"clocked off without clock-on: not a bed state", {colorOrder(90, {colorLine(5, 1, 11, std::nullopt, 2000)})},
       bedTile(1, 11), u("空闲"), 0xFF0E2713},
      {"another room", {colorOrder(90, {colorLine(5, 2, std::nullopt, 1000, std::nullopt)})}, bedTile(1, 11), u("空闲"),
       0xFF0E2713},
  };
  // The loop variable is not const because colourRoom writes the status and colour into the tile
  // itself.
  for (Case& c : cases) {
    work_queue::colourRoom(c.tile, c.orders, colors);
    EXPECT_EQ(c.tile.status, c.status) << c.what;
    EXPECT_EQ(c.tile.bgColor(), c.bg) << c.what;
  }
  // An employee without a job number reads "空".
  WorkOrderDetailEntity noEmployee = colorLine(5, 1, 11, 1000, std::nullopt);
  // A line with no employee at all must read the same as one whose number is empty, as in the
  // waiting case above.
  noEmployee.employee = std::nullopt;
  RoomEntity tile = bedTile(1, 11);
  work_queue::colourRoom(tile, {colorOrder(92, {noEmployee})}, colors);
  EXPECT_EQ(tile.status, u("单号92技师空号正在服务"));
}

TEST(QueueColours, PresenterColoursOnlyInTheChainEdition) {
  ScopedMemoryPrefs prefs;
  auto load = [](bool chain) {
    // The edition is stored before the presenter is built, so each call sees its own flag although
    // both share one preference store.
    SpUtil::set(Prefs::bv, chain);
    WorkQueueListPagePresenter<EmployeeItemEntity> p(0);
    p.initItemColor();
    EmployeeItemEntity e = employee(3, 1, false);
    p.formatColor(e);
    return e.bgColor();
  };
  // Run 3 gives the not-on-shift default, which proves the table was loaded; the same employee
  // stays uncoloured outside the chain edition.
  EXPECT_EQ(load(true), 0xFF08272Du);
  EXPECT_FALSE(load(false));
}
