#pragma once

// The columns of the staff area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::staff_cells {

// 员工职位管理: a title, its base salary and its commission scheme.
QList<ListColumn<TitleEntity>> titles();
// 员工加入申请: who asked, how to reach them, what they wrote, and the state with its time.
QList<ListColumn<ApplicationEntity>> applications();
// 服务所对应提成: a service's commission under the scheme the list was opened with
// (ServiceItemEntity::currentDeduct) in the scheme's layout: 0 fixed amounts, 2 the ladder,
// 4 ratios, 6 amount-or-ratio pairs; none for another layout.
QList<ListColumn<ServiceItemEntity>> serviceCommissions(qint64 layout);

}  // namespace tallora::staff_cells
