#pragma once

// The attendance log (AttendanceRecordRoute, "考勤日志查询"): the month's changes of attendance
// data, of all employees or one; a long change text opens in full.

#include "core/endpoints/attendance_endpoints.h"
#include "core/entity/zelto/leave_entity.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora {

class AttendanceRecordPresenter
    : public BaseListPagePresenter<ListIMvpView<AttendanceLogEntity>, AttendanceLogEntity> {
  Q_OBJECT
 public:
  AttendanceRecordPresenter();

 protected:
  QString getBaseRequestUrl() override { return endpoints::kAttendanceQueryloglist.url(); }
};

class AttendanceRecordPage : public BaseSearchPage<AttendanceLogEntity> {
  Q_OBJECT
 public:
  explicit AttendanceRecordPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("考勤日志查询"); }
  QString getSubTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  bool isShowSearch() override { return true; }
  void onSearch() override { onSearchTime(0, 2, false, false); }
  // "添加" picks the employee whose changes are listed.
  void onTapAdd() override;
  void onConfirmSearch() override;
  void onTapEdit(const AttendanceLogEntity& item, int index) override;

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new AttendanceRecordPresenter(); }
};

}  // namespace tallora
