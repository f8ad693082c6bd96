#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"

#include <algorithm>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::grid_helper {

int resolveToRowIndex(const DataGridConfiguration& c, int recordIndex) {
  if (recordIndex < 0) return -1;
  const int r = recordIndex + c.headerLineCount;
  return r >= 0 && r <= c.container->rowCount() ? r : -1;
}

int resolveToRowIndex(const DataGridConfiguration& c, const DataGridRowPtr& record) {
  if (!c.source) return -1;
  const int pos = static_cast<int>(c.source->effectiveRows().indexOf(record));
  if (pos < 0) return -1;
  const int r = pos + c.headerLineCount;
  return r < 0 ? -1 : r;
}

int resolveToRecordIndex(const DataGridConfiguration& c, int lineIndex) {
  if (lineIndex < 0) return -1;
  if (lineIndex == 0) return 0;
  const int r = lineIndex - c.headerLineCount;
  const int n = c.source ? static_cast<int>(c.source->effectiveRows().size()) : 0;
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
  if (!c.source || r < 0 || r >= c.source->effectiveRows().size()) return nullptr;
  return c.source->effectiveRows()[r];
}

DataGridRowAdapter getDataGridRowAdapter(const DataGridConfiguration& c, const DataGridRow& row, int lineIndex) {
  return c.source->buildRow(row, lineIndex);
}

VisibleLinesCollection& getVisibleLines(const DataGridConfiguration& c) {
  return c.container->scrollColumns().getVisibleLines();
}

}  // namespace tallora::grid_helper
