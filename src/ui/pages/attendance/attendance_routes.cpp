// Attendance, leave, overtime and shift scheduling: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

// The five items one by one: "rule" (a map), "conditionLabel", "pointsLabel", "title"
// (texts or none) and "kind" (an integer or none).
void pointsSettingItems(const RouteContext& c, RouteValues& v) {
  const QVariantList items = v.args<QVariantList>();
  if (items.size() != 5)
    throw RouteError(QStringLiteral("%1: five items expected, %2 given").arg(c.path).arg(items.size()));
  auto optionalText = [&](const QVariant& item) -> QVariant {
    if (!item.isValid() || item.isNull()) return {};
    if (item.metaType() != QMetaType::fromType<QString>())
      throw RouteError(QStringLiteral("%1: a text item expected").arg(c.path));
    return item;
  };
  if (items.at(0).metaType() != QMetaType::fromType<QVariantMap>())
    throw RouteError(QStringLiteral("%1: the first item must be a map").arg(c.path));
  v.set(QStringLiteral("rule"), items.at(0));
  v.set(QStringLiteral("conditionLabel"), optionalText(items.at(1)));
  v.set(QStringLiteral("pointsLabel"), optionalText(items.at(2)));
  v.set(QStringLiteral("title"), optionalText(items.at(3)));
  const QVariant kind = items.at(4);
  if (!kind.isValid() || kind.isNull()) {
    v.set(QStringLiteral("kind"), QVariant());
  } else {
    bool ok = false;
    const qint64 k = kind.toLongLong(&ok);
    if (!ok || kind.metaType() == QMetaType::fromType<QString>())
      throw RouteError(QStringLiteral("%1: the kind must be an integer").arg(c.path));
    v.set(QStringLiteral("kind"), QVariant::fromValue(k));
  }
  v.arguments = QVariant();
}

}  // namespace

void registerAttendanceRoutes(RouteTable& t) {
  t.add("/TimeSettingPage", "TimeSettingPage", {}, {}, needsRight(AllAuth::cwa_circle));
  t.add("/WorkQueueSettingPage", "WorkQueueSettingPage", {}, {}, needsRight(AllAuth::cwa_circle));
  t.add("/EmpQueueSettingPage", "EmpQueueSettingPage", {}, {}, needsRight(AllAuth::cwa_circle));
  t.add("/QueueExchangeSettingPage", "QueueExchangeSettingPage", {}, {}, needsRight(AllAuth::cwa_circle));
  // Attendance.
  t.add("/AttendanceManage", "Attendance");
  t.add("/leaveManage", "EmployeeAttendancePage");
  t.add("/leaveManageEdit", "EmployeeAttendanceEditPage", {intKey("action")}, objectArgs<LeaveEntity>(),
        needsRight(AllAuth::cwa_leave));
  t.add("/addWorkTime", "AddWorkPage");
  t.add("/addWorkTimeEdit", "AddworkEditPage", {intKey("action")}, objectArgs<WorkAddtimeEntity>());
  t.add("/addPointsSetting", "AddPointsSettingPage", {intKey("action")}, requiredObject<QVariantList>(),
        pointsSettingItems);
  t.add("/leaveEdit", "LeaveEditPage", {intKey("action")}, mapArgs());
  t.add("/attendanceSetting", "AttendanceSettingPage", viewModeKeys());
  t.add("/shiftManage", "CircleDayMainPage");
  t.add("/attendanceRecord", "AttendanceRecordPage");
  t.add("/addTimeSettingEdit", "AddTimeEditPage", {intKey("action")}, objectArgs<ShiftEntity>());
  t.add("/workQueueEdit", "WorkQueueEditPage", {intKey("action")}, objectArgs<CircleEntity>());
  t.add("/empQueueEdit", "EmployeeQueueEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
}

}  // namespace tallora
