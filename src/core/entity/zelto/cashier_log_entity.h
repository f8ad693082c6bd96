#pragma once

// One movement of the front desk's cash drawer: hand-over, withdrawal, top-up, hand-in.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct CashierLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CashierLogEntity)
  std::optional<qint64> storeId;
  std::optional<Money> cash;
  std::optional<Money> cash1;
  std::optional<Money> cash2;
  std::optional<CashierAction> action;
  std::optional<qint64> employeeId;
  OptionalText name;  // the other employee
  OptionalText remark;
  std::optional<qint64> cdate;
  OptionalText console;
  Box<EmployeeItemEntity> operator_;  // the employee on duty

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
