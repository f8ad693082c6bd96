/*
 * Applies row selection to the records, the controller and the pooled rows. Requests arrive as
 * named controller changes, as taps on data cells or as updates of the grid. A change of one
 * record passes through _changeSelection, which edits the lists, lets _refreshSelection derive the
 * controller's selectedRow and selectedIndex, and then restyles the row on screen. Full resets go
 * through _clearSelection, which touches the rows directly. When one record replaces another, the
 * old one is removed first and the listeners are told once both steps are done.
 */
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

// ---- controller ----

DataGridController::~DataGridController() {
  if (!_detachFromGrid) return;
  // The callback is moved out and the member emptied before the call, so code run by it finds no
  // callback set and cannot destroy the function object while it is still running.
  auto detach = std::move(_detachFromGrid);
  _detachFromGrid = nullptr;
  detach();
}

// The index is stored before the notice goes out, because the notice carries only a name and the
// listener reads the value back from the controller.
void DataGridController::onSelectedIndex(int index) {
  selectedIndex = index;
  notifyWithDataGridPropertyChangeListeners(QStringLiteral("selectedIndex"));
}

void DataGridController::scrollToRow(double rowIndex, DataGridScrollPosition position) {
  scrollToCell(rowIndex, -1, position);
}

void DataGridController::scrollToCell(double rowIndex, double columnIndex, DataGridScrollPosition rowPosition) {
  if (!dataGridStateDetails) return;
  grid_helper::scrollToCell(dataGridStateDetails(), rowIndex, columnIndex, rowPosition);
}

// ---- selection manager ----

namespace selection_helper {

// A negative index, such as the -1 that stands for no selection, gives null before the source is
// asked.
DataGridRowPtr getRecord(const DataGridConfiguration& c, int index) {
  if (!c.source || index < 0) return nullptr;
  return c.source->rowAt(index);
}

}  // namespace selection_helper

using selection_helper::getRecord;

void RowSelectionManager::handleSelectionPropertyChanged(const QString& name) {
  if (name == QLatin1String("selectedIndex"))
    onSelectedIndexChanged();
  else if (name == QLatin1String("selectedRow"))
    onSelectedRowChanged();
  else if (name == QLatin1String("selectedRows"))
    onSelectedRowsChanged();
}

// Null tells the caller to ignore the change. A non-null result means controller and source are
// both set, so callers use them without another test.
DataGridConfiguration* RowSelectionManager::selectingConfiguration() const {
  if (!dataGridStateDetails) return nullptr;
  DataGridConfiguration& c = dataGridStateDetails();
  if (c.selectionMode == SelectionMode::none || !c.controller || !c.source) return nullptr;
  return &c;
}

void RowSelectionManager::clearAndNotify() {
  _clearSelectedRow();
  notifyListeners();
}

// The old record has to go first: _refreshSelection takes the last list entry as the selected one,
// and the old record's row must lose its style. Column 0 is used because a selection made through
// the controller names no column.
void RowSelectionManager::selectOnly(const DataGridRowPtr& record, int lineIndex) {
  if (!selectedRows.isEmpty()) _clearSelectedRow();
  currentCell._updateCurrentRowColumnIndex(lineIndex, 0);
  _addSelection(record);
  notifyListeners();
}

void RowSelectionManager::onSelectedIndexChanged() {
  DataGridConfiguration* c = selectingConfiguration();
  if (!c) return;
  // With a source of 5 rows, -1 clears the selection, 2 selects the third record, -3 yields no
  // record and 9 is turned away as out of range.
  const int i = c->controller->selectedIndex;
  const int n = c->source->rowCount();
  if (n == 0 || i > n) return;
  if (i == -1 && !selectedRows.isEmpty()) return clearAndNotify();
  const DataGridRowPtr record = getRecord(*c, i);
  // A record that is already selected is left alone, so repeating an index sends no second notice.
  if (!record || isSelectedRow(record)) return;
  selectOnly(record, grid_helper::resolveToRowIndex(*c, record));
}

void RowSelectionManager::onSelectedRowChanged() {
  DataGridConfiguration* c = selectingConfiguration();
  if (!c) return;
  // Copied, not referenced: selectOnly clears the old selection first, and _refreshSelection then
  // sets the controller's selectedRow to null.
  const DataGridRowPtr record = c->controller->selectedRow;
  if (!record && !selectedRows.isEmpty()) return clearAndNotify();
  const int pos = record ? c->source->indexOfRow(record) : -1;
  const int line = grid_helper::resolveToRowIndex(*c, pos);
  // A record whose line is negative or lies before the header index is ignored.
  if (line < grid_helper::getHeaderIndex(*c) || line < 0 || isSelectedRow(record)) return;
  selectOnly(record, line);
}

void RowSelectionManager::onSelectedRowsChanged() {
  // Only multiple selection applies a list of rows; this grid selects single rows.
  if (!dataGridStateDetails) return;
  if (dataGridStateDetails().selectionMode != SelectionMode::multiple) return;
}

void RowSelectionManager::onGridSelectionModeChanged() {
  if (!dataGridStateDetails) return;
  DataGridConfiguration& c = dataGridStateDetails();
  if (c.selectionMode == SelectionMode::none) {
    _clearSelectedRows();
    return;
  }
  _clearSelection();
  if (DataGridController* ctl = c.controller; ctl && ctl->selectedRow) _addSelection(ctl->selectedRow);
}

// A navigation change alone resets the current cell and keeps the selected record; changed rows
// drop the selection before the new mode is looked at.
void RowSelectionManager::updateSelectionController(bool dataSourceChanged, bool navigationModeChanged,
                                                    bool selectionModeChanged) {
  if (dataSourceChanged) _clearSelection();
  if (selectionModeChanged) onGridSelectionModeChanged();
  if (navigationModeChanged) _removeCurrentCell();
}

void RowSelectionManager::handleTap(const RowColumnIndex& rowColumnIndex) {
  if (!dataGridStateDetails) return;
  if (dataGridStateDetails().selectionMode == SelectionMode::none) return;
  if (currentCell.rowIndex == rowColumnIndex.rowIndex)
    currentCell._updateCurrentRowColumnIndex(-1, -1);
  else
    currentCell._updateCurrentRowColumnIndex(rowColumnIndex.rowIndex, rowColumnIndex.columnIndex);
  _applySelection(rowColumnIndex);
}

void RowSelectionManager::_applySelection(const RowColumnIndex& rowColumnIndex) {
  DataGridConfiguration& c = dataGridStateDetails();
  // The tap names a grid line, which has to be turned into a record index first. Without a record
  // on that line the selection stays as it is.
  const DataGridRowPtr record = getRecord(c, grid_helper::resolveToRecordIndex(c, rowColumnIndex.rowIndex));
  if (!record || isSelectedRow(record)) return;
  _clearSelectedRow();
  _addSelection(record);
  notifyListeners();
}

void RowSelectionManager::removeUnWantedDataGridRows() {
  if (!dataGridStateDetails) return;
  DataGridConfiguration& c = dataGridStateDetails();
  if (!c.source) return;
  // The loop walks a copy because removeOne shifts the entries of the list itself.
  const auto copy = selectedRows;
  for (const auto& r : copy) {
    if (c.source->indexOfRow(r) >= 0) continue;
    selectedRows.removeOne(r);
    if (c.controller) c.controller->selectedRows.removeOne(r);
  }
}

// The test keeps a record from entering the list twice; a duplicate would outlive the single
// removeOne that takes a record out.
void RowSelectionManager::_addSelection(const DataGridRowPtr& record) {
  if (record && !selectedRows.contains(record)) _changeSelection(record, true);
}

void RowSelectionManager::_removeSelection(const DataGridRowPtr& record) {
  if (selectedRows.contains(record)) _changeSelection(record, false);
}

void RowSelectionManager::_changeSelection(const DataGridRowPtr& record, bool selected) {
  DataGridConfiguration& c = dataGridStateDetails();
  const int line = grid_helper::resolveToRowIndex(c, record);
  // The manager's list and the controller's stay the same list.
  for (QList<DataGridRowPtr>* list : {&selectedRows, c.controller ? &c.controller->selectedRows : nullptr}) {
    if (!list) continue;
    if (selected)
      list->append(record);
    else
      list->removeOne(record);
  }
  // Has to follow the list edits, since it reads the entry now last in selectedRows.
  _refreshSelection();
  _setRowSelection(line, selected);
}

// Dropping the first entry is enough while at most one record is selected.
void RowSelectionManager::_clearSelectedRow() {
  if (!selectedRows.isEmpty()) _removeSelection(selectedRows.first());
}

void RowSelectionManager::_clearSelectedRows() {
  if (!dataGridStateDetails) return;
  DataGridConfiguration& c = dataGridStateDetails();
  if (!selectedRows.isEmpty()) {
    selectedRows.clear();
    if (c.controller) c.controller->selectedRows.clear();
    _refreshSelection();
    if (c.container) c.container->isDirty = true;
  }
  // Runs even if the list was already empty, since row flags, controller fields and the current
  // cell may still hold a selection.
  _clearSelection();
}

void RowSelectionManager::_clearSelection() {
  if (!dataGridStateDetails) return;
  DataGridConfiguration& c = dataGridStateDetails();
  selectedRows.clear();
  if (DataGridController* ctl = c.controller) {
    ctl->selectedRows.clear();
    ctl->selectedRow = nullptr;
    ctl->selectedIndex = -1;
  }
  // Goes through the whole pool instead of looking up lines, because the records may have moved or
  // left the source. Listeners are not told here.
  if (c.rowGenerator)
    for (auto& row : c.rowGenerator->items)
      if (row->isSelectedRow()) row->setIsSelectedRow(false);
  _removeCurrentCell();
}

void RowSelectionManager::_refreshSelection() {
  DataGridConfiguration& c = dataGridStateDetails();
  DataGridController* ctl = c.controller;
  if (!ctl) return;
  ctl->selectedRow = selectedRows.isEmpty() ? nullptr : selectedRows.last();
  // Without a selected record or a source the index becomes -1, the value onSelectedIndexChanged
  // reads as no selection.
  ctl->selectedIndex =
      ctl->selectedRow && c.source ? c.source->indexOfRow(ctl->selectedRow) : -1;
}

void RowSelectionManager::_setRowSelection(int lineIndex, bool selected) {
  DataGridConfiguration& c = dataGridStateDetails();
  if (!c.rowGenerator) return;
  for (auto& row : c.rowGenerator->items) {
    // A record scrolled out of view has no row in the pool, so the loop ends without a match and
    // the lists alone carry its selection until the line is bound again.
    if (row->rowIndex != lineIndex) continue;
    if (row->rowType != RowType::dataRow) return;
    row->isDirty = true;
    // The adapter is replaced before the selected flag is set, because a change of that flag
    // rebuilds the cells.
    if (row->dataGridRow) row->dataGridRowAdapter = grid_helper::getDataGridRowAdapter(c, *row->dataGridRow, lineIndex);
    row->setIsSelectedRow(selected);
    return;
  }
}

void RowSelectionManager::_removeCurrentCell() {
  if (currentCell.rowIndex == -1 && currentCell.columnIndex == -1) return;
  DataGridConfiguration& c = dataGridStateDetails();
  if (c.rowGenerator) {
    for (auto& row : c.rowGenerator->items) {
      // A row matches if it is on the current line or still carries the current flag, and the
      // first match ends the search. The stored position is reset after the loop because the loop
      // compares against it.
      if (row->rowIndex != currentCell.rowIndex && !row->isCurrentRow) continue;
      for (auto& cell : row->visibleColumns) {
        if (cell->columnIndex != currentCell.columnIndex) continue;
        cell->isCurrentCell = false;
        cell->isDirty = true;
        row->isCurrentRow = false;
        row->isDirty = true;
        cell->updateColumn();
        break;
      }
      break;
    }
  }
  currentCell._updateCurrentRowColumnIndex(-1, -1);
}

}  // namespace tallora
