#pragma once

// An employee's work record (a service done, its hours and commission) and an overtime
// record.

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct WorkEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `cdate`, `type`, `description`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> serviceId;
  OptionalText sname;
  std::optional<qint64> employeeId;
  OptionalText ename;
  std::optional<qint64> customerId;  // 0: not a member
  OptionalText cname;
  double serviceCount = 0;
  double hours = 0;  // equivalent hours (折合钟数)
  std::optional<Money> fixDeduct;  // commission, yuan
  std::optional<qint64> points;
  std::optional<qint64> cdate;
  std::optional<AssignType> assignType;
  std::optional<qint64> flag;
  OptionalText shopName;
  std::optional<qint64> onceCardCount;  // tenths of a time
  std::optional<qint64> onceCardTime;
  OptionalText type;

  QString getItem() const override;
  QString getDescription() const override;
  QString getServiceDetailDescription() const;
  QString getEmpSvcItem() const;
  QString getEmpSvcDesc() const;
};

struct WorkAddtimeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkAddtimeEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `endDate`, `startDate`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> employeeId;
  OptionalText employeeName;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<qint64> day;
  std::optional<qint64> duration;
  std::optional<qint64> opId;
  OptionalText opName;
  std::optional<qint64> cdate;
  QString remark;

  QString getItem() const override;
};

}  // namespace tallora
