/*
 * Checks the vertical offset the grid reaches when a record is focused through the adapter, walked
 * to by keys, or asked for by index on the controller. The tests fill a TablePage, act on its data
 * source, and read the offset back from the adapter's scroll controller. Focusing a record centres
 * it, while scrollToRow takes a position and uses start when none is given.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "table_fixture.h"

namespace tallora::test {
namespace {

// 50 rows in a view 435 high: header 35, body 400, rows 40, scroll range 0..1600.
struct FiftyRows : TablePage {
  FiftyRows() {
    firstPage(people(50));
    EXPECT_EQ(vp()->height(), 435);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 1600);
  }
};

TEST(TableScroll, AFocusedRowIsCentredWithinTheScrollRange) {
  FiftyRows p;
  struct Case {
    int record;
    // Centred offset is record * 40 - 180, held to 0..1600: record 20 gives 620, record 48 gives
    // 1740 and stops at 1600, record 2 gives -100 and stops at 0.
    int offset;
  } cases[] = {{20, 620}, {48, 1600}, {2, 0}, {21, 660}, {0, 0}, {49, 1600}};
  for (const Case& c : cases) {
    p.source.requestFocusIndex(c.record);
    EXPECT_EQ(p.scrollOffset(), c.offset) << "record " << c.record;
  }
  p.source.requestFocusIndex(20);
  p.settle();
  // The focused row's middle is the body's middle.
  const VisibleLineInfo* line = p.grid->container().scrollRows().getVisibleLineAtLineIndex(21);
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->origin(), 35 + 180);
  EXPECT_TRUE(p.rowOf(20)->isSelectedRow());
}

TEST(TableScroll, WalkingDownScrollsAsItGoes) {
  FiftyRows p;
  for (int i = 0; i < 6; ++i) p.key(Qt::Key_Down);
  EXPECT_EQ(p.scrollOffset(), 60) << "record 6 centred: 240 - 200 + 20";
  p.key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(p.scrollOffset(), 1600);
  p.key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(p.scrollOffset(), 0);
}

TEST(TableScroll, PositionsAndRowsOutsideTheRange) {
  FiftyRows p;
  DataGridController& ctl = p.source.controller;
  p.grid->verticalScrollBar()->setValue(300);
  p.grid->horizontalScrollBar()->setValue(0);
  ctl.scrollToRow(-1);
  EXPECT_EQ(p.scrollOffset(), 300) << "a negative row does nothing";
  ctl.scrollToRow(60);
  EXPECT_EQ(p.scrollOffset(), 300) << "past the row lines does nothing";
  ctl.scrollToRow(10);
  EXPECT_EQ(p.scrollOffset(), 400) << "start: the row's top at the body's top";
  ctl.scrollToRow(30, DataGridScrollPosition::end);
  EXPECT_EQ(p.scrollOffset(), 1200 - 400 + 40);
  p.settle();
  // makeVisible: inside the body nothing moves; below, the row ends at the body's bottom.
  ctl.scrollToRow(25, DataGridScrollPosition::makeVisible);
  EXPECT_EQ(p.scrollOffset(), 840);
  p.settle();
  ctl.scrollToRow(40, DataGridScrollPosition::makeVisible);
  EXPECT_EQ(p.scrollOffset(), 1600 - 400 + 40);
  p.settle();
  ctl.scrollToRow(5, DataGridScrollPosition::makeVisible);
  EXPECT_EQ(p.scrollOffset(), 200) << "above: the row at the body's top";
}

TEST(TableScroll, FewRowsAndNoGridScrollNothing) {
  TablePage p;
  p.firstPage(people(5));
  p.source.requestFocusIndex(4);
  EXPECT_EQ(p.scrollOffset(), 0) << "everything fits";
  // With no grid attached the selection must still move.
  MyTableDataSource alone(nullptr, nullptr, nullptr, personColumns());
  ListRows<Person> rows;
  rows.reset(people(50));
  alone.applyRowsChange(rows, {RowsChange::Kind::reset, 0, 50}, false, true);
  alone.controller.scrollToRow(30, DataGridScrollPosition::center);  // not attached: no effect, no crash
  alone.requestFocusIndex(30);
  EXPECT_EQ(alone.controller.selectedIndex, 30);
}

TEST(TableScroll, RowsAddedSinceTheLastFrameCanBeReached) {
  FiftyRows p;
  p.list.append(people(50, 50));
  // No layout has run since the rows came: the jump still reaches them.
  p.source.requestFocusIndex(98);
  // The range has grown from 1600 to 3600; centring record 98 would need 3740, so it stops there.
  EXPECT_EQ(p.scrollOffset(), 35 + 100 * 40 - 435);
}

}  // namespace
}  // namespace tallora::test
