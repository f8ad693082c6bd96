#pragma once

// What employees did in a period, as declared query lists: "员工服务记录" (one row per
// employee, an employee of several stores folded into one row that opens its store rows,
// "/EmployeeService"), "服务记录详情" (one employee's totals per service, "/EmployeeWorkSumary")
// and "服务记录明细" (the single works of one service and employee, "/EmployeeConsumeDetail").

#include <QList>
#include <QString>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

// One row per person: rows of one non-zero `refId` join the first of them (its `storeRows`
// start with a copy of it, its shop names are joined by "、", its sums grow, it takes the name
// of the row of the store `currentShop`); rows without `refId`, or 0, stay as they are.
QList<AuditEmployeeEntity> foldEmployeeRows(const QList<AuditEmployeeEntity>& rows, const QString& currentShop);

class EmployeeServiceRecordPage : public QueryListPage<AuditEmployeeEntity> {
  Q_OBJECT
 public:
  // With no rows: today's business day, searched by period. With rows (a folded row's
  // store rows): those rows as they are, no request, for the period `start`–`end` (ms).
  explicit EmployeeServiceRecordPage(EmployeeServiceRoute route = {}, QWidget* parent = nullptr);

  bool drillDown() const { return !rows_.isEmpty(); }
  // The period the rows are of (ms), as their onward routes carry it.
  qint64 start() const;
  qint64 end() const;

  QString getEditRoutePage() override;

 protected:
  BasePresenter* createPresenter() override;

 private:
  qint64 start_;
  qint64 end_;
  QList<AuditEmployeeEntity> rows_;
};

class WorkSummaryPage : public QueryListPage<ConsumeDetailEntity> {
  Q_OBJECT
 public:
  // The route's texts, sent as they came; the employee is the row's.
  explicit WorkSummaryPage(EmployeeWorkSumaryRoute route, QWidget* parent = nullptr);

  QString employeeId() const { return employeeId_; }
  // EmployeeConsumeDetailRoute{.criteria = …} of a service row; empty for a totals row.
  QString detailRoute(const ConsumeDetailEntity& row) const;
  // "该员工参与的消费记录明细": the bills the employee took part in, same period.
  void openBills();
  QWidget* buildFooter() override;

 protected:
  BasePresenter* createPresenter() override;

 private:
  QString start_;
  QString end_;
  QString employeeId_;
};

class EmployeeServiceDetailPage : public QueryListPage<WorkEntity> {
  Q_OBJECT
 public:
  explicit EmployeeServiceDetailPage(EmployeeConsumeDetailRoute route, QWidget* parent = nullptr);
};

}  // namespace tallora
