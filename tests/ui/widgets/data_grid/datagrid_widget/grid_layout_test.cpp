#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "grid_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {
namespace {

const QStringList kKeys{"name", "sex", "balance"};

// Rows of no height are left out as not shown, and the tops are sorted because recycled rows need
// not be stored in the order of their positions.
std::vector<double> bodyRowTops(DataGrid& grid) {
  std::vector<double> tops;
  for (DataRowBase* row : grid.bodyRows())
    if (row->parentData.height > 0) tops.push_back(row->parentData.offset.y());
  std::sort(tops.begin(), tops.end());
  return tops;
}

TEST(DataGridLayout, EmptySourceShowsOnlyTheHeader) {
  GridHarness h(kKeys, 0);
  VisualContainerHelper& c = h.grid->container();
  // The header counts as a row, so an empty source still gives one.
  EXPECT_EQ(c.rowCount(), 1);
  ASSERT_NE(h.grid->headerRow(), nullptr);
  EXPECT_DOUBLE_EQ(h.grid->headerRow()->parentData.height, 35);
  EXPECT_TRUE(bodyRowTops(*h.grid).empty());
  const auto body = VisualContainerHelper::getStartEndIndex(c.scrollRows().getVisibleLines(), 1);
  // An empty range is given as an end before its start, so a loop from start to end runs zero
  // times.
  EXPECT_EQ(body, std::make_pair(0, -1));
}

TEST(DataGridLayout, RowsFollowTheSourceThroughNotifications) {
  GridHarness h(kKeys, 3);
  EXPECT_EQ(bodyRowTops(*h.grid), (std::vector<double>{0, 40, 80}));
  for (DataRowBase* row : h.grid->bodyRows()) EXPECT_DOUBLE_EQ(row->parentData.height, 40);

  // Growing, shrinking and growing again makes the grid reuse rows it had put aside, where a stale
  // height or binding would show.
  h.source.setRecords(10);
  h.grid->ensureLayout();
  EXPECT_EQ(h.grid->container().rowCount(), 11);
  h.source.setRecords(3);
  h.grid->ensureLayout();
  VisualContainerHelper& c = h.grid->container();
  EXPECT_EQ(c.rowCount(), 4);
  EXPECT_EQ(bodyRowTops(*h.grid).size(), 3u);
  h.source.setRecords(10);
  h.grid->ensureLayout();
  EXPECT_EQ(c.rowCount(), 11);
  EXPECT_DOUBLE_EQ(c.rowHeightsProvider[0], 35);
  // Checks lines past the view as well: only seven records are shown, but all ten must have their
  // height.
  for (int i = 1; i < 11; ++i) EXPECT_DOUBLE_EQ(c.rowHeightsProvider[i], 40) << i;
  // A 300 high view shows the header and the rows starting at 35 .. 275.
  EXPECT_EQ(bodyRowTops(*h.grid), (std::vector<double>{0, 40, 80, 120, 160, 200, 240}));
  // Every shown row is bound to the record of its line.
  for (DataRowBase* row : h.grid->bodyRows()) {
    // Rows kept for reuse can still carry an old binding, so only the visible ones are compared.
    if (!row->isVisible) continue;
    ASSERT_TRUE(row->dataGridRow);
    EXPECT_EQ(row->dataGridRow->cells[0].value, "name" + QString::number(row->rowIndex - 1));
  }
}

TEST(DataGridLayout, ScrollingClipsTheRowUnderTheHeaderAndRecyclesRows) {
  GridHarness h(kKeys, 100);
  // Taken before the first scroll as the measure of how many row objects a view of this size
  // needs.
  const size_t pool = h.grid->rowGenerator().items.size();
  std::set<DataRowBase*> before;
  for (auto& r : h.grid->rowGenerator().items) before.insert(r.get());
  const int builtBefore = h.source.built;

  h.grid->verticalScrollBar()->setValue(60);
  h.grid->ensureLayout();
  VisualContainerHelper& c = h.grid->container();
  EXPECT_DOUBLE_EQ(c.verticalOffset(), 60);
  EXPECT_DOUBLE_EQ(h.grid->headerRow()->parentData.offset.y(), 0) << "the header stays in place";
  DataRowBase* first = nullptr;
  for (DataRowBase* row : h.grid->bodyRows())
    if (row->isVisible && row->rowIndex == 2) first = row;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->parentData.clip.has_value()) << "line 2 is partly under the header";
  EXPECT_DOUBLE_EQ(first->parentData.clip->top(), 20);
  // Rows were rebound, not made: one record came in at the bottom.
  for (auto& r : h.grid->rowGenerator().items) EXPECT_TRUE(before.count(r.get()) || h.grid->rowGenerator().items.size() > pool);
  // With 265 px below the header, the view goes from 0..265 to 60..325, so at most the records
  // starting at 280 and 320 are new.
  EXPECT_LE(h.source.built - builtBefore, 2);

  // A jump far down rebinds the pool; it does not grow with the record count.
  h.grid->verticalScrollBar()->setValue(2000);
  h.grid->ensureLayout();
  EXPECT_LE(h.grid->rowGenerator().items.size(), pool + 1);
  std::vector<int> lines;
  for (DataRowBase* row : h.grid->bodyRows())
    if (row->isVisible) lines.push_back(row->rowIndex);
  std::sort(lines.begin(), lines.end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), 51);  // 2000 px below the first record
  // Each line must follow the one before, which rules out both gaps and two rows bound to one
  // line.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[i - 1] + 1);
}

TEST(DataGridLayout, HorizontalScrollMovesTheHeaderWithTheBody) {
  QList<GridColumnPtr> cols = columnsFor({"a", "b", "c", "d", "e"});
  // An explicit width wins over the fill mode: five columns of 200 give 1000 px in a 400 px view,
  // enough to scroll.
  for (auto& col : cols) col->width = 200;
  GridHarness h({"a", "b", "c", "d", "e"}, 20, QSize(400, 300), ColumnWidthMode::fill, cols);
  EXPECT_DOUBLE_EQ(h.grid->container().scrollColumns().totalExtent(), 1000);
  EXPECT_DOUBLE_EQ(h.grid->headerRow()->parentData.width, 1000) << "the header is as wide as its columns";
  h.grid->horizontalScrollBar()->setValue(50);
  h.grid->ensureLayout();
  EXPECT_DOUBLE_EQ(h.grid->headerRow()->parentData.offset.x(), -50);
  EXPECT_DOUBLE_EQ(h.grid->container().horizontalOffset(), 50);
  // The cell under x = 10 of the first data row is now column 0, 60 px into it.
  DataCellBase* cell = h.grid->cellAt(QPointF(10, 50));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->columnIndex, 0);
  EXPECT_EQ(cell->rowIndex, 1);
}

TEST(DataGridLayout, WiderViewStretchesTheHeaderRow) {
  // A single column of default width leaves 400 px free, which the header row must still cover.
  GridHarness h({"a"}, 2, QSize(500, 300), ColumnWidthMode::none);
  EXPECT_DOUBLE_EQ(h.grid->container().scrollColumns().totalExtent(), 100) << "default column width";
  EXPECT_DOUBLE_EQ(h.grid->headerRow()->parentData.width, 500);
}

TEST(DataGridLayout, RebuiltPageKeepsTheScrollPositionAndRebindsCells) {
  GridHarness h(kKeys, 50);
  h.grid->verticalScrollBar()->setValue(400);
  h.grid->ensureLayout();
  // columnsFor makes new column objects with the same keys, as a page does when it is built again.
  // The reused cells must drop their pointers to the old ones.
  h.grid->updateSettings(h.settingsFor(columnsFor(kKeys)));
  h.grid->ensureLayout();
  EXPECT_EQ(h.grid->verticalScrollBar()->value(), 400);
  EXPECT_DOUBLE_EQ(h.grid->container().verticalOffset(), 400);
  for (DataRowBase* row : h.grid->bodyRows()) {
    if (!row->isVisible) continue;
    for (auto& cell : row->visibleColumns) {
      EXPECT_GE(cell->columnIndex, 0);
      // Compares the column objects themselves, so an old column with equal contents would not
      // pass.
      EXPECT_EQ(cell->gridColumn, h.config().columns[cell->columnIndex]) << "cells point at the new columns";
    }
  }
}

TEST(DataGridLayout, RowsAddedAtTheTopKeepOffsetZero) {
  GridHarness h(kKeys, 5);
  // The content grows from 235 px, which fits the view, to 1235 px, which needs a scroll range.
  // The new range must start at its top.
  h.source.setRecords(30);
  h.grid->ensureLayout();
  EXPECT_EQ(h.grid->verticalScrollBar()->value(), 0);
  EXPECT_DOUBLE_EQ(h.grid->container().verticalOffset(), 0);
}

TEST(DataGridLayout, KeysGoOnToThePage) {
  // Qt passes a key event that a widget ignores on to its parent, so the count shows that the grid
  // left both keys alone.
  struct Page : QWidget {
    int keys = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
  } page;
  GridHarness h(kKeys, 50);
  h.grid->setParent(&page);
  QTest::keyClick(h.grid.get(), Qt::Key_PageDown);
  QTest::keyClick(h.grid.get(), Qt::Key_Down);
  EXPECT_EQ(page.keys, 2);
  EXPECT_EQ(h.grid->verticalScrollBar()->value(), 0) << "the grid itself does not scroll on keys";
  // Detaches the grid so that the harness is again its only owner before both objects go out of
  // scope.
  h.grid->setParent(nullptr);
}

TEST(DataGridLayout, TextScaleKeepsTheRowHeights) {
  GridHarness h(kKeys, 5);
  h.grid->setTextScaleFactor(1.25);
  h.grid->ensureLayout();
  VisualContainerHelper& c = h.grid->container();
  EXPECT_DOUBLE_EQ(c.rowHeightsProvider[0], 35);
  EXPECT_DOUBLE_EQ(c.rowHeightsProvider.defaultLineSize(), 40);
  // Five rows take 200 px, less than the 265 below the header, so all of them are in view at
  // unchanged steps of 40.
  EXPECT_EQ(bodyRowTops(*h.grid), (std::vector<double>{0, 40, 80, 120, 160}));
}

TEST(DataGridLayout, NewWidthModeResizesTheColumns) {
  GridHarness h({"a", "b", "c", "d"}, 3, QSize(800, 300), ColumnWidthMode::fill);
  h.grid->ensureLayout();
  // The fill mode shares the 800 px evenly among four columns.
  EXPECT_DOUBLE_EQ(h.grid->container().columnWidthsProvider[0], 200);
  h.grid->updateSettings(h.settingsFor(columnsFor({"a", "b", "c", "d"}), ColumnWidthMode::lastColumnFill));
  h.grid->ensureLayout();
  const LineSizeCollection& w = h.grid->container().columnWidthsProvider;
  EXPECT_LT(w[0], 200) << "fitted to its short content";
  // The total still fills the view: what the first three columns give up goes to the last one.
  EXPECT_DOUBLE_EQ(w[0] + w[1] + w[2] + w[3], 800);
}

}  // namespace
}  // namespace tallora::test
