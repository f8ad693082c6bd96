#pragma once

// The columns of the attendance lists' grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::attendance_cells {

// 时间段管理: a working time of day.
QList<ListColumn<ShiftEntity>> shifts();
// 班次设置: a rotation and its days.
QList<ListColumn<CircleEntity>> rotations();
// 员工排班: an employee's rotation and its first day.
QList<ListColumn<EmployeeItemEntity>> employeeRotations();
// 排班调班: one day of an employee's schedule.
QList<ListColumn<ScheduleEntity>> scheduleDays();
// 员工加班管理: one overtime entry.
QList<ListColumn<WorkAddtimeEntity>> overtimes();
// 员工请假管理: one leave, its length in the unit of the server's length.
QList<ListColumn<LeaveEntity>> leaves();
// 考勤日志查询: one change of attendance data.
QList<ListColumn<AttendanceLogEntity>> attendanceLog();

}  // namespace tallora::attendance_cells
