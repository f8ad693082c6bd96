#pragma once

// Referral commissions on card openings and recharges, and the goods-sale commission summary.
// Commission amounts show only to users who may see commissions (right `lued`, or the boss).

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct CommissionEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CommissionEntity)
  std::optional<qint64> storeId;
  std::optional<Money> money;  // the referral commission, yuan
  std::optional<qint64> cdate;
  std::optional<CommissionType> type;
  OptionalText shopName;
  Box<SecureLogEntity> secure;  // the member's recharge or card opening
  Box<SupplyExpenseEntity> expense;
  Box<EmployeeItemEntity> refer;  // who earns the commission
  OptionalText console;

  QString findPayInfo() const;
  QString getItem() const override;
  QString getDescription() const override;
  QString getEmpItem() const;
};

// One seller's goods sold and sale commission in a period.
struct SellCommisionEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SellCommisionEntity)
  std::optional<qint64> employeeId;
  std::optional<qint64> goodCount;
  std::optional<Money> commission;
  OptionalText ename;
  OptionalText sn;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
