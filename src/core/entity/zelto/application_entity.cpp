/*
 * Maps a job application to and from its record form, builds its title and description, and lets
 * page code set four of its fields by key.
 */
#include "core/entity/zelto/application_entity.h"

#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

using AppEntity = ApplicationEntity;

TALLORA_RECORD_CODEC(ApplicationEntity,
  c.field("id", &AppEntity::id)
   .field("cloudId", &AppEntity::cloudId)
   .field("storeId", &AppEntity::storeId)
   .field("name", &AppEntity::name)
   .field("tel", &AppEntity::tel)
   .field("identity", &AppEntity::identity)
   .field("gender", &AppEntity::gender)
   .field("location", &AppEntity::location)
   .field("address", &AppEntity::address)
   .field("remark", &AppEntity::remark)
   .field("cdate", &AppEntity::cdate)
   .field("state", &AppEntity::state)
   .field("bindEname", &AppEntity::bindEname)
   .field("item", &AppEntity::item)
   .field("description", &AppEntity::description);
)

QString ApplicationEntity::getItem() const {
  // The comma is added even when the name or the remark is missing.
  return name.value_or(QString()) + QStringLiteral("，") + remark.value_or(QString());
}

QString ApplicationEntity::getDescription() const {
  // Without a state the text starts at the comma; without a date, time 0 is formatted.
  return (state ? enumTitle(*state) : QString()) + QStringLiteral("，申请时间：") +
         intEx::toTime(cdate.value_or(0));
}

bool ApplicationEntity::setByName(const QString& key, const Json& value) {
  // The keys are compared exactly, case included. The result of `setOptionalField` is passed on,
  // so false can also mean that the value was refused.
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  return false;
}

}  // namespace tallora
