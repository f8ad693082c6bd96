/*
 * Turns the shop form into a refusal, a request body or an update of the session's store, without
 * widgets or network. `check` is meant to run before the other two, which take the texts as they
 * are. `form` and `keepIn` read the price through the same helper, so the posted and the kept
 * amount start from one value.
 */
#include "ui/pages/wechat/wechat_store_form.h"

#include "core/utils/money.h"
#include "core/utils/number_ex.h"

namespace tallora::wechat_store {

namespace {

// The price's text as money; an empty or unreadable text reads as 0.
Money priceOf(const StoreSettingForm& f) { return Money::fromText(f.price.trimmed()).value_or(Money()); }

}  // namespace

// The name is tested before the first phone number, so with both empty only the name is reported.
// The second number, price and address may be empty.
std::optional<QString> check(const StoreSettingForm& f) {
  if (f.name.isEmpty()) return QStringLiteral("店面不可为空！");
  if (f.tel.isEmpty()) return QStringLiteral("联系方式1不可为空！");
  return std::nullopt;
}

Json form(const StoreSettingForm& f, const QString& icon, const QStringList& images) {
  // The addresses travel as JSON text inside the JSON body: a and b become the string ["a","b"],
  // and no pictures become [].
  Json list = Json::array();
  for (const QString& s : images) list.push_back(toStd(s));
  Json j{{"images", list.dump()},
         {"icon", toStd(icon)},
         {"storeid", f.storeId},
         {"price", toStd(doubleEx::toStr(std::optional<Money>(priceOf(f))))},
         {"shopname", toStd(f.name)},
         {"address", toStd(f.address.address.value_or(QString()))},
         {"tel", toStd(f.tel)},
         // Posted also when cleared, so that the server forgets a removed number.
         {"tel2", toStd(f.tel2)}};
  // Location and coordinates are left out when unknown, whereas the address is posted as empty
  // text.
  if (const std::optional<QString> location = f.address.findBasicInfo()) j["location"] = toStd(*location);
  if (f.address.lat) j["latitude"] = *f.address.lat;
  if (f.address.lng) j["longitude"] = *f.address.lng;
  return j;
}

void keepIn(Store& s, const StoreSettingForm& f, const QString& icon, const QStringList& images) {
  s.images = images;
  s.icon = icon;
  s.price = priceOf(f);
  s.tel = f.tel;
  s.tel2 = f.tel2;
  s.shopName = f.name;
  // Assigned even when absent, so an address without location or coordinates does not keep those
  // of the previous one.
  s.location = f.address.findBasicInfo();
  s.mpAddress = f.address.address.value_or(QString());
  s.latitude = f.address.lat;
  s.longitude = f.address.lng;
}

}  // namespace tallora::wechat_store
