/*
 * Tests when the table asks its page for more rows and how a pull refreshes it. A request is
 * counted at once, but its rows arrive only when the test releases the gate, so a load can be held
 * open while scrolling goes on.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "table_fixture.h"

namespace tallora::test {
namespace {

TEST(TablePaging, TheEndOfTheListAsksOnceWhileThePageLoads) {
  TablePage p;
  p.firstPage(people(20), true);
  EXPECT_EQ(p.loadRequests, 0) << "20 rows fill the view";
  QScrollBar* bar = p.grid->verticalScrollBar();
  bar->setValue(bar->maximum() - 40);
  EXPECT_EQ(p.loadRequests, 0);
  bar->setValue(bar->maximum());
  // A scroll bar reports nothing when set to the value it has, so it must leave the end by one to
  // reach it again.
  bar->setValue(bar->maximum() - 1);
  bar->setValue(bar->maximum());
  p.key(Qt::Key_Down, Qt::ControlModifier);  // the keyboard reaches the end as well
  EXPECT_EQ(p.loadRequests, 1);
  // The focus moves while the load is still open, and the 20 rows that arrive must leave it at 5.
  p.source.requestFocusIndex(5);
  Q_EMIT p.gate.release();
  p.settle();
  EXPECT_EQ(p.source.rowCount(), 40);
  EXPECT_EQ(p.source.lastIndex, 5) << "appending does not move the focus";
  EXPECT_EQ(p.source.controller.selectedIndex, 5);
  // The end of the longer list asks for the page after.
  bar->setValue(bar->maximum());
  EXPECT_EQ(p.loadRequests, 2);
  // Set before the release, so the arriving rows are recorded as the last ones.
  p.hasNextPage = false;
  Q_EMIT p.gate.release();
  p.settle();
  bar->setValue(0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(p.loadRequests, 2) << "no further page";
}

TEST(TablePaging, AFirstPageThatDoesNotFillTheViewAsksForMore) {
  TablePage p;
  p.firstPage(people(3), true);
  // Nobody scrolls here: three rows leave the view partly empty, and that alone brings the
  // request.
  ASSERT_TRUE(waitFor([&] { return p.loadRequests == 1; }));
  drainEvents();
  EXPECT_EQ(p.loadRequests, 1) << "one request for the rows as they are";
  Q_EMIT p.gate.release();  // 20 more arrive: the view is filled now
  p.settle();
  drainEvents();
  EXPECT_EQ(p.source.rowCount(), 23);
  EXPECT_EQ(p.loadRequests, 1);
  EXPECT_EQ(p.source.lastIndex, 0);
}

TEST(TablePaging, AShortListWithoutANextPageAsksForNothing) {
  TablePage p;
  p.firstPage(people(3), false);
  // Events are drained before and after settling, so that a request queued late would still be
  // counted.
  drainEvents();
  p.settle();
  drainEvents();
  EXPECT_EQ(p.loadRequests, 0);
}

TEST(TablePaging, PullingDownRefreshesThroughThePage) {
  TablePage p;
  p.firstPage(people(30));
  const QPoint start(100, 60);
  QTest::mousePress(p.vp(), Qt::LeftButton, {}, start);
  // Eight moves of 20 pixels make a drag of 160 from the top of the list; it must refresh once and
  // not count as a tap that opens a row.
  for (int dy = 20; dy <= 160; dy += 20) QTest::mouseMove(p.vp(), start + QPoint(0, dy));
  QTest::mouseRelease(p.vp(), Qt::LeftButton, {}, start + QPoint(0, 160));
  EXPECT_EQ(p.refreshes, 1);
  ASSERT_TRUE(waitFor([&] { return !p.grid->isRefreshing(); }));
  EXPECT_TRUE(p.opened.isEmpty());
}

}  // namespace
}  // namespace tallora::test
