#pragma once

// The columns of the staff area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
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

// 员工: an employee's number, name, contacts, title, role, link to an account and address.
QList<ListColumn<EmployeeItemEntity>> employees();
// 调整顺序: the employee's place in the store's order (1 without one) and her label.
QList<ListColumn<EmployeeItemEntity>> employeeOrder();
// 基准排钟设置: an employee of the base turn order and her remark.
QList<ListColumn<EmployeeItemEntity>> turnOrder();
// 会计管理: an accountant as the server names her and the stores she may look at.
QList<ListColumn<EmployeeItemEntity>> accountants();
// 店长管理: a shop leader and the stores he manages, as far as the session knows them.
QList<ListColumn<EmployeeItemEntity>> shopLeaders();

}  // namespace tallora::staff_cells
