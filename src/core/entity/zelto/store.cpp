#include "core/entity/zelto/store.h"

#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(Store,
  c.field("item", &Store::item)
   .field("description", &Store::description)
   .field("id", &Store::id)
   .field("cloudId", &Store::cloudId)
   .field("top", &Store::top)
   .field("ownerId", &Store::ownerId)
   .field("shopName", &Store::shopName)
   .field("tel", &Store::tel)
   .field("tel2", &Store::tel2)
   .field("location", &Store::location)
   .field("address", &Store::address)
   .field("mpAddress", &Store::mpAddress)
   .field("remark", &Store::remark)
   .field("cdate", &Store::cdate)
   .field("vdate", &Store::vdate)
   .field("fdate", &Store::fdate)
   .field("sdate", &Store::sdate)
   .field("applicantCount", &Store::applicantCount)
   .field("leftDays", &Store::leftDays)
   .field("chargeMonths", &Store::chargeMonths)
   .field("pricePolicy", &Store::pricePolicy)
   .field("aliasId", &Store::aliasId)
   .field("attendanceEnabled", &Store::attendanceEnabled)
   .field("latitude", &Store::latitude)
   .field("longitude", &Store::longitude)
   .field("price", &Store::price)
   .field("workStart", &Store::workStart)
   .field("workEnd", &Store::workEnd)
   .field("icon", &Store::icon)
   .field("images", &Store::images)
   .field("online", &Store::online)
   .field("deliveryRange", &Store::deliveryRange)
   .field("yuyueStart", &Store::yuyueStart)
   .field("yuyueEnd", &Store::yuyueEnd)
   .field("wxhStart", &Store::wxhStart)
   .field("wxhEnd", &Store::wxhEnd)
   .field("py", &Store::py)
   .field("wxhPayTypes", &Store::wxhPayTypes)
   .field("wxhDays", &Store::wxhDays)
   .field("chargeWxhMonths", &Store::chargeWxhMonths)
   .field("tag", &Store::tag)
   .field("geoHash", &Store::geoHash)
   .field("isChoosed", &Store::isChoosed);
)

QString Store::telText() const {
  QString t = tel.value_or(QString());
  if (tel2 && !tel2->isEmpty()) t += QStringLiteral("、") + *tel2;
  return t;
}

QString Store::getDescription() const {
  return QStringLiteral("电话：") + telText() + QStringLiteral("，") +
         location.value_or(QString()) + address.value_or(QString());
}

bool Store::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
