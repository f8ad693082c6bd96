/*
 * Binds the JSON keys of suppliers, goods and goods prices to their struct members, and words a
 * good's commission for display. The records nest: a price holds its good and its grade, and a
 * good holds its supplier. A good's description goes through findCommissionDesc to
 * commissionSettingText, which chooses between percent and money.
 */
#include "core/entity/zelto/supply_good_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(SupplyVendorEntity,
  c.field("id", &SupplyVendorEntity::id)
   .field("bossId", &SupplyVendorEntity::bossId)
   .field("name", &SupplyVendorEntity::name)
   .field("remark", &SupplyVendorEntity::remark)
   .field("tel", &SupplyVendorEntity::tel)
   .field("location", &SupplyVendorEntity::location)
   .field("address", &SupplyVendorEntity::address)
   .field("cdate", &SupplyVendorEntity::cdate)
   .field("item", &SupplyVendorEntity::item)
   .field("description", &SupplyVendorEntity::description);
)

TALLORA_RECORD_CODEC(SupplyGoodEntity,
  c.field("id", &SupplyGoodEntity::id)
   .field("bossId", &SupplyGoodEntity::bossId)
   .field("name", &SupplyGoodEntity::name)
   .field("remark", &SupplyGoodEntity::remark)
   .field("commission", &SupplyGoodEntity::commission)
   .field("commType", &SupplyGoodEntity::commType)
   .field("cdate", &SupplyGoodEntity::cdate)
   .field("item", &SupplyGoodEntity::item)
   .field("description", &SupplyGoodEntity::description)
   .field("supplier", &SupplyGoodEntity::supplier);
)

TALLORA_RECORD_CODEC(SupplyGoodPriceEntity,
  c.field("id", &SupplyGoodPriceEntity::id)
   .field("price", &SupplyGoodPriceEntity::price)
   .field("points", &SupplyGoodPriceEntity::points)
   .field("item", &SupplyGoodPriceEntity::item)
   .field("description", &SupplyGoodPriceEntity::description)
   .field("good", &SupplyGoodPriceEntity::good)
   .field("grade", &SupplyGoodPriceEntity::grade);
)

QString commissionSettingText(const std::optional<double>& commission, qint64 commType) {
  // Any non-zero type takes the percent branch, not just 1, so 12.5 with type 2 reads 12.5%. The
  // suffix call is given a plain number, hence the 0 for a missing commission.
  if (commType != 0) return doubleEx::toStrWithSuffix(commission.value_or(0), QStringLiteral("%"));
  return doubleEx::toMoney(commission);
}

QString SupplyGoodEntity::findCommissionDesc() const { return commissionSettingText(commission, commType); }

// Builds the text from the commission and the remark on each call; the decoded `description` is
// not read. A missing remark leaves nothing after the last colon.
QString SupplyGoodEntity::getDescription() const {
  return QStringLiteral("销售提成额度：") + findCommissionDesc() + QStringLiteral("，备注：") +
         remark.value_or(QString());
}

}  // namespace tallora
