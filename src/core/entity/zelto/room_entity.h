#pragma once

// Rooms with their beds, hand tokens, and the services pre-assigned to a token.

#include <QList>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct WorkBedEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkBedEntity)
  // A new one has id 0.
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `name`, `remark`, `description`.
  bool setByName(const QString& key, const Json& value);


  OptionalText name;
  OptionalText remark;
  // The server's busy flag; the live status adds the running lines at each call
  // (RoomEntity::isBedBusy).
  std::optional<bool> busy;
  std::optional<qint64> storeId;

  QString getDescription() const override;
};

// One running service on a bed of the session's open orders.
struct RoomBedService {
  WorkBedEntity bed;
  Box<EmployeeItemEntity> employee;
  Box<ServiceItemEntity> service;
};

struct RoomEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(RoomEntity)
  // A new one has id 0.
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `name`, `remark`, `description`.
  bool setByName(const QString& key, const Json& value);


  OptionalText name;
  OptionalText remark;
  std::optional<qint64> storeId;
  std::optional<QList<WorkBedEntity>> bedList;
  // Client only: row colours and a status text a page may set instead of the computed one.
  std::optional<quint32> txColorValue;
  std::optional<quint32> bgColorValue;
  OptionalText status;
  // Client only: rebuilt by getBusyBed.
  QList<RoomBedService> bedServices;

  std::optional<quint32> txColor() const override { return txColorValue; }
  std::optional<quint32> bgColor() const override { return bgColorValue; }

  // How lines, lists and announcements show the room: the store's display text, else (a room
  // the server gave none) its name.
  QString getItem() const override;

  // Live status from the session's open work orders, computed at each call.
  // Whether this bed is in use now: the server says so or a running line is on it.
  bool isBedBusy(const WorkBedEntity& bed) const;
  // "繁忙" when any bed of the room is in use now, else "空闲".
  QString getBedStatus() const;
  // Whether an unfinished line of the open orders is in the room or one of its beds is in use:
  // a new line is not put there unasked.
  bool taken() const;
  // The beds of all running lines, one per line; rebuilds `bedServices`.
  QList<WorkBedEntity> getBusyBed();
  // This room's own beds that getBusyBed found, once per running line.
  QList<WorkBedEntity> getBedUseInRoom();
  // "空闲", or "服务项目：…，上钟人员：…" for the bed's running service.
  QString getBedStatusWithBed(const WorkBedEntity& bed);
  // "床位：" + first bed + "，" + the status.
  QString findHomeDescription() const;
};

// One service pre-assigned to a hand token.
struct AppointProEntity {
  TALLORA_RECORD(AppointProEntity)
  std::optional<AssignType> assignType;
  qint64 employeeId = 0;
  QString employeeName;
  QString employeeNo;
  qint64 indexId = 0;
  std::optional<double> projectCount;
  qint64 projectId = 0;
  qint64 projectType = 0;
  QString projectName;
};

struct WorkTokenEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkTokenEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `name`, `remark`, `cdate`, `description`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> storeId;
  OptionalText name;
  OptionalText remark;
  std::optional<bool> busy;
  std::optional<qint64> yuyueId;
  OptionalText data;
  std::optional<qint64> cdate;
  std::optional<qint64> tokenId;
  QList<AppointProEntity> details;

  QString getItem() const override;
  QString getAppointToken() const;
};

}  // namespace tallora
