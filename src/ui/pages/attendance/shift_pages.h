#pragma once

// Shift scheduling: the hub (ShiftManageRoute, "考勤排班管理"); the time segments
// (TimeSettingRoute with the editor AddTimeSettingEditRoute); the rotations
// (WorkQueueSettingRoute, WorkQueueEditRoute); each employee's rotation and start
// (EmpQueueSettingRoute, EmpQueueEditRoute). The lists replace the session's segment and
// rotation caches at every load; the editors work on copies.

#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/attendance/attendance_rows.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/attendance_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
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

// A list of the scheduling pages: its rows reload whatever its editor gives back.
template <class T>
class ScheduleListPage : public BaseMainPageState<T> {
 public:
  using BaseMainPageState<T>::BaseMainPageState;
  void onTapAdd() override { openAndReload(PageMode::kAdd, {}); }
  void onTapEdit(const T& item, int index) override {
    Q_UNUSED(index);
    openAndReload(editAction(), QVariant::fromValue(item));
  }

 protected:
  virtual PageMode editAction() const { return PageMode::kViewing; }
  virtual QString addRoute() { return this->getEditRoutePage(); }
  void openAndReload(PageMode action, const QVariant& args) {
    attendance::openAndReload(this, action == PageMode::kAdd ? addRoute() : this->getEditRoutePage(), action, args);
  }
};

class TimeSettingPresenter : public BaseListPagePresenter<ListIMvpView<ShiftEntity>, ShiftEntity> {
  Q_OBJECT
 public:
  // The rows replace the session's segments; no further page is asked for.
  void loadData(const std::optional<BaseEntity<ShiftEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kShiftQuerylist.url(); }
};

class TimeSettingPage : public ScheduleListPage<ShiftEntity> {
  Q_OBJECT
 public:
  explicit TimeSettingPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("时间段管理"); }
  QString getEditRoutePage() override { return QString::fromUtf8(AddTimeSettingEditRoute::path); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<ShiftEntity>> cells_ = list_columns::shown(attendance_cells::shifts());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new TimeSettingPresenter(); }
};

class AddTimeEditPage : public BaseUpdateChangeState<ShiftEntity> {
  Q_OBJECT
 public:
  explicit AddTimeEditPage(AddTimeSettingEditRoute route, QWidget* parent = nullptr);
  ~AddTimeEditPage() override;

  std::optional<QTime> start;
  std::optional<QTime> end;
  QString startText;
  QString endText;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const;
  void chooseStart();
  void chooseEnd();
  void setStart(const QTime& t);
  void setEnd(const QTime& t);
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  ShiftEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kShiftDelete.url(); }
  QString recordKind() const override { return QStringLiteral("时间段"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  void chooseTime(bool isStart);

  PageMode action_;
  ShiftEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

class WorkQueueSettingPresenter : public BaseListPagePresenter<ListIMvpView<CircleEntity>, CircleEntity> {
  Q_OBJECT
 public:
  // The rows replace the session's rotations; no further page is asked for.
  void loadData(const std::optional<BaseEntity<CircleEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kCircleQuerylist.url(); }
};

class WorkQueueSettingPage : public ScheduleListPage<CircleEntity> {
  Q_OBJECT
 public:
  explicit WorkQueueSettingPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("班次设置"); }
  QString getEditRoutePage() override { return QString::fromUtf8(WorkQueueEditRoute::path); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<CircleEntity>> cells_ = list_columns::shown(attendance_cells::rotations());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new WorkQueueSettingPresenter(); }
};

class WorkQueueEditPage : public BaseUpdateChangeState<CircleEntity> {
  Q_OBJECT
 public:
  explicit WorkQueueEditPage(WorkQueueEditRoute route, QWidget* parent = nullptr);
  ~WorkQueueEditPage() override;

  QList<CircleDayEntity> days;

  TextEditController* nameField() const { return controller(QStringLiteral("name")); }
  QString pageTitle() const;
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
  CircleEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kCircleDelete.url(); }
  QString recordKind() const override { return QStringLiteral("班次"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  CircleEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

class EmployeeQueueSettingPresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  // Every employee is shown with the scheduling columns.
  void loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kEmployeeQuerylist.url(); }
};

class EmpQueueSettingPage : public ScheduleListPage<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmpQueueSettingPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工排班"); }
  // "添加" while the session lists an employee, whatever the role.
  QString getMenuTitle() override;
  QString getEditRoutePage() override { return QString::fromUtf8(EmpQueueEditRoute::path); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(attendance_cells::employeeRotations());
  QWidget* createBuildItem(int index) override;

 protected:
  PageMode editAction() const override { return PageMode::kEditing; }
  // "添加" opens the overtime editor.
  QString addRoute() override { return QString::fromUtf8(AddWorkTimeEditRoute::path); }
  BasePresenter* createPresenter() override { return new EmployeeQueueSettingPresenter(); }
};

class EmployeeQueueEditPage : public BaseUpdateChangeState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeQueueEditPage(EmpQueueEditRoute route, QWidget* parent = nullptr);
  ~EmployeeQueueEditPage() override;

  QString circleText;
  qint64 circleId = 0;
  std::optional<QDateTime> startDate;

  QString pageTitle() const;
  void chooseCircle();
  void chooseStart();
  void setStart(const QDateTime& day);
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  EmployeeItemEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  EmployeeItemEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
