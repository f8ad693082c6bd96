#pragma once

#include "ui/widgets/data_grid/grid_common/row_column_index.h"

namespace tallora {

// The tapped cell, in grid line indexes (row 0 is the header row).
struct DataGridCellTapDetails {
  RowColumnIndex rowColumnIndex;
};

struct DataGridCellDoubleTapDetails {
  RowColumnIndex rowColumnIndex;
};

// A column's new width, reported once when the user releases a resized column edge.
struct ColumnResizeUpdateDetails {
  double width = 0;
  int columnIndex = -1;
};

}  // namespace tallora
