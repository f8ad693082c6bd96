/*
 * Keeps the line size collections and scroll axes in step with the grid's configuration. Row and
 * column counts flow from the source and the column list into the collections, and the axes built
 * on these deliver the visible lines that _preGenerateItems passes to the row generator. Call
 * refreshHeaderLineCount before updateRowAndColumnCount, because the header lines are part of the
 * row count and of the frozen rows.
 */
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"

namespace tallora {

VisualContainerHelper::VisualContainerHelper(DataGridStateDetails details, RowGenerator& generator)
    : rowGenerator(generator), dataGridStateDetails(std::move(details)) {}

VisualContainerHelper::~VisualContainerHelper() {
  // The axes unhook from the collections before those go.
  rowAxis_.reset();
  columnAxis_.reset();
}

ScrollInfo& VisualContainerHelper::verticalScrollBar() {
  if (!verticalBar_) {
    verticalBar_ = std::make_unique<ScrollInfo>();
    verticalBar_->_proposedLargeChange = 10.0;
  }
  return *verticalBar_;
}

ScrollInfo& VisualContainerHelper::horizontalScrollBar() {
  if (!horizontalBar_) {
    horizontalBar_ = std::make_unique<ScrollInfo>();
    horizontalBar_->_proposedLargeChange = 10.0;
  }
  return *horizontalBar_;
}

// Built on first use, which also creates the scroll bar if needed. Later calls return the same
// axis, so references to it hold until the helper is destroyed.
PixelScrollAxis& VisualContainerHelper::scrollRows() {
  if (!rowAxis_)
    rowAxis_ = PixelScrollAxis::fromPixelScrollAxis(verticalScrollBar(), rowHeightsProvider, &rowHeightsProvider);
  rowAxis_->name = "ScrollRows";
  return *rowAxis_;
}

PixelScrollAxis& VisualContainerHelper::scrollColumns() {
  if (!columnAxis_)
    columnAxis_ =
        PixelScrollAxis::fromPixelScrollAxis(horizontalScrollBar(), columnWidthsProvider, &columnWidthsProvider);
  columnAxis_->name = "ScrollColumns";
  return *columnAxis_;
}

void VisualContainerHelper::updateScrollBars() {
  scrollRows().updateScrollBar(false);
  scrollColumns().updateScrollBar(false);
}

void VisualContainerHelper::updateAxis(const QSizeF& size) {
  scrollRows().setRenderSize(size.height());
  scrollColumns().setRenderSize(size.width());
}

// The offset counts from the bar's minimum: with a minimum of 40, offset 25 stores 65. An
// unchanged value is not set again.
void VisualContainerHelper::setVerticalOffset(double x) {
  ScrollInfo& bar = verticalScrollBar();
  if (bar.value() == x + bar.minimum) return;
  bar.setValue(x + bar.minimum);
}

// Unlike the vertical setter, this stores the value and requests a column refresh even if the
// offset is the same.
void VisualContainerHelper::setHorizontalOffset(double x) {
  ScrollInfo& bar = horizontalScrollBar();
  bar.setValue(x + bar.minimum);
  columnsNeedRefresh = true;
}

// Lines are added and removed at the end, so the lower ones keep their sizes: going from 10 to 7
// removes three lines from index 7.
void VisualContainerHelper::setRowCount(int n) {
  const int c = rowHeightsProvider.lineCount();
  if (c < n)
    rowHeightsProvider.insertLines(c, n - c);
  else if (n < c)
    rowHeightsProvider.removeLines(n, c - n);
}

void VisualContainerHelper::setColumnCount(int n) {
  const int c = columnWidthsProvider.lineCount();
  if (c < n) {
    columnWidthsProvider.insertLines(c, n - c);
  } else if (n < c) {
    columnWidthsProvider.suspendUpdates();
    columnWidthsProvider.removeLines(n, c - n);
    columnWidthsProvider.resumeUpdates();
  }
}

void VisualContainerHelper::setFrozenRows(int n) {
  if (n < 0) return;
  if (rowHeightsProvider.headerLineCount() != n) rowHeightsProvider.setHeaderLineCount(n);
}

void VisualContainerHelper::setFooterFrozenRows(int n) {
  if (n < 0) return;
  if (rowHeightsProvider.footerLineCount() != n) rowHeightsProvider.setFooterLineCount(n);
}

// The argument is ignored: columns are not frozen, and a count left in the collection is reset to
// 0.
void VisualContainerHelper::setFrozenColumns(int) {
  if (columnWidthsProvider.headerLineCount() != 0) columnWidthsProvider.setHeaderLineCount(0);
}

void VisualContainerHelper::setFooterFrozenColumns(int) {
  if (columnWidthsProvider.footerLineCount() != 0) columnWidthsProvider.setFooterLineCount(0);
}

void VisualContainerHelper::refreshDefaultLineSize() {
  const DataGridConfiguration& c = dataGridStateDetails();
  rowHeightsProvider.setDefaultLineSize(c.rowHeight);
  columnWidthsProvider.setDefaultLineSize(c.defaultColumnWidth);
}

void VisualContainerHelper::refreshHeaderLineCount() {
  DataGridConfiguration& c = dataGridStateDetails();
  // No stacked header rows and no summary rows: the column header is the only header line.
  headerLineCount = 1 + static_cast<int>(c.stackedHeaderRows.size()) + static_cast<int>(c.tableSummaryRows.size());
  // _updateRowCount reads the configuration's copy and _updateFreezePaneRows the member, so the
  // two must stay equal. One stacked header and two summary rows would give 4.
  c.headerLineCount = headerLineCount;
}

void VisualContainerHelper::updateRowAndColumnCount() {
  // Column updates are held back until the new counts and header heights are in place; the scroll
  // bars are updated after the resume.
  columnWidthsProvider.suspendUpdates();
  DataGridConfiguration& c = dataGridStateDetails();
  setColumnCount(static_cast<int>(c.columns.size()));
  _updateRowCount();
  if (rowHeightsProvider.lineCount() > 0) {
    const int headerIndex = grid_helper::getHeaderIndex(c);
    for (int i = 0; i <= headerIndex; ++i) rowHeightsProvider.setRange(i, i, c.headerRowHeight);
  }
  columnWidthsProvider.resumeUpdates();
  updateScrollBars();
  setFrozenColumns(0);
  setFooterFrozenColumns(0);
  // Re-announce both line counts to their axes.
  rowHeightsProvider.setLineCount(rowHeightsProvider.lineCount());
  columnWidthsProvider.setLineCount(columnWidthsProvider.lineCount());
}

// Without a source there are no records and just the header lines remain. The freeze counts are
// applied again after the resume; the setters compare first, so this writes only if a count
// differs.
void VisualContainerHelper::_updateRowCount() {
  rowHeightsProvider.suspendUpdates();
  const DataGridConfiguration& c = dataGridStateDetails();
  const int records = c.source ? c.source->rowCount() : 0;
  setRowCount(records + c.headerLineCount);
  _updateFreezePaneRows();
  rowHeightsProvider.resumeUpdates();
  _updateFreezePaneRows();
}

void VisualContainerHelper::_updateFreezePaneRows() {
  setFrozenRows(headerLineCount);
  setFooterFrozenRows(0);
}

// Detaches the generated rows from their lines with index -1 but keeps the objects in the list.
// The argument has no effect.
void VisualContainerHelper::refreshView(bool) {
  for (auto& row : rowGenerator.items) row->rowIndex = -1;
}

void VisualContainerHelper::refreshViewStyle() {
  for (auto& row : rowGenerator.items) {
    row->isDirty = true;
    for (auto& cell : row->visibleColumns) {
      cell->isDirty = true;
      cell->updateColumn();
    }
  }
}

void VisualContainerHelper::setRowHeights() {
  // Rows are not measured: every data row has the row height, the header its own height.
  dataGridStateDetails();
}

std::pair<int, int> VisualContainerHelper::getStartEndIndex(const VisibleLinesCollection& v, int region) {
  const int n = v.length();
  switch (region) {
    case 0:
      return {0, v.firstBodyIndex >= 1 ? v[v.firstBodyIndex - 1].lineIndex : -1};
    case 1:
      // If header lines fill the whole view, firstBodyIndex equals n and there is no body line to
      // read.
      if ((v.firstBodyIndex <= 0 && v.firstFooterIndex <= 0) || v.firstBodyIndex >= n) return {0, -1};
      return {v[v.firstBodyIndex].lineIndex, v[v.firstFooterIndex - 1].lineIndex};
    case 2:
      if (v.firstFooterIndex < n) return {v[v.firstFooterIndex].lineIndex, v[n - 1].lineIndex};
      return {0, -1};
    default:
      return {0, -1};
  }
}

void VisualContainerHelper::_preGenerateItems() {
  VisibleLinesCollection& rows = scrollRows().getVisibleLines();
  VisibleLinesCollection& columns = scrollColumns().getVisibleLines();
  // With no visible line on either axis nothing is generated and the flag keeps its value.
  if (rows.empty() || columns.empty()) return;
  rowGenerator.preGenerateRows(rows, columns);
  rowsPreGenerated = true;
}

}  // namespace tallora
