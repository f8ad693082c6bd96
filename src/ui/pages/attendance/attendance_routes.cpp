// Attendance, leave, overtime and shift scheduling: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_rights.h"
#include "ui/pages/attendance/add_work_pages.h"
#include "ui/pages/attendance/attendance_hub.h"
#include "ui/pages/attendance/attendance_record_page.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/attendance/attendance_setting_pages.h"
#include "ui/pages/attendance/leave_pages.h"
#include "ui/pages/attendance/schedule_exchange_page.h"
#include "ui/pages/attendance/shift_pages.h"

namespace tallora {
namespace {

// The five items one by one: "rule" (a map), "conditionLabel", "pointsLabel", "title"
// (texts or none) and "kind" (an integer or none).
void pointsSettingItems(const RouteContext& c, RouteValues& v) {
  const QVariantList items = v.args<QVariantList>();
  // The count is checked before any at(), which needs an index inside the list.
  if (items.size() != 5)
    throw RouteError(QStringLiteral("%1: five items expected, %2 given").arg(c.path).arg(items.size()));
  // None stays none as an invalid variant; anything else must already be a QString. A number is
  // refused here, not turned into text.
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
  // No kind is stored as an invalid variant, which the page's maker later reads as 0.
  if (!kind.isValid() || kind.isNull()) {
    v.set(QStringLiteral("kind"), QVariant());
  } else {
    bool ok = false;
    const qint64 k = kind.toLongLong(&ok);
    // toLongLong() would also accept a text such as "3", so the type is tested besides ok.
    if (!ok || kind.metaType() == QMetaType::fromType<QString>())
      throw RouteError(QStringLiteral("%1: the kind must be an integer").arg(c.path));
    v.set(QStringLiteral("kind"), QVariant::fromValue(k));
  }
  // The list is now spread over named values, and clearing it leaves those as the only copy in v.
  v.arguments = QVariant();
}

}  // namespace

void registerAttendanceRoutes(RouteTable& t) {
  // These four pages need the same right that Attendance::rows() asks before it lists the
  // scheduling entry, so a change of the right concerns both places.
  addRoute<TimeSettingRoute>(t, needsRight(AllAuth::cwa_circle));
  addRoute<WorkQueueSettingRoute>(t, needsRight(AllAuth::cwa_circle));
  addRoute<EmpQueueSettingRoute>(t, needsRight(AllAuth::cwa_circle));
  addRoute<QueueExchangeSettingRoute>(t, needsRight(AllAuth::cwa_circle));
  // Attendance.
  addRoute<AttendanceManageRoute>(t);
  addRoute<LeaveManageRoute>(t);
  addRoute<LeaveManageEditRoute>(t, needsRight(AllAuth::cwa_leave));
  addRoute<AddWorkTimeRoute>(t);
  addRoute<AddWorkTimeEditRoute>(t);
  // This route needs the extra step because its object() reads nothing by itself: without
  // pointsSettingItems() the five named values would not be set.
  addRoute<AddPointsSettingRoute>(t, pointsSettingItems);
  addRoute<LeaveEditRoute>(t);
  addRoute<AttendanceSettingRoute>(t);
  addRoute<ShiftManageRoute>(t);
  addRoute<AttendanceRecordRoute>(t);
  addRoute<AddTimeSettingEditRoute>(t);
  addRoute<WorkQueueEditRoute>(t);
  addRoute<EmpQueueEditRoute>(t);
}

}  // namespace tallora
