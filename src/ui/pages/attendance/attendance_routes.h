#pragma once

// The routes of the attendance, leave, overtime and shift pages (typed_route.h).

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AddPointsSettingPage;
class AddTimeEditPage;
class AddWorkPage;
class AddworkEditPage;
class Attendance;
class AttendanceRecordPage;
class AttendanceSettingPage;
class CircleDayMainPage;
class EmpQueueSettingPage;
class EmployeeAttendanceEditPage;
class EmployeeAttendancePage;
class EmployeeQueueEditPage;
class LeaveEditPage;
class QueueExchangeSettingPage;
class TimeSettingPage;
class WorkQueueEditPage;
class WorkQueueSettingPage;

struct TimeSettingRoute {
  static constexpr const char* path = "/TimeSettingPage";
  using Page = TimeSettingPage;
};

struct WorkQueueSettingRoute {
  static constexpr const char* path = "/WorkQueueSettingPage";
  using Page = WorkQueueSettingPage;
};

struct EmpQueueSettingRoute {
  static constexpr const char* path = "/EmpQueueSettingPage";
  using Page = EmpQueueSettingPage;
};

struct QueueExchangeSettingRoute {
  static constexpr const char* path = "/QueueExchangeSettingPage";
  using Page = QueueExchangeSettingPage;
};

// The attendance hub.
struct AttendanceManageRoute {
  static constexpr const char* path = "/AttendanceManage";
  using Page = Attendance;
};

struct LeaveManageRoute {
  static constexpr const char* path = "/leaveManage";
  using Page = EmployeeAttendancePage;
};

// One leave: add (0), edit (1) or show (2).
struct LeaveManageEditRoute {
  static constexpr const char* path = "/leaveManageEdit";
  using Page = EmployeeAttendanceEditPage;
  PageMode action = PageMode::kAdd;
  LeaveEntity leave{};
  static QList<RouteField<LeaveManageEditRoute>> keys() { return {routeKey("action", &LeaveManageEditRoute::action)}; }
  static RouteObject<LeaveManageEditRoute> object() { return routeObject(&LeaveManageEditRoute::leave); }
};

struct AddWorkTimeRoute {
  static constexpr const char* path = "/addWorkTime";
  using Page = AddWorkPage;
};

// One overtime entry: add (0), edit (1) or show (2).
struct AddWorkTimeEditRoute {
  static constexpr const char* path = "/addWorkTimeEdit";
  using Page = AddworkEditPage;
  PageMode action = PageMode::kAdd;
  WorkAddtimeEntity work{};
  static QList<RouteField<AddWorkTimeEditRoute>> keys() { return {routeKey("action", &AddWorkTimeEditRoute::action)}; }
  static RouteObject<AddWorkTimeEditRoute> object() { return routeObject(&AddWorkTimeEditRoute::work); }
};

// One points rule of the category `kind`: added (0) or edited (1). The rule and its labels go
// as one list of five items, which the row takes apart (a missing text or kind reads as none).
struct AddPointsSettingRoute {
  static constexpr const char* path = "/addPointsSetting";
  using Page = AddPointsSettingPage;
  PageMode action = PageMode::kAdd;
  QVariantMap rule{};
  QString conditionLabel{};
  QString pointsLabel{};
  QString title{};
  int kind = 0;
  static QList<RouteField<AddPointsSettingRoute>> keys() {
    using R = AddPointsSettingRoute;
    return {routeKey("action", &R::action),
            routeStepValue("rule", &R::rule),
            routeStepValue("conditionLabel", &R::conditionLabel),
            routeStepValue("pointsLabel", &R::pointsLabel),
            routeStepValue("title", &R::title),
            routeStepValue("kind", &R::kind)};
  }
  static RouteObject<AddPointsSettingRoute> object() {
    RouteObject<AddPointsSettingRoute> o;
    o.rule = requiredObject<QVariantList>();
    o.read = [](AddPointsSettingRoute&, const RouteValues&) {};  // the row's step gives the members
    o.write = [](const AddPointsSettingRoute& r) {
      return QVariant(QVariantList{r.rule, r.conditionLabel, r.pointsLabel, r.title, qint64(r.kind)});
    };
    return o;
  }
};

// One leave type: added (0) or edited (1); `reason` maps its name to its kind.
struct LeaveEditRoute {
  static constexpr const char* path = "/leaveEdit";
  using Page = LeaveEditPage;
  PageMode action = PageMode::kAdd;
  QVariantMap reason{};
  static QList<RouteField<LeaveEditRoute>> keys() { return {routeKey("action", &LeaveEditRoute::action)}; }
  static RouteObject<LeaveEditRoute> object() { return routeObject(&LeaveEditRoute::reason, mapArgs()); }
};

// The attendance rules, always opened to be viewed first.
struct AttendanceSettingRoute {
  static constexpr const char* path = "/attendanceSetting";
  using Page = AttendanceSettingPage;
  static QList<RouteField<AttendanceSettingRoute>> keys() { return {routeFixed<AttendanceSettingRoute>("action", 2)}; }
};

// The shift scheduling hub.
struct ShiftManageRoute {
  static constexpr const char* path = "/shiftManage";
  using Page = CircleDayMainPage;
};

struct AttendanceRecordRoute {
  static constexpr const char* path = "/attendanceRecord";
  using Page = AttendanceRecordPage;
};

// One time segment: add (0), edit (1) or show (2).
struct AddTimeSettingEditRoute {
  static constexpr const char* path = "/addTimeSettingEdit";
  using Page = AddTimeEditPage;
  PageMode action = PageMode::kAdd;
  ShiftEntity shift{};
  static QList<RouteField<AddTimeSettingEditRoute>> keys() { return {routeKey("action", &AddTimeSettingEditRoute::action)}; }
  static RouteObject<AddTimeSettingEditRoute> object() { return routeObject(&AddTimeSettingEditRoute::shift); }
};

// One rotation: add (0), edit (1) or show (2).
struct WorkQueueEditRoute {
  static constexpr const char* path = "/workQueueEdit";
  using Page = WorkQueueEditPage;
  PageMode action = PageMode::kAdd;
  CircleEntity circle{};
  static QList<RouteField<WorkQueueEditRoute>> keys() { return {routeKey("action", &WorkQueueEditRoute::action)}; }
  static RouteObject<WorkQueueEditRoute> object() { return routeObject(&WorkQueueEditRoute::circle); }
};

// One employee's rotation and its start.
struct EmpQueueEditRoute {
  static constexpr const char* path = "/empQueueEdit";
  using Page = EmployeeQueueEditPage;
  PageMode action = PageMode::kAdd;
  EmployeeItemEntity employee{};
  static QList<RouteField<EmpQueueEditRoute>> keys() { return {routeKey("action", &EmpQueueEditRoute::action)}; }
  static RouteObject<EmpQueueEditRoute> object() { return routeObject(&EmpQueueEditRoute::employee); }
};

}  // namespace tallora
