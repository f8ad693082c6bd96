#pragma once

// The store's service work as declared query lists: "服务记录" (one row per service of a
// period with its main and minor totals, "/ServiceRecord"), "服务详情信息" (the single works of
// one service row, "/WorkRecord"), "员工上钟下钟记录" (clock-on and clock-off lines by period and
// employee, "/workDetailOrder") and "等待结账工单列表" (the finished lines of the open work
// orders in the session's cache, "/finishedServices", no request).

#include <QString>

#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class ServiceRecordPage : public QueryListPage<ServiceRecordEntity> {
  Q_OBJECT
 public:
  explicit ServiceRecordPage(QWidget* parent = nullptr);

 protected:
  BasePresenter* createPresenter() override;
};

class WorkPage : public QueryListPage<WorkEntity> {
  Q_OBJECT
 public:
  // The service row it was opened from: its criteria and service.
  explicit WorkPage(WorkRecordRoute route, QWidget* parent = nullptr);
};

class WorkOrderPage : public QueryListPage<WorkOrderDetailEntity> {
  Q_OBJECT
 public:
  explicit WorkOrderPage(QWidget* parent = nullptr);

  // The employee as last searched ("所有员工" at start).
  QString getSubTitle() override { return employee_; }
  // The employee picker ("全部" first); a choice searches at once.
  void onTapAdd() override;
  // Searches the employee `id` (0: all) named `label` with the period shown.
  void searchEmployee(qint64 id, const QString& label);

 private:
  QString employee_ = QStringLiteral("所有员工");
};

class FinishedWorkOrderPage : public QueryListPage<WorkOrderDetailEntity> {
  Q_OBJECT
 public:
  explicit FinishedWorkOrderPage(QWidget* parent = nullptr);

 protected:
  BasePresenter* createPresenter() override;
};

}  // namespace tallora
