#pragma once

// Index conversions between records, row lines and columns, and row-region queries.

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"

namespace tallora {

struct DataGridConfiguration;
class VisibleLinesCollection;

namespace grid_helper {

// Record index -> row line (header lines first); -1 outside [0, row line count].
int resolveToRowIndex(const DataGridConfiguration& c, int recordIndex);
// Record -> row line: its position in the effective rows plus the header lines; -1 when absent.
int resolveToRowIndex(const DataGridConfiguration& c, const DataGridRowPtr& record);
// Row line -> record index; 0 for the header line, -1 outside the records.
int resolveToRecordIndex(const DataGridConfiguration& c, int lineIndex);
int resolveToGridVisibleColumnIndex(const DataGridConfiguration& c, int columnIndex);
int resolveToDataGridRowAdapterCellIndex(const DataGridConfiguration& c, int columnIndex);
int getHeaderIndex(const DataGridConfiguration& c);
// The effective row shown at a row line, or none.
DataGridRowPtr getDataGridRow(const DataGridConfiguration& c, int lineIndex);
DataGridRowAdapter getDataGridRowAdapter(const DataGridConfiguration& c, const DataGridRow& row, int lineIndex);
// The visible column lines, left to right.
VisibleLinesCollection& getVisibleLines(const DataGridConfiguration& c);

}  // namespace grid_helper
}  // namespace tallora
