/*
 * Computes column widths and handles the dragging of column edges in the header. A sizing pass
 * places requested widths first, then measured or default ones, and shares or fills what the view
 * has left; results go both to the column and to the container's line sizes, which must agree.
 * Dragging runs from pointer down through moves to release or cancel, and keeps its own width and
 * indicator position meanwhile. The release only reports the new width through the callback;
 * applying it is left to the receiver.
 */
#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

bool isNumber(double d) { return !std::isnan(d); }

// Compares object identity, not keys, so a column object that is no longer in the list gives -1
// and its line size is not written.
int columnPosition(const DataGridConfiguration& c, const GridColumn& column) {
  for (int i = 0; i < c.columns.size(); ++i)
    if (c.columns[i].get() == &column) return i;
  return -1;
}

}  // namespace

void ColumnSizer::_initialRefresh(double viewWidth) {
  LineSizeCollection& widths = dataGridStateDetails().container->columnWidthsProvider;
  widths.suspendUpdates();
  _refresh(viewWidth);
  widths.resumeUpdates();
}

void ColumnSizer::_refresh(double viewWidth) {
  DataGridConfiguration& c = dataGridStateDetails();
  const bool anyRequested =
      std::any_of(c.columns.begin(), c.columns.end(), [](const GridColumnPtr& col) { return isNumber(col->width); });
  LineSizeCollection& widths = c.container->columnWidthsProvider;
  widths.suspendUpdates();
  _ensureColumnVisibility(c);
  // Mode none without requested widths needs no second pass: the one in _ensureColumnVisibility
  // has already set the default width, which does not depend on the view.
  if (c.columnWidthMode != ColumnWidthMode::none || anyRequested) _sizerColumnWidth(c, viewWidth);
  c.container->updateScrollBars();
  widths.resumeUpdates();
}

void ColumnSizer::_resetAutoCalculation() {
  // Only the lastColumnFill mode reuses these cached widths; NaN makes its next pass measure
  // again.
  for (const auto& col : dataGridStateDetails().columns) col->_autoWidth = GridColumn::kNaN;
}

void ColumnSizer::_ensureColumnVisibility(DataGridConfiguration& c) {
  LineSizeCollection& widths = c.container->columnWidthsProvider;
  for (int i = 0; i < c.columns.size() && i < widths.lineCount(); ++i) widths.setHidden(i, i, false);
  // A view width of 0 leaves nothing to share. Requested and default widths are still written,
  // while in fill mode the columns without a requested width keep their current size.
  _sizerColumnWidth(c, 0);
}

GridColumnPtr ColumnSizer::_getColumnToFill(DataGridConfiguration& c) const {
  if (c.columnWidthMode != ColumnWidthMode::lastColumnFill) return nullptr;
  // Searches from the right, so if only the last of three columns has a requested width, the
  // second one is filled.
  for (int i = static_cast<int>(c.columns.size()) - 1; i >= 0; --i)
    if (!isNumber(c.columns[i]->width)) return c.columns[i];
  return nullptr;
}

void ColumnSizer::_sizerColumnWidth(DataGridConfiguration& c, double viewWidth) {
  // Valid for this pass only: it is cleared at the end, and the helpers below compare columns
  // against it.
  columnToFill = _getColumnToFill(c);
  double total = 0;
  QList<GridColumnPtr> sized;
  for (const auto& col : c.columns) {
    if (!isNumber(col->width)) continue;
    // A requested width is applied as it stands apart from the minimum rule.
    const double w = _getColumnWidth(*col, col->width);
    col->_actualWidth = w;
    const int i = columnPosition(c, *col);
    if (i >= 0 && i < c.container->columnWidthsProvider.lineCount()) c.container->columnWidthsProvider.setRange(i, i, w);
    total += w;
    sized.append(col);
  }
  _setWidthBasedOnGrid(c, total, sized, viewWidth);
  columnToFill.reset();
}

// On entry total and sized cover the columns with a requested width. Each column settled here is
// added to both, so what is missing from sized at the end is what has to share the remaining
// width.
void ColumnSizer::_setWidthBasedOnGrid(DataGridConfiguration& c, double total, QList<GridColumnPtr>& sized,
                                       double viewWidth) {
  for (const auto& col : c.columns) {
    if (sized.contains(col) || col == columnToFill) continue;
    switch (c.columnWidthMode) {
      case ColumnWidthMode::lastColumnFill: {
        double w;
        if (isNumber(col->_autoWidth)) {
          w = _setColumnWidth(c, *col, col->_autoWidth);
        } else {
          // Measuring also sets measuredARow_, so the flag must be read after this call and before
          // another column is measured.
          w = _setColumnWidth(c, *col, _calculateAllCellsWidth(*col));
          // Without a row in view this is the header's width alone: a list laid out before
          // its first answer, or before its rows are in view, measures again when they are,
          // instead of cutting every name short.
          if (measuredARow_) col->_autoWidth = w;
        }
        total += w;
        sized.append(col);
        break;
      }
      case ColumnWidthMode::none:
        total += _setColumnWidth(c, *col, c.defaultColumnWidth);
        sized.append(col);
        break;
      case ColumnWidthMode::fill: break;
    }
  }
  QList<GridColumnPtr> remaining;
  for (const auto& col : c.columns)
    if (!sized.contains(col)) remaining.append(col);
  const double remainingWidth = viewWidth - total;
  // In a view of 1000 with 200 requested, 800 is left to share. Outside fill mode, sharing also
  // needs some width already placed or a single column left.
  if (remainingWidth > 0 && (total != 0 || remaining.size() == 1 || c.columnWidthMode == ColumnWidthMode::fill))
    _setFillWidth(c, remainingWidth, remaining);
  else
    _setRemainingColumnsWidth(c, remaining);
}

// Shares x among the columns, restarting when one needs more than its share. Take x = 600 and
// contents of 100, 300 and 100: the first gets 200, the second needs 300, so the first is put back
// and the remaining 300 is split into 150 each. A raised column is never put back, so the loop
// ends.
void ColumnSizer::_setFillWidth(DataGridConfiguration& c, double x, QList<GridColumnPtr> columns) {
  QList<GridColumnPtr> placed;
  GridColumnPtr fillColumn;
  while (!columns.isEmpty()) {
    // The share is recomputed for each column, so the rounding loss reaches the later ones: 1000
    // over three columns gives 333, 333 and 334.
    const double share = std::floor(x / static_cast<double>(columns.size()));
    GridColumnPtr col = columns.first();
    if (col == columnToFill && c.columnWidthMode == ColumnWidthMode::lastColumnFill) {
      columns.removeFirst();
      fillColumn = col;
      continue;
    }
    // Sharing never cuts a text: a column gets at least what its header and the rows in view
    // need, and the others share the rest.
    const double content = c.columnWidthMode == ColumnWidthMode::fill ? _calculateAllCellsWidth(*col) : 0;
    const double a = _setColumnWidth(c, *col, std::max(share, content));
    // Once the share is 0 or less there is no room to redistribute. The columns then take what
    // they need, and the total may exceed the view.
    if (a != share && share > 0) {
      // The minimum or the content raised this column: share again among the columns placed so far.
      columns.removeFirst();
      for (const auto& p : placed) {
        if (columns.contains(p)) continue;
        columns.append(p);
        // The width returns to the pool with the column; without this the second round would share
        // too little.
        x += p->_actualWidth;
      }
      placed.clear();
    } else {
      columns.removeFirst();
      if (!placed.contains(col)) placed.append(col);
    }
    col->_actualWidth = a;
    x -= a;
  }
  if (fillColumn) {
    // The width left is used whole, for example 300 when the others take 700 of 1000. An auto
    // width cached while the column was measured like the others is the lower limit, and 0 stands
    // in for a missing one.
    if (!isNumber(fillColumn->_autoWidth)) fillColumn->_autoWidth = 0;
    _setColumnWidth(c, *fillColumn, std::max(x, fillColumn->_autoWidth));
  }
}

// Reached when no width is left to share. Columns without a requested width keep their present
// size in fill mode and get the default width in the other modes.
void ColumnSizer::_setRemainingColumnsWidth(DataGridConfiguration& c, const QList<GridColumnPtr>& columns) {
  for (const auto& col : columns)
    if (col == columnToFill || isNumber(col->width) || c.columnWidthMode != ColumnWidthMode::fill)
      _setColumnWidth(c, *col, c.defaultColumnWidth);
}

// Returns the width really applied, which the minimum may have raised. Callers must add up this
// value rather than the one they passed, or the remaining width comes out wrong.
double ColumnSizer::_setColumnWidth(DataGridConfiguration& c, GridColumn& column, double width) {
  const double w = _getColumnWidth(column, width);
  column._actualWidth = w;
  const int i = columnPosition(c, column);
  LineSizeCollection& widths = c.container->columnWidthsProvider;
  if (i >= 0 && i < widths.lineCount()) widths.setRange(i, i, w);
  return w;
}

double ColumnSizer::_getColumnWidth(const GridColumn& column, double w) const {
  if (isNumber(column.width) && isNumber(column._actualWidth) && column.width < column._actualWidth) return w;
  // NaN needs its own test because a comparison with it is false, and it would otherwise pass
  // through as a width.
  if (std::isnan(w) || w <= kMinimumWidth) return kMinimumWidth;
  return w;
}

double ColumnSizer::_calculateAllCellsWidth(GridColumn& column) {
  // Both measurements run without storing their result, since _getColumnWidth still reads the
  // column's present _actualWidth below.
  const double h = _calculateColumnHeaderWidth(column, false);
  const double v = _calculateAllCellsExceptHeaderWidth(column, false);
  const double larger = (std::isnan(h) || std::isnan(v)) ? GridColumn::kNaN : std::max(h, v);
  return _getColumnWidth(column, larger);
}

double ColumnSizer::_calculateColumnHeaderWidth(GridColumn& column, bool setWidth) {
  double s = _getSortIconWidth(column);
  // The gap of 8 is added only when there is an icon to separate from the text.
  if (s > 0) s += 8;
  DataGridConfiguration& c = dataGridStateDetails();
  // Measured from the label the header shows.
  const QSizeF size = _calculateTextSize(column, grid_helper::getHeaderIndex(c), c.headerTextStyle(), column.label.text);
  const double w = std::round(size.width()) + s;
  if (setWidth) column._actualWidth = w;
  return w;
}

double ColumnSizer::_calculateAllCellsExceptHeaderWidth(GridColumn& column, bool setWidth) {
  const double w = _calculateCellWidth(column);
  if (setWidth) column._actualWidth = w;
  return w;
}

double ColumnSizer::_calculateCellWidth(GridColumn& column) {
  DataGridConfiguration& c = dataGridStateDetails();
  // Cleared before the early return, so an empty source cannot leave the flag of an earlier column
  // standing and have a header-only width cached.
  measuredARow_ = false;
  if (!c.source || c.source->rowCount() == 0) return 0;
  const VisibleLinesCollection& lines = c.container->scrollRows().getVisibleLines();
  int start = lines.firstBodyIndex;
  if (start > lines.length() - 1) start = 0;
  const int end = lines.firstFooterIndex - 1;
  // Before the view knows its height the lines hold the header alone.
  measuredARow_ = lines.firstBodyIndex <= end;
  double best = 0;
  bool any = false;
  // Positions in the visible lines serve as row indexes: the first records whatever the scroll.
  for (int i = start; i <= end; ++i) {
    best = std::max(best, _getCellWidth(column, i));
    any = true;
  }
  return any ? best : 0;
}

// Asking for the row may make the source build it. A row without a cell for this column is
// measured as empty text, and of several cells with the same key the first one counts.
double ColumnSizer::_getCellWidth(GridColumn& column, int rowIndex) {
  DataGridConfiguration& c = dataGridStateDetails();
  const DataGridRowPtr row = grid_helper::getDataGridRow(c, rowIndex);
  if (!row) return 0;
  QString value;
  for (const auto& cell : row->cells)
    if (cell.columnKey == column.columnKey) {
      value = cell.value;
      break;
    }
  const int line = grid_helper::resolveToRowIndex(c, row);
  return std::round(_calculateTextSize(column, line, c.cellTextStyle(), value).width());
}

QSizeF ColumnSizer::_calculateTextSize(const GridColumn&, int rowIndex, const TextStyle& style,
                                       const QString& text) const {
  const QFontMetricsF fm(style.font());
  const QSizeF grid = _getGridLineStrokeWidth(dataGridStateDetails(), rowIndex);
  // The text is measured as a single line, with the grid line and a fixed allowance added in both
  // directions.
  return QSizeF(fm.horizontalAdvance(text) + grid.width() + kTextAllowance,
                fm.height() + grid.height() + kTextAllowance);
}

QSizeF ColumnSizer::_getGridLineStrokeWidth(DataGridConfiguration& c, int rowIndex) const {
  // A row index of -1 or a header line takes the header setting. Any visibility except none
  // reserves the stroke in both directions, even when lines are drawn in one only.
  const GridLinesVisibility v =
      rowIndex > grid_helper::getHeaderIndex(c) ? c.gridLinesVisibility : c.headerGridLinesVisibility;
  if (v == GridLinesVisibility::none) return QSizeF(0, 0);
  const double s = c.dataGridThemeHelper.gridLineStrokeWidth;
  return QSizeF(s, rowIndex == 0 ? 2 * s : s);
}

void ColumnResizeController::setHitTestPrecision() {
  // A precision that is already set is kept.
  if (!hitTestPrecision) hitTestPrecision = dataGridStateDetails().isDesktop ? 10.0 : 18.0;
}

double ColumnResizeController::getXPosition(const DataGridConfiguration& c, double x) const {
  // Row positions include the scrolled part and visible lines do not: at a scroll offset of 200, x
  // = 350 is 150 in the view.
  return x - (c.horizontalScrollController ? c.horizontalScrollController->pixels() : 0);
}

namespace {

bool isHeaderRow(const DataRowBase& row) {
  return row.rowType == RowType::headerRow || row.rowType == RowType::stackedHeaderRow;
}

}  // namespace

// Finds the column whose right edge is near the pointer. With a precision of 10 and an edge at
// 300, a pointer at 295 is over that column itself, while one at 304 is over the next and needs
// the second lookup. Without the buffer the result is simply the column under the pointer.
std::optional<VisibleLineInfo> ColumnResizeController::_getResizingLine(double vx, bool canAllowBuffer) {
  PixelScrollAxis& columns = dataGridStateDetails().container->scrollColumns();
  const double p = precision();
  const VisibleLineInfo* line = columns.getVisibleLineAtPoint(vx, true);
  if (!canAllowBuffer) return line ? std::optional<VisibleLineInfo>(*line) : std::nullopt;
  if (line && std::fabs(vx - line->corner()) < p) return *line;
  // Just right of an edge the pointer is over the next column: the edge belongs to the one before.
  const VisibleLineInfo* near = columns.getLineNearCornerWithFourArgs(vx, p);
  if (near && std::fabs(vx - near->corner()) < p) return *near;
  return std::nullopt;
}

// Serves both hovering and pressing, and stores the line it finds in resizingLine either way. With
// isPressed it also starts the resize, so a caller must check isResizing to know whether one
// began. During a drag it finds nothing, which keeps the dragged line from being replaced.
std::optional<VisibleLineInfo> ColumnResizeController::_getHitTestResult(double x, bool canAllowBuffer, bool isPressed) {
  if (resizeMoved) return std::nullopt;
  DataGridConfiguration& c = dataGridStateDetails();
  const double vx = getXPosition(c, x);
  resizingLine = _getResizingLine(vx, canAllowBuffer);
  if (!resizingLine || resizingLine->lineIndex < 0) return std::nullopt;
  // No stacked header rows: nothing limits resizing within a header span.
  if (!isPressed) return resizingLine;
  // A column cut by the right end of the view cannot be resized.
  if (resizingLine->cornerOverhang > 0) return std::nullopt;
  _onResizingStart();
  return resizingLine;
}

void ColumnResizeController::_ensureCursorVisibility(const QPointF& position, DataRowBase& row) {
  // While an edge is dragged the cursor stays as it was, even when the pointer leaves the header.
  if (resizeMoved) return;
  if (isHeaderRow(row))
    showResizeCursor = _getHitTestResult(position.x()).has_value();
  else
    showResizeCursor = false;
}

void ColumnResizeController::onPointerEnter(const QPointF& localPosition, DataRowBase& row) {
  _ensureCursorVisibility(localPosition, row);
}

void ColumnResizeController::setDataCell(DataCellBase* cell) {
  if (!cell || !cell->dataRow || !isHeaderRow(*cell->dataRow)) return;
  // A resize under way keeps the cell it began with, whatever header cell the pointer passes over.
  if (!dataGridStateDetails().allowColumnsResizing || resizeMoved || isResizing) return;
  dataCell = cell;
  rowIndex = cell->rowIndex;
  rowSpan = cell->rowSpan;
}

void ColumnResizeController::_onResizingStart() {
  if (!resizingLine || isResizing) return;
  DataGridConfiguration& c = dataGridStateDetails();
  // The visible lines can be ahead of the column list; returning here leaves isResizing false, and
  // onPointerDown then treats the press as no resize.
  if (resizingLine->lineIndex >= c.columns.size()) return;
  resizingColumn = c.columns[resizingLine->lineIndex];
  // No start callback is configured: a resize always starts.
  isResizing = true;
  indicatorPosition = _getIndicatorPosition(*resizingLine, 0, true);
  // Starts from the size on screen, so the first move continues from the edge the user sees.
  currentWidth = resizingLine->size;
  c.container->setRowHeights();
}

double ColumnResizeController::_getIndicatorPosition(const VisibleLineInfo& line, double currentColumnWidth,
                                                     bool isDefault) const {
  // The 2-wide line is centred on the edge.
  const double edge = isDefault ? line.corner() : line.origin() + currentColumnWidth;
  return edge - 1;
}

void ColumnResizeController::onPointerDown(const QPointF& localPosition, DataRowBase& row) {
  if (!isHeaderRow(row)) {
    if (isResizing) {
      _resetColumnResize();
      _rebuild();
    }
    return;
  }
  // After an earlier drag that never got its release, resizeMoved is still set and the hit test
  // finds nothing. This press then only clears the old resize; the next one can start a new one.
  const std::optional<VisibleLineInfo> r = _getHitTestResult(localPosition.x(), true, true);
  if (!r || !isResizing) {
    // A resize left over from a lost release ends here, without an update.
    if (isResizing) {
      _resetColumnResize(false);
      _rebuild();
    }
  } else if (dataGridStateDetails().isDesktop) {
    // On desktop the indicator is requested at the press; elsewhere the first move triggers the
    // rebuild.
    _rebuild();
  }
}

void ColumnResizeController::onPointerMove(const QPointF& localDelta, DataRowBase& row) {
  if (!isHeaderRow(row) || !resizingLine || !isResizing || !resizingColumn) return;
  // The delta is added to the width already limited by earlier moves. From 60 with a minimum of
  // 50, a move of -30 gives 50, and a following +5 gives 55 at once.
  double width = currentWidth + localDelta.x();
  if (std::isnan(width) || width < resizingColumn->minimumWidth) width = resizingColumn->minimumWidth;
  // A NaN maximum means no upper limit. Applied after the minimum, the maximum wins if the two
  // conflict.
  if (isNumber(resizingColumn->maximumWidth) && width > resizingColumn->maximumWidth)
    width = resizingColumn->maximumWidth;
  if (width < 0) width = 0;
  currentWidth = width;
  _onResizing(width, _getIndicatorPosition(*resizingLine, width, false));
}

void ColumnResizeController::_onResizing(double, double position) {
  if (!resizingLine || !isResizing) return;
  // From the first move until the reset, hovering and hit tests are ignored.
  resizeMoved = true;
  const VisibleLineInfo* line =
      dataGridStateDetails().container->scrollColumns().getVisibleLineAtLineIndex(resizingLine->lineIndex);
  // The line is read again because its origin may have changed since the last move. If the column
  // is no longer among the visible lines, later moves do nothing, but a release still reports the
  // last width.
  resizingLine = line ? std::optional<VisibleLineInfo>(*line) : std::nullopt;
  // The column keeps its width until the release; only the indicator follows the pointer.
  indicatorPosition = position;
  _rebuild();
}

void ColumnResizeController::onPointerUp() {
  if (!isResizing) return;
  // Must come before the reset, which drops the column the report is about. A press released
  // without a move reports the unchanged width.
  _raiseColumnResizeUpdate(currentWidth);
  _resetColumnResize();
  _rebuild();
}

void ColumnResizeController::onPointerCancel() {
  if (!isResizing) return;
  // A cancelled drag ends without calling the update callback, so its width is dropped.
  _resetColumnResize();
  _rebuild();
}

bool ColumnResizeController::_raiseColumnResizeUpdate(double width) {
  DataGridConfiguration& c = dataGridStateDetails();
  if (!c.onColumnResizeUpdate || !resizingColumn) return true;
  int index = -1;
  // Looks the column up by key, so it is still found if the list was rebuilt with new objects
  // during the drag. The index is -1 when the key is gone.
  for (int i = 0; i < c.columns.size(); ++i)
    if (c.columns[i]->columnKey == resizingColumn->columnKey) {
      index = i;
      break;
    }
  // The callback may hand the grid new columns; keep the handler alive while it runs.
  const auto callback = c.onColumnResizeUpdate;
  return callback(ColumnResizeUpdateDetails{width, index});
}

// currentWidth and indicatorPosition keep their last values; they mean something only while
// isResizing is true.
void ColumnResizeController::_resetColumnResize(bool canResetDataCell) {
  if (canResetDataCell) dataCell = nullptr;
  resizeMoved = false;
  resizingLine.reset();
  resizingColumn.reset();
  isResizing = false;
}

void ColumnResizeController::_rebuild() {
  DataGridConfiguration& c = dataGridStateDetails();
  // Set before the listeners run, so that cells built in response are marked dirty. The listeners
  // must not add or remove property listeners during this call.
  c.container->isDirty = true;
  if (c.source) c.source->notifyWithDataGridPropertyChangeListeners(QStringLiteral("columnResizing"));
}

}  // namespace tallora
