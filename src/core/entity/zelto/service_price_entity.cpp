/*
 * Shows a stored service price under the service's present catalogue name, looked up at each call
 * through RecordContext.
 */
#include "core/entity/zelto/service_price_entity.h"

#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ServicePriceEntity,
  c.field("serviceId", &ServicePriceEntity::serviceId)
   .fen("price", &ServicePriceEntity::price)
   .field("serviceName", &ServicePriceEntity::serviceName);
)

QString ServicePriceEntity::getItem() const {
  // A missing id is looked up as 0; an empty answer falls back to the stored name.
  const QString current = RecordContext::instance().findServiceNameById(serviceId.value_or(0));
  return current.isEmpty() ? serviceName.value_or(QString()) : current;
}

QString ServicePriceEntity::getDescription() const { return doubleEx::toMoney(price.value_or(Money())); }

}  // namespace tallora
