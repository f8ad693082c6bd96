/*
 * Drags column edges in the header with simulated mouse events and checks the cursor, the
 * indicator, the reported width and the ways a resize can end early. A press near an edge starts
 * the resize in the grid's ColumnResizeController, moves change only its currentWidth and
 * indicatorPosition, and the release sends one report that the page stores in its columns and
 * hands back to the grid. A resize ended in another way reports nothing.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "table_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"

namespace tallora::test {
namespace {

// Four columns, the first asked for at 120 pixels.
struct ResizePage : TablePage {
  // The fixed widths put the first three edges at 120, 220 and 320; the last column has no width
  // of its own. The tests' pixel sums rest on these numbers.
  ResizePage()
      : TablePage({ColumnEntity("姓名", "name", 120), ColumnEntity("性别", "sex", 100), ColumnEntity("余额", "balance", 100),
                   ColumnEntity("备注", "note")}) {
    firstPage(people(5));
  }
  ColumnResizeController& resizer() { return *grid->configuration().columnResizeController; }
  double headerY() { return 17; }
  Qt::CursorShape cursorAt(double x, double y) {
    hover(QPointF(x, y));
    return vp()->cursor().shape();
  }
  // The pointer comes to the spot, then presses.
  void press(double x) {
    // Hover and press are cut to the same whole pixel, so the spot that was hovered is the one
    // pressed.
    hover(QPointF(static_cast<int>(x), 17));
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(static_cast<int>(x), 17));
  }
  void moveTo(double x) { QTest::mouseMove(vp(), QPoint(static_cast<int>(x), 17)); }
  void release(double x) { QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(static_cast<int>(x), 17)); }
};

TEST(ColumnResize, TheCursorSplitsWithinNinePixelsOfAnEdge) {
  ResizePage p;
  const double edge = p.columnEdge(0);
  ASSERT_DOUBLE_EQ(edge, 120);
  // Both sides of the limit are covered: with the edge at 120, x = 111 and 129 split, while 110
  // and 130 do not.
  struct Case {
    double dx;
    Qt::CursorShape shape;
  } cases[] = {{-9, Qt::SplitHCursor}, {9, Qt::SplitHCursor}, {0, Qt::SplitHCursor},
               {-10, Qt::ArrowCursor}, {10, Qt::ArrowCursor},  {-40, Qt::ArrowCursor}};
  for (const Case& c : cases) EXPECT_EQ(p.cursorAt(edge + c.dx, p.headerY()), c.shape) << c.dx;
  EXPECT_EQ(p.cursorAt(edge, p.cellCentre(2, 0).y()), Qt::ArrowCursor) << "over data rows always the arrow";
  EXPECT_EQ(p.cursorAt(3, p.headerY()), Qt::ArrowCursor) << "no column ends at the left edge";
}

TEST(ColumnResize, ADragReportsOnceAtTheReleaseAndThePageKeepsTheWidth) {
  ResizePage p;
  const double edge = p.columnEdge(0);
  p.press(edge + 5);  // just right of the edge: still the column to the left
  EXPECT_TRUE(p.resizer().isResizing);
  EXPECT_DOUBLE_EQ(p.resizer().indicatorPosition, edge - 1);
  // The press was at 125, so ten moves run from 95 down to -175. The first leaves 120 - 30 = 90
  // and later ones stop at the minimum of 50.
  for (int x = static_cast<int>(edge + 5) - 30; x >= static_cast<int>(edge + 5) - 300; x -= 30) p.moveTo(x);
  p.settle();
  EXPECT_DOUBLE_EQ(p.resizer().currentWidth, 50) << "never below the minimum";
  EXPECT_DOUBLE_EQ(p.resizer().indicatorPosition, 50 - 1);
  EXPECT_DOUBLE_EQ(p.columnWidth(0), 120) << "only the indicator moves during the drag";
  EXPECT_TRUE(p.resizes.isEmpty());
  // Ten pixels back from -175 gives 50 + 10 = 60. Each move counts from the width last reached:
  // measured from the press, the total of -290 would still be held at 50.
  p.moveTo(edge + 5 - 300 + 10);
  EXPECT_DOUBLE_EQ(p.resizer().currentWidth, 60) << "moving back grows it at once";
  // Released where the pointer already is, at -165, so the release itself adds no change.
  p.release(edge + 5 - 290);
  ASSERT_EQ(p.resizes.size(), 1);
  EXPECT_DOUBLE_EQ(p.resizes[0].width, 60);
  EXPECT_EQ(p.resizes[0].columnIndex, 0);
  EXPECT_FALSE(p.resizer().isResizing);
  EXPECT_EQ(dumpJson(p.columns[0].toJson()), R"({"name":"姓名","column":"name","width":60})");
  EXPECT_EQ(dumpJson(p.columns[3].toJson()), R"({"name":"备注","column":"note","width":null})")
      << "a width never set stays valid JSON";
  EXPECT_DOUBLE_EQ(p.columnWidth(0), 60) << "the rebuilt page carries the width into the grid";
  EXPECT_EQ(p.vp()->cursor().shape(), Qt::SplitHCursor) << "until the pointer moves again";
  // Wider has no upper limit.
  p.press(p.columnEdge(1));
  // The first column is now 60 wide, so this edge is at 160 and the drag gives 100 + 400 = 500.
  // The edge can be asked for again in mid-drag because the columns keep their widths until the
  // release.
  p.moveTo(p.columnEdge(1) + 400);
  p.release(p.columnEdge(1) + 400);
  ASSERT_EQ(p.resizes.size(), 2);
  EXPECT_EQ(p.resizes[1].columnIndex, 1);
  EXPECT_DOUBLE_EQ(p.resizes[1].width, 500);
}

TEST(ColumnResize, AClickOnAnEdgeReportsTheWidthItHas) {
  ResizePage p;
  // Three pixels left of the edge at 220, so this column is the one meant, as it is from the right
  // side.
  p.press(p.columnEdge(1) - 3);
  p.release(p.columnEdge(1) - 3);
  ASSERT_EQ(p.resizes.size(), 1);
  EXPECT_DOUBLE_EQ(p.resizes[0].width, 100);
  EXPECT_EQ(p.resizes[0].columnIndex, 1);
  EXPECT_TRUE(p.opened.isEmpty());
  p.press(60);  // not near an edge: no resize, no report
  p.release(60);
  EXPECT_EQ(p.resizes.size(), 1);
}

TEST(ColumnResize, ALostReleaseEndsTheResizeWithoutAnUpdate) {
  ResizePage p;
  // A cancelled pointer.
  p.press(p.columnEdge(0));
  p.moveTo(p.columnEdge(0) + 40);
  ASSERT_TRUE(p.resizer().isResizing);
  // Qt sends this event to a widget that loses the mouse grab; sending it by hand stands for a
  // release that goes elsewhere.
  QEvent ungrab(QEvent::UngrabMouse);
  QApplication::sendEvent(p.vp(), &ungrab);
  EXPECT_FALSE(p.resizer().isResizing);
  EXPECT_EQ(p.resizer().dataCell, nullptr) << "the indicator is gone";
  // A release that never arrives: the next press on a data row ends it, without an update.
  ColumnResizeController& r = p.resizer();
  DataRowBase& header = *p.grid->headerRow();
  // The controller is driven directly from here, so the header cell it works on has to be set
  // before the press.
  r.setDataCell(header.visibleColumns[0].get());
  r.onPointerDown(QPointF(p.columnEdge(0), 5), header);
  r.onPointerMove(QPointF(30, 0), header);
  // Makes sure the drag counts as moved, the state in which the next press must end it.
  ASSERT_TRUE(r.resizeMoved);
  QTest::mouseClick(p.vp(), Qt::LeftButton, {}, p.cellCentre(3, 1));
  EXPECT_FALSE(r.isResizing);
  // And once the drag has moved, a press on the header ends it the same way.
  r.onPointerDown(QPointF(p.columnEdge(0), 5), header);
  r.onPointerMove(QPointF(30, 0), header);
  r.onPointerDown(QPointF(p.columnEdge(1), 5), header);
  EXPECT_FALSE(r.isResizing);
  // Covers all three endings above: none of them may change a width.
  EXPECT_TRUE(p.resizes.isEmpty());
}

TEST(ColumnResize, AColumnCutByTheViewIsNotResized) {
  ResizePage p;
  // The last column runs 5 pixels past the view.
  p.columns[3].width = p.vp()->width() - 320 + 5;
  p.grid->updateSettings(p.settings());
  p.settle();
  const VisibleLineInfo* last = p.grid->container().scrollColumns().getVisibleLineAtLineIndex(3);
  ASSERT_NE(last, nullptr);
  ASSERT_DOUBLE_EQ(last->cornerOverhang, 5);
  // Seven pixels from the hidden edge, inside the nine-pixel reach, so the refusal below comes
  // from the overhang and not from the distance.
  const double x = p.vp()->width() - 2;
  EXPECT_EQ(p.cursorAt(x, p.headerY()), Qt::SplitHCursor) << "within reach of the hidden edge";
  p.press(x);
  EXPECT_FALSE(p.resizer().isResizing);
  p.release(x);
  EXPECT_TRUE(p.resizes.isEmpty());
}

}  // namespace
}  // namespace tallora::test
