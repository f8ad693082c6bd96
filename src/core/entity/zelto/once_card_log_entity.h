#pragma once

// One entry of the once-card log: a member's once card created or recharged.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"

namespace tallora {

struct OnceCardLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(OnceCardLogEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `description`, `cdate`.
  bool setByName(const QString& key, const Json& value);

  OptionalText infos;  // JSON list of once-card items
  std::optional<qint64> cdate;
  std::optional<qint64> storeId;
  OptionalText action;  // "RECHARGE", else a creation
  OptionalText console;
  std::optional<qint64> consumeId;
  std::optional<bool> vs;
  std::optional<qint64> gradeId;
  std::optional<Money> recharge_money;  // whole fen on the wire
  Box<CustomerEntity> customer;
  Box<EmployeeItemEntity> operator_;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
