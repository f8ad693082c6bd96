#pragma once

// Work periods of a day, shift rotations over a cycle of days, and the resulting schedule
// days of an employee.

#include <QList>

#include "core/entity/base_item_entity.h"

namespace tallora {

// A work period (时间段): start and end as seconds since midnight; an end of 86400 or more
// falls on the next day.
struct ShiftEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ShiftEntity)
  OptionalText name;
  std::optional<qint64> arriveTime;
  std::optional<qint64> leaveTime;
  // Selection mark of the multi-select dialogs; not part of the period.
  bool choosed = false;

  // "9时00分至18时00分"; a missing time reads as 0.
  QString span() const;
  QString getDescription() const override;
};

// One day of a rotation; a missing period list makes it a rest day.
struct CircleDayEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CircleDayEntity)
  std::optional<qint64> idx;
  std::optional<QList<ShiftEntity>> shiftList;
};

// A rotation (班次): N days, each with its periods or resting.
struct CircleEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CircleEntity)
  OptionalText name;
  std::optional<QList<CircleDayEntity>> data;

  static QString getWorkTime(const std::optional<QList<CircleDayEntity>>& days);
};

// One calendar day of an employee's schedule.
struct ScheduleEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ScheduleEntity)
  std::optional<qint64> employeeId;
  std::optional<qint64> digitalDate;  // yyyyMMdd
  std::optional<QList<ShiftEntity>> shiftList;
  std::optional<qint64> date;
  std::optional<bool> adjust;

  // "yyyy年MM月dd日" of digitalDate; empty when missing or no valid date.
  QString dayText() const;
  // The day's spans joined by "，", or "休息日".
  QString arrangementText() const;
  // "工作安排：" for a day as the rotation gives it, "调换为：" otherwise.
  QString markText() const;
  QString getItem() const override;
};

struct CirlcleOrderCircleDatePairs {
  TALLORA_RECORD(CirlcleOrderCircleDatePairs)
  qint64 start = 0;
  qint64 end = 0;
};

// The rotation an employee is on, as the server reports it inside the employee record.
struct CirlcleOrderEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CirlcleOrderEntity)
  qint64 time = 0;
  qint64 order = 0;
  QString name;
  QList<CirlcleOrderCircleDatePairs> circleDatePairs;
};

}  // namespace tallora
