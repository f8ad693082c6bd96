#pragma once

// Shift scheduling: the hub (ShiftManageRoute, "考勤排班管理"); the time segments
// (TimeSettingRoute with the editor AddTimeSettingEditRoute); the rotations
// (WorkQueueSettingRoute, WorkQueueEditRoute); each employee's rotation and start
// (EmpQueueSettingRoute, EmpQueueEditRoute). The lists replace the session's segment and
// rotation caches at every load; the editors work on copies.

#include <QDateTime>
#include <QTime>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/utils/when_called.h"
#include "ui/pages/base/record_edit_page.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/reloading_list.h"

namespace tallora {

class TextEditController;

// "{hour}时{minute}分", the minute in two digits (9时00分) as the segment list has it: the
// editor's form of a time of day.
QString segmentTimeText(const QTime& t, bool nextDay);
// Seconds after midnight of a segment's bounds: the end gets 86400 when it is before the start.
std::pair<qint64, qint64> segmentSeconds(const QTime& start, const QTime& end);

class CircleDayMainPage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit CircleDayMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("考勤排班管理"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override;
};

// "时间段管理": the rows replace the session's segments; no further page is asked for.
class TimeSettingPage : public ReloadingList<ShiftEntity> {
  Q_OBJECT
 public:
  explicit TimeSettingPage(QWidget* parent = nullptr);
};

class AddTimeEditPage : public RecordEditPage<ShiftEntity> {
  Q_OBJECT
 public:
  explicit AddTimeEditPage(AddTimeSettingEditRoute route, QWidget* parent = nullptr);

  std::optional<QTime> start;
  std::optional<QTime> end;
  QString startText;
  QString endText;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const override;
  void chooseStart();
  void chooseEnd();
  void setStart(const QTime& t);
  void setEnd(const QTime& t);
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kShiftDelete.url(); }
  QString recordKind() const override { return QStringLiteral("时间段"); }
  QString recordName() const override { return item.name.value_or(QString()); }

 private:
  void redraw() override;
  void chooseTime(bool isStart);

};

// "班次设置": the rows replace the session's rotations; no further page is asked for.
class WorkQueueSettingPage : public ReloadingList<CircleEntity> {
  Q_OBJECT
 public:
  explicit WorkQueueSettingPage(QWidget* parent = nullptr);
};

class WorkQueueEditPage : public RecordEditPage<CircleEntity> {
  Q_OBJECT
 public:
  explicit WorkQueueEditPage(WorkQueueEditRoute route, QWidget* parent = nullptr);

  QList<CircleDayEntity> days;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const override;
  void addDay();
  void removeDay();
  // The segment choice of the day at `position`.
  void chooseSegments(int position);
  // "第1天" and the day's text, per day.
  QList<QPair<QString, QString>> dayTexts() const;
  // The days as `circleday` sends them.
  Json circleDayJson() const;
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kCircleDelete.url(); }
  QString recordKind() const override { return QStringLiteral("班次"); }
  QString recordName() const override { return item.name.value_or(QString()); }

 private:
  void redraw() override;

};

// "员工排班": every employee with the scheduling columns; a row opens its assignment editing,
// "添加" the overtime editor.
class EmpQueueSettingPage : public ReloadingList<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmpQueueSettingPage(QWidget* parent = nullptr);
  // "添加" while the session lists an employee, whatever the role.
  QString getMenuTitle() override;
};

class EmployeeQueueEditPage : public RecordEditPage<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeQueueEditPage(EmpQueueEditRoute route, QWidget* parent = nullptr);

  QString circleText;
  qint64 circleId = 0;
  std::optional<QDateTime> startDate;

  QString pageTitle() const override;
  void chooseCircle();
  void chooseStart();
  void setStart(const QDateTime& day);
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }

 private:
  void redraw() override;

};

}  // namespace tallora
