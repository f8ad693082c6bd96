/*
 * Turns a service's price and number into its one-line list text, with the number stored in tenths
 * and a missing one counted as 0.
 */
#include "core/entity/zelto/service_count_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ServiceCountEntity,
  c.field("id", &ServiceCountEntity::id)
   .field("serviceName", &ServiceCountEntity::serviceName)
   .field("price", &ServiceCountEntity::price)
   .field("points", &ServiceCountEntity::points);
)

namespace {
// Dividing by 10.0 keeps the fraction: 25 becomes 2.5, not 2.
QString tenths(const std::optional<qint64>& v) { return doubleEx::toStr(v.value_or(0) / 10.0); }
}  // namespace

QString ServiceCountEntity::getDescription() const {
  return QStringLiteral("价格：") + doubleEx::toMoney(price) + QStringLiteral("   次数：") +
         tenths(points);
}

}  // namespace tallora
