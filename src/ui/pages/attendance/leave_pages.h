#pragma once

// The employees' leave (LeaveManageRoute, "员工请假管理"): the list by employee, search way
// (application or leave date), kind and month; and the leave editor (LeaveManageEditRoute),
// which enters a leave by whole days or by minutes from its start, with a reason among the
// store's leave types.

#include <QDateTime>
#include <QPointer>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/utils/when_called.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/attendance/attendance_cells.h"
#include "ui/pages/attendance/attendance_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class EmpAttendancePresenter : public BaseListPagePresenter<ListIMvpView<LeaveEntity>, LeaveEntity> {
  Q_OBJECT
 public:
  EmpAttendancePresenter();
  // The criteria of one search: kind 0 all, else 1 + the leave kind's index; search way 1 by
  // the leave's start, else by the day it was entered.
  static QString beginSearchByValue(qint64 employeeId, qint64 searchWay, qint64 start, qint64 end, qint64 kind);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kLeaveQuerylist.url(); }
};

class EmployeeAttendancePage : public BaseSearchPage<LeaveEntity> {
  Q_OBJECT
 public:
  explicit EmployeeAttendancePage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工请假管理"); }
  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override;
  QString getEditRoutePage() override { return QString::fromUtf8(LeaveManageEditRoute::path); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  bool isShowSearch() override { return true; }
  bool isHeaderInBarBottom() override { return true; }
  bool hasBottomMenu() override { return true; }
  void onSearch() override { onSearchTime(1, 2); }
  void onTapBottomMenuClick(int index) override {
    if (index == 0) onDataSearch(1, 2);
  }
  void onConfirmSearch() override;
  // Whatever the editor gives back, the list is read again.
  void onTapAdd() override;
  void onTapEdit(const LeaveEntity& item, int index) override;

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new EmpAttendancePresenter(); }

 private:
  const QList<ListColumn<LeaveEntity>> cells_ = list_columns::shown(attendance_cells::leaves());
};

class EmployeeAttendanceEditPage : public BaseUpdateChangeState<LeaveEntity> {
  Q_OBJECT
 public:
  enum Unit { kByDay = 0, kByMinute = 1 };

  explicit EmployeeAttendanceEditPage(LeaveManageEditRoute route, QWidget* parent = nullptr);
  ~EmployeeAttendanceEditPage() override;

  qint64 employeeId = 0;
  QString employeeName;
  int unit = kByDay;
  QString unitLabel;
  std::optional<QDateTime> start;
  QString startText;
  QString reason;
  std::optional<int> kind;
  QString remark;
  QList<ObjectItemEntity> choices;  // the store's leave types: name, kind index as payload

  TextEditController* lengthField() const { return controller(QStringLiteral("attendance")); }
  QString pageTitle() const;
  void chooseEmployee();
  void chooseUnit();
  void setUnit(int u);
  void chooseStart();
  void setStart(const QDateTime& t);
  void chooseReason();
  void editRemark();
  QCoro::Task<> saveOrUpdate();
  // "删除" + operator + "员工内容为" + reason + "的请假信息".
  QString deleteText() const;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  LeaveEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kLeaveDelete.url(); }
  QString recordKind() const override { return QStringLiteral("请假记录"); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  void labelLength();
  QCoro::Task<> loadChoices();
  QCoro::Task<> deleteLeave(qint64 id, std::function<void()> callback);

  PageMode action_;
  LeaveEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
