#pragma once

// A cell position in grid line indexes: row 0 is the column header row, data record k is
// row k + 1; columns count from 0. -1 in either means none.

#include <string>

namespace tallora {

struct RowColumnIndex {
  int rowIndex = -1;
  int columnIndex = -1;
  bool operator==(const RowColumnIndex&) const = default;
  std::string toString() const {
    return "RowColumnPosition(\n  RowIndex: " + std::to_string(rowIndex) + ",\n  ColumnIndex: " +
           std::to_string(columnIndex) + "\n)";
  }
};

}  // namespace tallora
