/*
 * Maps the room, bed, appointment and hand token records to and from JSON and builds the Chinese
 * text that pages show for them. The codec tables list the fields exchanged with the server,
 * setByName lets page code write a few fields by key, and the getters work from the stored fields
 * at each call, with no cached text. Many fields are optional, so a getter settles what a missing
 * value turns into before it joins the parts.
 */
#include "core/entity/zelto/room_entity.h"

#include "core/entity/record_setter.h"

namespace tallora {

WorkBedEntity::WorkBedEntity() { id = 0; }

TALLORA_RECORD_CODEC_OWN_CONSTRUCTOR(WorkBedEntity,
  c.field("name", &WorkBedEntity::name)
   .field("remark", &WorkBedEntity::remark)
   .field("busy", &WorkBedEntity::busy)
   .field("id", &WorkBedEntity::id)
   .field("storeId", &WorkBedEntity::storeId)
   .field("item", &WorkBedEntity::item)
   .field("description", &WorkBedEntity::description);
)

// Colours, status and bed services live only in the client.
RoomEntity::RoomEntity() { id = 0; }

TALLORA_RECORD_CODEC_OWN_CONSTRUCTOR(RoomEntity,
  c.field("name", &RoomEntity::name)
   .field("remark", &RoomEntity::remark)
   .field("id", &RoomEntity::id)
   .field("storeId", &RoomEntity::storeId)
   .field("item", &RoomEntity::item)
   .field("description", &RoomEntity::description)
   .field("bedList", &RoomEntity::bedList);
)

TALLORA_RECORD_CODEC(AppointProEntity,
  c.field("assignType", &AppointProEntity::assignType)
   .field("employeeId", &AppointProEntity::employeeId)
   .field("employeeName", &AppointProEntity::employeeName)
   .field("employeeNo", &AppointProEntity::employeeNo)
   .field("indexId", &AppointProEntity::indexId)
   .field("projectCount", &AppointProEntity::projectCount)
   .field("projectId", &AppointProEntity::projectId)
   .field("projectType", &AppointProEntity::projectType)
   .field("projectName", &AppointProEntity::projectName);
)

TALLORA_RECORD_CODEC(WorkTokenEntity,
  c.field("id", &WorkTokenEntity::id)
   .field("storeId", &WorkTokenEntity::storeId)
   .field("name", &WorkTokenEntity::name)
   .field("remark", &WorkTokenEntity::remark)
   .field("busy", &WorkTokenEntity::busy)
   .field("item", &WorkTokenEntity::item)
   .field("description", &WorkTokenEntity::description)
   .field("yuyueId", &WorkTokenEntity::yuyueId)
   .field("data", &WorkTokenEntity::data)
   .field("cdate", &WorkTokenEntity::cdate)
   .field("tokenId", &WorkTokenEntity::tokenId)
   .field("details", &WorkTokenEntity::details);
)

QString WorkBedEntity::getDescription() const { return remark.value_or(QString()); }

// An empty display text counts as missing here: item "" with name "A1" gives "A1". With neither
// set the result is an empty string.
QString RoomEntity::getItem() const {
  if (item && !item->isEmpty()) return *item;
  return name.value_or(QString());
}

// Only the first bed is named, however many the room has; no list, an empty list or a nameless
// first bed leaves that part blank. A status set on the room wins even when it is an empty string,
// because only its presence is tested. First bed "B1" with status "空闲" gives "床位：B1，空闲".
QString RoomEntity::findHomeDescription() const {
  const bool hasBed = bedList && !bedList->isEmpty();
  return QStringLiteral("床位：") + (hasBed ? bedList->first().name.value_or(QString()) : QString()) +
         QStringLiteral("，") + (status ? *status : getBedStatus());
}

// Unlike RoomEntity::getItem, the name comes first and only its presence counts: a name of "" is
// returned as it is and item is not tried.
QString WorkTokenEntity::getItem() const {
  if (name) return *name;
  return item.value_or(QString());
}

// The labels draw on general fields: item fills the status, remark the recorded time and
// description the booked project. The last two show "无" when unset, while a missing name or status
// leaves a gap after its label.
QString WorkTokenEntity::getAppointToken() const {
  return QStringLiteral("手牌：") + name.value_or(QString()) + QStringLiteral("，状态：") +
         item.value_or(QString()) + QStringLiteral(" ，记录时间：") +
         remark.value_or(QStringLiteral("无")) + QStringLiteral(" ，预约项目：") +
         description.value_or(QStringLiteral("无"));
}

bool WorkBedEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

bool RoomEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

bool WorkTokenEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
