#pragma once

// The columns of the turn queue's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::work_queue_cells {

// 调整后排钟状态: an employee of the planned queue, its place, shift, live state and the
// extra operation the plan gives it.
QList<ListColumn<EmployeeItemEntity>> queuePlan();

}  // namespace tallora::work_queue_cells
