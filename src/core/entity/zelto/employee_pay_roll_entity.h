#pragma once

// One salary payment to one employee for one month; amounts in whole fen on the wire.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"

namespace tallora {

struct EmployeePayRollEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(EmployeePayRollEntity)
  std::optional<qint64> cdate;  // paid out
  std::optional<Money> money;  // whole fen on the wire
  OptionalText remark;
  std::optional<qint64> month;  // yyyyMM
  std::optional<qint64> createTime;
  std::optional<qint64> paymentId;
  OptionalText paymentName;
  std::optional<qint64> storeId;
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  Box<EmployeeItemEntity> employee;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
