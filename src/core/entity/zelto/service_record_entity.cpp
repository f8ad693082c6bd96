/*
 * Formats service totals split by assign type and builds the rows of a service pick list. A
 * record's title uses the totals stored on the row, while its description goes through the assign
 * types and has getValue add up the matching shares for each. Pick-list rows are copied from a
 * catalogue service by fromService, which compares ids as text.
 */
#include "core/entity/zelto/service_record_entity.h"

#include "core/entity/zelto/service_item_entity.h"
#include "core/enums/zelto.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ServiceRecordAssigns,
  c.field("assignType", &ServiceRecordAssigns::assignType)
   .field("count", &ServiceRecordAssigns::count)
   .field("hour", &ServiceRecordAssigns::hour);
)

TALLORA_RECORD_CODEC(ServiceRecordEntity,
  c.field("item", &ServiceRecordEntity::item)
   .field("description", &ServiceRecordEntity::description)
   .field("id", &ServiceRecordEntity::id)
   .field("storeId", &ServiceRecordEntity::storeId)
   .field("serviceId", &ServiceRecordEntity::serviceId)
   .field("sname", &ServiceRecordEntity::sname)
   .field("employeeId", &ServiceRecordEntity::employeeId)
   .field("customerId", &ServiceRecordEntity::customerId)
   .field("serviceCount", &ServiceRecordEntity::serviceCount)
   .field("hours", &ServiceRecordEntity::hours)
   .field("fixDeduct", &ServiceRecordEntity::fixDeduct)
   .field("shouldPay", &ServiceRecordEntity::shouldPay)
   .field("realPay", &ServiceRecordEntity::realPay)
   .field("realMoney", &ServiceRecordEntity::realMoney)
   .field("csMoney", &ServiceRecordEntity::csMoney)
   .field("benefit", &ServiceRecordEntity::benefit)
   .field("points", &ServiceRecordEntity::points)
   .field("assignType", &ServiceRecordEntity::assignType)
   .field("flag", &ServiceRecordEntity::flag)
   .field("criteria", &ServiceRecordEntity::criteria)
   .field("assigns", &ServiceRecordEntity::assigns);
)

TALLORA_RECORD_CODEC(ServiceCheckEntity,
  c.field("id", &ServiceCheckEntity::id)
   .field("name", &ServiceCheckEntity::name)
   .field("checked", &ServiceCheckEntity::checked);
)

QString ServiceRecordEntity::getValue(const QString& assignTypeName) const {
  // Shares of the same type add up, so 1 time with 1.5 clocks and 2 times with 2 clocks give
  // "3次3.5钟"; no match leaves both at 0.
  double count = 0;
  double hour = 0;
  for (const auto& a : assigns) {
    if (a.assignType != assignTypeName) continue;
    count += a.count.value_or(0);
    hour += a.hour.value_or(0);
  }
  return doubleEx::toStrWithSuffix(count) + QStringLiteral("次") + doubleEx::toStrWithSuffix(hour) +
         QStringLiteral("钟");
}

QString ServiceRecordEntity::getItem() const {
  return sname.value_or(QString()) + doubleEx::toStrWithSuffix(serviceCount) + QStringLiteral("次") +
         doubleEx::toStrWithSuffix(hours) + QStringLiteral("钟");
}

QString ServiceRecordEntity::getDescription() const {
  QString out;
  // getValue matches by the enum's name, whereas enumTitle supplies the shown label. A type
  // without shares is still listed, with zeros, so the text has the same layout for each record.
  for (AssignType t : enumValues<AssignType>())
    out += enumTitle(t) + getValue(enumNameQ(t)) + QStringLiteral("，");
  return out + QLatin1Char('\n') + QStringLiteral("总应收") + doubleEx::toMoney(shouldPay) +
         QStringLiteral("，总实收") + doubleEx::toMoney(realPay);
}

ServiceCheckEntity ServiceCheckEntity::fromService(const ServiceItemEntity& service,
                                                   const QStringList& chosenIds) {
  ServiceCheckEntity row;
  row.id = service.id;
  row.name = service.name.value_or(QString());
  // The list holds ids as text, hence the conversion; a missing id is compared as "0", though
  // row.id stays empty.
  row.checked = chosenIds.contains(QString::number(service.id.value_or(0)));
  return row;
}

}  // namespace tallora
