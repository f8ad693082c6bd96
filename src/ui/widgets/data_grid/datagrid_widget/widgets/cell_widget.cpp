/*
 * Works out which grid lines a cell draws and turns presses and releases into tap, double tap and
 * secondary tap callbacks. The pending tap lives in the cell's own tapState, a timer and a
 * second-press flag shared by the press and release handlers, so a press has to be reported before
 * its release. Data cells start the wait on the press, header cells on the release. A data-cell
 * tap runs the page's callback and then onTouchUp, which leads on to the row selection.
 */
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"

namespace tallora {

// A repeating timer would report the same tap again after each further interval.
GridCellTapState::GridCellTapState() { timer.setSingleShot(true); }

namespace {

DataGridConfiguration* configOf(DataCellBase& cell) {
  if (!cell.dataRow || !cell.dataRow->dataGridStateDetails) return nullptr;
  return &cell.dataRow->dataGridStateDetails();
}

RowColumnIndex indexOf(const DataCellBase& cell) { return RowColumnIndex{cell.rowIndex, cell.columnIndex}; }

// Created on first use, so a cell that was never pressed holds no timer.
GridCellTapState& tapStateOf(DataCellBase& cell) {
  if (!cell.tapState) cell.tapState = std::make_unique<GridCellTapState>();
  return *cell.tapState;
}

// The page's callback runs first and so still sees the selection as it was before the tap.
void handleOnTapUp(DataCellBase& cell) {
  DataGridConfiguration* c = configOf(cell);
  if (c && c->onCellTap) c->onCellTap(DataGridCellTapDetails{indexOf(cell)});
  cell.onTouchUp();
}

void handleOnDoubleTap(DataCellBase& cell) {
  DataGridConfiguration* c = configOf(cell);
  if (c && c->onCellDoubleTap) c->onCellDoubleTap(DataGridCellDoubleTapDetails{indexOf(cell)});
  cell.onTouchUp();
}

bool linesOn(GridLinesVisibility v, bool horizontal) {
  return v == GridLinesVisibility::both ||
         v == (horizontal ? GridLinesVisibility::horizontal : GridLinesVisibility::vertical);
}

}  // namespace

CellBorders _getCellBorder(const DataGridConfiguration& c, const DataCellBase& cell) {
  // A spanning cell is judged by its topmost line: rowIndex 2 with rowSpan 2 gives 0, so it counts
  // as touching the top of the grid.
  const int r = cell.rowSpan > 0 ? cell.rowIndex - cell.rowSpan : cell.rowIndex;
  const bool header = cell.cellType == CellType::headerCell;
  bool firstColumn = false;
  for (const auto& col : c.columns) {
    // The start edge goes to the first column that is not zero wide; with widths 0, 80 and 120
    // that is the second.
    if (col->width == 0) continue;  // an unset (NaN) width counts as not 0
    firstColumn = cell.gridColumn && cell.gridColumn->columnKey == col->columnKey;
    break;
  }
  const GridLinesVisibility lines = header ? c.headerGridLinesVisibility : c.gridLinesVisibility;
  CellBorders b;
  b.bottom = linesOn(lines, true);
  b.end = linesOn(lines, false);
  b.top = r == 0 && c.headerGridLinesVisibility != GridLinesVisibility::none;
  b.start = lines != GridLinesVisibility::none && firstColumn;
  return b;
}

namespace cell_gestures {

void dataCellTapDown(DataCellBase& cell) {
  DataGridConfiguration* c = configOf(cell);
  if (!c) return;
  if (!c->onCellDoubleTap) return;  // without a double tap the release reports the tap at once
  GridCellTapState& s = tapStateOf(cell);
  // With a first press at 0 ms, a second at 120 ms stops the timer and becomes a double tap. A
  // second at 250 ms comes after the timeout at 190 ms has reported a single tap, so it starts a
  // new wait.
  if (s.timer.isActive()) {
    s.timer.stop();
    s.secondTap = true;
    return;
  }
  s.secondTap = false;
  // Connections from earlier presses are dropped, or one timeout would report several taps.
  QObject::disconnect(&s.timer, nullptr, nullptr, nullptr);
  DataCellBase* target = &cell;
  QObject::connect(&s.timer, &QTimer::timeout, [target] { handleOnTapUp(*target); });
  s.timer.start(kDoubleTapWaitMs);
}

void dataCellTapCompleted(DataCellBase& cell) {
  DataGridConfiguration* c = configOf(cell);
  if (!c) return;
  if (!c->onCellDoubleTap) {
    handleOnTapUp(cell);
    return;
  }
  GridCellTapState& s = tapStateOf(cell);
  // This is the release of a first press: the timer is still waiting or has already reported the
  // tap.
  if (!s.secondTap) return;
  s.secondTap = false;
  handleOnDoubleTap(cell);
}

void dataCellTapCancel(DataCellBase& cell) { cell.cancelPendingTap(); }

void dataCellSecondaryTapUp(DataCellBase& cell) {
  DataGridConfiguration* c = configOf(cell);
  if (c && c->onCellSecondaryTap) c->onCellSecondaryTap(DataGridCellTapDetails{indexOf(cell)});
}

void headerCellTapDown(DataCellBase& cell) {
  GridCellTapState& s = tapStateOf(cell);
  // A first press does nothing here, since headerCellTapUp starts the timer; only a press during
  // that wait counts as the second.
  if (s.timer.isActive()) {
    s.timer.stop();
    s.secondTap = true;
  }
}

void headerCellTapUp(DataCellBase& cell, int doubleClickIntervalMs) {
  DataGridConfiguration* c = configOf(cell);
  if (!c) return;
  GridCellTapState& s = tapStateOf(cell);
  if (s.secondTap) {
    s.secondTap = false;
    if (c->onCellDoubleTap) c->onCellDoubleTap(DataGridCellDoubleTapDetails{indexOf(cell)});
    return;
  }
  if (!c->onCellDoubleTap) {
    if (c->onCellTap) c->onCellTap(DataGridCellTapDetails{indexOf(cell)});
    return;
  }
  QObject::disconnect(&s.timer, nullptr, nullptr, nullptr);
  DataCellBase* target = &cell;
  QObject::connect(&s.timer, &QTimer::timeout, [target] {
    // Looked up again at the timeout, as the callbacks may have changed during the wait.
    DataGridConfiguration* cc = configOf(*target);
    if (cc && cc->onCellTap) cc->onCellTap(DataGridCellTapDetails{indexOf(*target)});
    // Sorting is off: a header tap changes nothing else.
  });
  s.timer.start(doubleClickIntervalMs);
}

void headerCellSecondaryTapUp(DataCellBase& cell) { dataCellSecondaryTapUp(cell); }

}  // namespace cell_gestures
}  // namespace tallora
