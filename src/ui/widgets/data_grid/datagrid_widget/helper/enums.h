/*
 * Closed sets of choices that the grid configuration stores and the sizing, scrolling and resizing
 * code branches on.
 */
#pragma once

// Enumerations of the grid; only the members this client uses.

namespace tallora {

// Columns without a requested width get the default width (none), a share of the free width
// (fill), or their measured width with one column taking the rest (lastColumnFill).
enum class ColumnWidthMode { none, fill, lastColumnFill };
enum class ColumnWidthCalculationRange { visibleRows };
enum class GridLinesVisibility { none, horizontal, vertical, both };
enum class SelectionMode { none, single, singleDeselect, multiple };
enum class GridNavigationMode { row };
enum class ColumnResizeMode { onResize, onResizeEnd };
enum class DataGridScrollPosition { start, center, end, makeVisible };
enum class RowRegion { header, body, footer };
enum class RowType { headerRow, stackedHeaderRow, dataRow, footerRow, tableSummaryRow, tableSummaryCoveredRow };
enum class CellType { headerCell, gridCell, stackedHeaderCell, checkboxCell, tableSummaryCell, indentCell };

}  // namespace tallora
