#pragma once

// One line of a work order: a service done by an employee (maybe in a room, on a bed) or
// goods sold by a seller. A service line is not started, running or finished by its two time
// stamps; it may be paused and, once paid, settled.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct WorkOrderDetailEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkOrderDetailEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `employee`, `description`.
  bool setByName(const QString& key, const Json& value);


  std::optional<qint64> orderId;
  std::optional<qint64> storeId;
  qint64 goodId = 0;  // 0 on a service line
  OptionalText gname;
  qint64 points = 0;
  double serviceCount = 0.0;
  Money price;
  std::optional<qint64> cdate;  // clock-on
  std::optional<qint64> fdate;  // clock-off
  std::optional<AssignType> assignType;
  std::optional<qint64> duration;  // planned minutes
  std::optional<qint64> detailId;  // the line an added-time line extends
  std::optional<qint64> consumeId;
  Box<ServiceItemEntity> service;
  Box<EmployeeItemEntity> employee;
  Box<EmployeeItemEntity> saler;
  Box<WorkBedEntity> bed;
  Box<RoomEntity> room;
  std::optional<qint64> pauseDate;
  std::optional<qint64> tokenId;

  // Client only, never sent.
  OptionalText remark;
  Money commission;
  qint64 addDuration = 0;  // minutes of added-time lines folded into this one
  double addCount = 0.0;

  bool isGoodsLine() const { return goodId != 0; }
  bool notStarted() const { return cdate.value_or(0) < 1; }
  bool running() const { return cdate.value_or(0) >= 1 && fdate.value_or(0) < 1; }
  bool finished() const { return cdate.value_or(0) >= 1 && fdate.value_or(0) >= 1; }
  bool paused() const;
  bool settled() const { return consumeId.value_or(0) >= 1; }

  // The line's text in one of the formats 0 to 6; any other gives "请设置". Format 6 reads
  // the session's open work orders.
  QString getViewItem(int format, qint64 addTime = 0) const;
  QString getSubDesc(const QString& prefix, qint64 minutes, bool isQueue = false) const;
  QString findServiceDesc() const;
  QString findViewStatus() const;
  // A missing duration counts as 0; the line itself is left as it is.
  QString findViewRemainTime(qint64 addDuration = 0) const;
  // Planned end of a running line in epoch ms; 0 when not running.
  qint64 findTipsEndTime() const;
  QString getPcDuration() const;
  QString getViewDesc() const;
  QString getWorkDetailItem() const;
  QString getWorkDetailDescrition() const;

  // Minutes this employee still waits in the session's open orders (format 6).
  qint64 queueWaitMinutes() const;
};

}  // namespace tallora
