/*
 * Converts between records, row lines and column lines, and turns a target line into a scroll
 * jump. A scroll request first brings the layout up to date, resolves both indexes, computes a
 * body offset for each axis, adjusts it to the wanted position and hands it to that axis's scroll
 * controller. The functions keep no state: they read sizes and current offsets from the container,
 * and an index that cannot be resolved travels on as -1.
 */
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"

#include <algorithm>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::grid_helper {

int resolveToRowIndex(const DataGridConfiguration& c, int recordIndex) {
  if (recordIndex < 0) return -1;
  const int r = recordIndex + c.headerLineCount;
  return r >= 0 && r <= c.container->rowCount() ? r : -1;
}

int resolveToRowIndex(const DataGridConfiguration& c, const DataGridRowPtr& record) {
  if (!c.source) return -1;
  const int pos = c.source->indexOfRow(record);
  if (pos < 0) return -1;
  const int r = pos + c.headerLineCount;
  return r < 0 ? -1 : r;
}

int resolveToRecordIndex(const DataGridConfiguration& c, int lineIndex) {
  if (lineIndex < 0) return -1;
  if (lineIndex == 0) return 0;
  const int r = lineIndex - c.headerLineCount;
  const int n = c.source ? c.source->rowCount() : 0;
  return r >= 0 && r <= n - 1 ? r : -1;
}

int resolveToGridVisibleColumnIndex(const DataGridConfiguration& c, int columnIndex) {
  return columnIndex < c.container->columnWidthsProvider.lineCount() ? columnIndex : -1;
}

int resolveToDataGridRowAdapterCellIndex(const DataGridConfiguration& c, int columnIndex) {
  return resolveToGridVisibleColumnIndex(c, columnIndex);
}

int getHeaderIndex(const DataGridConfiguration& c) { return std::max(c.headerLineCount - 1, 0); }

DataGridRowPtr getDataGridRow(const DataGridConfiguration& c, int lineIndex) {
  const int r = resolveToRecordIndex(c, lineIndex);
  if (!c.source || r < 0) return nullptr;
  return c.source->rowAt(r);
}

DataGridRowAdapter getDataGridRowAdapter(const DataGridConfiguration& c, const DataGridRow& row, int lineIndex) {
  return c.source->buildRow(row, lineIndex);
}

VisibleLinesCollection& getVisibleLines(const DataGridConfiguration& c) {
  return c.container->scrollColumns().getVisibleLines();
}

namespace {

// Sum of the sizes of the lines before `lineIndex` (the header lines of the body's first line).
double cumulatedDistance(LineSizeCollection& lines, int lineIndex, int headerIndex) {
  const int i = lineIndex > headerIndex ? lineIndex : headerIndex + 1;
  return lines.distances().getCumulatedDistanceAt(i);
}

double headerLinesExtent(LineSizeCollection& lines, int count) {
  double sum = 0;
  for (int i = 0; i < count && i < lines.lineCount(); ++i) sum += lines.getSize(i).first;
  return sum;
}

// A cumulated distance as a scroll offset: the scroll range's ends past either end of the lines.
double resolveScrollOffset(GridScrollController* controller, double x, double extent, double frozen, double footer) {
  const bool attached = controller && controller->hasClients();
  if (x >= extent - footer && attached) return controller->maxScrollExtent();
  if (x <= frozen && attached) return controller->minScrollExtent();
  return x - frozen;
}

void jump(GridScrollController* controller, double offset, double total, double view) {
  if (!controller || !controller->hasClients()) return;
  // Lines that fit in the view give a maximum of 0, so the offset falls to the minimum extent
  // instead of going negative.
  const double max = std::max(0.0, total - view);
  offset = std::min(offset, max);
  if (offset <= 0) offset = controller->minScrollExtent();
  controller->jumpTo(offset);
}

}  // namespace

void scrollToCell(DataGridConfiguration& c, double rowIndex, double columnIndex, DataGridScrollPosition rowPosition) {
  if (!c.container) return;
  // Rows added since the last frame count in the scroll range only once the grid is laid out.
  if (c.ensureLayout) c.ensureLayout();
  VisualContainerHelper& ct = *c.container;
  PixelScrollAxis& rows = ct.scrollRows();
  PixelScrollAxis& cols = ct.scrollColumns();
  // One negative index is allowed: that axis starts from its current offset, so a caller can
  // scroll to a row and leave the columns where they are. Only two negative indexes make the call
  // pointless.
  if (rowIndex > ct.rowCount()) return;
  if (columnIndex > cols.lineCount()) return;
  if (rowIndex < 0 && columnIndex < 0) return;
  const int line = resolveToRowIndex(c, static_cast<int>(rowIndex));
  const int column = resolveToGridVisibleColumnIndex(c, static_cast<int>(columnIndex));
  const double v = getVerticalOffset(c, line);
  const double h = getHorizontalOffset(c, column);
  const double targetV = resolveScrollOffsetToPosition(rowPosition, rows, v, c.viewHeight, rows.headerExtent(),
                                                       rows.footerExtent(), c.rowHeight, ct.verticalOffset(), line);
  const double targetH =
      resolveScrollOffsetToPosition(DataGridScrollPosition::start, cols, h, c.viewWidth, cols.headerExtent(),
                                    cols.footerExtent(), c.defaultColumnWidth, ct.horizontalOffset(), column);
  scrollVertical(c, targetV);
  scrollHorizontal(c, targetH);
}

double getVerticalOffset(DataGridConfiguration& c, int lineIndex) {
  VisualContainerHelper& ct = *c.container;
  if (lineIndex < 0) return ct.verticalOffset();
  LineSizeCollection& lines = ct.rowHeightsProvider;
  const double x = cumulatedDistance(lines, lineIndex, getHeaderIndex(c));
  const double frozen = headerLinesExtent(lines, lines.headerLineCount());
  return resolveScrollOffset(c.verticalScrollController, x, ct.extentHeight(), frozen, 0);
}

double getHorizontalOffset(DataGridConfiguration& c, int columnIndex) {
  VisualContainerHelper& ct = *c.container;
  if (columnIndex < 0) return ct.horizontalOffset();
  const double x = ct.columnWidthsProvider.distances().getCumulatedDistanceAt(std::max(columnIndex, 0));
  return resolveScrollOffset(c.horizontalScrollController, x, ct.extentWidth(), 0, 0);
}

// Takes the offset that puts the line at the start of the body and shifts it for the wanted
// position. With a start offset of 800, a body of 400 and a line of 40, center gives 620 and end
// gives 440.
double resolveScrollOffsetToPosition(DataGridScrollPosition position, ScrollAxisBase& axis, double a, double viewSize,
                                     double headerExtent, double footerExtent, double lineSize, double current,
                                     int lineIndex) {
  const double body = viewSize - footerExtent - headerExtent;
  switch (position) {
    case DataGridScrollPosition::center: return a - body / 2 + lineSize / 2;
    case DataGridScrollPosition::end: return a - body + lineSize;
    case DataGridScrollPosition::start: return a;
    case DataGridScrollPosition::makeVisible: {
      const VisibleLinesCollection& lines = axis.getVisibleLines();
      // Both indexes are checked before use, because a view without body lines would otherwise
      // read outside the collection at firstFooterIndex - 1.
      if (lines.firstBodyIndex >= 0 && lines.firstBodyIndex < lines.length() && lines.firstFooterIndex >= 1 &&
          lines.firstFooterIndex <= lines.length()) {
        const int first = lines[lines.firstBodyIndex].lineIndex;
        const int last = lines[lines.firstFooterIndex - 1].lineIndex;
        // The comparison is strict because the first and last visible body lines may be partly cut
        // off: they are scrolled fully into view, while a line between them leaves the offset as
        // it is.
        if (first < lineIndex && lineIndex < last) a = current;
      }
      // A line that starts beyond the current offset is aligned to the end of the body, and one
      // before it to the start, so the view moves no further than needed.
      return current - a < 0 ? a - body + lineSize : a;
    }
  }
  return a;
}

void scrollVertical(DataGridConfiguration& c, double offset) {
  jump(c.verticalScrollController, offset, c.container->scrollRows().totalExtent(), c.viewHeight);
  c.container->updateScrollBars();
}

void scrollHorizontal(DataGridConfiguration& c, double offset) {
  jump(c.horizontalScrollController, offset, c.container->scrollColumns().totalExtent(), c.viewWidth);
  c.container->updateScrollBars();
}

}  // namespace tallora::grid_helper
