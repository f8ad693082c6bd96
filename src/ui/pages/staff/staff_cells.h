#pragma once

// The columns of the staff's grids: each cell's text from its record, in the order the grid
// shows them.

#include <QList>

#include "core/entity/zelto/title_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::staff_cells {

// 员工职位管理: a title, its base salary and its commission scheme.
QList<ListColumn<TitleEntity>> titles();

}  // namespace tallora::staff_cells
