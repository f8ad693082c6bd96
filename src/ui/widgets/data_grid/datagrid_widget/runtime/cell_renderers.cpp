/*
 * Builds the view of a cell as a new element stored in the cell itself: data cells take theirs
 * from the row adapter, header cells from the column's label. The text style is copied from the
 * cell, so it has to be set before the renderer runs.
 */
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

// The returned pointer is owned by the cell and holds until its next build; it is null when the
// row has no view for the column.
GridCellElement* GridCellRendererBase::onPrepareWidgets(DataCellBase& cell) {
  onInitializeDisplayWidget(cell);
  return cell.columnElement.get();
}

TextStyle GridCellTextFieldRenderer::_getCellTextStyle(const DataCellBase& cell) const {
  const DataGridConfiguration& c = _dataGridStateDetails();
  if (cell.dataRow && cell.dataRow->isHoveredRow) return c.dataGridThemeHelper.rowHoverTextStyle;
  return c.cellTextStyle();
}

void GridCellTextFieldRenderer::onInitializeDisplayWidget(DataCellBase& cell) {
  if (cell.columnIndex < 0 || cell.rowIndex < 0) return;
  DataGridConfiguration& c = _dataGridStateDetails();
  const int pos = grid_helper::resolveToDataGridRowAdapterCellIndex(c, cell.columnIndex);
  if (pos == -1 || !cell.dataRow || pos >= cell.dataRow->dataGridRowAdapter.cells.size()) {
    // A row with fewer views than columns shows nothing there, never an earlier record's text.
    cell.columnElement.reset();
    return;
  }
  // A new element starts with a layout width of -1 and no laid-out text, so a layout made for the
  // former content is never reused.
  auto e = std::make_unique<GridCellElement>();
  e->child = cell.dataRow->dataGridRowAdapter.cells[pos];
  e->textStyle = cell.textStyle;
  // A dirty container, row or cell is enough to mark the element dirty.
  e->isDirty = c.container->isDirty || cell.isDirty || cell.dataRow->isDirty;
  cell.columnElement = std::move(e);
}

void GridHeaderCellRenderer::onInitializeDisplayWidget(DataCellBase& cell) {
  DataGridConfiguration& c = _dataGridStateDetails();
  auto e = std::make_unique<GridCellElement>();
  e->header = true;
  if (cell.gridColumn) e->child = cell.gridColumn->label;
  e->textStyle = cell.textStyle;
  e->isDirty = c.container->isDirty || cell.isDirty || (cell.dataRow && cell.dataRow->isDirty);
  cell.columnElement = std::move(e);
}

}  // namespace tallora
