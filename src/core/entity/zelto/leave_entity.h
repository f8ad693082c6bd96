#pragma once

// Leave records and the attendance change log.

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// A leave kind from its wire text: the title ("休假"), else the exact value name
// ("VOCATION"), else LEAVE. Leave records send titles and the client writes names back, so
// both must read as the same kind.
LeaveType leaveTypeFromWire(const QString& text);

struct LeaveEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(LeaveEntity)
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<qint64> day;
  std::optional<qint64> duration;  // effective length in seconds, from the server
  std::optional<qint64> opId;
  OptionalText opName;
  OptionalText reason;
  std::optional<LeaveType> type;
  std::optional<qint64> cdate;
  OptionalText remark;

  QString getItem() const override;
  QString getDescription() const override;
};

struct AttendanceLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AttendanceLogEntity)
  std::optional<qint64> opId;
  OptionalText opName;
  OptionalText action;  // the changed part; texts show "修改工作时段" when missing
  std::optional<qint64> employeeId;
  OptionalText origin;
  OptionalText params;
  OptionalText data;
  OptionalText remark;
  std::optional<qint64> cdate;

  QString actionText() const;
  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
