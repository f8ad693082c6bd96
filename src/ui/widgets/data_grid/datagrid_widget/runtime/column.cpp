#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

bool isNumber(double d) { return !std::isnan(d); }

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
  if (c.columnWidthMode != ColumnWidthMode::none || anyRequested) _sizerColumnWidth(c, viewWidth);
  c.container->updateScrollBars();
  widths.resumeUpdates();
}

void ColumnSizer::_resetAutoCalculation() {
  for (const auto& col : dataGridStateDetails().columns) col->_autoWidth = GridColumn::kNaN;
}

void ColumnSizer::_ensureColumnVisibility(DataGridConfiguration& c) {
  LineSizeCollection& widths = c.container->columnWidthsProvider;
  for (int i = 0; i < c.columns.size() && i < widths.lineCount(); ++i) widths.setHidden(i, i, false);
  _sizerColumnWidth(c, 0);
}

GridColumnPtr ColumnSizer::_getColumnToFill(DataGridConfiguration& c) const {
  if (c.columnWidthMode != ColumnWidthMode::lastColumnFill) return nullptr;
  for (int i = static_cast<int>(c.columns.size()) - 1; i >= 0; --i)
    if (!isNumber(c.columns[i]->width)) return c.columns[i];
  return nullptr;
}

void ColumnSizer::_sizerColumnWidth(DataGridConfiguration& c, double viewWidth) {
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
          w = _setColumnWidth(c, *col, _calculateAllCellsWidth(*col));
          col->_autoWidth = w;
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
  if (remainingWidth > 0 && (total != 0 || remaining.size() == 1 || c.columnWidthMode == ColumnWidthMode::fill))
    _setFillWidth(c, remainingWidth, remaining);
  else
    _setRemainingColumnsWidth(c, remaining);
}

void ColumnSizer::_setFillWidth(DataGridConfiguration& c, double x, QList<GridColumnPtr> columns) {
  QList<GridColumnPtr> placed;
  GridColumnPtr fillColumn;
  while (!columns.isEmpty()) {
    const double share = std::floor(x / static_cast<double>(columns.size()));
    GridColumnPtr col = columns.first();
    if (col == columnToFill && c.columnWidthMode == ColumnWidthMode::lastColumnFill) {
      columns.removeFirst();
      fillColumn = col;
      continue;
    }
    const double a = _setColumnWidth(c, *col, share);
    if (a != share && share > 0) {
      // The minimum raised this column: share again among the columns placed so far.
      columns.removeFirst();
      for (const auto& p : placed) {
        if (columns.contains(p)) continue;
        columns.append(p);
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
    if (!isNumber(fillColumn->_autoWidth)) fillColumn->_autoWidth = 0;
    _setColumnWidth(c, *fillColumn, std::max(x, fillColumn->_autoWidth));
  }
}

void ColumnSizer::_setRemainingColumnsWidth(DataGridConfiguration& c, const QList<GridColumnPtr>& columns) {
  for (const auto& col : columns)
    if (col == columnToFill || isNumber(col->width) || c.columnWidthMode != ColumnWidthMode::fill)
      _setColumnWidth(c, *col, c.defaultColumnWidth);
}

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
  if (std::isnan(w) || w <= kMinimumWidth) return kMinimumWidth;
  return w;
}

double ColumnSizer::_calculateAllCellsWidth(GridColumn& column) {
  const double h = _calculateColumnHeaderWidth(column, false);
  const double v = _calculateAllCellsExceptHeaderWidth(column, false);
  const double larger = (std::isnan(h) || std::isnan(v)) ? GridColumn::kNaN : std::max(h, v);
  return _getColumnWidth(column, larger);
}

double ColumnSizer::_calculateColumnHeaderWidth(GridColumn& column, bool setWidth) {
  double s = _getSortIconWidth(column);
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
  if (!c.source || c.source->rows().isEmpty()) return 0;
  const VisibleLinesCollection& lines = c.container->scrollRows().getVisibleLines();
  int start = lines.firstBodyIndex;
  if (start > lines.length() - 1) start = 0;
  const int end = lines.firstFooterIndex - 1;
  double best = 0;
  bool any = false;
  // Positions in the visible lines serve as row indexes: the first records whatever the scroll.
  for (int i = start; i <= end; ++i) {
    best = std::max(best, _getCellWidth(column, i));
    any = true;
  }
  return any ? best : 0;
}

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
  return QSizeF(fm.horizontalAdvance(text) + grid.width() + kTextAllowance,
                fm.height() + grid.height() + kTextAllowance);
}

QSizeF ColumnSizer::_getGridLineStrokeWidth(DataGridConfiguration& c, int rowIndex) const {
  const GridLinesVisibility v =
      rowIndex > grid_helper::getHeaderIndex(c) ? c.gridLinesVisibility : c.headerGridLinesVisibility;
  if (v == GridLinesVisibility::none) return QSizeF(0, 0);
  const double s = c.dataGridThemeHelper.gridLineStrokeWidth;
  return QSizeF(s, rowIndex == 0 ? 2 * s : s);
}

void ColumnResizeController::setHitTestPrecision() {
  if (!hitTestPrecision) hitTestPrecision = dataGridStateDetails().isDesktop ? 10.0 : 18.0;
}

double ColumnResizeController::getXPosition(const DataGridConfiguration& c, double x) const {
  return x - (c.horizontalScrollController ? c.horizontalScrollController->pixels() : 0);
}

}  // namespace tallora
