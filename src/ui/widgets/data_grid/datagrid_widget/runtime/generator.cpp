/*
 * Builds the rows and cells for the lines now in view and recycles those that have left it. A
 * first pass fills the empty `items`; later passes match rows, and the cells inside them, against
 * the visible lines. Both levels work with `isEnsured`: it is cleared at the start, set on
 * whatever the view needs, and what stays unmarked is hidden but kept for reuse. A recycled row or
 * cell gets its new index before its renderer runs, so the renderer is handed a cell that already
 * carries its new position.
 */
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"

#include <algorithm>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

// Column index ranges of the start, body and end regions of the visible column lines.
std::vector<std::pair<int, int>> columnRegions(const VisibleLinesCollection& v) {
  std::vector<std::pair<int, int>> out;
  const int n = v.length();
  if (v.firstBodyIndex >= 1) out.emplace_back(0, v[v.firstBodyIndex - 1].lineIndex);
  // Skips the body where indexing would leave the collection: both indexes below 1 would read
  // `v[-1]`, and a first body index of `n` would read past the end. When both indexes are equal
  // and inside the collection, the pair comes out reversed and the callers' `start <= end` loops
  // do nothing.
  if (!((v.firstBodyIndex < 1 && v.firstFooterIndex < 1) || v.firstBodyIndex >= n))
    out.emplace_back(v[v.firstBodyIndex].lineIndex, v[v.firstFooterIndex - 1].lineIndex);
  if (v.firstFooterIndex < n) out.emplace_back(v[v.firstFooterIndex].lineIndex, v[n - 1].lineIndex);
  return out;
}

// The size of one visible line (0 off screen), or the body span of several.
double lineExtent(ScrollAxisBase& axis, int start, int end) {
  if (start == end) {
    const VisibleLineInfo* line = axis.getVisibleLineAtLineIndex(start);
    return line ? line->size : 0;
  }
  return axis.rangeToRegionPoints(start, end)[1].length();
}

DataRowBase* firstOfType(const std::vector<DataRowBase*>& rows, RowType type) {
  for (DataRowBase* r : rows)
    if (r->rowType == type) return r;
  return nullptr;
}

}  // namespace

// ---- cells ----

DataCellBase::DataCellBase() = default;
DataCellBase::~DataCellBase() = default;

void DataCellBase::onTouchUp() {
  if (!dataRow || !dataRow->dataGridStateDetails) return;
  DataGridConfiguration& c = dataRow->dataGridStateDetails();
  // The header row and any row above it take no part in selection by tap.
  if (rowIndex <= grid_helper::getHeaderIndex(c)) return;
  if (dataRow->rowType == RowType::tableSummaryRow || dataRow->rowType == RowType::tableSummaryCoveredRow) return;
  if (c.selectionMode == SelectionMode::none || !c.rowSelectionManager) return;
  c.rowSelectionManager->handleTap(RowColumnIndex{rowIndex, columnIndex});
}

void DataCellBase::cancelPendingTap() {
  if (tapState) tapState->cancel();
}

void DataCell::applyTextStyle() {
  if (!renderer || !dataRow) return;
  DataGridConfiguration& c = dataRow->dataGridStateDetails();
  // The renderer is recognised by identity with the registered "ColumnHeader" entry. A renderer
  // that is neither this one nor a text field renderer leaves `textStyle` as it was.
  if (renderer == c.cellRenderers.value(QStringLiteral("ColumnHeader")))
    textStyle = c.headerTextStyle();
  else if (auto* tf = dynamic_cast<GridCellTextFieldRenderer*>(renderer))
    textStyle = tf->_getCellTextStyle(*this);
}

// Moves the element out of the cell, leaving `columnElement` empty, so the caller has to store the
// result back, as `_createColumn` and `_updateColumn` do. The text style is set before
// `onPrepareWidgets` so that the renderer sees the current one.
std::unique_ptr<GridCellElement> DataCell::_onInitializeColumnElement() {
  if (cellType == CellType::indentCell || !renderer) return std::move(columnElement);
  applyTextStyle();
  renderer->onPrepareWidgets(*this);
  return std::move(columnElement);
}

void DataCell::updateColumn() {
  if (cellType == CellType::indentCell || !renderer) return;
  applyTextStyle();
  renderer->onPrepareWidgets(*this);
}

// ---- rows ----

DataRowBase::DataRowBase(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}
DataRowBase::~DataRowBase() = default;

void DataRowBase::setIsSelectedRow(bool value) {
  // An unchanged value returns early, which avoids running the renderer of every cell again.
  if (value == isSelectedRow_) return;
  isSelectedRow_ = value;
  for (auto& cell : visibleColumns) {
    cell->isDirty = true;
    cell->updateColumn();
  }
}

const VisibleLineInfo* DataRowBase::getRowVisibleLineInfo(int index) {
  return dataGridStateDetails().container->scrollRows().getVisibleLineAtLineIndex(index);
}

const VisibleLineInfo* DataRowBase::getColumnVisibleLineInfo(int index) {
  return dataGridStateDetails().container->scrollColumns().getVisibleLineAtLineIndex(index);
}

double DataRowBase::getRowHeight(int start, int end) {
  return lineExtent(dataGridStateDetails().container->scrollRows(), start, end);
}

double DataRowBase::getColumnWidth(int start, int end) {
  return lineExtent(dataGridStateDetails().container->scrollColumns(), start, end);
}

void DataRowBase::rowIndexChanged() {
  // A row without an index has nothing to show, so its cells keep their state.
  if (rowIndex < 0) return;
  for (auto& cell : visibleColumns) {
    // A tap pending on the cell belonged to the record shown before.
    cell->cancelPendingTap();
    cell->rowIndex = rowIndex;
    cell->dataRow = this;
    cell->updateColumn();
  }
}

std::unique_ptr<DataCell> DataRow::_createColumn(int index) {
  DataGridConfiguration& c = dataGridStateDetails();
  auto cell = std::make_unique<DataCell>();
  cell->dataRow = this;
  cell->columnIndex = index;
  cell->rowIndex = rowIndex;
  // An index outside the column list leaves `gridColumn` unset, and the first pass of `_reUseCell`
  // then passes over the cell.
  if (index >= 0 && index < c.columns.size()) cell->gridColumn = c.columns[index];
  if (rowIndex == grid_helper::getHeaderIndex(c) && rowIndex >= 0) {
    cell->renderer = c.cellRenderers.value(QStringLiteral("ColumnHeader"));
    cell->cellType = CellType::headerCell;
  } else {
    cell->renderer = c.cellRenderers.value(QStringLiteral("TextField"));
    cell->cellType = CellType::gridCell;
  }
  cell->columnElement = cell->_onInitializeColumnElement();
  return cell;
}

void DataRow::_onGenerateVisibleColumns(const VisibleLinesCollection& visibleColumns) {
  // Destroys the existing cells instead of recycling them, so pointers obtained from `_indexer`
  // before this call are no longer valid.
  this->visibleColumns.clear();
  for (const auto& [start, end] : columnRegions(visibleColumns))
    for (int i = start; i <= end; ++i) this->visibleColumns.push_back(_createColumn(i));
}

DataCellBase* DataRow::_indexer(int index) {
  for (auto& cell : visibleColumns)
    if (cell->columnIndex == index) return cell.get();
  return nullptr;
}

// Picks a cell to rebind. One that lies inside start..end is left alone, because the caller's loop
// will reach its own index: for range 3..7, a leftover cell of column 2 can be taken for column 7,
// while the cell of column 5 stays. The second pass falls back to cells with no column index,
// except indent cells.
DataCellBase* DataRow::_reUseCell(int start, int end) {
  for (auto& cell : visibleColumns)
    if (cell->gridColumn && !cell->isEnsured && (cell->columnIndex < 0 || cell->columnIndex < start || cell->columnIndex > end))
      return cell.get();
  for (auto& cell : visibleColumns)
    if (cell->columnIndex == -1 && cell->cellType != CellType::indentCell) return cell.get();
  return nullptr;
}

void DataRow::_updateRenderer(DataGridConfiguration& c, DataCellBase& cell) {
  // Both conditions are needed: data rows can also sit in the header region, and their cells take
  // the text field renderer.
  if (rowRegion == RowRegion::header && rowType == RowType::headerRow) {
    cell.renderer = c.cellRenderers.value(QStringLiteral("ColumnHeader"));
    cell.cellType = CellType::headerCell;
  } else {
    cell.renderer = c.cellRenderers.value(QStringLiteral("TextField"));
    cell.cellType = CellType::gridCell;
  }
}

void DataRow::_updateColumn(DataCellBase* cell, int index) {
  DataGridConfiguration& c = dataGridStateDetails();
  if (!cell) {
    visibleColumns.push_back(_createColumn(index));
    return;
  }
  // Leaves the cell unchanged for an index with no column; `_ensureColumns` then finds no cell at
  // that index and creates one.
  if (index < 0 || index >= c.columns.size()) return;
  // The pending tap belongs to the column shown before, so it is dropped before the cell changes
  // its index.
  cell->cancelPendingTap();
  cell->columnIndex = index;
  cell->rowIndex = rowIndex;
  cell->isVisible = true;
  cell->gridColumn = c.columns[index];
  _updateRenderer(c, *cell);
  cell->rowSpan = 0;
  // The cast is unchecked and relies on the cells being `DataCell` objects, which is what
  // `_createColumn` makes.
  auto* dc = static_cast<DataCell*>(cell);
  cell->columnElement = dc->_onInitializeColumnElement();
  cell->isEnsured = true;
}

void DataRow::_ensureColumns(const VisibleLinesCollection& visibleColumns) {
  if (rowType == RowType::footerRow) return;
  for (auto& cell : this->visibleColumns) cell->isEnsured = false;
  for (const auto& [start, end] : columnRegions(visibleColumns)) {
    for (int index = start; index <= end; ++index) {
      DataCellBase* cell = _indexer(index);
      if (!cell) _updateColumn(_reUseCell(start, end), index);
      // Looks again because `_updateColumn` returns nothing: it may have rebound a cell, appended
      // a new one or done neither.
      cell = _indexer(index);
      if (!cell) {
        this->visibleColumns.push_back(_createColumn(index));
        cell = this->visibleColumns.back().get();
      } else {
        cell->isVisible = true;
      }
      cell->isEnsured = true;
    }
  }
  // Hidden cells stay in the list, where a later call can find them by index or rebind them.
  for (auto& cell : this->visibleColumns)
    if (!cell->isEnsured || cell->columnIndex == -1) cell->isVisible = false;
}

// ---- generator ----

DataRowBase* RowGenerator::findRow(int index) const {
  // Hidden rows are searched too. The returned pointer is owned by `items`.
  for (const auto& row : items)
    if (row->rowIndex == index) return row.get();
  return nullptr;
}

void RowGenerator::_checkForSelection(DataRowBase& row) {
  DataGridConfiguration& c = dataGridStateDetails();
  if (c.selectionMode == SelectionMode::none || !c.rowSelectionManager) return;
  row.setIsSelectedRowField(c.rowSelectionManager->isSelectedRow(row.dataGridRow));
}

void RowGenerator::bindDataRow(DataRowBase& row, int index) {
  DataGridConfiguration& c = dataGridStateDetails();
  // Needs the caller to have set the row's index and region already. It does not touch the cells,
  // so they must be created or refreshed afterwards. Without a record the adapter is reset to an
  // empty one, so a recycled row does not keep the adapter of its former record.
  row.dataGridRow = grid_helper::getDataGridRow(c, index);
  row.dataGridRowAdapter = row.dataGridRow ? grid_helper::getDataGridRowAdapter(c, *row.dataGridRow, index)
                                           : DataGridRowAdapter{};
  _checkForCurrentRow(row);
  _checkForSelection(row);
}

std::unique_ptr<DataRowBase> RowGenerator::_createDataRow(int index, const VisibleLinesCollection& visibleColumns,
                                                          RowRegion rowRegion) {
  auto row = std::make_unique<DataRow>(dataGridStateDetails);
  row->rowIndex = index;
  row->rowRegion = rowRegion;
  row->rowType = RowType::dataRow;
  // Binding comes before the cells are created, so the record is in place when their renderers
  // run.
  bindDataRow(*row, index);
  row->_initializeDataRow(visibleColumns);
  return row;
}

std::unique_ptr<DataRowBase> RowGenerator::_createHeaderRow(int index, const VisibleLinesCollection& visibleColumns) {
  DataGridConfiguration& c = dataGridStateDetails();
  if (index != grid_helper::getHeaderIndex(c)) return _createDataRow(index, visibleColumns, RowRegion::header);
  auto row = std::make_unique<DataRow>(dataGridStateDetails);
  row->rowIndex = index;
  row->rowRegion = RowRegion::header;
  row->rowType = RowType::headerRow;
  row->hasKey = true;
  row->_initializeDataRow(visibleColumns);
  return row;
}

std::unique_ptr<DataRowBase> RowGenerator::_createFooterRow(int index, const VisibleLinesCollection& visibleColumns) {
  return _createDataRow(index, visibleColumns, RowRegion::footer);
}

void RowGenerator::preGenerateRows(const VisibleLinesCollection& visibleRows,
                                   const VisibleLinesCollection& visibleColumns) {
  DataGridConfiguration& c = dataGridStateDetails();
  // Runs only while there are no rows at all; after that `ensureRows` keeps them up to date.
  if (!items.empty() || c.container->rowCount() <= 0) return;
  for (const VisibleLineInfo& line : visibleRows.lines) {
    if (line.isHeader)
      items.push_back(_createHeaderRow(line.lineIndex, visibleColumns));
    else if (line.isFooter)
      items.push_back(_createFooterRow(line.lineIndex, visibleColumns));
    else
      items.push_back(_createDataRow(line.lineIndex, visibleColumns));
  }
}

void RowGenerator::ensureRows(const VisibleLinesCollection& visibleRows, const VisibleLinesCollection& visibleColumns) {
  for (auto& row : items) row->isEnsured = false;
  const RowRegion regions[] = {RowRegion::header, RowRegion::body, RowRegion::footer};
  for (int r = 0; r < 3; ++r) {
    const RowRegion region = regions[r];
    // `r` selects the region by position, so the order of `regions` has to match the numbering
    // used by `getStartEndIndex`.
    const auto [start, end] = VisualContainerHelper::getStartEndIndex(visibleRows, r);
    for (int index = start; index <= end; ++index) {
      DataRowBase* row = findRow(index);
      if (!row) {
        // Rows inside the range are not offered, since they serve their own index. Scrolling the
        // body from 4..8 to 5..9 finds rows 5 to 8 as they are, and index 9 takes over the row
        // that showed 4.
        std::vector<DataRowBase*> candidates;
        for (auto& it : items)
          if (!it->isEnsured && (it->rowIndex < 0 || it->rowIndex < start || it->rowIndex > end))
            candidates.push_back(it.get());
        if (!candidates.empty()) _updateRow(candidates, index, region, visibleColumns);
        // `_updateRow` may have rebound a candidate, appended a row or changed nothing, so only a
        // new search tells whether the index is now covered.
        row = findRow(index);
      }
      if (!row) {
        std::unique_ptr<DataRowBase> created = region == RowRegion::header ? _createHeaderRow(index, visibleColumns)
                                               : region == RowRegion::body ? _createDataRow(index, visibleColumns)
                                                                           : _createFooterRow(index, visibleColumns);
        created->isEnsured = true;
        items.push_back(std::move(created));
      } else {
        // A row found by its index is only made visible again; its record and cells are not
        // rebound here.
        row->isVisible = true;
        row->isEnsured = true;
      }
    }
  }
  for (auto& row : items)
    if (!row->isEnsured || row->rowIndex == -1) row->isVisible = false;
}

void RowGenerator::ensureColumns(const VisibleLinesCollection& visibleColumns) {
  // Hidden rows are included, so a row that is shown again or rebound has the cells of the last
  // call.
  for (auto& row : items) row->_ensureColumns(visibleColumns);
}

void RowGenerator::_updateRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                              const VisibleLinesCollection& visibleColumns) {
  switch (region) {
    case RowRegion::header: _updateHeaderRow(candidates, index, region, visibleColumns); break;
    case RowRegion::body:
    case RowRegion::footer: _updateDataRow(candidates, index, region, visibleColumns); break;
  }
}

void RowGenerator::_updateDataRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                                  const VisibleLinesCollection& visibleColumns) {
  DataRowBase* row = firstOfType(candidates, RowType::dataRow);
  if (!row) {
    items.push_back(_createDataRow(index, visibleColumns));
    return;
  }
  DataGridConfiguration& c = dataGridStateDetails();
  // An index beyond the row axis hides the candidate and leaves its old index in place.
  if (index >= 0 && index < c.container->scrollRows().lineCount()) {
    row->rowIndex = index;
    row->rowRegion = region;
    bindDataRow(*row, index);
    // Has to follow the binding, because it runs the renderers of the existing cells, which should
    // show the new record.
    row->rowIndexChanged();
  } else {
    row->isVisible = false;
  }
}

void RowGenerator::_updateHeaderRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                                    const VisibleLinesCollection& visibleColumns) {
  DataGridConfiguration& c = dataGridStateDetails();
  // Other lines of the header region are not recycled here; `ensureRows` then creates them through
  // `_createHeaderRow`.
  if (index != grid_helper::getHeaderIndex(c)) return;
  DataRowBase* row = firstOfType(candidates, RowType::headerRow);
  if (!row) {
    items.push_back(_createHeaderRow(index, visibleColumns));
    return;
  }
  row->rowIndex = index;
  row->rowRegion = region;
  row->rowType = RowType::headerRow;
  // The header row has no record to bind, so refreshing its cells is enough.
  row->rowIndexChanged();
}

}  // namespace tallora
