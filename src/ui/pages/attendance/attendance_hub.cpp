/*
 * Builds the entries of the attendance hub from a fixed table and drops those the user has no
 * right to. initState() stores the result before it runs the base class, so getItems() has its
 * entries from then on.
 */
#include "ui/pages/attendance/attendance_hub.h"

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "ui/pages/attendance/attendance_routes.h"

namespace tallora {

Attendance::Attendance(QWidget* parent) : BaseManagerMainPageState(parent) {
  setObjectName(QStringLiteral("Attendance"));
}

QList<ObjectItemEntity> Attendance::rows() {
  struct Entry {
    const char* title;
    const char* route;
    std::optional<AllAuth> right;
  };
  static const Entry kEntries[] = {
      {"考勤排班管理", ShiftManageRoute::path, AllAuth::cwa_circle},
      {"考勤设置", AttendanceSettingRoute::path, AllAuth::cwa_setting},
      {"员工请假管理", LeaveManageRoute::path, AllAuth::cwa_leave},
      {"员工加班管理", AddWorkTimeRoute::path, std::nullopt},
      {"考勤日志查询", AttendanceRecordRoute::path, std::nullopt},
  };
  QList<ObjectItemEntity> out;
  for (const Entry& e : kEntries) {
    // An entry without a right is listed for everyone; "员工加班管理" is one of them.
    if (e.right && !GlobalInfo::hasAuth(*e.right)) continue;
    ObjectItemEntity row(0, QString::fromUtf8(e.title));
    row.entity = QString::fromLatin1(e.route);
    out << row;
  }
  return out;
}

void Attendance::initState() {
  // The rights count as they were when the hub opened.
  rows_ = rows();
  BaseManagerMainPageState::initState();
}

}  // namespace tallora
