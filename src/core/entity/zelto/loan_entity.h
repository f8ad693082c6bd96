#pragma once

// Bonus and penalty items of an employee's pay, and salary advances (whose shape also carries
// the rows of the employee's own salary payment list, in cents).

#include <QDateTime>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct AddMinusItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AddMinusItemEntity)
  std::optional<qint64> employeeId;
  OptionalText name;
  std::optional<Money> value;  // above 0: an addition; else a deduction
  OptionalText remark;
  std::optional<qint64> cdate;
  std::optional<qint64> udate;
  std::optional<AddminusType> type;
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> employee;  // none for all employees

  // "所有员工每月加项" and the like.
  QString kindText() const;
  bool everyMonth() const;
  QString getItem() const override;
  QString getDescription() const override;
  QString getEmpDescription() const;
};

struct LoanEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(LoanEntity)
  std::optional<qint64> storeId;
  OptionalText remark;
  std::optional<qint64> month;  // yyyyMM
  std::optional<Money> money;  // yuan; cents in the salary payment rows
  std::optional<qint64> paymentId;
  std::optional<ValidState> vs;
  std::optional<qint64> cdate;
  std::optional<qint64> createTime;
  OptionalText paymentName;
  Box<EmployeeItemEntity> employee;
  OptionalText employeeName;

  // The first day of `month` at 00:00 local time; now when the month is not six digits.
  QDateTime findDateByMonthDate() const;
  // "2024年3月"; empty when the month is not six digits.
  QString findDateByMonthText() const;
  QString getItem() const override;
  QString getDescription() const override;
  QString getEmpItem() const;
  QString getEmpDescription() const;
  // How it was paid: the session's name of `paymentId` ("现金支付"), else the record's own
  // `paymentName`, else "其他支付方式支付".
  QString paymentText() const;
};

}  // namespace tallora
