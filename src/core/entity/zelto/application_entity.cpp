#include "core/entity/zelto/application_entity.h"

#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

using A = ApplicationEntity;

TALLORA_RECORD_CODEC(ApplicationEntity,
  c.field("id", &A::id)
   .field("cloudId", &A::cloudId)
   .field("storeId", &A::storeId)
   .field("name", &A::name)
   .field("tel", &A::tel)
   .field("identity", &A::identity)
   .field("gender", &A::gender)
   .field("location", &A::location)
   .field("address", &A::address)
   .field("remark", &A::remark)
   .field("cdate", &A::cdate)
   .field("state", &A::state)
   .field("bindEname", &A::bindEname)
   .field("item", &A::item)
   .field("description", &A::description);
)

QString ApplicationEntity::getItem() const {
  return name.value_or(QString()) + QStringLiteral("，") + remark.value_or(QString());
}

QString ApplicationEntity::getDescription() const {
  return (state ? enumTitle(*state) : QString()) + QStringLiteral("，申请时间：") +
         intEx::toTime(cdate.value_or(0));
}

QHash<QString, QString> ApplicationEntity::getTableColumns() const {
  return {
      {QStringLiteral("name"), name.value_or(QString())},
      {QStringLiteral("tel"), tel.value_or(QString())},
      {QStringLiteral("remark"), remark.value_or(QString())},
      {QStringLiteral("state"), getDescription()},
  };
}

bool ApplicationEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  return false;
}

}  // namespace tallora
