#pragma once

// The columns of the SMS area's grids: each cell's text from its record, in the order the grid
// shows them.

#include <QList>

#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/list_columns.h"

namespace tallora::sms_cells {

// 群发短信记录: a mass message, how many it sent and gave back, and its review.
QList<ListColumn<SMSExamineLogEntity>> broadcasts();

}  // namespace tallora::sms_cells
