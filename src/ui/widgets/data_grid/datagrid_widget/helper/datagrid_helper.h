#pragma once

// Index conversions between records, row lines and columns, and row-region queries.

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/enums.h"

namespace tallora {

struct DataGridConfiguration;
class VisibleLinesCollection;
class ScrollAxisBase;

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

// Scrolling a row into view. Offsets are body offsets: 0 shows the first record right under
// the header. Jumps have no animation.
void scrollToCell(DataGridConfiguration& c, double rowIndex, double columnIndex, DataGridScrollPosition rowPosition);
// The offset that puts a line at the start of the body; the current offset for a negative line.
double getVerticalOffset(DataGridConfiguration& c, int lineIndex);
double getHorizontalOffset(DataGridConfiguration& c, int columnIndex);
double resolveScrollOffsetToPosition(DataGridScrollPosition position, ScrollAxisBase& axis, double offset,
                                     double viewSize, double headerExtent, double footerExtent, double lineSize,
                                     double currentOffset, int lineIndex);
void scrollVertical(DataGridConfiguration& c, double offset);
void scrollHorizontal(DataGridConfiguration& c, double offset);

}  // namespace grid_helper
}  // namespace tallora
