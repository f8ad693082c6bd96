/*
 * Checks how line sizes are stored as runs and how a pixel scroll axis turns them into scroll bar
 * limits and visible lines. The first tests drive the size collection alone; the later ones mostly
 * go through a fixture that wires a scroll bar and a collection to one axis. Changes flow one way:
 * a new size or scroll value alters the shared bar or collection, and the axis answers from them
 * when asked. Expected numbers follow from a 35-pixel header, 40-pixel rows and a 300-pixel view
 * unless a test says otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ui/widgets/data_grid/grid_common/line_size_host.h"
#include "ui/widgets/data_grid/grid_common/scroll_axis.h"

namespace tallora {
namespace {

using Range = std::pair<double, int>;

TEST(LineSizeCollection, RunsAndTheEndMarker) {
  LineSizeCollection c;
  // An empty collection already answers with the default size of 1, and the count is a marker
  // meaning "from here on" instead of a number of lines.
  EXPECT_EQ(c.getRange(0), Range(1.0, kRangeToEnd));
  c.setLineCount(20);
  c.setRange(5, 7, 30);
  ASSERT_EQ(c.sizes().runs.size(), 2u);
  EXPECT_EQ(c.sizes().runs[0].count, 5);
  EXPECT_EQ(c.sizes().runs[0].value, -1.0);
  EXPECT_EQ(c.getRange(0), Range(1.0, 5));
  EXPECT_EQ(c.getRange(6), Range(30.0, 2));
  EXPECT_EQ(c.getRange(8), Range(1.0, kRangeToEnd));
  c.set(8, 30);
  ASSERT_EQ(c.sizes().runs.size(), 2u);
  EXPECT_EQ(c.sizes().runs[1].count, 4);
  c.set(15, -1.0);
  EXPECT_EQ(c.sizes().runs.size(), 2u) << "the default past the runs stores nothing";
  // A hidden line reads as size 0 but its own size is kept, so showing it again brings back 30.
  c.setHidden(6, 6, true);
  EXPECT_EQ(c.getRange(6), Range(0.0, 1));
  c.setHidden(6, 6, false);
  EXPECT_EQ(c.getRange(6).first, 30.0);
}

TEST(LineSizeCollection, InsertAndRemoveShiftRuns) {
  LineSizeCollection c;
  c.setLineCount(10);
  c.setRange(2, 3, 30);  // (0,2,-1) (2,2,30)
  c.insertLines(3, 2);   // default lines inside a run of 30 split it
  EXPECT_EQ(c.lineCount(), 12);
  EXPECT_EQ(c.getRange(2), Range(30.0, 1));
  EXPECT_EQ(c.getRange(3).first, 1.0);
  EXPECT_EQ(c.getRange(5), Range(30.0, 1));
  // Removing the two inserted lines joins the split halves again: 12 lines become 10, with two of
  // size 30 and eight of size 1.
  c.removeLines(3, 2);
  EXPECT_EQ(c.getRange(2), Range(30.0, 2));
  EXPECT_EQ(c.distances().totalDistance(), 8 * 1.0 + 2 * 30.0);
}

TEST(LineSizeCollection, BatchesRaiseOneAllLinesEvent) {
  LineSizeCollection c;
  std::vector<std::pair<int, int>> hidden;
  int ranges = 0, footers = 0;
  c.hiddenRangeChanged = [&](const HiddenRangeChangedArgs& a) { hidden.emplace_back(a.from, a.to); };
  c.rangeChanged = [&](const RangeChangedArgs&) { ++ranges; };
  c.footerLineCountChanged = [&] { ++footers; };
  // Even a batch without changes reports once on its end; with no lines the range 0 to count - 1
  // comes out as 0 to -1.
  c.suspendUpdates();
  c.resumeUpdates();
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0], std::make_pair(0, -1));
  c.suspendUpdates();
  c.suspendUpdates();
  c.setLineCount(5);
  c.setRange(0, 0, 35);
  c.setDefaultLineSize(40);
  c.setFooterLineCount(1);
  EXPECT_EQ(footers, 1) << "the footer count reports at once, even in a batch";
  c.setHeaderLineCount(1);
  c.resumeUpdates();
  EXPECT_EQ(hidden.size(), 1u);
  c.resumeUpdates();
  EXPECT_EQ(ranges, 0);
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_EQ(hidden[1], std::make_pair(0, 4));
  EXPECT_DOUBLE_EQ(c.totalExtent(), 35 + 4 * 40);
}

// The grid's row axis: header row 35, rows of 40.
struct RowAxis {
  explicit RowAxis(int dataRows, double renderSize = 300) {
    bar._proposedLargeChange = 10;
    rows.setDefaultLineSize(40);
    rows.setHeaderLineCount(1);
    rows.suspendUpdates();
    rows.setLineCount(dataRows + 1);
    rows.setRange(0, 0, 35);
    rows.resumeUpdates();
    axis = PixelScrollAxis::fromPixelScrollAxis(bar, rows, &rows);
    axis->updateScrollBar();
    axis->setRenderSize(renderSize);
  }
  void scrollTo(double value) { bar.setValue(value); }
  // The axis works on the bar and the collection declared before it; members are destroyed in
  // reverse order, so the axis goes first.
  ScrollInfo bar;
  LineSizeCollection rows;
  std::unique_ptr<PixelScrollAxis> axis;
};

TEST(PixelScrollAxis, ScrollBarOfTheRowAxis) {
  RowAxis r(10);
  EXPECT_DOUBLE_EQ(r.axis->headerExtent(), 35);
  EXPECT_DOUBLE_EQ(r.bar.minimum, 35);
  // The header's 35 plus ten rows of 40 give 435, and a page is what the header leaves of the
  // view: 300 - 35 = 265.
  EXPECT_DOUBLE_EQ(r.bar.maximum, 435);
  EXPECT_DOUBLE_EQ(r.bar.smallChange, 40);
  EXPECT_DOUBLE_EQ(r.bar.largeChange(), 265);
  EXPECT_DOUBLE_EQ(r.bar.value(), 35);
  EXPECT_EQ(r.axis->getScrollLineIndex(), std::make_pair(1, 0.0));
  r.scrollTo(95);
  EXPECT_EQ(r.axis->getScrollLineIndex(), std::make_pair(2, 20.0));
  const auto spans = r.axis->rangeToRegionPoints(3, 3);
  EXPECT_DOUBLE_EQ(spans[1].start, 55);
  EXPECT_DOUBLE_EQ(spans[1].end, 95);
  r.scrollTo(1000);
  EXPECT_DOUBLE_EQ(r.bar.value(), 170) << "stored at most maximum - largeChange";
}

TEST(PixelScrollAxis, ViewportSmallerThanTheHeader) {
  RowAxis r(10, 30);
  // With no room left for the body, a page spans the whole scroll range, so the highest value
  // equals the minimum of 35 and scrolling has no effect.
  EXPECT_DOUBLE_EQ(r.bar.largeChange(), r.bar.maximum - r.bar.minimum);
  r.scrollTo(200);
  EXPECT_DOUBLE_EQ(r.bar.value(), 35);
  const VisibleLinesCollection& lines = r.axis->getVisibleLines();
  ASSERT_EQ(lines.length(), 1);
  EXPECT_DOUBLE_EQ(lines[0].size, 35);
}

TEST(PixelScrollAxis, GrowingTheHeaderKeepsTheBodyInPlace) {
  RowAxis r(10);
  r.scrollTo(95);
  r.rows.set(0, 45);
  EXPECT_DOUBLE_EQ(r.bar.value(), 105);
  EXPECT_EQ(r.axis->getScrollLineIndex().first, 2);
}

TEST(PixelScrollAxis, ZeroLines) {
  ScrollInfo bar;
  bar._proposedLargeChange = 10;
  LineSizeCollection cols;
  auto axis = PixelScrollAxis::fromPixelScrollAxis(bar, cols, &cols);
  axis->setRenderSize(200);
  EXPECT_DOUBLE_EQ(axis->totalExtent(), 0);
  EXPECT_DOUBLE_EQ(axis->viewSize(), 0);
  EXPECT_DOUBLE_EQ(bar.maximum, 0);
  EXPECT_EQ(axis->getScrollLineIndex(), std::make_pair(0, 0.0));
  EXPECT_TRUE(axis->getVisibleLines().empty());
}

TEST(PixelScrollAxis, AreClose) {
  EXPECT_TRUE(ScrollAxisBase::areClose(0.1 + 0.2, 0.3));
  EXPECT_FALSE(ScrollAxisBase::areClose(1, 1.001));
}

TEST(VisibleLines, AtTheTop) {
  RowAxis r(10);
  const VisibleLinesCollection& v = r.axis->getVisibleLines();
  ASSERT_EQ(v.length(), 8);
  EXPECT_TRUE(v[0].isHeader);
  EXPECT_DOUBLE_EQ(v[0].clippedOrigin, 0);
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(v[i].lineIndex, i);
    EXPECT_DOUBLE_EQ(v[i].clippedOrigin, 35 + 40 * (i - 1));
  }
  EXPECT_EQ(v.firstBodyIndex, 1);
  EXPECT_EQ(v.firstFooterIndex, 8);
  // Row 7 starts at 35 + 6 * 40 = 275 and ends at 315, 15 pixels past the view. Being cut at the
  // bottom does not make it a clipped body line here, unlike a row cut by scrolling under the
  // header.
  EXPECT_DOUBLE_EQ(v[7].corner(), 315);
  EXPECT_DOUBLE_EQ(v[7].cornerOverhang, 15);
  EXPECT_DOUBLE_EQ(v[7].clippedCorner(), 300);
  EXPECT_TRUE(v[7].isLastVisible);
  EXPECT_FALSE(v[7].isClippedBody());
  EXPECT_EQ(r.axis->getVisibleLineAtPoint(50, false)->lineIndex, 1);
  EXPECT_EQ(r.axis->getVisibleLineAtPoint(330, false), nullptr);
  EXPECT_EQ(r.axis->getVisibleLineAtPoint(330, true)->lineIndex, 7);
  // Row 1 ends at 75, so 76 lies within the tolerance of 3, while 90 is 15 away from that corner
  // and 25 from the next.
  EXPECT_EQ(r.axis->getLineNearCornerWithFourArgs(76, 3)->lineIndex, 1);
  EXPECT_EQ(r.axis->getLineNearCornerWithFourArgs(90, 3), nullptr);
  EXPECT_EQ(r.axis->getVisibleLineAtLineIndex(1)->lineIndex, 1);
  EXPECT_EQ(r.axis->getVisibleLineAtLineIndex(9), nullptr);
}

TEST(VisibleLines, ScrolledPartWay) {
  RowAxis r(10);
  r.scrollTo(95);
  const VisibleLinesCollection& v = r.axis->getVisibleLines();
  ASSERT_EQ(v.length(), 9);
  EXPECT_EQ(v[1].lineIndex, 2);
  EXPECT_DOUBLE_EQ(v[1].clippedOrigin, 35);
  // Row 2 has 20 pixels under the header: its visible part begins at 35, its true origin is 35 -
  // 20 = 15.
  EXPECT_DOUBLE_EQ(v[1].scrollOffset, 20);
  EXPECT_DOUBLE_EQ(v[1].origin(), 15);
  EXPECT_TRUE(v[1].isClippedBody());
  EXPECT_EQ(v[8].lineIndex, 9);
  EXPECT_DOUBLE_EQ(v[8].clippedOrigin, 295);
  EXPECT_DOUBLE_EQ(v[8].cornerOverhang, 35);
}

TEST(VisibleLines, CachedUntilDirtyOrScrolled) {
  RowAxis r(10);
  VisibleLinesCollection& first = r.axis->getVisibleLines();
  const double scrollValue = r.axis->lastScrollValue;
  EXPECT_EQ(&r.axis->getVisibleLines(), &first);
  EXPECT_EQ(r.axis->lastScrollValue, scrollValue);
  // Hiding a row only marks the lines dirty; the next getVisibleLines() rebuilds them and clears
  // the mark. Row 4 then takes the place of row 3 at 35 + 2 * 40 = 115.
  r.rows.setHidden(3, 3, true);
  EXPECT_TRUE(r.axis->linesDirty);
  const VisibleLinesCollection& v = r.axis->getVisibleLines();
  EXPECT_FALSE(r.axis->linesDirty);
  EXPECT_EQ(v[3].lineIndex, 4) << "a hidden row is skipped";
  EXPECT_DOUBLE_EQ(v[3].clippedOrigin, 115);
}

TEST(VisibleLines, OnlyTheHeaderRow) {
  RowAxis r(0);
  const VisibleLinesCollection& v = r.axis->getVisibleLines();
  ASSERT_EQ(v.length(), 1);
  // Without body or footer lines both indexes equal the length, so loops over either part run zero
  // times.
  EXPECT_EQ(v.firstBodyIndex, 1);
  EXPECT_EQ(v.firstFooterIndex, 1);
}

}  // namespace
}  // namespace tallora
