#pragma once

// The history of reservations: the change log with the reservation before and after, and the
// titled notes of one reservation.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"

namespace tallora {

struct ReservationLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ReservationLogEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `cdate`, `type`, `description`.
  bool setByName(const QString& key, const Json& value);

  OptionalText old_date;  // JSON text of the reservation before the change
  OptionalText new_date;  // and after it
  std::optional<qint64> type;       // 1 is a deletion
  std::optional<qint64> cdate;
  OptionalText console;
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> operator_;

  QString findContent() const;
  QString getItem() const override;
  QString getDescription() const override;
};

struct ReservationRecordEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ReservationRecordEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `cdate`, `title`, `description`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> rid;
  OptionalText title;
  OptionalText note;
  std::optional<qint64> cdate;
  std::optional<qint64> storeId;

  QString getDescription() const override;
};

}  // namespace tallora
