#pragma once

// The payroll searches: "工资预提记录" ("/SalaryLoanRecord"; "/salaryPrepay?isEmp=true", the
// signed-in employee's own) by calendar month, each advance opening its detail; and
// "加减项记录" ("/AddMinus") by settlement month with its export, each item opening its log
// entry page.

#include "core/entity/zelto/loan_entity.h"
#include "ui/pages/data_search/month_search_list.h"
#include "ui/pages/employee/employee_routes.h"

namespace tallora {

class SalaryLoanRecordPage : public MonthSearchListPage<LoanEntity> {
  Q_OBJECT
 public:
  explicit SalaryLoanRecordPage(SalaryPrepayRoute route = {}, QWidget* parent = nullptr);
};

class AddMinusPage : public MonthSearchListPage<AddMinusItemEntity> {
  Q_OBJECT
 public:
  explicit AddMinusPage(QWidget* parent = nullptr);
  QWidget* buildFooter() override;
  // "数据导出": the month's items as a workbook named after the store.
  void exportRecords();
};

}  // namespace tallora
