#pragma once

// Plain attendance records: one employee's day, a sign entry, a month's summary, and the
// store's attendance rules.

#include <QList>
#include <utility>

#include "core/entity/record_codec.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/work_entity.h"

namespace tallora {

// A JSON object kept with its keys in order; values that do not convert stay as nothing.
template <class V>
using KeyedValues = QList<std::pair<QString, std::optional<V>>>;

struct AttendanceEntity {
  TALLORA_RECORD(AttendanceEntity)
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  std::optional<qint64> arriveDate;
  std::optional<qint64> leaveDate;
  std::optional<qint64> lateSecond;
  std::optional<qint64> retreatSecond;
  std::optional<qint64> extraSecond;
  std::optional<bool> adjust;
  std::optional<QList<ShiftEntity>> shiftList;
  std::optional<qint64> cdate;
  std::optional<qint64> day;
  std::optional<bool> full;
  std::optional<bool> rest;
  std::optional<qint64> absenteeism;
  std::optional<qint64> fixSign;
  std::optional<qint64> point;
  std::optional<QList<LeaveEntity>> leaveList;
  // Elements that are null or do not convert stay in the list as nothing.
  std::optional<QList<std::optional<WorkAddtimeEntity>>> workAddTimes;
};

struct AttendanceSignEntity {
  TALLORA_RECORD(AttendanceSignEntity)
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  std::optional<qint64> opId;
  OptionalText opName;
  std::optional<qint64> day;
  std::optional<qint64> cdate;
};

struct AttendanceStateEntity {
  TALLORA_RECORD(AttendanceStateEntity)
  std::optional<qint64> month;
  std::optional<qint64> employeeId;
  OptionalText employeeName;
  std::optional<qint64> lateSecond;
  std::optional<qint64> retreatSecond;
  std::optional<qint64> extraSecond;
  std::optional<qint64> leaves;
  std::optional<qint64> restLeaves;
  std::optional<qint64> outLeaves;
  std::optional<qint64> fixSign;
  std::optional<qint64> absenteeism;
  std::optional<qint64> point;
  std::optional<bool> full;
  std::optional<double> pointExchange;
  std::optional<bool> pointEnabled;
};

// The store's attendance rules. The point maps go from a length in seconds (as decimal
// text) to points, in the answer's order.
struct AttendanceOptionEntity {
  TALLORA_RECORD(AttendanceOptionEntity)
  std::optional<KeyedValues<qint64>> late;
  std::optional<KeyedValues<qint64>> retreat;
  std::optional<KeyedValues<qint64>> leaves;
  std::optional<KeyedValues<qint64>> extra;
  std::optional<KeyedValues<qint64>> absenteeism;
  // Reason name → its kind as the server wrote it ("请假", "休假", "公出"); an unknown kind
  // stays as sent, so that saving the rules again keeps it.
  std::optional<KeyedValues<QString>> leaveReason;
  qint64 lateCompletion = 7200;
  qint64 retreatCompletion = 7200;
  std::optional<qint64> fullAward;
  std::optional<qint64> retreatExtra;
  std::optional<double> pointExchange;
  std::optional<bool> pointEnabled;
};

}  // namespace tallora
