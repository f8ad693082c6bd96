#pragma once

// The attendance log (AttendanceRecordRoute, "考勤日志查询"): the month's changes of attendance
// data, of all employees or one; a long change text opens in full.

#include <memory>

#include "core/entity/zelto/leave_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"

namespace tallora {

class AttendanceRecordPage : public QueryListPage<AttendanceLogEntity> {
  Q_OBJECT
 public:
  explicit AttendanceRecordPage(QWidget* parent = nullptr);
  ~AttendanceRecordPage() override;

  // "员工" and "按月份查"; a failed search keeps the choices, the list its last search.
  SearchMap searchMap;

  QString getSubTitle() override;
  QWidget* createBuildItem(int index) override;
  bool isShowSearch() override { return true; }
  // "按月份查", searching at once.
  void onSearch() override;
  QString getMenuTitle() override { return BaseMainPageState::getMenuTitle(); }
  // "添加" picks the employee whose changes are listed.
  void onTapAdd() override;
  // Searches with the month and the employee chosen.
  void onConfirmSearch();

 private:
  std::unique_ptr<SearchConditions> conditions_;
};

}  // namespace tallora
