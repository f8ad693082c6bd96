#pragma once

#include <QString>
#include <limits>

#include "core/entity/record_codec.h"

namespace tallora {

// One column of a page's table: header text (also its spoken label), the key of the column
// in a row record's table-columns map, and the width the user gave it (NaN: the grid sizes
// the column).
struct ColumnEntity {
  TALLORA_RECORD(ColumnEntity)

  ColumnEntity(QString name, QString column, double width = std::numeric_limits<double>::quiet_NaN())
      : name(std::move(name)), column(std::move(column)), width(width) {}

  QString name;
  QString column;
  double width = std::numeric_limits<double>::quiet_NaN();

  bool hasWidth() const { return width == width; }
};

}  // namespace tallora
