/*
 * Maps payment methods and per-service settle prices to and from JSON, and renders a payment
 * method as display text. Fields map one to one to keys except the settle prices, which may arrive
 * as an object or as a text with bare integer keys and leave as that text. The built-in payment
 * records are made by decoding a small JSON object, so they pass through the same codec as
 * received ones.
 */
#include "core/entity/zelto/payment_entity.h"

#include "core/entity/zelto/bare_key_json.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(PaymentEntity,
  c.field("name", &PaymentEntity::name)
   .field("remark", &PaymentEntity::remark)
   .field("cdate", &PaymentEntity::cdate)
   .field("ratio", &PaymentEntity::ratio)
   .field("category", &PaymentEntity::category)
   .field("prices", &PaymentEntity::prices)
   .field("lv", &PaymentEntity::lv)
   .field("ddate", &PaymentEntity::ddate)
   .field("dop", &PaymentEntity::dop)
   .field("id", &PaymentEntity::id)
   .field("storeId", &PaymentEntity::storeId)
   .field("item", &PaymentEntity::item)
   .field("description", &PaymentEntity::description)
   .field("fee", &PaymentEntity::fee);
)

namespace {
QString pct(const std::optional<double>& v) { return doubleEx::toStrWithSuffix(v, QStringLiteral("%")); }
}  // namespace

QString PaymentEntity::getDescription() const {
  QString out = QStringLiteral("折扣率：") + pct(ratio) + QStringLiteral("；\n手续费：") + pct(fee) +
                QStringLiteral("；");
  // An unset remark and an empty one both leave out this line, so the text then ends after the
  // fee.
  if (remark && !remark->isEmpty()) out += QStringLiteral("\n备注：") + *remark;
  return out;
}

QString PaymentEntity::findSortDescription() const {
  return QStringLiteral("折扣率：") + pct(ratio) + QStringLiteral("，排序：") +
         QString::number(lv.value_or(1));
}

TALLORA_RECORD_CODEC(ServiceSettlePriceEntity,
  c.field("id", &ServiceSettlePriceEntity::id)
   .field("serviceId", &ServiceSettlePriceEntity::serviceId)
   .field("name", &ServiceSettlePriceEntity::name)
   .field("benefit", &ServiceSettlePriceEntity::benefit)
   .field("bossId", &ServiceSettlePriceEntity::bossId)
   .field("storeId", &ServiceSettlePriceEntity::storeId)
   .custom("prices",
       [](ServiceSettlePriceEntity& e, const Json& v) {
         // Null leaves the field as it was, which on a fresh record means unset.
         if (v.is_null()) return;
         // The record's own encoding writes the prices as a bare-key text: read that back too.
         Json obj = v;
         if (v.is_string()) {
           if (auto parsed = readBareIntKeys(toQString(v.get_ref<const std::string&>()))) obj = *parsed;
         }
         // A text that readBareIntKeys could not parse is still a string here, so it is rejected
         // together with numbers and arrays.
         if (!obj.is_object()) throw JsonTypeError("prices is not a map");
         // Filled apart from the record and assigned after the loop, so a bad key throws before
         // e.prices has changed.
         QMap<qint64, Money> prices;
         for (auto it = obj.begin(); it != obj.end(); ++it) {
           bool ok = false;
           const qint64 grade = toQString(it.key()).toLongLong(&ok);
           if (!ok) throw JsonTypeError("prices: a grade id is not an integer");
           // A price for which convert gives nothing is kept as a default Money, so its grade
           // stays in the map. Keys that read as the same integer, such as 07 and 7, end as one
           // entry.
           prices.insert(grade, convert<Money>(it.value(), "prices").value_or(Money()));
         }
         e.prices = prices;
       },
       [](const ServiceSettlePriceEntity& e) {
         Json o = Json::object();
         if (e.prices)
           for (auto it = e.prices->cbegin(); it != e.prices->cend(); ++it)
             o[std::to_string(it.key())] = it.value().toJson();
         return Json(writeBareIntKeys(o).toStdString());
       });
)

namespace {

// Built through the record's own decoder, so every field not named here keeps its default.
PaymentEntity paymentRecord(qint64 id, const QString& name) {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name.toStdString();
  j["ratio"] = 100.0;
  return PaymentEntity::fromJson(j);
}

}  // namespace

PaymentEntity toPayment(PaymentType type) { return paymentRecord(paymentTypeId(type), enumTitle(type)); }

PaymentEntity toOwConsumePayment() {
  return paymentRecord(kOwConsumePaymentId, QStringLiteral("欠费结账"));
}

}  // namespace tallora
