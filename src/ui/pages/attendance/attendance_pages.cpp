/*
 * Registers makers for the attendance pages, each under a fixed name. A maker gets the values read
 * from a route, pulls out the action, the object or the named values its page needs, and returns a
 * new page. The list and hub pages take nothing from the route and ignore the values. No parent is
 * passed here, so the caller has to give the page an owner.
 */
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "core/entity/page_arguments.h"
#include "ui/pages/attendance/add_work_pages.h"
#include "ui/pages/attendance/attendance_hub.h"
#include "ui/pages/attendance/attendance_record_page.h"
#include "ui/pages/attendance/attendance_setting_pages.h"
#include "ui/pages/attendance/leave_pages.h"
#include "ui/pages/attendance/schedule_exchange_page.h"
#include "ui/pages/attendance/shift_pages.h"

namespace tallora {

namespace {

// The routes that carry an action use 0 to add, 1 to edit and 2 to show; the cast narrows the
// value to the int the makers pass on.
int actionOf(const RouteValues& v) { return static_cast<int>(v.integer(QStringLiteral("action"))); }

}  // namespace

void registerAttendancePages(PageFactories& f) {
  f.add(QStringLiteral("Attendance"), [](const RouteValues&) -> QWidget* { return new Attendance(); });
  f.add(QStringLiteral("AttendanceSettingPage"),
        [](const RouteValues& v) -> QWidget* { return new AttendanceSettingPage(actionOf(v)); });
  f.add(QStringLiteral("AddPointsSettingPage"), [](const RouteValues& v) -> QWidget* {
    // These names must match those pointsSettingItems() sets from the route's five items. An item
    // given as none becomes an empty text here, and a missing kind becomes 0.
    return new AddPointsSettingPage(actionOf(v), v.value(QStringLiteral("rule")).toMap(),
                                    v.value(QStringLiteral("conditionLabel")).toString(),
                                    v.value(QStringLiteral("pointsLabel")).toString(),
                                    v.value(QStringLiteral("title")).toString(),
                                    static_cast<int>(v.value(QStringLiteral("kind")).toLongLong()));
  });
  f.add(QStringLiteral("LeaveEditPage"),
        [](const RouteValues& v) -> QWidget* { return new LeaveEditPage(actionOf(v), v.args<QVariantMap>()); });
  f.add(QStringLiteral("EmployeeAttendancePage"), [](const RouteValues&) -> QWidget* { return new EmployeeAttendancePage(); });
  f.add(QStringLiteral("EmployeeAttendanceEditPage"), [](const RouteValues& v) -> QWidget* {
    // The type asked of args must be the one the route's object() carries, here the leave of
    // LeaveManageEditRoute; the same holds for the editors below.
    return new EmployeeAttendanceEditPage(actionOf(v), v.args<LeaveEntity>());
  });
  f.add(QStringLiteral("AddWorkPage"), [](const RouteValues&) -> QWidget* { return new AddWorkPage(); });
  f.add(QStringLiteral("AddworkEditPage"), [](const RouteValues& v) -> QWidget* {
    return new AddworkEditPage(actionOf(v), v.args<WorkAddtimeEntity>());
  });
  f.add(QStringLiteral("AttendanceRecordPage"), [](const RouteValues&) -> QWidget* { return new AttendanceRecordPage(); });
  // Shift scheduling.
  f.add(QStringLiteral("CircleDayMainPage"), [](const RouteValues&) -> QWidget* { return new CircleDayMainPage(); });
  f.add(QStringLiteral("TimeSettingPage"), [](const RouteValues&) -> QWidget* { return new TimeSettingPage(); });
  f.add(QStringLiteral("AddTimeEditPage"),
        [](const RouteValues& v) -> QWidget* { return new AddTimeEditPage(actionOf(v), v.args<ShiftEntity>()); });
  f.add(QStringLiteral("WorkQueueSettingPage"), [](const RouteValues&) -> QWidget* { return new WorkQueueSettingPage(); });
  f.add(QStringLiteral("WorkQueueEditPage"),
        [](const RouteValues& v) -> QWidget* { return new WorkQueueEditPage(actionOf(v), v.args<CircleEntity>()); });
  f.add(QStringLiteral("EmpQueueSettingPage"), [](const RouteValues&) -> QWidget* { return new EmpQueueSettingPage(); });
  f.add(QStringLiteral("EmployeeQueueEditPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeQueueEditPage(actionOf(v), v.args<EmployeeItemEntity>());
  });
  f.add(QStringLiteral("QueueExchangeSettingPage"),
        [](const RouteValues&) -> QWidget* { return new QueueExchangeSettingPage(); });
}

}  // namespace tallora
